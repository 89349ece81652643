// The camera in both modes, paused and not, its transform order and the
// pointer warp of the manual mode.
#include <GL/freeglut.h>

#include <cmath>

#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "gl/scene_support.h"
#include "scene/camera.h"
#include "settings/controls.h"
#include "settings/drifter.h"

namespace {

class SceneCameraGl : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    scenetest::cleanState();
  }
};

struct Vec {
  double x, y, z;
};

// The modelview applied to a point.
Vec transformed(const Vec& p) {
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Right-handed turns, as glRotate makes them, in degrees.
Vec aboutY(const Vec& p, double deg) {
  const double a = deg * M_PI / 180;
  return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}
Vec aboutX(const Vec& p, double deg) {
  const double a = deg * M_PI / 180;
  return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}
Vec aboutZ(const Vec& p, double deg) {
  const double a = deg * M_PI / 180;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
}

// Heading, then pitch, then roll, then the shift by minus the offset.
void expectCameraTransform(const Camera& c) {
  for (const Vec& p : {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}, Vec{0.3, -0.7, 1.9}}) {
    const Vec r = aboutZ(aboutX(aboutY(p, c.heading), c.pitch), c.roll);
    const Vec got = transformed(p);
    EXPECT_NEAR(got.x, r.x - c.x, 1e-5);
    EXPECT_NEAR(got.y, r.y - c.y, 1e-5);
    EXPECT_NEAR(got.z, r.z - c.z, 1e-5);
  }
}

TEST_F(SceneCameraGl, TransformTurnsByHeadingThenPitchThenRollThenShifts) {
  controls.cameraMode = 2;  // a mode that moves nothing but still applies
  const Camera poses[] = {{},
                          [] {
                            Camera c;
                            c.heading = 90;
                            c.pitch = 90;
                            return c;
                          }(),
                          [] {
                            Camera c;
                            c.heading = -130;
                            c.pitch = 45;
                            c.roll = 20;
                            c.x = 0.1f;
                            c.y = -0.05f;
                            c.z = 0.08f;
                            return c;
                          }()};
  for (const Camera& pose : poses) {
    SCOPED_TRACE(pose.heading);
    camera.heading = pose.heading;
    camera.pitch = pose.pitch;
    camera.roll = pose.roll;
    camera.x = pose.x;
    camera.y = pose.y;
    camera.z = pose.z;
    glLoadIdentity();
    applyCamera();
    EXPECT_EQ(camera.heading, pose.heading);
    EXPECT_EQ(camera.pitch, pose.pitch);
    expectCameraTransform(camera);
  }
  // Heading 90 then pitch 90 carries +x to +y; the other order would not.
  glLoadIdentity();
  camera = Camera();
  camera.heading = 90;
  camera.pitch = 90;
  applyCamera();
  const Vec x = transformed({1, 0, 0});
  EXPECT_NEAR(x.x, 0, 1e-6);
  EXPECT_NEAR(x.y, 1, 1e-6);
  EXPECT_NEAR(x.z, 0, 1e-6);
}

TEST_F(SceneCameraGl, AutomaticModeFollowsTheDriftersUnlessPaused) {
  controls.cameraMode = 0;
  for (int p : {0, 1}) {
    SCOPED_TRACE(p);
    controls.paused = p;
    camera.pitch = 3;
    camera.heading = 4;
    camera.roll = 5;
    camera.x = 0.6f;
    camera.y = 0.7f;
    camera.z = 0.8f;
    const Camera before = camera;
    rotateDrifter.phases[1] = 1.1f;
    moveDrifter.phases[0] = 0.2f;
    moveDrifter.phases[1] = 2.9f;
    moveDrifter.phases[2] = 5.5f;
    for (int frame = 0; frame < 3; ++frame) {
      glLoadIdentity();
      applyCamera();
      if (p) {
        EXPECT_EQ(camera.pitch, before.pitch);
        EXPECT_EQ(camera.heading, before.heading);
        EXPECT_EQ(camera.roll, before.roll);
        EXPECT_EQ(camera.x, before.x);
        EXPECT_EQ(camera.y, before.y);
        EXPECT_EQ(camera.z, before.z);
      } else {
        EXPECT_EQ(camera.pitch, 45);
        EXPECT_EQ(camera.roll, 0);
        EXPECT_FLOAT_EQ(camera.heading,
                        static_cast<float>(
                            (std::sin(2.0 * static_cast<double>(1.1f)) * 0.5 + 0.5) * 400 - 200));
        EXPECT_FLOAT_EQ(camera.x, moveDrifter.oscillator(0, 20, 0.2f, -0.1f));
        EXPECT_FLOAT_EQ(camera.y, moveDrifter.oscillator(1, 20, 0.2f, -0.1f));
        EXPECT_FLOAT_EQ(camera.z, moveDrifter.oscillator(2, 20, 0.2f, -0.1f));
        EXPECT_LE(std::fabs(camera.x), 0.1f);
      }
      expectCameraTransform(camera);  // applied in both cases
    }
  }
}

int warps = 0;
void countWarp(int x, int y) {
  if (x == kPointerCentreX && y == kPointerCentreY) ++warps;
}

// Moves the window and waits until GLUT reports it there.
bool moveWindow(int x, int y) {
  glutPositionWindow(x, y);
  for (int i = 0; i < 300; ++i) {
    gltest::pumpEvents();
    if (glutGet(GLUT_WINDOW_X) == x && glutGet(GLUT_WINDOW_Y) == y) return true;
  }
  return false;
}

TEST_F(SceneCameraGl, ManualModeTurnsATenthOfADegreePerPixelAndWarpsOncePerMouseEvent) {
  // The warp's motion event goes to the topmost window under the pointer.
  // Other gl test processes open their windows at the screen's origin, on
  // top of this one, so the pointer centre is moved out of their reach.
  const int homeX = glutGet(GLUT_WINDOW_X), homeY = glutGet(GLUT_WINDOW_Y);
  ASSERT_TRUE(moveWindow(400, 160));
  glutPassiveMotionFunc(countWarp);
  glutMotionFunc(countWarp);
  gltest::pumpEvents();
  warps = 0;
  controls.cameraMode = 1;
  for (int p : {0, 1}) {
    SCOPED_TRACE(p);
    controls.paused = p;  // the manual camera turns paused or not
    camera.heading = 355;
    camera.pitch = -10;
    camera.x = 0.05f;
    camera.roll = 0;
    pointer.pointerDX = 10;
    pointer.pointerDY = -4;
    pointer.warpPending = 1;  // one mouse event came
    const int warpsBefore = warps;
    for (int frame = 1; frame <= 5; ++frame) {
      glLoadIdentity();
      applyCamera();
      EXPECT_EQ(pointer.warpPending, 0);
      EXPECT_NEAR(camera.heading, 355 + frame * 1.0, 1e-4);  // past 360, still counting
      EXPECT_NEAR(camera.pitch, -10 - frame * 0.4, 1e-4);
      EXPECT_EQ(camera.x, 0.05f);
      expectCameraTransform(camera);
      gltest::pumpEvents();
    }
    EXPECT_EQ(warps - warpsBefore, 1);
    pointer.warpPending = 1;  // another mouse event: one more warp
    applyCamera();
    gltest::pumpEvents();
    EXPECT_EQ(warps - warpsBefore, 2);
  }
  glutPassiveMotionFunc(nullptr);
  glutMotionFunc(nullptr);
  EXPECT_TRUE(moveWindow(homeX, homeY));
}

}  // namespace
