// The command line of the real binary with no display at all: help,
// version and usage errors must answer before GLUT would fail to open one
// (status 1, "cannot open display").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/orvel.h"

namespace {

// Whether anything a terminal would obey comes before the line's end.
bool hasControlByteBeforeTheEnd(const std::string& s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

size_t lineCount(const std::string& s) {
  size_t n = 0;
  for (const char c : s) n += c == '\n';
  return n;
}

TEST(CitizenCommandLineE2e, EachCommandLineAnswersWithItsStatusAndOutputWithoutADisplay) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;  // stdout starts with this ("" = empty stdout)
    const char* err;  // the one stderr line holds this ("" = empty stderr)
  } cases[] = {
      {{"--help"}, 0, "Usage: orvel", ""},
      {{"-h"}, 0, "Usage: orvel", ""},
      {{"--window", "--help"}, 0, "Usage: orvel", ""},
      {{"--version"}, 0, "orvel " ORVEL_VERSION "\n", ""},
      {{"--max-fps", "abc"}, 2, "", "--max-fps"},
      {{"--max-fps", "-5"}, 2, "", "--max-fps"},
      {{"--max-fps", "0"}, 2, "", "--max-fps"},
      {{"--max-fps", "1e9"}, 2, "", "--max-fps"},
      {{"--max-fps"}, 2, "", "--max-fps"},
      {{"--max-fps=1001"}, 2, "", "--max-fps"},
      {{"--scale", "5"}, 2, "", "--scale"},
      {{"--scale=0"}, 2, "", "--scale"},
      {{"--bogus"}, 2, "", "'--bogus'"},
      {{"--window=yes"}, 2, "", "--window"},
      {{"leftover"}, 2, "", "'leftover'"},
      {{"-geometry"}, 2, "", "-geometry"},
      // Read as X reads it, before GLUT could open a display for it.
      {{"--window", "-geometry", "garbage"}, 2, "", "'garbage'"},
      {{"--window", "-geometry", "0x0"}, 2, "", "'0x0'"},
      {{"-geometry", "65536x100"}, 2, "", "'65536x100'"},
      {{"--window", "-geometry", "\x1b[2J"}, 2, "", "'\\x1b[2J'"},
      // Bytes a terminal would obey reach it escaped, on the one line.
      {{"--petals", "5\n\x1b[2J\x1b]0;owned\a"}, 2, "", "'5\\n\\x1b[2J\\x1b]0;owned\\x07'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const e2e::RunResult r = e2e::runWithoutDisplay(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.out[0] == '\0') {
      EXPECT_EQ(r.out, "");
    } else {
      EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
    }
    if (c.err[0] == '\0') {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(lineCount(r.err), 1u) << r.err;
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
    EXPECT_EQ(r.err.find("display"), std::string::npos) << "GLUT was asked to open one: " << r.err;
    EXPECT_FALSE(hasControlByteBeforeTheEnd(r.err)) << r.err;
  }
}

TEST(CitizenCommandLineE2e, ADisplayThatWillNotOpenIsOneShortLineAndStatusOne) {
  // GLUT would print the name whole and raw: a 128 KiB one, or one that
  // holds a terminal's escapes, is quoted to its cut on the one line.
  const std::string huge(128 * 1024 - 1, 'b');
  const struct {
    std::vector<std::string> args;
    const char* err;  // the whole of stderr
  } cases[] = {
      {{}, "orvel: cannot open display ''\n"},
      {{"--window"}, "orvel: cannot open display ''\n"},
      {{"--root"}, "orvel: cannot open display ''\n"},
      {{"-display", ":\x1b]0;owned\a"}, "orvel: cannot open display ':\\x1b]0;owned\\x07'\n"},
      {{"-display", huge}, nullptr},
      {{"-display", huge, "--window-id", "5"}, nullptr},
  };
  const std::string cut = "orvel: cannot open display '" + std::string(64, 'b') + "...'\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1].substr(0, 16) : "");
    const e2e::RunResult r = e2e::runWithoutDisplay(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err != nullptr ? std::string(c.err) : cut);
  }
}

}  // namespace
