// Orvel as xsecurelock's saver, the way the README gives it: the locker
// names Orvel itself (XSECURELOCK_SAVER), adds -root, draws it in its own
// saver window over the whole screen, and ends it with SIGTERM when the
// locker goes. The locker runs as root here; it asks no password until a
// key is pressed, and this test presses none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The saver xsecurelock is told to run: Orvel itself, or in a sanitizer
// build a script that gives it the driver preload the locker's own
// environment must not carry.
std::string saverProgram(const fs::path& folder) {
  const std::string preload = e2e::driverPreload();
  if (preload.empty()) return ORVEL_BINARY;
  const fs::path script = folder / "orvel-saver";
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::ofstream(script) << "#!/bin/sh\nexport LD_PRELOAD='" << preload << "'\n"
                        << "export ASAN_OPTIONS='" << (asan ? asan : "")
                        << ":verify_asan_link_order=0'\nexec '" << ORVEL_BINARY << "' \"$@\"\n";
  chmod(script.c_str(), 0755);
  return script.string();
}

TEST(SaverLockerE2e, XsecurelockDrawsOrvelAsItsSaverAndEndsItWhenTheLockGoes) {
  if (!e2e::installed("xsecurelock")) {
    GTEST_SKIP() << "xsecurelock is not installed (script/bootstrap installs it)";
  }
  const orveltest::TempFolder made("locker");
  ASSERT_TRUE(made.made());
  const fs::path folder = made.path();
  for (const char* name : {"font1.bmp", "petal.bmp"}) {
    fs::copy_file(fs::path(ORVEL_ASSETS_DIR) / name, folder / name);
  }

  e2e::Orvel screen;  // only for its display and screenshots of the whole screen
  ASSERT_NE(screen.display(), nullptr);
  screen.watchWindow(e2e::rootWindow(screen.display()));

  e2e::Process locker;
  e2e::Launch launch;
  launch.argv = {"xsecurelock"};
  launch.folder = folder.string();
  launch.output = (folder / "locker.log").string();
  launch.environment = {"XSECURELOCK_SAVER=" + saverProgram(folder)};
  ASSERT_TRUE(locker.start(launch));
  const double started = e2e::now();

  // The Orvel process that the locker started, with the -root it added.
  pid_t saver = -1;
  const std::string binary = ORVEL_BINARY;
  while ((saver = e2e::findProcess(binary, "-root")) < 0 && e2e::now() - started < 15 &&
         locker.alive())
    e2e::sleepMs(50);
  ASSERT_GT(saver, 0) << "xsecurelock did not start Orvel";

  // The locker's window is black until the scene lights it; then it moves.
  const auto lit = [](const e2e::Image& i) {
    return e2e::litCount(i, e2e::area(i, 0, 0, i.width, i.height), 80);
  };
  double moved = 0;
  e2e::Image shot;
  while (moved < 0.01 && e2e::now() - started < 40) {
    const e2e::Image a = screen.screenshot();
    e2e::sleepMs(300);
    shot = screen.screenshot();
    if (lit(a) > 1000 && lit(shot) > 1000) moved = e2e::changedShare(a, shot);
  }
  shot.save(e2e::shotPath("saver_locker"));
  EXPECT_GE(moved, 0.01) << "no moving scene on the locked screen";
  EXPECT_EQ(e2e::findWindowByName(screen.display(), "Orvel"), 0u)
      << "a window of Orvel's own exists";

  // The locker ended by its PID, as a session ends it: Orvel goes with it.
  kill(locker.pid(), SIGTERM);
  const double asked = e2e::now();
  while (e2e::running(saver) && e2e::now() - asked < e2e::kEndMargin) e2e::sleepMs(50);
  EXPECT_FALSE(e2e::running(saver)) << "Orvel still runs after the locker ended";
  EXPECT_GE(locker.waitShellStatus(e2e::kEndMargin), 0) << "the locker did not end";
}

}  // namespace
