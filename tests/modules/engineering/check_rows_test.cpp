// Every module's check rows as their readers get them: one row each within
// 80 columns, and a method line within 80 columns, for a run of every module
// (with its ATENCAO rows and a position without a bar among them).
#include <gtest/gtest.h>

#include <string>

#include "support/cases.h"
#include "support/collected_checks.h"

namespace {

TEST(CheckRows, EveryRowFitsEightyColumns) {
  const std::string runs[] = {
      support::case_file("vigal/worked_example"),
      "2\nn\nVB-L\n3\n0,0\n3,0\n3,3\n20,40\n2\n   7\n",
      support::footing_s1(),
      "3\nS1\n250\n40\nb\n40\n1\n118\n1.87\n33,5\n  7\n",
      "4\n150\n50\na\n4,5,5\n8,2\n   7\n",
      support::case_file("tanque/example"),
      "6\n33\n1.9\n10\n5\n10\n1\n200\n60\nb\n ",
  };
  for (const std::string& keys : runs) {
    const auto c = support::run_checks(keys);
    EXPECT_FALSE(c.rows.empty()) << keys;
    for (const auto& v : c.rows) {
      // what, value, limit and the word, a blank between each
      const std::size_t row = v.what.size() + 1 + v.value.size() + 1 + v.limit.size() + 1 +
                              std::string(v.ok ? "ok" : "ATENCAO").size();
      EXPECT_LE(row, 80u) << v.what;
      EXPECT_LE(v.method.size(), 80u) << v.method;
      EXPECT_FALSE(v.method.empty()) << v.what;
      // under its ATENCAO row beside the screen: "  para atender: " and the remedy
      EXPECT_LE(16 + v.remedy.size(), 80u) << v.remedy;
      for (const std::string* t : {&v.what, &v.value, &v.limit, &v.method, &v.remedy})
        for (unsigned char ch : *t) EXPECT_TRUE(ch >= 32 && ch < 127) << *t;  // plain ASCII
    }
  }
}

}  // namespace
