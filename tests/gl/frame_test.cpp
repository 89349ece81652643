#include <GL/freeglut.h>

#include "app/frame.h"
#include "app/frame_state.h"
#include "gl/gl_support.h"
#include "settings/settings.h"

using gltest::GlTest;

TEST_F(GlTest, LetterboxZeroUsesTheWholeWindow) {
  settings.letterbox = 0;
  stepFrame(3000);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);  // the overlay's viewport is the whole window too
  EXPECT_EQ(vp[2], gltest::kWindowSize);
  EXPECT_EQ(vp[3], gltest::kWindowSize);
}
