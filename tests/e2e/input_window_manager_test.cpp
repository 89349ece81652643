// The window keys under a window manager (openbox, which does full screen
// the way desktops do): there the manager, not the toolkit, restores the
// window's size on leaving full screen, racing the 600 x 600 request.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/harness.h"

namespace {

// openbox on the test's display for the life of the object.
class WindowManager {
 public:
  WindowManager() {
    if (std::system("command -v openbox >/dev/null 2>&1") != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~WindowManager() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool installed() const { return pid_ != -1; }
  // Waits until the manager announces itself on the root window.
  bool waitReady(double timeoutSeconds) {
    const double end = e2e::now() + timeoutSeconds;
    while (e2e::now() < end) {
      FILE* p = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
      char line[256] = {};
      const bool got = p && std::fgets(line, sizeof line, p) != nullptr;
      if (p) pclose(p);
      if (got && std::string(line).find("window id") != std::string::npos) return true;
      e2e::sleepMs(100);
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace

TEST(InputWindowManagerE2e, FullScreenKeySwitchesToA600WindowAndBack) {
  WindowManager wm;
  if (!wm.installed()) GTEST_SKIP() << "openbox is not installed (script/bootstrap installs it)";
  ASSERT_TRUE(wm.waitReady(10)) << "openbox did not come up";
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(1024, 768));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first switch" : "second switch");
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(600, 600))
        << orvel.geometry().width << "x" << orvel.geometry().height;
    // The manager's late restore, and the program's answer to it in the
    // frames after.
    e2e::sleepMs(500);
    ASSERT_TRUE(orvel.waitFrames(3));
    EXPECT_EQ(orvel.geometry().width, 600) << "a late restore by the manager is corrected";
    EXPECT_EQ(orvel.geometry().height, 600);
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(1024, 768))
        << orvel.geometry().width << "x" << orvel.geometry().height;
  }
  EXPECT_TRUE(orvel.alive());
}
