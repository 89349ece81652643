#pragma once
// Shared support of the gl level: one real 600 x 600 GLUT window whose
// context stays current for the whole process (set up by gl_main.cpp), a
// fixture that resets the system's state, feedback-mode capture and pixel
// probes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace gltest {

constexpr int kWindowSize = 600;

// Runs GLUT's event processing until nothing is pending for a moment.
void pumpEvents();
// Resizes the window and waits until the reshape callback reports the size.
// Returns false if it did not arrive in time.
bool resizeWindow(int width, int height);

// Puts the system's state back to what start-up leaves, for test isolation:
// every record at its start values, then reset().
void resetWorld();

// One vertex as feedback mode reports it (window coordinates).
struct FeedbackVertex {
  float x = 0, y = 0, z = 0;
  float r = 0, g = 0, b = 0, a = 0;
  float s = 0, t = 0, p = 0, q = 0;
};
// One primitive (point, line or polygon), or a pass-through marker.
struct FeedbackItem {
  GLenum token = 0;  // GL_POINT_TOKEN, GL_LINE_TOKEN, GL_POLYGON_TOKEN, GL_PASS_THROUGH_TOKEN...
  float passThrough = 0;
  std::vector<FeedbackVertex> vertices;
};
// Runs draw in feedback mode and parses what it emitted. type is GL_2D,
// GL_3D, GL_3D_COLOR or GL_3D_COLOR_TEXTURE. The buffer is pre-filled with a
// sentinel; overflow fails the current test.
std::vector<FeedbackItem> captureFeedback(GLenum type, const std::function<void()>& draw,
                                          size_t capacityFloats = 1 << 22);

// Reads one pixel of the back buffer as 0..255 RGBA; y counts from the bottom.
struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};
Pixel readPixel(int x, int y);
// The calls so far, by anyone in the process, to glutGet and to
// XGetWindowAttributes, and the replies Xlib waited for: every round trip
// to the server made through Xlib (round_trips.cpp).
extern int glutGetCalls;
extern int windowAttributeCalls;
extern int serverReplies;
extern int geometryQueries;  // XGetGeometry

// One frame through the frame driver 20 ms after the last, with the left
// button as given and the pointer at window pixel (x, y) counted from the
// bottom-left corner of a window windowHeight pixels high.
void pointerFrame(int& nowMs, int windowHeight, int down, int x, int y);
// A press and two frames after the release, all at one place.
void pointerClick(int& nowMs, int windowHeight, int x, int y);

// The fixture every gl test derives from: a reset system, an empty error
// queue and the window at its standard size.
class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace gltest
