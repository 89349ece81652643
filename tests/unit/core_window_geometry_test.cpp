// The overlay's logical window: the real size divided by the scale, the
// kept desktop scale fitted to the size a frame holds, the holds that give
// a frame one size, and the pointer carried into logical pixels.
#include <gtest/gtest.h>

#include "core/frame_state.h"
#include "core/overlay_fit.h"
#include "core/window_geometry.h"

namespace {

TEST(LogicalWindow, LogicalWindowIsTheFloorOfTheRealOne) {
  struct Case {
    int width, height, scale;
    int logicalWidth, logicalHeight;
  } cases[] = {
      {1024, 768, 1, 1024, 768},  {3840, 2160, 2, 1920, 1080}, {3841, 2161, 2, 1920, 1080},
      {3840, 2160, 3, 1280, 720}, {2401, 2402, 4, 600, 600},   {600, 600, 0, 600, 600},
  };
  for (const Case& c : cases) {
    const WindowGeometry g = windowGeometry(c.width, c.height, c.scale);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.logicalWidth, c.logicalWidth) << c.width << "/" << c.scale;
    EXPECT_EQ(g.logicalHeight, c.logicalHeight) << c.height << "/" << c.scale;
  }
}

// What every frame lays the overlay out in: the kept desktop choice fitted
// to the size the frame holds, the width counting as the height does.
TEST(LogicalWindow, FrameGeometryFitsTheKeptScaleToBothSides) {
  struct Case {
    int kept, width, height;
    int scale, logicalWidth, logicalHeight;
  } cases[] = {
      {2, 960, 2100, 1, 960, 2100},   {2, 2100, 960, 1, 2100, 960}, {2, 1200, 1200, 2, 600, 600},
      {2, 1199, 2160, 1, 1199, 2160}, {4, 2400, 2400, 4, 600, 600}, {4, 1800, 2400, 3, 600, 800},
      {2, 3840, 2160, 2, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kept << " in " << c.width << " x " << c.height);
    keepDesktopScale(c.kept);
    holdWindowSize(c.width, c.height);
    const WindowGeometry g = currentWindowGeometry();
    releaseWindowSize();
    EXPECT_EQ(g.scale, c.scale);
    EXPECT_EQ(g.logicalWidth, c.logicalWidth);
    EXPECT_EQ(g.logicalHeight, c.logicalHeight);
  }
  keepDesktopScale(1);
}

// Outside a hold every reader gets the size the reshape last reported;
// inside one they all get the size it took, until the outermost hold is
// let go.
class HeldSize : public ::testing::Test {
 protected:
  void SetUp() override {
    dropWindowSizeHolds();
    keepDesktopScale(1);
    saved_ = windowState;
  }
  void TearDown() override {
    dropWindowSizeHolds();
    keepDesktopScale(1);
    windowState = saved_;
  }
  // As a reshape reports it.
  void resize(int width, int height) {
    windowState.windowWidth = width;
    windowState.windowHeight = height;
  }
  WindowState saved_;
};

TEST_F(HeldSize, UnheldEveryReaderReadsTheReshapesSize) {
  resize(800, 700);
  EXPECT_EQ(currentWindowWidth(), 800);
  EXPECT_EQ(currentWindowHeight(), 700);
  resize(900, 650);
  EXPECT_EQ(currentWindowWidth(), 900);
  EXPECT_EQ(currentWindowHeight(), 650);
  const WindowGeometry g = currentWindowGeometry();
  EXPECT_EQ(g.width, 900);
  EXPECT_EQ(g.height, 650);
}

TEST_F(HeldSize, NestedHoldsKeepTheOutermostSizeUntilItIsLetGo) {
  resize(1200, 1300);
  holdWindowSize();
  resize(640, 480);
  holdWindowSize();  // a step's bracket inside the frame's
  EXPECT_EQ(currentWindowWidth(), 1200);
  releaseWindowSize();
  EXPECT_EQ(currentWindowWidth(), 1200) << "the frame's bracket is still open";
  EXPECT_EQ(currentWindowHeight(), 1300);
  releaseWindowSize();
  EXPECT_EQ(currentWindowWidth(), 640);
  EXPECT_EQ(currentWindowHeight(), 480);
  // A release with nothing held leaves the next hold whole.
  releaseWindowSize();
  holdWindowSize();
  resize(300, 200);
  EXPECT_EQ(currentWindowWidth(), 640);
  releaseWindowSize();
  EXPECT_EQ(currentWindowWidth(), 300);
}

TEST_F(HeldSize, TheScaleIsFixedForTheHoldAndDroppingForgetsEveryHold) {
  resize(1200, 1200);
  keepDesktopScale(2);
  holdWindowSize();
  keepDesktopScale(1);  // the desktop changed its mind within the frame
  EXPECT_EQ(currentWindowGeometry().scale, 2);
  EXPECT_EQ(currentWindowGeometry().logicalWidth, 600);
  holdWindowSize();
  dropWindowSizeHolds();
  resize(1000, 900);
  EXPECT_EQ(currentWindowGeometry().scale, 1);
  EXPECT_EQ(currentWindowWidth(), 1000);
}

TEST(LogicalWindow, PointerDividesTowardMinusInfinity) {
  struct Case {
    int pixels, scale, logical;
  } cases[] = {{0, 2, 0},   {1, 2, 0},   {2, 2, 1},   {3841, 2, 1920}, {7, 3, 2},
               {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2}, {-5, 1, -5},     {500, 1, 500}};
  for (const Case& c : cases) {
    EXPECT_EQ(toLogicalPixels(c.pixels, c.scale), c.logical) << c.pixels << "/" << c.scale;
  }
}

TEST(LogicalWindow, PointerFromTheTopBecomesLogicalFromTheBottom) {
  // At scale 1 this is today's H - y; at 2 the bottom-left corner is shared
  // and an odd window's top row lies above the last logical row.
  struct Case {
    int width, height, scale;
    int x, yFromTop;
    int logicalX, logicalY;
  } cases[] = {
      {1024, 768, 1, 10, 0, 10, 768},       {1024, 768, 1, 10, 767, 10, 1},
      {3840, 2160, 2, 541, 1609, 270, 275}, {3840, 2160, 2, 540, 1610, 270, 275},
      {3840, 2160, 2, 539, 1611, 269, 274}, {3840, 2160, 2, 0, 2159, 0, 0},
      {3841, 2161, 2, 3840, 0, 1920, 1080}, {3841, 2161, 2, 3839, 1, 1919, 1080},
      {3840, 2160, 3, 8, 2152, 2, 2},       {3840, 2160, 2, -1, 2161, -1, -1},
  };
  for (const Case& c : cases) {
    const LogicalPoint p =
        logicalPointer(windowGeometry(c.width, c.height, c.scale), c.x, c.yFromTop);
    EXPECT_EQ(p.x, c.logicalX) << c.x << "," << c.yFromTop << " at " << c.scale;
    EXPECT_EQ(p.y, c.logicalY) << c.x << "," << c.yFromTop << " at " << c.scale;
  }
}

}  // namespace
