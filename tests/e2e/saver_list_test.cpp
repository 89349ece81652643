// orvel --add-to-xscreensaver and --remove-from-xscreensaver, the real
// binary on a real ~/.xscreensaver in a home of the test's own, with no
// display; and with the real settings dialog running for the user, which
// would undo the change at its next save, the edit refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/processes.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// One value runs over several lines here: a backslash at the end of a line continues it, and the
// backslash and n before that are two literal characters ending an entry. The last entry, xlyap,
// has no continuing backslash. Settings stand before and after the list, so an edit that spills
// out of it shows.
const std::string kFile =
    "mode:\t\tone\n"
    "selected:\t1\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t    \\n\\\n"
    "\t\t\t\txlyap --root\t\t\t    \\n\n"
    "\n"
    "lock:\t\tFalse\n";

// Each test gets a home folder of its own, and orvel() runs the binary to its end with HOME
// pointing there. The tests then compare the bytes of the file it leaves behind.
class SaverListE2e : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.made()); }
  e2e::RunResult orvel(const std::string& option) {
    e2e::Launch launch;
    launch.argv = {ORVEL_BINARY, option};
    launch.environment = {"HOME=" + home};
    // Taken out of the environment even when the tests themselves run under a display.
    launch.unset = {"DISPLAY"};
    return e2e::run(launch, 10);
  }
  std::string contents() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Must stay the first member: home and file are initialised from it, in order of declaration.
  orveltest::TempFolder folder{"home"};
  const std::string& home = folder.path();
  const std::string file = folder.file(".xscreensaver");
};

TEST_F(SaverListE2e, AddsOnceAndRemovesToTheOriginalBytesWithoutADisplay) {
  std::ofstream(file, std::ios::binary) << kFile;
  const struct {
    const char* option;
    const char* said;
    bool listed;  // Orvel's line in the file afterwards
  } steps[] = {
      {"--add-to-xscreensaver",
       "added Orvel to ~/.xscreensaver; open xscreensaver-settings to choose it\n", true},
      {"--add-to-xscreensaver", "Orvel is already in ~/.xscreensaver; nothing changed\n", true},
      {"--remove-from-xscreensaver", "took Orvel out of ~/.xscreensaver\n", false},
      {"--remove-from-xscreensaver", "Orvel is not in ~/.xscreensaver; nothing changed\n", false},
  };
  // The steps share one file, so their order matters: each repeat finds what the step before it
  // left and must change nothing.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.option);
    const e2e::RunResult r = orvel(s.option);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, s.said);
    EXPECT_EQ(r.err, "");
    const std::string now = contents();
    EXPECT_EQ(now.find("orvel --root") != std::string::npos, s.listed);
    // The one extra byte fits the backslash that xlyap's line needs once another entry follows it.
    if (s.listed) {
      // Only Orvel's line and the mark before it are new.
      EXPECT_EQ(now.size(), kFile.size() + 1 +
                                std::string("  GL: \t\t\t\torvel --root\t\t\t    "
                                            "\\n\n")
                                    .size());
      // Searching back from position 0 can match only at the start, so everything before xlyap
      // must be unchanged.
      EXPECT_EQ(now.rfind(kFile.substr(0, kFile.find("xlyap")), 0), 0u);
    } else {
      // Removal has to take back that extra byte as well as the line.
      EXPECT_EQ(now, kFile);
    }
  }
}

TEST_F(SaverListE2e, WithoutAFileItMakesOneListingOnlyOrvel) {
  const e2e::RunResult r = orvel("--add-to-xscreensaver");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string made = contents();
  EXPECT_EQ(made.rfind("programs:", 0), 0u) << made;
  EXPECT_NE(made.find("  GL: \t\t\t\torvel --root\t\t\t    \\n\n"), std::string::npos) << made;
}

// The same command is run twice on the same file, with the dialog up and then ended, so the dialog
// is what makes the difference between refusal and success.
TEST_F(SaverListE2e, WhileTheSettingsDialogRunsTheEditIsRefused) {
  if (!e2e::installed("xscreensaver-settings")) {
    GTEST_SKIP() << "xscreensaver-settings is not installed (script/bootstrap installs it)";
  }
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "the dialog needs a display";
  std::ofstream(file, std::ios::binary) << kFile;
  e2e::Process dialog;
  e2e::Launch launch;
  launch.argv = {"xscreensaver-settings"};
  launch.environment = {"HOME=" + home};
  launch.output = home + "/dialog.log";
  ASSERT_TRUE(dialog.start(launch));
  // Running as this user is all the command looks for.
  e2e::sleepMs(300);
  // Had the dialog already exited, the command would have no reason to refuse and the checks below
  // would mislead.
  ASSERT_TRUE(dialog.alive()) << "the dialog did not stay up";
  const e2e::RunResult r = orvel("--add-to-xscreensaver");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("close it first"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  // A refusal must leave the file as it was, byte for byte.
  EXPECT_EQ(contents(), kFile);
  dialog.end();
  const e2e::RunResult after = orvel("--add-to-xscreensaver");
  EXPECT_EQ(after.status, 0) << "refused only while the dialog runs: " << after.err;
}

}  // namespace
