// Orvel as the screensaver of the real daemon (Debian's xscreensaver),
// under Xvfb. The daemon runs no screensaver as root, so it runs as nobody
// with a home of its own whose .xscreensaver picks Orvel, started with
// --root through a small script (the daemon runs the first word of the
// line as the program). Activated, the screen shows the moving scene in the
// daemon's window and no window of Orvel's own; deactivated, Orvel ends.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

using e2e::findProcess;
using e2e::installed;
using e2e::running;
using e2e::runQuietly;
using e2e::wordsOf;

// Single-quoted for sh.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class SaverDaemonE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!installed("xscreensaver") || !installed("xscreensaver-command")) {
      GTEST_SKIP() << "xscreensaver is not installed (script/bootstrap installs it)";
    }
    if (geteuid() != 0 || getpwnam("nobody") == nullptr || !installed("setpriv")) {
      GTEST_SKIP() << "the daemon runs as nobody: this needs root, setpriv and the user nobody";
    }
    ASSERT_TRUE(folder.made());
    writeHome();
    // Xvfb without an authority file lets every local user in; with one,
    // the server must be told.
    if (installed("xhost")) runQuietly("xhost +SI:localuser:nobody");
    rootBefore = e2e::rootProperties();
    startDaemon();
    const double end = e2e::now() + 10;
    while (!runQuietly("xscreensaver-command -version") && e2e::now() < end) e2e::sleepMs(100);
    ASSERT_TRUE(runQuietly("xscreensaver-command -version")) << "the daemon did not come up";
  }

  void TearDown() override {
    if (daemon.started()) {
      runQuietly("xscreensaver-command -exit");
      daemon.end();
      // Its status on the root stays on a server that does not reset.
      e2e::deleteRootPropertiesBut(rootBefore);
    }
    if (saver > 0 && running(saver)) kill(saver, SIGKILL);
  }

  void writeHome() {
    for (const char* name : {"font1.bmp", "petal.bmp"}) {
      fs::copy_file(fs::path(ORVEL_ASSETS_DIR) / name, fs::path(home) / name);
    }
    // The script passes on what a sanitizer build needs: the daemon may
    // not hand its whole environment to the programs it runs.
    std::string exports;
    for (const char* v : {"LIBGL_ALWAYS_SOFTWARE", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(v))
        exports += std::string("export ") + v + "=" + quoted(value) + "\n";
    }
    const std::string preload = e2e::driverPreload();
    if (!preload.empty()) {
      const char* asan = std::getenv("ASAN_OPTIONS");
      exports += "export LD_PRELOAD=" + quoted(preload) + "\n";
      exports += "export ASAN_OPTIONS=" +
                 quoted(std::string(asan ? asan : "") + ":verify_asan_link_order=0") + "\n";
    }
    const std::string script = home + "/orvel-saver";
    std::ofstream(script) << "#!/bin/sh\ncd " << quoted(home) << " || exit 126\n"
                          << exports << "exec " << quoted(ORVEL_BINARY) << " \"$@\"\n";
    std::ofstream(home + "/.xscreensaver") << "mode: one\nselected: 0\nlock: False\nsplash: False\n"
                                              "fade: False\nunfade: False\ntimeout: 0:30:00\n"
                                              "programs: \\\n  "
                                           << script << " " << programArguments << " \\n\\\n\n";
    chmod(home.c_str(), 0755);
    chmod(script.c_str(), 0755);
    const passwd* nobody = getpwnam("nobody");
    for (const auto& entry : fs::directory_iterator(home)) {
      if (chown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        ADD_FAILURE() << entry.path();
    }
    if (chown(home.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) ADD_FAILURE() << home;
  }

  void startDaemon() {
    e2e::Launch launch;
    launch.argv = {"setpriv",      "--reuid=nobody", "--regid=nogroup", "--clear-groups", "env",
                   "HOME=" + home, "xscreensaver",   "-no-splash",      "-verbose"};
    launch.output = home + "/daemon.log";
    // Ended with the programs it starts.
    launch.ownGroup = true;
    daemon.start(launch);
  }

  // Points screen at the root window, has the daemon activate and waits
  // for it to start Orvel (saver); asked is when it was asked to.
  void activate(e2e::Orvel& screen, double& asked) {
    ASSERT_NE(screen.display(), nullptr);
    screen.watchWindow(e2e::rootWindow(screen.display()));
    ASSERT_TRUE(runQuietly("xscreensaver-command -activate"));
    asked = e2e::now();
    while ((saver = findProcess(ORVEL_BINARY, "--root")) < 0 && e2e::now() - asked < 10)
      e2e::sleepMs(50);
    ASSERT_GT(saver, 0) << "the daemon did not start Orvel";
  }

  // The words after the script on the programs: line.
  std::string programArguments = "--root";
  orveltest::TempFolder folder{"saver"};
  const std::string& home = folder.path();
  std::vector<unsigned long> rootBefore;  // the root's properties before the daemon
  e2e::Process daemon;
  pid_t saver = -1;  // Orvel, the daemon's child
};

TEST_F(SaverDaemonE2e, ActivatedItShowsTheMovingSceneInTheDaemonsWindowAndEndsOnDeactivate) {
  e2e::Orvel screen;  // only for its display and screenshots of the whole screen
  double asked = 0;
  ASSERT_NO_FATAL_FAILURE(activate(screen, asked));

  // The daemon blanks the screen to black first; the scene then lights it
  // and moves.
  double moved = 0;
  e2e::Image shot;
  while (moved < 0.01 && e2e::now() - asked < 30) {
    const e2e::Image a = screen.screenshot();
    e2e::sleepMs(300);
    shot = screen.screenshot();
    if (a.meanBrightness() > 0.2) moved = e2e::changedShare(a, shot);
  }
  shot.save(e2e::shotPath("saver_daemon"));
  EXPECT_GE(moved, 0.01) << "no moving scene on the screen";
  EXPECT_GT(e2e::litCount(shot, e2e::area(shot, 0, 0, shot.width, shot.height), 80), 100)
      << "nothing drawn";
  EXPECT_EQ(e2e::findWindowByName(screen.display(), "Orvel"), 0u)
      << "a window of Orvel's own exists";
  EXPECT_TRUE(running(saver));

  ASSERT_TRUE(runQuietly("xscreensaver-command -deactivate"));
  const double back = e2e::now();
  while (running(saver) && e2e::now() - back < e2e::kEndMargin) e2e::sleepMs(50);
  EXPECT_FALSE(running(saver)) << "Orvel still runs after the daemon's deactivate";
}

// The look options on the programs: line, as the settings dialog writes
// them after --root.
class SaverDaemonLooksE2e : public SaverDaemonE2e {
 protected:
  SaverDaemonLooksE2e() { programArguments = "--root --letterbox 4 --no-stars"; }
};

TEST_F(SaverDaemonLooksE2e, TheProgramsLineGivesTheBarsAndAStarlessSky) {
  e2e::Orvel screen;  // only for its display and screenshots of the whole screen
  double asked = 0;
  ASSERT_NO_FATAL_FAILURE(activate(screen, asked));

  EXPECT_EQ(wordsOf("/proc/" + std::to_string(saver) + "/cmdline"),
            (std::vector<std::string>{ORVEL_BINARY, "--root", "--letterbox", "4", "--no-stars"}));

  // From the first picture on, for 5 seconds at least: the bars black and
  // no star in the sky, in every shot. And the scene reaches a bar's edge
  // in one of them (its stem, mostly), where without bars it would go on.
  e2e::BarsOfFourSeen seen;
  double first = -1;
  e2e::Image shot;
  while (e2e::now() - asked < 60 && (first < 0 || e2e::now() - first < 5 || !seen.edgeSeen)) {
    shot = screen.screenshot();
    if (shot.meanBrightness() < 1) {  // the daemon's black, before Orvel draws
      e2e::sleepMs(100);
      continue;
    }
    if (first < 0) first = e2e::now();
    seen.see(shot);
    e2e::sleepMs(200);
  }
  shot.save(e2e::shotPath("saver_daemon_looks"));
  if (seen.edgeSeen) seen.edgeShot.save(e2e::shotPath("saver_daemon_looks_edge"));
  EXPECT_GE(seen.shots, 5);
  EXPECT_TRUE(seen.barsAlways) << "a bar not black in one of " << seen.shots << " shots";
  EXPECT_TRUE(seen.edgeSeen) << "the scene never reached a bar's edge";
  EXPECT_LE(seen.stars, 3u);
  EXPECT_GT(e2e::litCount(shot, e2e::area(shot, 0, 0, shot.width, shot.height), 80), 1000)
      << "nothing drawn";
}

}  // namespace
