// An input storm on the real binary: random real X events at a steady
// rate (every character key but the exit keys, the control keys, every
// special key, left, middle and right clicks, the wheel, drags across the
// panel's sliders, pointer jumps in and out of the window, window resizes
// between 1 x 1 and the screen, the f key among the characters). Orvel must
// stay alive throughout, still draw the flower afterwards, and end with
// status 0 on Esc; in a sanitizer build that status also says no memory
// error and no leak of ours.
//
// No exit key is sent, and left presses keep away from Exit Program, Done
// and the panel's title handle as the panel sits at its home. The panel
// places them from the window's bottom edge, at the height Orvel last saw:
// a press sent just after a resize could meet them at a height Orvel has
// not caught up with. So the storm runs in cycles: resizes come only early
// in a cycle, left presses in the panel's column only late in it, a second
// after the last resize. Should Orvel still end with status 0, that counts
// as an exit from the panel only if a left press in Exit Program's column
// went out, while the panel may have been open, the exit fade's two seconds
// before; a fresh Orvel then takes the rest of the storm, a few times at
// most. Any other exit fails.
//
// ORVEL_STORM_EVENTS and ORVEL_STORM_SECONDS set the size (1500 events in
// 20 seconds by default).
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

namespace {

// Every special key Orvel handles (F1 to F12, arrows, Page Up, Page Down,
// Home, End) and Insert, which it ignores.
constexpr unsigned long kSpecialKeys[] = {
    XK_F1,  XK_F2,   XK_F3, XK_F4,    XK_F5,   XK_F6,    XK_F7,   XK_F8,   XK_F9,  XK_F10,   XK_F11,
    XK_F12, XK_Left, XK_Up, XK_Right, XK_Down, XK_Prior, XK_Next, XK_Home, XK_End, XK_Insert};
// The keys that type a control character, none of which is an exit key.
constexpr unsigned long kControlKeys[] = {XK_Tab, XK_Return, XK_BackSpace, XK_Delete};
constexpr int kSpecialKeyCount = sizeof kSpecialKeys / sizeof kSpecialKeys[0];
constexpr int kControlKeyCount = sizeof kControlKeys / sizeof kControlKeys[0];

long envLong(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// Panel widgets that end, close or move the panel, at the panel's home, y
// counted from the window's bottom; a margin covers the italic labels and
// a pointer a pixel off.
struct Box {
  int x0, x1, y0, y1;
};
constexpr Box kExitProgram{50, 150, 9, 25};
constexpr Box kDone{260, 280, 265, 285};
constexpr Box kHandle{30, 60, 265, 295};
constexpr int kMargin = 20;

bool inColumn(const Box& b, int x) {
  return x >= b.x0 - kMargin && x <= b.x1 + kMargin;
}
bool inBox(const Box& b, int x, int fromBottom) {
  return inColumn(b, x) && fromBottom >= b.y0 - kMargin && fromBottom <= b.y1 + kMargin;
}
bool nearPanelButton(int x, int y, int windowHeight) {
  const int fromBottom = windowHeight - y;
  return inBox(kExitProgram, x, fromBottom) || inBox(kDone, x, fromBottom) ||
         inBox(kHandle, x, fromBottom);
}
// Where a left press could meet one of them at some window height.
bool inPanelColumns(int x) {
  return inColumn(kExitProgram, x) || inColumn(kDone, x) || inColumn(kHandle, x);
}

// The storm's cycle: resizes (and the f key, which resizes too) only in its
// first second, left presses in the panel's columns only in its last, so
// Orvel has had a second to take in the last new height.
constexpr double kCycleSeconds = 3.0;
constexpr double kResizesUntil = 1.0;
constexpr double kColumnPressesFrom = 2.0;
// Exit Program ends Orvel in the first frame more than two seconds after
// the frame that takes the click; the lag covers that frame, the last one
// and the event's way there on a loaded machine.
constexpr double kExitFadeSeconds = 2.0;
constexpr double kExitLagSeconds = 2.0;
constexpr int kMaxPanelExits = 3;

struct Counts {
  long characters = 0, controls = 0, specials = 0, jumps = 0, clicks = 0, wheels = 0;
  long dragSteps = 0, resizes = 0, xEvents = 0;
};

class Storm {
 public:
  Storm(uint32_t seed, int screenW, int screenH)
      : rng_(seed), screenW_(screenW), screenH_(screenH) {}

  // One storm event for the running Orvel, at t seconds into the storm.
  void send(e2e::Orvel& orvel, Counts& c, double t) {
    const e2e::Geometry g = orvel.geometry();
    const int w = g.width > 0 ? g.width : 1, h = g.height > 0 ? g.height : 1;
    const double inCycle = std::fmod(t, kCycleSeconds);
    const bool resizesNow = inCycle < kResizesUntil;
    const bool columnPressesNow = inCycle >= kColumnPressesFrom;
    if (dragLeft_ > 0) {
      // A drag carries on across the sliders; the last step lets go.
      int x = uniform(0, 300), y = h - uniform(100, 520);
      orvel.moveTo(x, y);
      noteLeftPress(x, t);  // the first frame may see the press here
      ++c.xEvents;
      if (--dragLeft_ == 0) {
        orvel.button(1, false);
        ++c.xEvents;
      }
      ++c.dragSteps;
      return;
    }
    int pick = uniform(0, 99);
    if ((pick >= 88 && pick < 92 && !columnPressesNow) || (pick >= 92 && !resizesNow)) {
      pick = 60;  // a pointer jump instead
    }
    if (pick < 35) {
      static const char kKeys[] =
          " !\"#$%&'()*+,-./"
          "0123456789:;<=>?@ABCDEFGHIJKLMNOPRSTUVWXYZ[\\]^_`abcdefghijklmnoprstuvwxyz{|}~";
      char k = 0;
      do {
        k = kKeys[uniform(0, sizeof kKeys - 2)];  // no q, Q or Esc
      } while ((k == 'f' || k == 'F') && !resizesNow);
      orvel.key(k);
      if (k == '`') ++panelToggles_;
      if (k == '?' || k == '/') ++helpToggles_;
      c.xEvents += 2;
      ++c.characters;
    } else if (pick < 40) {
      orvel.keySym(kControlKeys[uniform(0, kControlKeyCount - 1)]);
      c.xEvents += 2;
      ++c.controls;
    } else if (pick < 60) {
      orvel.keySym(kSpecialKeys[uniform(0, kSpecialKeyCount - 1)]);
      c.xEvents += 2;
      ++c.specials;
    } else if (pick < 75) {
      orvel.moveTo(uniform(-40, w + 40), uniform(-40, h + 40));
      ++c.xEvents;
      ++c.jumps;
    } else if (pick < 85) {
      const int button = uniform(1, 3);
      int x = uniform(0, w - 1), y = uniform(0, h - 1);
      auto offLimits = [&] {
        return button == 1 &&
               (nearPanelButton(x, y, h) || (!columnPressesNow && inPanelColumns(x)));
      };
      if (offLimits()) x = w - 1 - x / 4;  // far right instead
      if (offLimits()) return;
      orvel.moveTo(x, y);
      orvel.button(button, true);
      orvel.button(button, false);
      if (button == 1) noteLeftPress(x, t);
      if (button == 3) ++panelToggles_;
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
      if (nearPanelButton(x, y, h)) return;
      orvel.moveTo(x, y);
      orvel.button(1, true);
      noteLeftPress(x, t);
      c.xEvents += 2;
      dragLeft_ = uniform(2, 12);
      ++c.dragSteps;
    } else {
      const int big = uniform(0, 3);  // a quarter of them back to the full screen
      e2e::resize(orvel.display(), orvel.window(), big == 0 ? screenW_ : uniform(1, screenW_),
                  big == 0 ? screenH_ : uniform(1, screenH_));
      ++c.xEvents;
      ++c.resizes;
    }
  }

  // Whether an exit with status 0 seen t seconds into the storm can be
  // Exit Program: a left press in its column went out while the panel may
  // have been open, an exit fade and its lag before.
  bool panelExitPossible(double t) const {
    const double earliest = t - kExitFadeSeconds - kExitLagSeconds;
    const double latest = t - kExitFadeSeconds + 0.05;
    for (double at : exitColumnPresses_) {
      if (at >= earliest && at <= latest) return true;
    }
    return false;
  }
  // A fresh Orvel starts with the panel and the help screen closed.
  void restarted() {
    panelToggles_ = helpToggles_ = 0;
    exitColumnPresses_.clear();
  }
  bool dragging() const { return dragLeft_ > 0; }
  // Whether the panel and the help screen are open now, by the toggles sent
  // (no left press meets Done, so nothing else closes the panel).
  bool panelOpen() const { return panelToggles_ % 2 == 1; }
  bool helpShown() const { return helpToggles_ % 2 == 1; }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  void noteLeftPress(int x, double t) {
    if (panelOpen() && inColumn(kExitProgram, x)) exitColumnPresses_.push_back(t);
  }

  std::mt19937 rng_;
  int screenW_, screenH_;
  int dragLeft_ = 0;
  int panelToggles_ = 0, helpToggles_ = 0;
  std::vector<double> exitColumnPresses_;
};

std::unique_ptr<e2e::Orvel> startOrvel(int screenW, int screenH) {
  auto orvel = std::make_unique<e2e::Orvel>();
  // A folder where orvel.conf would go: k, among the characters, is then
  // "Look not kept" each time, so the reset after the storm still gives
  // the defaults rather than whatever look k kept in the middle of it.
  e2e::LaunchOptions options;
  options.prepare = [](const std::string& dir) {
    mkdir((dir + "/config/orvel").c_str(), 0755);
    mkdir((dir + "/config/orvel/orvel.conf").c_str(), 0755);
  };
  if (!orvel->start(options) || !orvel->waitForWindow(20) ||
      !orvel->waitForSize(screenW, screenH, 10)) {
    return nullptr;
  }
  e2e::focus(orvel->display(), orvel->window());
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
    e2e::screenSize(probe.display(), screenW, screenH);
  }
  std::unique_ptr<e2e::Orvel> orvel = startOrvel(screenW, screenH);
  ASSERT_TRUE(orvel) << "Orvel did not come up";
  const long rssStart = e2e::residentKb(orvel->pid());

  Storm storm(seed, screenW, screenH);
  Counts counts;
  long exitsFromPanel = 0;
  const double start = e2e::now();
  for (long i = 0; i < events; ++i) {
    const double due = start + seconds * static_cast<double>(i) / static_cast<double>(events);
    const double wait = due - e2e::now();
    if (wait > 0) e2e::sleepMs(static_cast<int>(wait * 1000));
    if (!orvel->alive()) {
      const double seenAt = e2e::now() - start;
      const int status = orvel->waitExit(1);
      ASSERT_EQ(orvel->termSignal(), 0) << "Orvel died by signal " << orvel->termSignal()
                                        << " after " << i << " events (seed " << seed << ")";
      ASSERT_EQ(status, 0) << "Orvel ended with status " << status << " after " << i
                           << " events (seed " << seed << ")";
      ASSERT_TRUE(storm.panelExitPossible(seenAt))
          << "Orvel ended with status 0 after " << i << " events, " << seenAt
          << " s into the storm (seed " << seed
          << "), though no exit key was sent and no left press in Exit Program's column went "
             "out while the panel may have been open in the "
          << kExitFadeSeconds + kExitLagSeconds << " s before";
      ++exitsFromPanel;
      ASSERT_LE(exitsFromPanel, kMaxPanelExits)
          << "Exit Program taken " << exitsFromPanel << " times (seed " << seed
          << "): the storm's left presses do not keep away from it";
      orvel = startOrvel(screenW, screenH);
      ASSERT_TRUE(orvel) << "Orvel did not come up again";
      storm.restarted();
    }
    storm.send(*orvel, counts, e2e::now() - start);
  }
  if (storm.dragging()) orvel->button(1, false);
  const double took = e2e::now() - start;
  EXPECT_TRUE(orvel->alive()) << "Orvel ended during the last events";
  const long rssEnd = e2e::residentKb(orvel->pid());

  // Afterwards it still draws the flower: back to the full screen, the
  // help screen and the panel closed (they cover it), a reset.
  e2e::resize(orvel->display(), orvel->window(), screenW, screenH);
  ASSERT_TRUE(orvel->waitForSize(screenW, screenH, 10));
  e2e::focus(orvel->display(), orvel->window());
  if (storm.helpShown()) orvel->key('?');
  if (storm.panelOpen()) orvel->key('`');
  orvel->key('r');
  e2e::FlowerCensus census;
  const e2e::Image shot = e2e::screenshotUntilFlower(*orvel, 60, census);
  shot.save(e2e::shotPath("reliability-after-storm"));
  EXPECT_TRUE(e2e::showsFlower(census))
      << "the flower shows after the storm: " << e2e::describe(census)
      << " (see e2e-shots/reliability-after-storm)";

  e2e::focus(orvel->display(), orvel->window());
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
