// The session log the memorial is written from: each row once when it
// becomes final, rules at clears, figures at graphics pauses, the blocks of
// independent checks, printed lines and the modules run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/scripted/scripted.h"
#include "outputs/session_log.h"

namespace console {
namespace {

// What the log holds, one line each: the text rows, "---" for a rule,
// "[figura]" for a figure, "[verificacao MODULE: N]" for a block of N checks.
std::string entries_of(const outputs::SessionLog& log) {
  std::string out;
  // A checks entry carries no text, only an index into check_blocks(). The last branch takes
  // whatever kind is not named before it, so a new kind needs its own branch ahead of that one.
  for (const outputs::LogEntry& e : log.entries()) {
    if (e.kind == outputs::LogEntry::Kind::kText) out += e.text;
    else if (e.kind == outputs::LogEntry::Kind::kRule) out += "---";
    else if (e.kind == outputs::LogEntry::Kind::kFigure) out += "[figura]";
    else
      out += "[verificacao " + log.check_blocks()[e.checks].module + ": " +
             std::to_string(log.check_blocks()[e.checks].checks.size()) + "]";
    // One line end per entry, so a blank row in the log shows up as an empty line in the wanted
    // text.
    out += '\n';
  }
  return out;
}

// One failed and one passed check. entries_of shows just the module and the number of checks, so
// these values and limits do not affect the wanted texts.
const Verification kPressure{"pressao no solo sob a sapata de divisa (t/m2)", "23.4", "<= 20", false,
                             "R / Bf2 com R = P + dP (NBR 6122)"};
const Verification kMoment{"momento resistente da laje (tm/m)", "4.10", ">= 2.83", true,
                           "secao retangular, dominio 2 ou 3 (NBR 6118)"};

// One row of the table: keys feeds the scripted keyboard, run drives the console and want is
// compared with entries_of. name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct LogCase {
  const char* name;
  const char* keys;
  std::function<void(Console&)> run;
  const char* want;
};

class SessionLogRows : public ::testing::TestWithParam<LogCase> {};

TEST_P(SessionLogRows, KeepsEveryRowOnceWhenFinal) {
  frontends::ScriptKeys keys{GetParam().keys};
  Console con{keys};
  outputs::SessionLog log;
  // Added before run, so that the log is told of the rows as they are written.
  con.add_observer(&log);
  GetParam().run(con);
  // Ends the session, which makes the rows still on the screen final and closes the log with a
  // rule. Without it the last rows of most cases would be absent.
  con.end();
  EXPECT_EQ(entries_of(log), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionLogRows,
    ::testing::Values(
        LogCase{"rows_scrolled_off_the_top", "",
                [](Console& c) {
                  // The first rows become final by scrolling off, the rest at con.end(); the
                  // wanted text shows no gap or repeat where the two meet.
                  for (int i = 1; i <= 30; ++i) c.line("linha " + std::to_string(i));
                },
                "linha 1\nlinha 2\nlinha 3\nlinha 4\nlinha 5\nlinha 6\nlinha 7\nlinha 8\nlinha 9\n"
                "linha 10\nlinha 11\nlinha 12\nlinha 13\nlinha 14\nlinha 15\nlinha 16\nlinha 17\n"
                "linha 18\nlinha 19\nlinha 20\nlinha 21\nlinha 22\nlinha 23\nlinha 24\nlinha 25\n"
                "linha 26\nlinha 27\nlinha 28\nlinha 29\nlinha 30\n---\n"},
        LogCase{"rows_placed_by_the_cursor_in_reading_order", "",
                [](Console& c) {
                  // The bottom row is written first but logged last: order follows the screen, not
                  // the calls. Blank row 4 is kept, while rows 1 and 2 and the blank rows between
                  // 5 and 25 leave no entry.
                  c.set_cursor(25, 1);
                  c.write_text("rodape");
                  c.set_cursor(3, 10);
                  c.write_text("TITULO");
                  c.set_cursor(5, 1);
                  c.line("corpo");
                  c.clear_screen();
                  c.line("depois");
                },
                "         TITULO\n\ncorpo\nrodape\n---\ndepois\n---\n"},
        LogCase{"answers_as_edited", "6x\b0\nabc\x1b" "40,30\n",
                [](Console& c) {
                  Real load, a, b;
                  // The x is typed and then erased by the backspace, leaving 6 and 0. Had x been
                  // dropped on entry, the backspace would have removed the 6 and the row would end
                  // in 0.
                  c.ask("carga da coluna (t)", load);
                  // Escape throws away abc, so only 40,30 reaches the log. In the keys the literal
                  // is split after \x1b because the hex escape would otherwise take in the digits
                  // that follow.
                  c.ask("forneca na forma (A , B) em cm", a, b);
                },
                "carga da coluna (t)? 60\nforneca na forma (A , B) em cm? 40,30\n---\n"},
        LogCase{"refused_answer_and_its_message", "0\n5\n",
                [](Console& c) {
                  Real h;
                  // An empty message accepts the answer. The check reads h by reference, so the
                  // answer must be stored before it is called: 0 gives the message and a second
                  // question, 5 passes.
                  c.ask_checked("altura", [&] { return h > 0 ? "" : "altura deve ser positiva"; }, h);
                },
                "altura? 0\naltura deve ser positiva\naltura? 5\n---\n"},
        LogCase{"a_changed_row_is_kept_again", "",
                [](Console& c) {
                  c.line("primeira");
                  c.set_cursor(1, 1);
                  // Overwrites row 1 in place. Both forms must be logged, whereas a copy of the
                  // screen taken at the end would hold only the second.
                  c.write_text("PRIMEIRA");
                  c.set_cursor(2, 1);
                  c.line("segunda");
                },
                "primeira\nPRIMEIRA\nsegunda\n---\n"},
        LogCase{"graphics_screen_text_only_in_its_figure", " ",
                [](Console& c) {
                  c.line("antes");
                  c.select_graphics_screen();
                  c.line("legenda");
                  c.draw_line(0, 0, 100, 100);
                  c.pause();
                  // Going back to text adds no rule here, as the figure is the last entry; the
                  // rule before the figure comes from leaving the text screen with a row on it.
                  c.select_text_screen();
                  c.line("depois");
                },
                "antes\n---\n[figura]\ndepois\n---\n"},
        LogCase{"checks_after_the_reports_rows_before_its_rule", " ",
                [](Console& c) {
                  c.module_started("VIGAL viga alavanca");
                  c.line("relatorio");
                  // The two checks are held back and come out as one block, after the unfinished
                  // row written below them and ahead of the rule from the clear.
                  c.verify(kPressure);
                  c.verify(kMoment);
                  c.write_text("base 1.73");  // not final until the screen is cleared
                  c.pause();
                  c.clear_screen();
                  c.line("menu");
                },
                "relatorio\nbase 1.73\n[verificacao VIGAL viga alavanca: 2]\n---\nmenu\n---\n"},
        LogCase{"checks_of_a_drawing_after_its_figure", " ",
                [](Console& c) {
                  c.module_started("MUROL muro em L");
                  c.select_graphics_screen();
                  c.line("legenda");
                  // Reported before the pause, yet its block must follow the figure that the pause
                  // logs.
                  c.verify(kPressure);
                  c.pause();
                  c.select_text_screen();
                  c.line("depois");
                },
                "[figura]\n[verificacao MUROL muro em L: 1]\n---\ndepois\n---\n"},
        LogCase{"checks_of_a_module_before_the_next_starts", "",
                [](Console& c) {
                  c.module_started("VIGAL viga alavanca");
                  c.line("x");
                  c.verify(kMoment);
                  // Nothing is cleared between the modules, so this call alone has to log row x
                  // and the first block. Otherwise kMoment could end up counted under SAPIL.
                  c.module_started("SAPIL sapata sob pilares");
                  c.line("y");
                  c.verify(kPressure);
                },
                "x\n[verificacao VIGAL viga alavanca: 1]\ny\n[verificacao SAPIL sapata sob pilares: 1]\n---\n"},
        LogCase{"one_rule_for_clears_in_a_row", "",
                [](Console& c) {
                  // Nothing has been logged yet, so this clear leaves no rule. The three calls
                  // after texto, and con.end() after them, share a single one.
                  c.clear_screen();
                  c.line("texto");
                  c.clear_screen();
                  c.select_text_screen();
                  c.clear_screen();
                },
                "texto\n---\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionLog, PrinterLinesAndModules) {
  frontends::ScriptKeys keys{""};
  Console con{keys};
  outputs::SessionLog log;
  con.add_observer(&log);
  con.module_started("VIBAL viga balcao");
  con.printer_text("no");
  con.printer_tab(10);
  con.printer_number(12.5);
  con.printer_new_line();
  // Ends a line that has nothing on it, which is kept as an empty string.
  con.printer_new_line();
  con.printer_text("sem fim de linha");
  // The printed line above has no line end and con.end() is not called in this test, yet the text
  // must still appear as a line of its own.
  con.module_started("VIGAL viga alavanca");
  // Started a second time: modules() lists a module once, at the place of its first start.
  con.module_started("VIBAL viga balcao");
  EXPECT_EQ(log.printer_lines(), (std::vector<std::string>{"no        12.5 ", "", "sem fim de linha"}));
  EXPECT_EQ(log.modules(), (std::vector<std::string>{"VIBAL viga balcao", "VIGAL viga alavanca"}));
}

}  // namespace
}  // namespace console
