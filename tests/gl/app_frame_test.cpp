// The frame driver against a real context: view set-up read back with glGet,
// fades and trails read back as pixels, the clock and the exit sequence.
#include <GL/freeglut.h>

#include <climits>
#include <cmath>

#include "app/frame.h"
#include "app/overlay_projection.h"
#include "app/reset.h"
#include "app/trails.h"
#include "core/frame_state.h"
#include "core/window.h"
#include "gl/gl_support.h"
#include "overlay/text_renderer.h"
#include "platform/shell.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "settings/random.h"

using gltest::readPixel;

class AppFrameGl : public gltest::GlTest {};

namespace {
constexpr double kPi = 3.14159265358979;

// A scene that draws nothing: no stars, a flower and flare of size zero,
// and times past the title and the fade-in. What a frame leaves is then
// only what the driver itself draws.
void hideScene() {
  look.starsOn = 0;
  look.objectSize = 0;
}

// The run's clock as at the start: the next frame's gap is its whole time.
void startClock() {
  frameClock = FrameClock{};
}

void whiteSquare(int x, int y, int size) {
  beginOverlay();
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
  glRectf(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + size),
          static_cast<float>(y + size));
}

// Ends a frame as the display callback does, then scribbles over the back
// buffer: after a swap its content is not promised, so nothing may rely on it.
void spoilBackBuffer() {
  glClearColor(0.3f, 0.6f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
}
void finishAndSpoilBackBuffer() {
  finishFrame();
  spoilBackBuffer();
}
}  // namespace

TEST_F(AppFrameGl, LetterboxNarrowsViewportAndFieldOfView) {
  ASSERT_TRUE(gltest::resizeWindow(1024, 768));
  struct Case {
    int letterbox, y, height;
    double fov;
  };
  const Case cases[] = {{0, 0, 768, 90}, {6, 230, 307, 61}, {3, 115, 537, 75.5}};
  for (const Case& c : cases) {
    look.letterbox = c.letterbox;
    setUpView();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], c.y) << c.letterbox;
    EXPECT_EQ(vp[2], 1024);
    EXPECT_EQ(vp[3], c.height) << c.letterbox;

    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    const double f = 1 / std::tan(c.fov / 2 * kPi / 180);
    const double aspect = 1024.0 / c.height;
    const double nearPlane = 0.01, farPlane = 4.0 + 0.5 + 1.0;
    EXPECT_NEAR(p[5], f, 1e-5) << c.letterbox;
    EXPECT_NEAR(p[0], f / aspect, 1e-5) << c.letterbox;
    EXPECT_NEAR(p[10], (farPlane + nearPlane) / (nearPlane - farPlane), 1e-6);
    EXPECT_NEAR(p[14], 2 * farPlane * nearPlane / (nearPlane - farPlane), 1e-6);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(AppFrameGl, EyeLooksDownMinusZFromCameraZ) {
  look.cameraZ = 1.25f;
  setUpView();
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  const double identityWithShift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1.25, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], identityWithShift[i], 1e-6) << i;
}

TEST_F(AppFrameGl, FogRunsFromCameraZForFogDistance) {
  look.fogOn = 1;
  look.fogDistance = 2.0f;
  look.cameraZ = 0.5f;
  setUpView();
  GLfloat start = 0, end = 0;
  glGetFloatv(GL_FOG_START, &start);
  glGetFloatv(GL_FOG_END, &end);
  EXPECT_FLOAT_EQ(start, 0.5f);
  EXPECT_FLOAT_EQ(end, 2.5f);

  // With fog off the distances are left alone.
  look.fogOn = 0;
  look.cameraZ = 3.0f;
  setUpView();
  glGetFloatv(GL_FOG_START, &start);
  EXPECT_FLOAT_EQ(start, 0.5f);
}

TEST_F(AppFrameGl, PolygonModeFollowsTheSettingAndIgnoresOtherValues) {
  const struct {
    int mode;
    GLint expected;
  } cases[] = {{1, GL_LINE}, {2, GL_POINT}, {7, GL_POINT}, {0, GL_FILL}, {-1, GL_FILL}};
  for (const auto& c : cases) {
    look.polygonMode = c.mode;
    setUpView();
    GLint modes[2];
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], c.expected) << c.mode;
    EXPECT_EQ(modes[1], c.expected) << c.mode;
  }
}

TEST_F(AppFrameGl, FadeQuadBlendsBlackOverWhatIsThere) {
  const struct {
    float alpha;
    int r, g, b;
  } cases[] = {{0.25f, 150, 75, 30}, {0.5f, 100, 50, 20}, {1.5f, 0, 0, 0}, {-0.5f, 200, 100, 40}};
  for (const auto& c : cases) {
    glClearColor(200 / 255.0f, 100 / 255.0f, 40 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    beginOverlay();
    drawFadeQuad(c.alpha);
    const gltest::Pixel p = readPixel(300, 300);
    EXPECT_NEAR(p.r, c.r, 1) << c.alpha;
    EXPECT_NEAR(p.g, c.g, 1) << c.alpha;
    EXPECT_NEAR(p.b, c.b, 1) << c.alpha;
  }
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_TRUE(depthWrites);
  GLint modes[2];
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_FILL);
}

TEST_F(AppFrameGl, FadeInDarkensTheFirstTwoSeconds) {
  hideScene();
  const struct {
    int ms;
    int expected;
  } cases[] = {{500, 64}, {1000, 128}, {1900, 242}, {2000, 255}, {2500, 255}};
  for (const auto& c : cases) {
    startClock();
    glClearColor(1, 1, 1, 1);  // the frame clears to white, then fades it
    stepFrame(c.ms);
    EXPECT_NEAR(readPixel(300, 300).r, c.expected, 1) << c.ms;
  }
}

TEST_F(AppFrameGl, FramesClampTheDeltaAndKeepTheClockAcrossTheWrap) {
  hideScene();
  stepFrame(3500);  // the first frame after a long set-up
  EXPECT_FLOAT_EQ(frameClock.frameDelta, 0.05f);
  stepFrame(3600);
  EXPECT_FLOAT_EQ(frameClock.frameDelta, 0.1f);
  stepFrame(3710);
  EXPECT_FLOAT_EQ(frameClock.frameDelta, 0.05f) << "0.11 s counts less than 0.1 s";
  EXPECT_FLOAT_EQ(frameClock.elapsedSeconds, 3.71f);

  // A day and more into the run the delta is still exact to the millisecond.
  startClock();
  stepFrame(100000000);
  stepFrame(100000017);
  EXPECT_FLOAT_EQ(frameClock.frameDelta, 0.017f);

  // GLUT's int clock wraps after 24.8 days; the run's clock does not.
  startClock();
  stepFrame(INT_MAX - 10);
  const float before = frameClock.elapsedSeconds;
  stepFrame(INT_MIN + 5);
  EXPECT_FLOAT_EQ(frameClock.frameDelta, 0.016f);
  EXPECT_GE(frameClock.elapsedSeconds, before);
  EXPECT_GT(frameClock.elapsedSeconds, 2.0e6f) << "no second fade-in after the wrap";
}

TEST_F(AppFrameGl, FrameRateScheduleCatchesUpOneSecondPerFrame) {
  hideScene();
  stepFrame(3500);
  EXPECT_EQ(frameClock.framesPerSecond, 1);
  stepFrame(3510);
  EXPECT_EQ(frameClock.framesPerSecond, 1);
  stepFrame(3520);
  EXPECT_EQ(frameClock.framesPerSecond, 1);
  EXPECT_DOUBLE_EQ(frameClock.nextFpsUpdate, 4.0);
  int ms = 3520;
  while (frameClock.elapsedSeconds < 4.0f) {
    ms += 10;
    stepFrame(ms);
  }
  EXPECT_EQ(frameClock.framesPerSecond, 48) << "the frames of (3.52, 4.00]";
}

TEST_F(AppFrameGl, ExitFadeDarkensForTwoSecondsThenEnds) {
  hideScene();
  stepFrame(9990);
  controls.exiting = 1;
  controls.exitStartTime = 10.0f;
  session.panelOpen = 1;
  glClearColor(1, 1, 1, 1);
  EXPECT_EQ(stepFrame(10500), FrameEnd::Continue);
  EXPECT_EQ(session.panelOpen, 0) << "the panel closes in the first frame of the fade";
  EXPECT_NEAR(readPixel(300, 300).r, 191, 1);
  EXPECT_EQ(stepFrame(11000), FrameEnd::Continue);
  EXPECT_NEAR(readPixel(300, 300).r, 128, 1);
  EXPECT_EQ(stepFrame(12000), FrameEnd::Continue);
  EXPECT_EQ(readPixel(300, 300).r, 0);
  EXPECT_EQ(stepFrame(12001), FrameEnd::Exit);
}

TEST_F(AppFrameGl, ExitDuringTheFadeInWaitsForIt) {
  hideScene();
  glClearColor(1, 1, 1, 1);
  stepFrame(1000);
  controls.exiting = 1;
  controls.exitStartTime = 1.0f;
  EXPECT_EQ(stepFrame(1500), FrameEnd::Continue);
  EXPECT_NEAR(readPixel(300, 300).r, 191, 1) << "still the fade-in";
  EXPECT_EQ(stepFrame(2500), FrameEnd::Continue);
  EXPECT_NEAR(readPixel(300, 300).r, 64, 1) << "the exit fade, already advanced";
  EXPECT_EQ(stepFrame(3001), FrameEnd::Exit);
}

TEST_F(AppFrameGl, ResetDuringTheExitFadeCancelsIt) {
  hideScene();
  stepFrame(9990);
  controls.exiting = 1;
  controls.exitStartTime = 10.0f;
  EXPECT_EQ(stepFrame(11000), FrameEnd::Continue);
  reset();
  hideScene();
  glClearColor(1, 1, 1, 1);
  EXPECT_EQ(stepFrame(12500), FrameEnd::Continue);
  EXPECT_EQ(stepFrame(15000), FrameEnd::Continue);
  EXPECT_EQ(readPixel(300, 300).r, 255) << "the scene is visible again";
}

// With the camera paused and the flower's channels held, a frame's only draw
// from the generator is the re-seed's: one step, and when that step's value
// is under 0.01, a fresh start from the clock. The generator itself tells
// what each step gives, so every frame's outcome is known in advance.
TEST_F(AppFrameGl, ReseedsFromTheClockWhenTheDrawIsUnderOnePercent) {
  hideScene();
  controls.paused = 1;
  for (int i = 0; i < mainDrifter.channelCount; ++i) mainDrifter.heldFlags[i] = 1;
  // More than 0.07 s of frames: the flare's first step draws its ray tables.
  for (int ms = 9800; ms <= 10000; ms += 20) stepFrame(ms);

  seedRandom(20261230);
  constexpr int kFrames = 2000;
  int reseeds = 0, wrong = 0;
  for (int i = 1; i <= kFrames; ++i) {
    const int nowMs = 10000 + 20 * i;
    const uint32_t before = randomState();
    const double draw = random(1.0);
    const uint32_t stepped = randomState();
    seedRandom(before);
    stepFrame(nowMs);
    const uint32_t expected = draw < 0.01 ? static_cast<uint32_t>(nowMs) : stepped;
    if (randomState() != expected) ++wrong;
    if (randomState() == static_cast<uint32_t>(nowMs)) ++reseeds;
  }
  EXPECT_EQ(wrong, 0) << "frames whose generator state is not the one predicted";
  // About one frame in a hundred. The seeded sequence fixes the count; the
  // bounds, far apart, only say that it is of that order.
  EXPECT_GT(reseeds, 5);
  EXPECT_LT(reseeds, 60);
}

TEST_F(AppFrameGl, PauseStopsTheCameraDriftersOnly) {
  hideScene();
  stepFrame(5000);
  controls.paused = 1;
  const Drifter rotate = rotateDrifter, move = moveDrifter, main = mainDrifter;
  for (int ms = 5020; ms <= 6000; ms += 20) stepFrame(ms);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rotateDrifter.phases[i], rotate.phases[i]);
    EXPECT_EQ(moveDrifter.phases[i], move.phases[i]);
  }
  EXPECT_NE(mainDrifter.phases[0], main.phases[0]);
}

TEST_F(AppFrameGl, TrailsKeepThePreviousPictureDarkenedByTheTrailsQuad) {
  hideScene();
  look.blanking = 0;
  look.blankingPercentage = 0.5f;
  stepFrame(10000);
  whiteSquare(100, 100, 50);
  finishAndSpoilBackBuffer();

  stepFrame(10020);  // 50 frames a second: alpha 0.5 * 0.02 * 40 = 0.4
  EXPECT_NEAR(readPixel(120, 120).r, 153, 1);
  EXPECT_EQ(readPixel(300, 300).r, 0) << "the rest is the kept black, not the spoiled buffer";
  EXPECT_EQ(readPixel(300, 300).b, 0);
  finishAndSpoilBackBuffer();
  stepFrame(10040);
  EXPECT_NEAR(readPixel(120, 120).r, 92, 1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// How fast the trails fade at each rate and strength, and that full
// strength keeps the picture: the Rates/AppTrailsGl table
// (app_trails_test.cpp).

TEST_F(AppFrameGl, ClearNextFrameClearsOnceEvenWithTrails) {
  hideScene();
  look.blanking = 0;
  stepFrame(10000);
  whiteSquare(100, 100, 50);
  finishAndSpoilBackBuffer();
  session.clearNextFrame = 1;
  stepFrame(10020);
  EXPECT_EQ(session.clearNextFrame, 0);
  EXPECT_EQ(readPixel(120, 120).r, 0);
}

TEST_F(AppFrameGl, TrailsStartAfreshAfterAResize) {
  hideScene();
  look.blanking = 0;
  stepFrame(10000);
  whiteSquare(100, 100, 50);
  finishAndSpoilBackBuffer();
  ASSERT_TRUE(gltest::resizeWindow(500, 400));
  stepFrame(10020);
  EXPECT_EQ(readPixel(120, 120).r, 0) << "the kept picture no longer fits and is dropped";
  EXPECT_EQ(readPixel(120, 120).b, 0);
}

TEST_F(AppFrameGl, ZeroHeightWindowDoesNotFail) {
  onReshape(600, 0);  // what GLUT reports for a minimised window
  EXPECT_EQ(stepFrame(5000), FrameEnd::Continue);
  look.letterbox = 6;
  look.blanking = 0;
  EXPECT_EQ(stepFrame(5020), FrameEnd::Continue);
  finishFrame();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  onReshape(600, 600);
  look.letterbox = 0;
  setUpView();
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[3], 600) << "the next normal frame is whole again";
}

TEST_F(AppFrameGl, WidePointsStayOutOfTheLetterboxBars) {
  look.letterbox = 6;  // bars of 180 pixels in a 600-high window
  glClear(GL_COLOR_BUFFER_BIT);
  setUpView();
  // A 9-pixel point whose centre sits just inside the picture's bottom edge.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPointSize(9);
  glColor3f(1, 1, 1);
  glBegin(GL_POINTS);
  glVertex2f(0, -0.99f);
  glEnd();
  glPointSize(1);
  EXPECT_EQ(readPixel(300, 182).r, 255) << "the point is drawn inside the picture";
  EXPECT_EQ(readPixel(300, 178).r, 0) << "and not into the bar below it";
  beginOverlay();
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "overlays use the whole window";
}

// Every reader a frame has (the overlays, the help page and the panel laid
// out in the window, the letterbox, the trails' restore and capture) takes
// the size the reshape reported: a frame asks GLUT nothing and the server
// nothing about the window, and waits for no reply of the server's but the
// software driver's own check of the drawable. The swap is left out: it
// must reach the server.
TEST_F(AppFrameGl, AFrameAsksNeitherGlutNorTheServerAboutTheWindow) {
  ASSERT_TRUE(gltest::resizeWindow(700, 500));
  look.blanking = 0;
  look.letterbox = 3;
  controls.fpsClockOn = 1;
  session.helpShown = 1;
  session.panelOpen = 1;
  textRenderer.showMessage("a message");
  int nowMs = 10000;
  for (int frame = 0; frame < 3; ++frame) {
    const int glutGets = gltest::glutGetCalls;
    const int attributeQueries = gltest::windowAttributeCalls;
    const int replies = gltest::serverReplies;
    const int geometryQueries = gltest::geometryQueries;
    nowMs += 20;
    stepFrame(nowMs);
    trailsCapture();
    EXPECT_EQ(gltest::glutGetCalls - glutGets, 0) << "frame " << frame;
    EXPECT_EQ(gltest::windowAttributeCalls - attributeQueries, 0) << "frame " << frame;
    // The one round trip left is the software driver's: after a swap its
    // first drawing asks the drawable's size (XGetGeometry; Orvel calls
    // none). Nothing else in the frame waits for the server.
    const int driverChecks = gltest::geometryQueries - geometryQueries;
    EXPECT_LE(driverChecks, 1) << "frame " << frame;
    EXPECT_EQ(gltest::serverReplies - replies - driverChecks, 0)
        << "round trips in frame " << frame;
    swapWindowBuffers();
  }
  // The counts see GLUT's own calls: a size asked between frames counts.
  const int glutGets = gltest::glutGetCalls;
  const int attributeQueries = gltest::windowAttributeCalls;
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 700);
  EXPECT_EQ(gltest::glutGetCalls - glutGets, 1);
  EXPECT_GE(gltest::windowAttributeCalls - attributeQueries, 1) << "GLUT asks the server";
  const int replies = gltest::serverReplies;
  glutGet(GLUT_WINDOW_HEIGHT);
  EXPECT_GE(gltest::serverReplies - replies, 1) << "a round trip is counted";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A resize between two frames, trails and the letterbox on: the next
// frame's letterbox, overlay and trails all follow the new size at once,
// and the picture kept after it at that size is drawn back whole, up to the
// new top right corner.
TEST_F(AppFrameGl, AResizeBetweenFramesReachesEveryReaderAtOnce) {
  hideScene();
  look.blanking = 0;
  look.blankingPercentage = 0.5f;
  look.letterbox = 3;
  stepFrame(10000);
  finishFrame();
  struct Size {
    int width, height;
    int barHeight, pictureHeight;  // the letterbox at 0.15 of the height
  } sizes[] = {{700, 650, 97, 455}, {500, 400, 60, 280}, {600, 600, 90, 420}};
  int nowMs = 10000;
  for (const Size& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
    // The reshape comes after the swap, as in the loop; the driver sees the
    // new size at the first drawing after both.
    ASSERT_TRUE(gltest::resizeWindow(size.width, size.height));
    spoilBackBuffer();
    nowMs += 20;
    stepFrame(nowMs);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], size.barHeight);
    EXPECT_EQ(box[2], size.width);
    EXPECT_EQ(box[3], size.pictureHeight);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], size.width) << "the overlay's viewport";
    EXPECT_EQ(viewport[3], size.height);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_NEAR(projection[0], 2.0 / size.width, 1e-9) << "the overlay's projection";
    EXPECT_NEAR(projection[5], 2.0 / size.height, 1e-9);
    EXPECT_EQ(readPixel(size.width - 1, size.height - 1).r, 0) << "the old picture is dropped";

    whiteSquare(size.width - 40, size.height - 40, 40);
    finishAndSpoilBackBuffer();
    nowMs += 20;
    stepFrame(nowMs);  // 0.5 * 0.02 * 40 = 0.4 darker
    EXPECT_NEAR(readPixel(size.width - 1, size.height - 1).r, 153, 1) << "kept at the new size";
    EXPECT_EQ(readPixel(size.width - 41, size.height - 41).r, 0);
    finishFrame();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
