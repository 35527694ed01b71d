// The independent checks as this program writes them: the rows of a check,
// the ATENCAO row within 80 columns, what fits in the rows a front end has,
// the checks file, and the ATENCAO rows of a scripted run on its messages
// with its screens unchanged.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/checks_text.h"
#include "support/side_lines.h"

namespace console {
namespace {

using outputs::SideLine;
using outputs::attention_lines;
using outputs::kAttentionNote;
using outputs::attention_row;
using outputs::AttentionRows;

using Lines = std::vector<std::string>;
using Side = std::vector<SideLine>;

const Verification kPressure{"pressao no solo sob a sapata de divisa (t/m2)", "23.4", "<= 20", false,
                             "R / Bf2 com R = P + dP (NBR 6122)"};
const Verification kMoment{"momento resistente da laje (tm/m)", "4.10", ">= 2.83", true,
                           "secao retangular (NBR 6118)"};

// The same pressure with what would meet it, and a row of presentation only.
Verification with_remedy() {
  Verification v = kPressure;
  v.remedy = "lado da sapata de divisa >= 1.85 m";
  return v;
}
Verification legend_row() {
  Verification v{"ponta L1 da legenda (m)", "0.550", "= 0.775", true, "L1 ate o meio do muro"};
  v.presentation = true;
  return v;
}

std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(CheckLines, VerdictStatementAndMethodWrappedUnderTheStatement) {
  EXPECT_EQ(outputs::check_lines(kMoment, 0),
            (Lines{"ok       momento resistente da laje (tm/m) = 4.10, limite >= 2.83",
                   "         secao retangular (NBR 6118)"}));
  EXPECT_EQ(outputs::check_lines(kPressure, 40), (Lines{"ATENCAO  pressao no solo sob a sapata de",
                                               "         divisa (t/m2) = 23.4, limite <=",
                                               "         20",
                                               "         R / Bf2 com R = P + dP",
                                               "         (NBR 6122)"}));
  // A parenthesised group goes on whole when it fits on a line (the unit
  // "(tm/m)" as well as a reference), else it is wrapped at its blanks.
  const struct {
    const char* method;
    Lines lines;
  } groups[] = {
      {"VSd/VRd2 + TSd/TRd2, he = A/u (NBR 6118 17.7.2.2)",
       {"ok       momento resistente da laje", "         (tm/m) = 4.10, limite >= 2.83",
        "         VSd/VRd2 + TSd/TRd2, he = A/u", "         (NBR 6118 17.7.2.2)"}},
      {"soma (de um grupo longo demais para uma linha so)",
       {"ok       momento resistente da laje", "         (tm/m) = 4.10, limite >= 2.83",
        "         soma (de um grupo longo demais", "         para uma linha so)"}},
  };
  for (const auto& g : groups) {
    Verification v = kMoment;
    v.method = g.method;
    EXPECT_EQ(outputs::check_lines(v, 40), g.lines);
  }
  // No method: the statement alone; a word longer than a line is cut.
  const Verification bare{"x" + std::string(50, 'y'), "1", "< 2", true, ""};
  const Lines cut = outputs::check_lines(bare, 40);
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0], "ok       x" + std::string(30, 'y'));
  EXPECT_EQ(cut[1], "         " + std::string(20, 'y') + " = 1,");
  EXPECT_EQ(cut[2], "         limite < 2");
  for (const std::string& line : outputs::check_lines(kPressure, 40)) EXPECT_LE(line.size(), 40u);
}

TEST(CheckLines, TheRemedyUnderTheStatementThenTheMethodThenTheDetailAsItIs) {
  Verification v = with_remedy();
  v.detail = {"no   momento", " 1      2.00", ""};
  EXPECT_EQ(outputs::check_lines(v, 0),
            (Lines{"ATENCAO  pressao no solo sob a sapata de divisa (t/m2) = 23.4, limite <= 20",
                   "         para atender: lado da sapata de divisa >= 1.85 m",
                   "         R / Bf2 com R = P + dP (NBR 6122)", "         no   momento",
                   "          1      2.00", ""}));
  // Wrapped: the remedy goes on under the statement; the detail is not wrapped.
  EXPECT_EQ(outputs::check_lines(v, 40)[3], "         para atender: lado da sapata de");
  EXPECT_EQ(outputs::check_lines(v, 40)[4], "         divisa >= 1.85 m");
  EXPECT_EQ(outputs::check_lines(legend_row(), 0)[0],
            "nota     ponta L1 da legenda (m) = 0.550, limite = 0.775");
}

TEST(Verdict, ThreeKindsOfRowOnlyTheUnmetCountedAsAttention) {
  struct Case {
    bool ok, presentation;
    const char* verdict;
    bool attention;
  };
  const Case cases[] = {{true, false, "ok", false},
                        {false, false, "ATENCAO", true},
                        {true, true, "nota", false},
                        // a presentation row marked not met is still only a note
                        {false, true, "nota", false}};
  for (const Case& c : cases) {
    Verification v = kMoment;
    v.ok = c.ok;
    v.presentation = c.presentation;
    SCOPED_TRACE(c.verdict);
    EXPECT_STREQ(outputs::verdict(v), c.verdict);
    EXPECT_EQ(outputs::attention(v), c.attention);
  }
}

TEST(CheckTable, ColumnsThatNeverSplitAValueOrALimit) {
  Verification wide = kMoment;
  wide.what = "momento resistente da laje na face do pilar, com a largura A da viga e a pressao "
              "R/Bf2 (tm/m)";
  Verification detailed = legend_row();
  // a table wider than the column: all its lines from the left edge; a
  // sentence wider than the table wrapped at its blanks
  detailed.detail = {"curta", std::string(75, 'x'),
                     std::string(60, 'y') + " " + std::string(30, 'z')};
  const outputs::CheckTable t = outputs::check_table({with_remedy(), wide, detailed}, 78);
  std::vector<std::string> text;
  for (const outputs::CheckTableLine& l : t.lines) text.push_back(l.text);
  EXPECT_EQ(text, (Lines{
      "situacao verificacao                                            valor  limite",
      "ATENCAO  pressao no solo sob a sapata de divisa (t/m2)           23.4  <= 20",
      "         para atender: lado da sapata de divisa >= 1.85 m",
      "         R / Bf2 com R = P + dP (NBR 6122)",
      "ok       momento resistente da laje na face do pilar, com a      4.10  >= 2.83",
      "         largura A da viga e a pressao R/Bf2 (tm/m)",
      "         secao retangular (NBR 6118)",
      "nota     ponta L1 da legenda (m)                                0.550  = 0.775",
      "         L1 ate o meio do muro",
      "curta",
      std::string(75, 'x'),
      std::string(60, 'y'),
      "  " + std::string(30, 'z'),
  }));
  // Bold: the unmet check's row and remedy, never its method nor other rows.
  std::vector<bool> strong;
  for (const outputs::CheckTableLine& l : t.lines) strong.push_back(l.strong);
  EXPECT_EQ(strong, (std::vector<bool>{false, true, true, false, false, false, false, false, false,
                                       false, false, false, false}));
  EXPECT_EQ(t.check_start, (std::vector<std::size_t>{1, 4, 7}));
  EXPECT_EQ(t.first_lines, (std::vector<std::size_t>{3, 3, 2}));
  for (const std::string& line : text) EXPECT_LE(characters(line), 78u) << line;
  // A long limit widens its column and narrows what is checked; the limit
  // stays whole on the row's first line.
  Verification long_limit = kPressure;
  long_limit.limit = "<= 20.00 (sigma adm da sondagem)";
  const outputs::CheckTable n = outputs::check_table({long_limit}, 78);
  EXPECT_EQ(n.lines[1].text,
            "ATENCAO  pressao no solo sob a sapata   23.4  <= 20.00 (sigma adm da sondagem)");
  EXPECT_EQ(n.lines[2].text, "         de divisa (t/m2)");
}

TEST(AttentionRow, WithinEightyColumnsKeepingTheValueAndTheLimit) {
  EXPECT_EQ(outputs::attention_row(kPressure),
            "ATENCAO pressao no solo sob a sapata de divisa (t/m2) = 23.4, limite <= 20");
  Verification long_one = kPressure;
  long_one.what = "pressao no solo sob a sapata de divisa, com a reacao inteira da viga alavanca (t/m2)";
  const std::string row = outputs::attention_row(long_one);
  EXPECT_EQ(row.size(), 80u);
  EXPECT_EQ(row.substr(0, 8), "ATENCAO ");
  EXPECT_NE(row.find("... = 23.4, limite <= 20"), std::string::npos) << row;
  // Characters, not bytes, are counted.
  Verification accented = long_one;
  accented.what = "tens\u00e3o no solo " + std::string(70, 'x');
  EXPECT_EQ(characters(outputs::attention_row(accented)), 80u);
}

TEST(AttentionLines, WhatTheRowsAFrontEndHasHold) {
  using support::more;
  using support::not_met;
  const SideLine n = support::note("NOTA");
  const Side two{not_met("ATENCAO a"), not_met("ATENCAO b")};
  const Side five{not_met("ATENCAO a"), not_met("ATENCAO b"), not_met("ATENCAO c"),
                  not_met("ATENCAO d"), not_met("ATENCAO e")};
  struct Case {
    Side rows;
    int room;
    Side want;
  };
  const Case cases[] = {
      {{}, 5, {}},                                                  // nothing to show
      {two, 0, {}},                                                 // no room
      {two, 3, {not_met("ATENCAO a"), not_met("ATENCAO b"), n}},    // all and the note
      {two, 9, {not_met("ATENCAO a"), not_met("ATENCAO b"), n}},
      {{not_met("ATENCAO a")}, 1, {not_met("ATENCAO a")}},          // one row: the row itself
      {two, 1, {not_met("ATENCAO em 2 verificacoes; NOTA")}},       // one line for them all
      {two, 2, {not_met("ATENCAO em 2 verificacoes"), n}},
      {five, 4, {not_met("ATENCAO a"), not_met("ATENCAO b"), more("... e mais 3 verificacoes em ATENCAO"), n}},
      {five, 5, {not_met("ATENCAO a"), not_met("ATENCAO b"), not_met("ATENCAO c"),
                 more("... e mais 2 verificacoes em ATENCAO"), n}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows.size()) + " rows in " + std::to_string(c.room));
    EXPECT_EQ(attention_lines(c.rows, c.room, "NOTA"), c.want);
  }
  // The one line stays within 80 columns with the front ends' note.
  EXPECT_LE(attention_lines(five, 1, kAttentionNote)[0].text.size(), 80u);
}

TEST(AttentionLines, ARemedyStaysWithItsRowAndIsNotCounted) {
  using support::more;
  using support::not_met;
  using support::remedy;
  const SideLine n = support::note("NOTA");
  // a and c have their remedies under them
  const Side three{not_met("ATENCAO a"), remedy("  para atender: A"), not_met("ATENCAO b"),
                   not_met("ATENCAO c"), remedy("  para atender: C")};
  const Side one{not_met("ATENCAO a"), remedy("  para atender: A")};
  struct Case {
    Side rows;
    int room;
    Side want;
  };
  const Case cases[] = {
      {three, 6, {not_met("ATENCAO a"), remedy("  para atender: A"), not_met("ATENCAO b"),
                  not_met("ATENCAO c"), remedy("  para atender: C"), n}},
      {three, 5, {not_met("ATENCAO a"), remedy("  para atender: A"), not_met("ATENCAO b"),
                  more("... e mais 1 verificacoes em ATENCAO"), n}},
      // b fits but c with its remedy would not: whole checks only
      {three, 4, {not_met("ATENCAO a"), remedy("  para atender: A"),
                  more("... e mais 2 verificacoes em ATENCAO"), n}},
      // not even the first whole: its row alone
      {three, 3, {not_met("ATENCAO a"), more("... e mais 2 verificacoes em ATENCAO"), n}},
      {three, 2, {not_met("ATENCAO em 3 verificacoes"), n}},
      {three, 1, {not_met("ATENCAO em 3 verificacoes; NOTA")}},
      {one, 3, {not_met("ATENCAO a"), remedy("  para atender: A"), n}},
      {one, 2, {not_met("ATENCAO a"), n}},
      {one, 1, {not_met("ATENCAO a")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows.size()) + " rows in " + std::to_string(c.room));
    EXPECT_EQ(attention_lines(c.rows, c.room, "NOTA"), c.want);
  }
}

TEST(AttentionLines, TheRemedyIsToldByItsKindNotByItsText) {
  // A remedy cut to a line that starts with no blank, and a row of a check
  // whose text starts with one: each still counted as what it is.
  const Side rows{support::not_met(" x"), support::remedy("para atender: X"),
                  support::not_met("ATENCAO y")};
  EXPECT_EQ(attention_lines(rows, 2, "NOTA"),
            (Side{support::not_met("ATENCAO em 2 verificacoes"), support::note("NOTA")}));
}

TEST(RemedyRow, UnderTheRowWithinEightyColumns) {
  EXPECT_EQ(outputs::remedy_row(kPressure), "");
  EXPECT_EQ(outputs::remedy_row(with_remedy()), "  para atender: lado da sapata de divisa >= 1.85 m");
  Verification long_one = kPressure;
  long_one.remedy = "estribos 3/8 c/ 12, " + std::string(70, 'z');
  const std::string row = outputs::remedy_row(long_one);
  EXPECT_EQ(characters(row), 80u);
  EXPECT_EQ(row.substr(77), "...");
}

TEST(AttentionRows, TheModulesRowsUntilTheNextStarts) {
  outputs::AttentionRows rows;
  const unsigned long start = rows.version();
  rows.module_started();
  EXPECT_EQ(rows.version(), start) << "nothing taken away";
  rows.add(kMoment);
  EXPECT_TRUE(rows.rows().empty()) << "a check met is not shown";
  EXPECT_EQ(rows.version(), start);
  rows.add(legend_row());
  EXPECT_TRUE(rows.rows().empty()) << "a row of presentation only is not shown";
  EXPECT_EQ(rows.version(), start);
  rows.add(kPressure);
  EXPECT_EQ(rows.rows(), Side{support::not_met(attention_row(kPressure))});
  rows.add(with_remedy());
  EXPECT_EQ(rows.rows(), (Side{support::not_met(attention_row(kPressure)),
                               support::not_met(attention_row(kPressure)),
                               support::remedy("  para atender: lado da sapata de divisa >= 1.85 m")}));
  const unsigned long shown = rows.version();
  EXPECT_NE(shown, start);
  rows.module_started();
  EXPECT_TRUE(rows.rows().empty());
  EXPECT_NE(rows.version(), shown);
}

TEST(ChecksFile, EveryCheckUnderItsModuleEachTimeItRuns) {
  frontends::ScriptKeys keys("");
  Console con(keys);
  std::ostringstream out;
  outputs::ChecksFile file(out);
  con.add_observer(&file);
  con.verify(kMoment);  // before any module
  con.module_started("VIGAL viga alavanca");
  Verification detailed = with_remedy();
  detailed.detail = {"no  momento", "", " 1     2.00"};
  con.verify(detailed);
  con.verify(kMoment);
  con.verify(legend_row());
  con.module_started("VIBAL viga balcao");  // no checks: no heading
  con.module_started("VIGAL viga alavanca");
  con.verify(kMoment);
  EXPECT_EQ(out.str(),
            "verificacao independente\n"
            "  ok       momento resistente da laje (tm/m) = 4.10, limite >= 2.83\n"
            "           secao retangular (NBR 6118)\n"
            "\n"
            "verificacao independente - VIGAL viga alavanca\n"
            "  ATENCAO  pressao no solo sob a sapata de divisa (t/m2) = 23.4, limite <= 20\n"
            "           para atender: lado da sapata de divisa >= 1.85 m\n"
            "           R / Bf2 com R = P + dP (NBR 6122)\n"
            "           no  momento\n"
            "\n"
            "            1     2.00\n"
            "  ok       momento resistente da laje (tm/m) = 4.10, limite >= 2.83\n"
            "           secao retangular (NBR 6118)\n"
            "  nota     ponta L1 da legenda (m) = 0.550, limite = 0.775\n"
            "           L1 ate o meio do muro\n"
            "\n"
            "verificacao independente - VIGAL viga alavanca\n"
            "  ok       momento resistente da laje (tm/m) = 4.10, limite >= 2.83\n"
            "           secao retangular (NBR 6118)\n");
}

// A report with a pause, with or without its checks, through the scripted
// front end: the screens and the messages.
struct Scripted {
  std::string screens, messages;
};
Scripted scripted_report(bool with_checks) {
  std::ostringstream screens, messages;
  frontends::ScriptedFrontEnd front("5\n ", screens, false, messages);
  Console con(front.keys());
  front.attach(con);
  con.add_observer(&front.observer());
  con.module_started("VIGAL viga alavanca");
  Real load;
  con.ask("carga da coluna (t)", load);
  con.line("base 1.73 x 1.73");
  if (with_checks) {
    con.verify(with_remedy());
    con.verify(kMoment);
    con.verify(legend_row());
  }
  con.pause();
  con.end();
  return {screens.str(), messages.str()};
}

TEST(ScriptedRun, AttentionRowsOnItsMessagesScreensUnchanged) {
  const Scripted plain = scripted_report(false);
  const Scripted checked = scripted_report(true);
  EXPECT_EQ(checked.screens, plain.screens);
  EXPECT_EQ(plain.messages, "");
  EXPECT_EQ(checked.messages,
            "ATENCAO pressao no solo sob a sapata de divisa (t/m2) = 23.4, limite <= 20\n"
            "  para atender: lado da sapata de divisa >= 1.85 m\n");
}

}  // namespace
}  // namespace console
