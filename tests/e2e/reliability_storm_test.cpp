// An input storm on the real binary: random real X events at a steady
// rate (every character key but the exit keys, the control keys, every
// special key, left, middle and right clicks, the wheel, drags across the
// panel's sliders, pointer jumps in and out of the window, window resizes
// between 1 x 1 and the screen, the f key among the characters). Orvel must
// stay alive throughout, still draw afterwards, and end with status 0 on
// Esc; in a sanitizer build that status also says no memory error and no
// leak of ours.
//
// Left presses keep away from Exit Program and the panel's title handle.
// Should a press still land on Exit Program (a resize can move the panel
// under a pointer between the event and the frame), Orvel ends with status
// 0 as asked; that counts as an exit from the panel, and a fresh Orvel
// takes the rest of the storm.
//
// ORVEL_STORM_EVENTS and ORVEL_STORM_SECONDS set the size (1500 events in
// 20 seconds by default).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "e2e/harness.h"
#include "e2e/reliability_x.h"

namespace {

long envLong(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The panel sits at its home (the title handle is never pressed): Exit
// Program spans panel x 50 to 150, y 9 to 25, the handle x 30 to 60, y 265
// to 295, with y counted from the window's bottom. A margin covers a
// height that changed since it was read.
bool nearExitOrHandle(int x, int y, int windowHeight) {
  const int py = windowHeight - y;
  const int m = 20;
  const bool exitButton = x >= 50 - m && x <= 150 + m && py >= 9 - m && py <= 25 + m;
  const bool handle = x >= 30 - m && x <= 60 + m && py >= 265 - m && py <= 295 + m;
  return exitButton || handle;
}

struct Counts {
  long characters = 0, controls = 0, specials = 0, jumps = 0, clicks = 0, wheels = 0;
  long dragSteps = 0, resizes = 0, xEvents = 0;
};

class Storm {
 public:
  Storm(uint32_t seed, int screenW, int screenH)
      : rng_(seed), screenW_(screenW), screenH_(screenH) {}

  // One storm event for the running Orvel.
  void send(e2e::Orvel& orvel, Counts& c) {
    const e2e::Geometry g = orvel.geometry();
    const int w = g.width > 0 ? g.width : 1, h = g.height > 0 ? g.height : 1;
    if (dragLeft_ > 0) {
      // A drag carries on across the sliders; the last step lets go.
      int x = uniform(0, 300), y = h - uniform(100, 520);
      orvel.moveTo(x, y);
      ++c.xEvents;
      if (--dragLeft_ == 0) {
        orvel.button(1, false);
        ++c.xEvents;
      }
      ++c.dragSteps;
      return;
    }
    const int pick = uniform(0, 99);
    if (pick < 35) {
      static const char kKeys[] =
          " !\"#$%&'()*+,-./"
          "0123456789:;<=>?@ABCDEFGHIJKLMNOPRSTUVWXYZ[\\]^_`abcdefghijklmnoprstuvwxyz{|}~";
      const char k = kKeys[uniform(0, sizeof kKeys - 2)];  // no q, Q or Esc
      orvel.key(k);
      c.xEvents += 2;
      ++c.characters;
    } else if (pick < 40) {
      orvel.keySym(relx::controlKeysym(uniform(0, relx::kControlKeyCount - 1)));
      c.xEvents += 2;
      ++c.controls;
    } else if (pick < 60) {
      orvel.keySym(relx::specialKeysym(uniform(0, relx::kSpecialKeyCount - 1)));
      c.xEvents += 2;
      ++c.specials;
    } else if (pick < 75) {
      orvel.moveTo(uniform(-40, w + 40), uniform(-40, h + 40));
      ++c.xEvents;
      ++c.jumps;
    } else if (pick < 85) {
      const int button = uniform(1, 3);
      int x = uniform(0, w - 1), y = uniform(0, h - 1);
      if (button == 1 && nearExitOrHandle(x, y, h)) x = w - 1 - x / 4;  // far right instead
      if (button == 1 && nearExitOrHandle(x, y, h)) return;
      orvel.moveTo(x, y);
      orvel.button(button, true);
      orvel.button(button, false);
      c.xEvents += 3;
      ++c.clicks;
    } else if (pick < 88) {
      const int wheel = uniform(4, 5);
      orvel.button(wheel, true);
      orvel.button(wheel, false);
      c.xEvents += 3;
      ++c.wheels;
    } else if (pick < 92) {
      // Press on a slider of the panel (lighting or view column) and drag.
      const int x = uniform(35, 165), y = h - uniform(125, 500);
      if (nearExitOrHandle(x, y, h)) return;
      orvel.moveTo(x, y);
      orvel.button(1, true);
      c.xEvents += 2;
      dragLeft_ = uniform(2, 12);
      ++c.dragSteps;
    } else {
      const int big = uniform(0, 3);  // a quarter of them back to the full screen
      relx::resize(orvel.display(), orvel.window(), big == 0 ? screenW_ : uniform(1, screenW_),
                   big == 0 ? screenH_ : uniform(1, screenH_));
      ++c.xEvents;
      ++c.resizes;
    }
  }
  bool dragging() const { return dragLeft_ > 0; }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  std::mt19937 rng_;
  int screenW_, screenH_;
  int dragLeft_ = 0;
};

std::unique_ptr<e2e::Orvel> startOrvel(int screenW, int screenH) {
  auto orvel = std::make_unique<e2e::Orvel>();
  if (!orvel->start() || !orvel->waitForWindow(20) || !orvel->waitForSize(screenW, screenH, 10)) {
    return nullptr;
  }
  relx::focus(orvel->display(), orvel->window());
  return orvel;
}

TEST(ReliabilityStorm, RandomRealEventsKeepOrvelAliveThenEscEndsItWithStatusZero) {
  const long events = envLong("ORVEL_STORM_EVENTS", 1500);
  const double seconds = static_cast<double>(envLong("ORVEL_STORM_SECONDS", 20));
  const uint32_t seed = static_cast<uint32_t>(envLong("ORVEL_STORM_SEED", 1230));
  int screenW = 0, screenH = 0;
  {
    e2e::Orvel probe;
    ASSERT_NE(probe.display(), nullptr) << "no X display";
    relx::screenSize(probe.display(), screenW, screenH);
  }
  std::unique_ptr<e2e::Orvel> orvel = startOrvel(screenW, screenH);
  ASSERT_TRUE(orvel) << "Orvel did not come up";
  const long rssStart = relx::residentKb(orvel->pid());

  Storm storm(seed, screenW, screenH);
  Counts counts;
  long exitsFromPanel = 0;
  const double start = e2e::now();
  for (long i = 0; i < events; ++i) {
    const double due = start + seconds * static_cast<double>(i) / static_cast<double>(events);
    const double wait = due - e2e::now();
    if (wait > 0) e2e::sleepMs(static_cast<int>(wait * 1000));
    if (!orvel->alive()) {
      const int status = orvel->waitExit(1);
      ASSERT_EQ(orvel->termSignal(), 0) << "Orvel died by signal " << orvel->termSignal()
                                        << " after " << i << " events (seed " << seed << ")";
      ASSERT_EQ(status, 0) << "Orvel ended with status " << status << " after " << i
                           << " events (seed " << seed << ")";
      ++exitsFromPanel;  // Exit Program was hit after all
      orvel = startOrvel(screenW, screenH);
      ASSERT_TRUE(orvel) << "Orvel did not come up again";
    }
    storm.send(*orvel, counts);
  }
  if (storm.dragging()) orvel->button(1, false);
  const double took = e2e::now() - start;
  EXPECT_TRUE(orvel->alive()) << "Orvel ended during the last events";
  const long rssEnd = relx::residentKb(orvel->pid());

  // Afterwards it still draws: back to the full screen, a reset, the scene.
  relx::resize(orvel->display(), orvel->window(), screenW, screenH);
  ASSERT_TRUE(orvel->waitForSize(screenW, screenH, 10));
  orvel->key('r');
  const double shown = e2e::now() + 1.0;
  const e2e::Image shot = orvel->screenshotUntil(
      [&](const e2e::Image& i) { return e2e::now() > shown && i.meanBrightness() > 3; }, 10);
  shot.save(e2e::shotPath("reliability-after-storm"));
  EXPECT_GT(shot.meanBrightness(), 3) << "the scene shows after the storm";

  relx::focus(orvel->display(), orvel->window());
  orvel->key(27);
  EXPECT_EQ(orvel->waitExit(20), 0)
      << "Esc ends it with status 0 (signal " << orvel->termSignal() << ")";
  std::printf(
      "[storm] %ld events (%ld X input events) in %.1f s, seed %u: %ld characters, %ld control "
      "keys, %ld special keys, %ld pointer jumps, %ld clicks, %ld wheel steps, %ld drag steps, "
      "%ld resizes; %ld exits from the panel; resident %ld kB at start, %ld kB after\n",
      events, counts.xEvents, took, seed, counts.characters, counts.controls, counts.specials,
      counts.jumps, counts.clicks, counts.wheels, counts.dragSteps, counts.resizes, exitsFromPanel,
      rssStart, rssEnd);
}

}  // namespace
