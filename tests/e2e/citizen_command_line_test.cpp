// The command line of the real binary with no display at all: help,
// version and usage errors must answer before GLUT would fail to open one
// (status 1, "failed to open display").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/orvel.h"

namespace {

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
  }
}

TEST(CitizenCommandLineE2e, WithoutAnOptionGlutStillSaysItHasNoDisplay) {
  // Nothing of ours stands between a plain start and GLUT.
  const e2e::RunResult r = e2e::runWithoutDisplay({});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("failed to open display"), std::string::npos) << r.err;
}

}  // namespace
