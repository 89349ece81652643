// drawScene: stars, then the flare and the flower, the animated flare
// texture's pace, and the flying title.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/draw_scene.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "gl/scene_support.h"
#include "overlay/glyph.h"
#include "overlay/text_renderer.h"
#include "scene/light.h"
#include "settings/controls.h"
#include "settings/look.h"
#include "textures/texture_table.h"

using gltest::captureFeedback;
using gltest::FeedbackItem;

namespace {

// Starts each test from the same scene: a clean state, the box projection that lets feedback
// coordinates be turned back into scene units, and a clock that a test may then override.
class AppDrawSceneGl : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    scenetest::cleanState();
    scenetest::boxProjection();
    controls.cameraMode = 2;  // the camera at the origin, unturned
    // Past the title's ten seconds, so a test that leaves the clock alone gets no title polygons
    // among its feedback.
    frameClock.elapsedSeconds = 20;
    look.tessellation = 3;
  }
};

TEST_F(AppDrawSceneGl, StarsComeFirstCubeShellThenBallThenTheFlare) {
  for (int stars : {1, 0}) {
    SCOPED_TRACE(stars);
    look.starsOn = stars;
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawScene(); });
    // Feedback mode returns the primitives in drawing order, so an item's index shows what was
    // drawn before it.
    size_t points = 0;
    while (points < f.size() && f[points].token == GL_POINT_TOKEN) ++points;
    ASSERT_EQ(points, stars ? 2000u : 0u);
    for (size_t i = 0; i < points; ++i) {
      const auto& v = f[i].vertices[0];
      // Undoes the box projection: window pixels back to units, with the origin in the middle of
      // the box.
      const double x = v.x / scenetest::kPixelsPerUnit - scenetest::kBoxHalf;
      const double y = v.y / scenetest::kPixelsPerUnit - scenetest::kBoxHalf;
      // Depth runs from 0 at the near side to 1 at the far side: 0 gives z = kBoxHalf + 1, 0.5
      // gives 0 and 1 gives -(kBoxHalf + 1).
      const double z = (1 - 2.0 * v.z) * (scenetest::kBoxHalf + 1);
      if (i < 1000) {
        // On a cube's shell the largest coordinate alone tells the distance from the centre, where
        // the ball below needs the Euclidean length.
        EXPECT_GE(std::max({std::fabs(x), std::fabs(y), std::fabs(z)}), 1.909) << i;
      } else {
        EXPECT_LE(std::sqrt(x * x + y * y + z * z), 1.9 + 1e-3) << i;
      }
    }
    // Guards the indexing below, which reads the two polygons right after the stars.
    ASSERT_GT(f.size(), points + 2);
    for (size_t i = points; i < points + 2; ++i) {
      ASSERT_EQ(f[i].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
      EXPECT_FLOAT_EQ(f[i].vertices[0].b, 0);  // the yellow flare
      EXPECT_FLOAT_EQ(f[i].vertices[0].g, 1);
    }
    for (size_t i = points; i < f.size(); ++i) EXPECT_NE(f[i].token, GL_POINT_TOKEN);
  }
}

// Reads the flare texture back from GL, so a step shows as changed texels. The buffer holds
// exactly 128 x 128 RGBA texels, and a larger texture would be written past its end.
std::vector<unsigned char> flareImage() {
  std::vector<unsigned char> texels(128 * 128 * 4);
  glBindTexture(GL_TEXTURE_2D, textureTable.flareTexture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return texels;
}

TEST_F(AppDrawSceneGl, FlareTextureStepsEverySecondFrameAtFiftyMsAndEveryFrameAtAHundred) {
  look.starsOn = 0;
  // Whether the image changes at each frame. At 0.02 s three frames add up to 0.06 s and leave it
  // alone, the fourth reaches 0.08 s and steps it, and the count then begins again.
  const struct {
    float delta;
    std::vector<bool> steps;
  } cases[] = {{0.05f, {false, true, false, true, false, true}},
               {0.1f, {true, true, true, true}},
               {0.02f, {false, false, false, true, false, false, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    // Time left over from the case before would shift the pattern of steps.
    flareSprite.animationTimer = 0;
    frameClock.frameDelta = c.delta;
    for (size_t frame = 0; frame < c.steps.size(); ++frame) {
      const auto before = flareImage();
      drawScene();
      EXPECT_EQ(before != flareImage(), c.steps[frame]) << "frame " << frame + 1;
    }
  }
  controls.paused = 1;  // the flare turns on while paused
  // A single frame of 0.1 s is enough for a step, as the second case shows.
  frameClock.frameDelta = 0.1f;
  const auto before = flareImage();
  drawScene();
  EXPECT_NE(before, flareImage());
}

// Picks out the title by its pure white first vertex; the yellow flare, with blue at 0, drops out.
std::vector<FeedbackItem> whitePolygons(const std::vector<FeedbackItem>& f) {
  std::vector<FeedbackItem> out;
  for (const auto& item : f) {
    if (item.token == GL_POLYGON_TOKEN && item.vertices[0].r == 1 && item.vertices[0].g == 1 &&
        item.vertices[0].b == 1) {
      out.push_back(item);
    }
  }
  return out;
}

TEST_F(AppDrawSceneGl, TitleFliesAcrossDuringTheFirstTenSecondsAndIsNotRemembered) {
  look.starsOn = 0;
  // Marker values that drawing the title must leave as they are.
  textRenderer.lastX = textRenderer.lastY = 7;
  std::strcpy(textRenderer.messageText, "kept");
  const double expiry = textRenderer.messageExpiry;
  ASSERT_EQ(windowState.windowWidth, gltest::kWindowSize);
  for (float seconds : {1.0f, 2.5f, 4.0f}) {  // inside the 600-pixel window
    SCOPED_TRACE(seconds);
    frameClock.elapsedSeconds = seconds;
    scenetest::boxProjection();
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawScene(); });
    const auto text = whitePolygons(f);
    EXPECT_EQ(text.size(), 10u);  // five glyphs, two triangles each
    // "O" at x = seconds / 8 of the width, 90 % of the height down.
    const int16_t x = static_cast<int16_t>(static_cast<int>(seconds / 8 * 600));
    // Window y counts from the bottom, so 540 pixels down is 60 up. At 2.5 seconds x is 187.5, cut
    // to 187.
    const GlyphQuad o = glyphQuad('O', x, static_cast<int16_t>(600 - 540), 60, textRenderer.slant);
    if (seconds == 4.0f) {
      EXPECT_EQ(x, 300);
    }
    // Each corner may turn up in any triangle, so the check does not depend on how the quad is
    // split or ordered.
    for (int k = 0; k < 4; ++k) {
      bool found = false;
      for (const auto& item : text) {
        for (const auto& v : item.vertices)
          found = found || (std::fabs(v.x - o.x[k]) < 1e-3 && std::fabs(v.y - o.y[k]) < 1e-3);
      }
      EXPECT_TRUE(found) << "corner " << k << " (" << o.x[k] << ", " << o.y[k] << ")";
    }
    EXPECT_EQ(textRenderer.rememberText, 1);
    EXPECT_EQ(textRenderer.lastX, 7);
    EXPECT_STREQ(textRenderer.messageText, "kept");
    EXPECT_EQ(textRenderer.messageExpiry, expiry);
  }
  // The end is exclusive: at exactly ten seconds the title is already gone.
  frameClock.elapsedSeconds = 10.0f;
  scenetest::boxProjection();
  EXPECT_TRUE(whitePolygons(captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawScene(); })).empty());
}

}  // namespace
