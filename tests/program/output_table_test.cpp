// The table of outputs against what is made from it by hand: the manual
// page documents every output where the reader looks for it, and the web
// session offers its files in the order the page lists them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program/build.h"
#include "program/output_table.h"

namespace {

// The lines of the manual page from the section `from` up to the next one.
std::vector<std::string> section(const std::string& from) {
  std::ifstream in(PRUMO_MANUAL_PAGE);
  EXPECT_TRUE(in) << PRUMO_MANUAL_PAGE;
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH ", 0) == 0) inside = line == ".SH " + from;
    else if (inside) lines.push_back(line);
  }
  return lines;
}

// An option as roff writes it, its hyphens escaped.
std::string roff(const char* option) {
  std::string text;
  for (const char* c = option; *c; ++c) text += *c == '-' ? std::string("\\-") : std::string(1, *c);
  return text;
}

TEST(OutputTable, TheManualDocumentsEveryOutputInTheTablesOrder) {
  const std::vector<std::string> options = section("OPCOES"), synopsis = section("SINOPSE");
  ASSERT_FALSE(options.empty());
  ASSERT_FALSE(synopsis.empty());
  std::size_t entry = 0, usage = 0;
  for (const program::OutputRow& row : program::output_table()) {
    SCOPED_TRACE(row.option);
    // OPCOES: a tagged paragraph ".TP" whose tag is the option and its value.
    const std::string tag = ".BI " + roff(row.option) + " \" " + row.value + "\"";
    std::size_t k = entry;
    while (k < options.size() && options[k] != tag) ++k;
    ASSERT_LT(k, options.size()) << "no entry " << tag << " after the previous output's";
    EXPECT_EQ(options[k - 1], ".TP");
    entry = k + 1;
    // SINOPSE: "[--option VALUE]" over two lines.
    const std::string open = ".RB [ " + roff(row.option);
    k = usage;
    while (k < synopsis.size() && synopsis[k] != open) ++k;
    ASSERT_LT(k + 1, synopsis.size()) << "no " << open << " after the previous output's";
    EXPECT_EQ(synopsis[k + 1], ".IR " + std::string(row.value) + " ]");
    usage = k + 2;
  }
}

TEST(OutputTable, TheWebSessionOffersItsFilesThenItsDrawings) {
  std::vector<std::string> offered;
  for (const frontends::web::SessionOutput& o : program::session_outputs()) offered.push_back(o.option);
  // Only the outputs this build has: a session asked for one it lacks would
  // not start.
  std::vector<std::string> expected{"--printer", "--transcript", "--record"};
  if (program::build::kMemorial) expected.push_back("--pdf");
  if (program::build::kPng) expected.push_back("--png");
  if (program::build::kMemorial) expected.push_back("--svg");
  EXPECT_EQ(offered, expected);
}

}  // namespace
