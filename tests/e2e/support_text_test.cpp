// The text reader of the e2e tests on real screenshots of the binary: what
// the other tests' message and title checks rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/text.h"

namespace {

class SupportTextE2e : public e2e::FullScreenRun {};

}  // namespace

// The message reader also reads the darker of two screenshots, for a star
// that sits behind one glyph while the message shows. That must not let a
// light spot through, and it must not make one text out of two messages.
TEST_F(SupportTextE2e, TheDarkerOfTwoShotsReadsPastAStarButNotAcrossTwoMessages) {
  orvel.key('t');
  ASSERT_TRUE(showsMessage("Textures Off"));
  // Read through a star of its own: the one a moment later is whole.
  const e2e::Image off = wholeMessageShot("Textures Off");
  ASSERT_TRUE(e2e::showsText(off, "Textures Off"));
  orvel.key('t');
  ASSERT_TRUE(showsMessage("Textures On"));
  const e2e::Image on = last;

  // Two 3 x 3 stars in clear gaps of the message line, one in each copy.
  std::vector<e2e::Image> starred;
  for (int x = 14; x < 140 && starred.size() < 2; ++x) {
    bool clear = true;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const unsigned char* p = off.at(x + dx, 15 + dy);
        clear = clear && p[0] + p[1] + p[2] < 3 * 40;
      }
    }
    if (!clear) continue;
    e2e::Image copy = off;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        unsigned char* p = &copy.rgb[(static_cast<size_t>(15 + dy) * copy.width + x + dx) * 3];
        p[0] = p[1] = p[2] = 255;
      }
    }
    starred.push_back(copy);
    x += 8;
  }
  ASSERT_EQ(starred.size(), 2u) << "clear gaps on the message line";
  EXPECT_FALSE(e2e::showsText(starred[0], "Textures Off")) << "a star in a gap is not ink";
  EXPECT_FALSE(e2e::showsText(starred[1], "Textures Off"));
  EXPECT_TRUE(e2e::showsText(e2e::darkest(starred[0], starred[1]), "Textures Off"));

  const e2e::Image mixed = e2e::darkest(off, on);
  EXPECT_FALSE(e2e::showsText(mixed, "Textures Off"));
  EXPECT_FALSE(e2e::showsText(mixed, "Textures On"));
}

// The title is found by shape alone: a text moved along its line is found
// at its new place, and neither an even lit field (which lies between the
// ink and clear levels of the message reader) nor black passes for it.
TEST_F(SupportTextE2e, FindTextFindsATextByItsShapeAndNothingElse) {
  // Every cell must read, the clear one after the text too, so nothing of
  // the scene may lie behind the line: the letterbox's top bar (6 steps,
  // 30 % of the height) holds the message line and keeps the scene out.
  orvel.type("llllll");
  ASSERT_TRUE(showsMessage("Letterbox: 6"));
  orvel.key('t');
  ASSERT_TRUE(showsMessage("Textures Off"));
  const e2e::Image shot = wholeMessageShot("Textures Off");
  ASSERT_TRUE(e2e::showsText(shot, "Textures Off"));
  const int cells = 13;  // twelve characters and the clear tail
  auto moved = [&](int dx) {
    e2e::Image m = shot;
    for (int y = 0; y < 40; ++y) {
      for (int x = m.width - 1; x >= 0; --x) {
        unsigned char* p = &m.rgb[(static_cast<size_t>(y) * m.width + x) * 3];
        const unsigned char* from = x - dx >= 0 ? shot.at(x - dx, y) : nullptr;
        for (int c = 0; c < 3; ++c) p[c] = from ? from[c] : 0;
      }
    }
    return m;
  };
  auto filled = [&](unsigned char level) {
    e2e::Image m = shot;
    std::fill(m.rgb.begin(), m.rgb.end(), level);
    return m;
  };
  const struct {
    const char* name;
    e2e::Image image;
    int x;
  } cases[] = {
      {"as shown", shot, e2e::kMessageLine.x},
      {"moved 37 pixels right", moved(37), e2e::kMessageLine.x + 37},
      {"an even field of level 85", filled(85), -1},
      {"an even field of level 255", filled(255), -1},
      {"black", filled(0), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(e2e::findText(c.image, "Textures Off", e2e::kMessageLine, cells), c.x);
  }
}
