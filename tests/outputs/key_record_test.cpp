// The key record (--record): the keys read, in the key file's form, replaying
// to the same session.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/charset.h"
#include "outputs/key_record.h"
#include "support/cases.h"
#include "support/run_keys.h"

namespace console {
namespace {

TEST(KeyRecord, EveryExampleReplaysFromItsRecordToTheSameScreensAndPrint) {
  for (const char* example : support::kWorkedExamples) {
    SCOPED_TRACE(example);
    std::ostringstream record;
    outputs::KeyRecorder recorder(record);
    const std::string keys = support::case_file(example);
    const support::ScriptResult first = support::run_keys(keys, true, {&recorder});
    const support::ScriptResult again = support::run_keys(record.str(), true);
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.printed, first.printed);
    EXPECT_EQ(again.status, first.status);
  }
}

TEST(KeyRecord, WritesTheKeysReadInTheKeyFileForm) {
  std::ostringstream record;
  outputs::KeyRecorder recorder(record);
  // CR LF, byte 127 and Esc as a key file gives them; the keys after the
  // program ended are never read.
  const support::ScriptResult r =
      support::run_keys("9\x7f" "8\r\nx\x1b" "7\nnunca lidas\n", false, {&recorder});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(record.str(), "9\b8\nx\x1b" "7\n");
  EXPECT_EQ(key_file_byte(kKeyLeft), '\b');
}
}  // namespace
}  // namespace console
