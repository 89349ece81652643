// The function, arrow and page keys carried out on a real window: their
// reports drawn on the message line. What each key does to its parameter and
// leaves in its outcome is the unit level's (input_parameter_keys_test.cpp).
#include <GL/freeglut.h>

#include <cstring>

#include "app/commands.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "overlay/text_renderer.h"

// Its own suite name, so that the input tests can be picked out.
class InputParameterKeysGl : public gltest::GlTest {};

TEST_F(InputParameterKeysGl, ReportsAreDrawnAtTheMessagePlaceForThreeSeconds) {
  const struct {
    int key;
    const char* name;
    const char* message;  // nullptr: a key without a row, the line stays
  } cases[] = {
      {GLUT_KEY_F1, "F1", "F1/F2: 0.90\n"}, {GLUT_KEY_HOME, "Home", "Home/End: 1.11\n"},
      {GLUT_KEY_F9, "F9", "Fog: 1.90\n"},   {GLUT_KEY_F12, "F12", "Blanking Percentage: 52.63\n"},
      {GLUT_KEY_INSERT, "Insert", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gltest::resetWorld();
    frameClock.elapsedSeconds = 4;
    std::strcpy(textRenderer.messageText, "(no message)");
    textRenderer.messageExpiry = 0;
    textRenderer.lastX = 77;
    textRenderer.lastY = 66;
    onSpecialKey(c.key, 0, 0);
    if (c.message != nullptr) {
      EXPECT_STREQ(textRenderer.messageText, c.message);
      EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 7.0);
      EXPECT_EQ(textRenderer.lastX, textRenderer.messageX);
      EXPECT_EQ(textRenderer.lastY, textRenderer.messageY);
    } else {
      EXPECT_STREQ(textRenderer.messageText, "(no message)");
      EXPECT_EQ(textRenderer.messageExpiry, 0);
      EXPECT_EQ(textRenderer.lastX, 77);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}
