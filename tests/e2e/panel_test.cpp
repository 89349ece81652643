// The control panel in the real binary, driven by real X events: opening
// and closing it, pausing, dragging a slider and the title handle, Done and
// Exit Program. Panel points are given from the window's bottom-left
// corner, as the panel counts them; X events and screenshots count from
// the top-left, so window y = height - panel y.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"

namespace {

constexpr int kWidth = e2e::kScreenW;
constexpr int kHeight = e2e::kScreenH;

// Panel points of the built panel with its origin at (0, 0).
constexpr int kResetX = 100, kResetY = 39;    // "Reset" face centre
constexpr int kExitX = 100, kExitY = 17;      // "Exit Program"
constexpr int kPauseX = 100, kPauseY = 88;    // "Pause" lamp
constexpr int kDoneX = 270, kDoneY = 275;     // "Done"
constexpr int kHandleX = 45, kHandleY = 280;  // the title handle
constexpr int kFovLeft = 30, kFovY = 191;     // "Mag/FOV" track, left edge and middle
constexpr int kSizeX = 31, kSizeY = 206;      // "Object Size", one pixel in: smallest

// A window at (1, 1) on a screen of its own size loses its last column and
// row to the screen's edge; the rows still count from the window's top.
bool whole(const e2e::Image& img) {
  return img.width >= kWidth - 1 && img.height >= kHeight - 1;
}

const unsigned char* pixel(const e2e::Image& img, int panelX, int panelY) {
  return img.at(panelX, kHeight - 1 - panelY);
}

// Every pixel of a small box around a panel point is the panel's flat grey.
bool greyBox(const e2e::Image& img, int panelX, int panelY) {
  if (!whole(img)) return false;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -30; dx <= 30; dx += 3) {
      const unsigned char* p = pixel(img, panelX + dx, panelY + dy);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - 128) > 3) return false;
      }
    }
  }
  return true;
}

// The two command buttons stand where a panel with this origin puts them.
bool panelShownAt(const e2e::Image& img, int originX, int originY) {
  return greyBox(img, originX + kResetX, originY + kResetY) &&
         greyBox(img, originX + kExitX, originY + kExitY);
}
bool panelShown(const e2e::Image& img) {
  return panelShownAt(img, 0, 0);
}
bool panelGone(const e2e::Image& img) {
  return whole(img) && !greyBox(img, kResetX, kResetY) && !greyBox(img, kExitX, kExitY);
}

bool lampIs(const e2e::Image& img, int red, int green) {
  if (!whole(img)) return false;
  const unsigned char* p = pixel(img, kPauseX, kPauseY);
  return std::abs(p[0] - red) <= 3 && std::abs(p[1] - green) <= 3 && p[2] <= 3;
}

// Near-white pixels where the message line's glyphs stand.
int messagePixels(const e2e::Image& img) {
  int n = 0;
  for (int y = 5; y < 26; ++y) {
    for (int x = 10; x < 130; ++x) {
      const unsigned char* p = img.at(x, y);
      n += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  }
  return n;
}

// Share of the message's ink after "Fov: " that the Mag/FOV readout
// repeats pixel for pixel: both are drawn by the same renderer at whole
// pixels, the number's six cells 5 glyphs into the message line (x 55, rows
// 5 to 24), the readout 235 pixels right of it and 562 rows down (x 290,
// rows 567 to 586). The message is drawn twice in a frame with a report (at
// once and as the message line), so its blended edges are brighter; the
// readout's ink counts from a lower level.
double fovReadoutAgreement(const e2e::Image& img) {
  auto level = [&](int x, int y) {
    const unsigned char* p = img.at(x, y);
    return (p[0] + p[1] + p[2]) / 3;
  };
  const e2e::TextPlacement& at = e2e::kMessageLine;
  const int left = e2e::cellLeft(at, 5), right = e2e::cellLeft(at, 5 + 6) + e2e::kGlyphSlant;
  int ink = 0, both = 0;
  for (int y = e2e::glyphTop(at); y < e2e::glyphBottom(at); ++y) {
    for (int x = left; x < right; ++x) {
      if (level(x, y) <= 160) continue;
      ++ink;
      both += level(x + 235, y + 562) > 90;
    }
  }
  return ink > 40 ? static_cast<double>(both) / ink : 0;
}

// Share of the window right of the panel that is lit: the flower's area,
// with the stars' scattered points as a small floor.
double sceneShare(const e2e::Image& img) {
  int lit = 0, all = 0;
  for (int y = 0; y < kHeight - 1; ++y) {
    for (int x = 360; x < kWidth - 1; ++x) {
      const unsigned char* p = img.at(x, y);
      lit += p[0] + p[1] + p[2] > 3 * 25;
      ++all;
    }
  }
  return static_cast<double>(lit) / all;
}

class PanelE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(orvel.display(), nullptr) << "no connection to the X server";
    ASSERT_TRUE(orvel.start());
    ASSERT_TRUE(orvel.waitForWindow());
    ASSERT_TRUE(orvel.waitForSize(kWidth, kHeight));
    // Past the two-second fade-in, so that the panel's colours are its own.
    ASSERT_TRUE(orvel.waitPastFadeIn());
  }

  void moveToPanel(int x, int y) { orvel.moveTo(x, kHeight - y); }
  // The panel reads the button once a frame: each state is held until a
  // frame begun after it is on the screen, however slow the frames come.
  void leftClick(int x, int y) {
    moveToPanel(x, y);
    ASSERT_TRUE(orvel.waitFrames(2));
    orvel.button(1, true);
    ASSERT_TRUE(orvel.waitFrames(2));
    orvel.button(1, false);
    ASSERT_TRUE(orvel.waitFrames(2));
  }
  // Presses at one panel point, moves to another in small steps, a frame
  // for each (so that the pointer stays in a dragged handle's band from
  // frame to frame), and releases there.
  void drag(int x0, int y0, int x1, int y1, int steps) {
    moveToPanel(x0, y0);
    ASSERT_TRUE(orvel.waitFrames(2));
    orvel.button(1, true);
    ASSERT_TRUE(orvel.waitFrames(2));
    for (int i = 1; i <= steps; ++i) {
      moveToPanel(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
      ASSERT_TRUE(orvel.waitFrames(1));
    }
    ASSERT_TRUE(orvel.waitFrames(2));
    orvel.button(1, false);
    ASSERT_TRUE(orvel.waitFrames(2));
  }
  e2e::Image openWithRightButton() {
    orvel.click(3, 700, 400);
    return orvel.screenshotUntil(panelShown, 10);
  }
  void save(const e2e::Image& img, const std::string& name) { img.save(e2e::shotPath(name)); }

  e2e::Orvel orvel;
};

TEST_F(PanelE2e, RightButtonAndBackQuoteOpenAndCloseThePanel) {
  e2e::Image img = orvel.screenshotUntil(
      [](const e2e::Image& i) { return whole(i) && i.meanBrightness() > 5; }, 10);
  EXPECT_TRUE(panelGone(img)) << "closed at start";
  img = openWithRightButton();
  save(img, "panel-open");
  ASSERT_TRUE(panelShown(img)) << "right button opens";
  orvel.click(3, 700, 400);
  EXPECT_TRUE(panelGone(orvel.screenshotUntil(panelGone, 10))) << "right button closes";
  orvel.key('`');
  EXPECT_TRUE(panelShown(orvel.screenshotUntil(panelShown, 10))) << "back-quote opens";
  orvel.key('`');
  EXPECT_TRUE(panelGone(orvel.screenshotUntil(panelGone, 10))) << "back-quote closes";
  EXPECT_TRUE(orvel.alive());
}

// Pixels whose blue changes between two screenshots 0.6 s of the program's
// clock and at least a frame apart, right of the panel and above the flying
// title. Every star has some blue (each
// component at least 0.3), while the flare, which keeps circling while
// paused, is yellow and adds none; so only moving stars count.
int starMotion(e2e::Orvel& app) {
  const e2e::Image a = app.screenshot();
  e2e::sleepMs(600);
  if (!app.waitFrames(2)) return -1;
  const e2e::Image b = app.screenshot();
  if (!whole(a) || !whole(b)) return -1;
  int changed = 0;
  for (int y = 0; y < 560; ++y) {
    for (int x = 700; x < kWidth - 1; ++x) changed += std::abs(a.at(x, y)[2] - b.at(x, y)[2]) > 40;
  }
  return changed;
}

TEST_F(PanelE2e, ClickingPausePausesAndTurnsItsLampGreen) {
  ASSERT_TRUE(panelShown(openWithRightButton()));
  EXPECT_TRUE(lampIs(orvel.screenshot(), 255, 0)) << "red while running";
  // The flower keeps moving while paused; made small, it leaves the stars
  // to show whether the view turns.
  leftClick(kSizeX, kSizeY);
  const int running = starMotion(orvel);
  leftClick(kPauseX, kPauseY);
  const e2e::Image img =
      orvel.screenshotUntil([](const e2e::Image& i) { return lampIs(i, 0, 255); }, 10);
  save(img, "panel-paused");
  EXPECT_TRUE(lampIs(img, 0, 255)) << "green once paused";
  const int paused = starMotion(orvel);
  std::printf("[panel] changed star pixels in 0.6 s: running %d, paused %d\n", running, paused);
  EXPECT_GT(running, 50) << "the camera turns the stars while running";
  EXPECT_LT(paused * 5, running) << "the view stands still while paused";
  leftClick(kPauseX, kPauseY);
  EXPECT_TRUE(lampIs(
      orvel.screenshotUntil([](const e2e::Image& i) { return lampIs(i, 255, 0); }, 10), 255, 0))
      << "red again once resumed";
}

TEST_F(PanelE2e, DraggingMagFovChangesTheFieldOfViewAndReportsIt) {
  // Wait for the start message to show and go, so that only the panel's
  // message shows.
  orvel.screenshotUntil([](const e2e::Image& i) { return whole(i) && messagePixels(i) > 40; }, 10);
  orvel.screenshotUntil(
      [](const e2e::Image& i) {
        return whole(i) && i.meanBrightness() > 5 && messagePixels(i) == 0;
      },
      10);
  ASSERT_TRUE(panelShown(openWithRightButton()));
  leftClick(kPauseX, kPauseY);  // hold the camera still for a fair comparison
  const e2e::Image before = orvel.screenshot();
  const double litBefore = sceneShare(before);
  // No message: at most a star or two (2 x 2 pixels each) in the message
  // line, where a message lights hundreds.
  EXPECT_LE(messagePixels(before), 12);
  // From 70 pixels in (fov 91.5) to 130 in (fov 165.6), held for a while.
  moveToPanel(kFovLeft + 70, kFovY);
  ASSERT_TRUE(orvel.waitFrames(2));
  orvel.button(1, true);
  ASSERT_TRUE(orvel.waitFrames(2));
  for (int x = 70; x <= 130; x += 5) {
    moveToPanel(kFovLeft + x, kFovY + (x - 70) / 2);  // drifting up a little is allowed
    ASSERT_TRUE(orvel.waitFrames(1));
  }
  // Held still, the message and the readout settle on the same number.
  const e2e::Image during = orvel.screenshotUntil(
      [](const e2e::Image& i) { return whole(i) && fovReadoutAgreement(i) > 0.9; }, 10);
  save(during, "panel-dragging-fov");
  orvel.button(1, false);
  ASSERT_TRUE(orvel.waitFrames(2));
  EXPECT_GT(messagePixels(during), 40) << "a Fov message shows";
  EXPECT_GT(fovReadoutAgreement(during), 0.9) << "the message shows the slider's value";
  const e2e::Image after = orvel.screenshot();
  const double litAfter = sceneShare(after);
  std::printf("[panel] lit share of the scene at fov 90: %.3f, at fov 165: %.3f\n", litBefore,
              litAfter);
  EXPECT_LT(litAfter * 3, litBefore) << "a wider field of view shrinks the flower";
}

TEST_F(PanelE2e, DraggingTheTitleHandleMovesThePanel) {
  ASSERT_TRUE(panelShown(openWithRightButton()));
  drag(kHandleX, kHandleY, kHandleX + 300, kHandleY + 100, 60);
  const e2e::Image img =
      orvel.screenshotUntil([](const e2e::Image& i) { return panelShownAt(i, 300, 100); }, 10);
  save(img, "panel-moved");
  EXPECT_TRUE(panelShownAt(img, 300, 100));
  EXPECT_TRUE(panelGone(img)) << "nothing left at the old place";
  // The move was committed: a click on the moved Done closes the panel.
  leftClick(300 + kDoneX, 100 + kDoneY);
  EXPECT_FALSE(panelShownAt(
      orvel.screenshotUntil([](const e2e::Image& i) { return !panelShownAt(i, 300, 100); }, 10),
      300, 100));
}

TEST_F(PanelE2e, DoneClosesThePanel) {
  ASSERT_TRUE(panelShown(openWithRightButton()));
  leftClick(kDoneX, kDoneY);
  EXPECT_TRUE(panelGone(orvel.screenshotUntil(panelGone, 10)));
  EXPECT_TRUE(orvel.alive());
  // It opens again where it was.
  EXPECT_TRUE(panelShown(openWithRightButton()));
}

TEST_F(PanelE2e, ExitProgramFadesOutAndEndsWithStatusZero) {
  const e2e::Image open = openWithRightButton();
  ASSERT_TRUE(panelShown(open));
  const double brightness = open.meanBrightness();
  leftClick(kExitX, kExitY);
  const double clicked = e2e::now();
  // Some frame of the fade is darker than the running picture.
  double darkest = brightness;
  while (orvel.alive() && e2e::now() - clicked < 10) {
    const e2e::Image img = orvel.screenshot();
    if (whole(img) && img.meanBrightness() < darkest) darkest = img.meanBrightness();
    e2e::sleepMs(100);
  }
  EXPECT_EQ(orvel.waitExit(10), 0);
  const double took = e2e::now() - clicked;
  std::printf("[panel] mean brightness %.1f before, %.1f darkest; exit %.2f s after the click\n",
              brightness, darkest, took);
  EXPECT_LT(darkest, brightness * 0.6);
  EXPECT_GT(took, 1.0) << "the fade lasts two seconds";
}

}  // namespace
