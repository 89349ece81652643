// Glyph layout, pen arithmetic, bounded text and the help page's lines:
// the pure side of the text overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/outcome.h"
#include "overlay/glyph.h"
#include "overlay/help_page.h"
#include "overlay/message.h"

namespace {

constexpr float kEps = 1e-6f;

TEST(GlyphCell, TextureWindowIsTheCellShiftedRightAndDown) {
  struct Case {
    unsigned char ch;
    float s0, t0;
  } cases[] = {
      {' ', 0.01f, 0.865f},    // cell 0 of row 0
      {'A', 0.0725f, 0.615f},  // index 33: column 1, row 2
      {'/', 0.9475f, 0.865f},  // last column of row 0
      {'0', 0.01f, 0.74f},     // row 1
      {159, 0.9475f, -0.01f},  // last cell of the grid, row 7
  };
  for (const Case& c : cases) {
    const GlyphCell cell = glyphCell(c.ch);
    EXPECT_NEAR(cell.s0, c.s0, kEps) << int(c.ch);
    EXPECT_NEAR(cell.t0, c.t0, kEps) << int(c.ch);
    EXPECT_NEAR(cell.s1 - cell.s0, 0.0625f, kEps) << int(c.ch);
    EXPECT_NEAR(cell.t1 - cell.t0, 0.125f, kEps) << int(c.ch);
  }
}

TEST(GlyphCell, BytesOutsideTheGridRepeatTheCellEightRowsUp) {
  // Rows 8 to 15 lie exactly one texture height below their twins, so the
  // repeat wrap shows the twin's cell.
  struct Case {
    // Byte and twin are 128 apart, which is 8 rows of 16 with the column unchanged. Bytes below 32
    // get there by wrapping: 10 - 32 is -22, or 234 as a byte, so row 14, column 10; its twin 138
    // has index 106, row 6, column 10.
    unsigned char ch, twin;
  } cases[] = {{200, 72}, {'\n', 138}, {0, 128}, {31, 159}, {160, 32}, {255, 127}};
  for (const Case& c : cases) {
    const GlyphCell a = glyphCell(c.ch);
    const GlyphCell b = glyphCell(c.twin);
    EXPECT_FLOAT_EQ(a.s0, b.s0) << int(c.ch);
    EXPECT_NEAR(b.t0 - a.t0, 1.0f, kEps) << int(c.ch);
    EXPECT_LT(a.t1, 0.0f) << int(c.ch);
  }
}

TEST(GlyphQuad, CornersRunCounterClockwiseWithTheTopSlanted) {
  const GlyphQuad q = glyphQuad('A', 10, 575, 20, 3);
  // Corner order is bottom left, bottom right, top right, top left. The height 20 lifts the upper
  // pair from 575 to 595 and the slant 3 moves only their x, so 10 and 20 become 13 and 23 and the
  // width stays 10.
  const float x[4] = {10, 20, 23, 13};
  const float y[4] = {575, 575, 595, 595};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(q.x[i], x[i]) << i;
    EXPECT_FLOAT_EQ(q.y[i], y[i]) << i;
  }
  EXPECT_NEAR(q.cell.s0, 0.0725f, kEps);
  EXPECT_NEAR(q.cell.s1, 0.135f, kEps);
  EXPECT_NEAR(q.cell.t0, 0.615f, kEps);
  EXPECT_NEAR(q.cell.t1, 0.74f, kEps);
}

TEST(PenAdvance, TruncatesTowardZeroAndWrapsIn16Bits) {
  EXPECT_EQ(advancePen(-20, 18 * 0.45f), -11);  // -11.9 toward zero, not down to -12
  EXPECT_EQ(advancePen(-5, 9.0f), 4);
  // 32769 here and -32769 below do not fit 16 signed bits; each comes back 65536 away, as -32767
  // and 32767.
  EXPECT_EQ(advancePen(32760, 9.0f), -32767);
  EXPECT_EQ(advancePen(-32768, -1.0f), 32767);
}

// A message-sized buffer with a guard behind it that shows an overrun.
struct Guarded {
  char text[kMessageLength];
  char guard[8];
  // Filling both arrays with x also leaves text without a terminator, so a test that reads it as a
  // string depends on the code under test having written one. Both members are plain char arrays,
  // so guard starts right behind text with no padding.
  Guarded() { std::memset(this, 'x', sizeof *this); }
  bool guardIntact() const { return std::string(guard, sizeof guard) == std::string(8, 'x'); }
};

TEST(StoreText, KeepsAtMost79CharactersAndAlwaysTerminates) {
  Guarded g;
  const std::string longText(100, 'a');
  storeText(g.text, sizeof g.text, longText.c_str());
  EXPECT_EQ(std::string(g.text), std::string(79, 'a'));
  EXPECT_TRUE(g.guardIntact());

  // Exactly full: 79 characters and the terminator take up all 80 bytes, so a limit one too small
  // would drop the last b.
  const std::string fits(79, 'b');
  storeText(g.text, sizeof g.text, fits.c_str());
  EXPECT_EQ(std::string(g.text), fits);
  storeText(g.text, sizeof g.text, "");
  EXPECT_EQ(g.text[0], '\0');
  EXPECT_TRUE(g.guardIntact());
}

TEST(StoreText, CopyOntoItselfOrFromInsideIsWellDefined) {
  char text[kMessageLength];
  std::memset(text, 'c', sizeof text);  // no terminator at all
  // With no terminator in the source, reading has to stop at the size limit; a plain strlen here
  // would run past the array. The last byte becomes the terminator, which leaves 79 of the 80
  // characters.
  storeText(text, sizeof text, text);
  EXPECT_EQ(std::string(text), std::string(79, 'c'));

  std::strcpy(text, "Textures Off");
  storeText(text, sizeof text, text);
  EXPECT_STREQ(text, "Textures Off");
  // Offset 9 skips the first word and its space. Source and target overlap in one array, where a
  // plain strcpy would be undefined.
  storeText(text, sizeof text, text + 9);  // overlapping source
  EXPECT_STREQ(text, "Off");
}

TEST(MessageFormat, UnboundedValuesAreCutNotOverrun) {
  // One Guarded serves all the calls and nothing refills its guard, so the check at the end also
  // catches an overrun by an earlier call.
  Guarded g;
  // A speed after some hundreds of x 1.111111 steps.
  formatMessageFloat(g.text, sizeof g.text, "Movement Speed: %4.2f\n", 1e300);
  EXPECT_EQ(std::strlen(g.text), 79u);
  // The label takes 16 characters, so the 17th is the first digit of a number more than 300 digits
  // long.
  EXPECT_EQ(std::string(g.text, 17), "Movement Speed: 1");
  EXPECT_TRUE(g.guardIntact());

  formatMessageFloat(g.text, sizeof g.text, "Movement Speed: %4.2f\n", 1.111111);
  EXPECT_STREQ(g.text, "Movement Speed: 1.11\n");
  formatMessageInt(g.text, sizeof g.text, "%3d Frame/Sec", 7);
  EXPECT_STREQ(g.text, "  7 Frame/Sec");
  // The 3 is a least width, not a limit: 7 is padded to three characters, while 1234 keeps all
  // four digits.
  formatMessageInt(g.text, sizeof g.text, "%3d Frame/Sec", 1234);
  EXPECT_STREQ(g.text, "1234 Frame/Sec");
  const std::string wide = "%0" + std::to_string(200) + "d";
  // The format asks for 199 zeros and then the 5, so the 79 characters that fit are all zeros.
  formatMessageInt(g.text, sizeof g.text, wide.c_str(), 5);
  EXPECT_EQ(std::string(g.text), std::string(79, '0'));
  EXPECT_TRUE(g.guardIntact());
}

TEST(GlErrorText, DescriptionCutAt60AndUnknownCodesByNumber) {
  char out[kMessageLength];
  formatGlError(out, sizeof out, 0x0500, "invalid enumerant");
  EXPECT_STREQ(out, "OpenGL Error: invalid enumerant");
  // The 70 characters are cut by the description's own limit, not by the buffer: the prefix of 14
  // and 60 more make 74, still under 79.
  const std::string longDescription(70, 'd');
  formatGlError(out, sizeof out, 0x0500, longDescription.c_str());
  EXPECT_EQ(std::string(out), "OpenGL Error: " + std::string(60, 'd'));
  // GLU knows no text for GL_CONTEXT_LOST and hands back a null pointer.
  formatGlError(out, sizeof out, 0x0507, nullptr);
  EXPECT_STREQ(out, "OpenGL Error: unknown code 0x0507");
  formatGlError(out, sizeof out, 0x1234, nullptr);
  EXPECT_STREQ(out, "OpenGL Error: unknown code 0x1234");
}

// What a command leaves for the message line: drawn at once or only kept,
// and the text formatted as the command ran.
TEST(MessageOutcome, EachFormLeavesItsWayOfShowingAndItsText) {
  const Outcome untouched;
  EXPECT_FALSE(untouched.resetAsked);
  EXPECT_EQ(untouched.show, MessageShow::Unchanged);
  EXPECT_STREQ(untouched.message, "");
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer; one that captured something
    // would not compile as a row.
    void (*command)(Outcome&);
    MessageShow show;
    const char* text;
  };
  const Case cases[] = {
      {"showText", [](Outcome& o) { showText(o, "Reset"); }, MessageShow::Draw, "Reset"},
      {"showInt", [](Outcome& o) { showInt(o, "Letterbox: %1d\n", 4); }, MessageShow::Draw,
       "Letterbox: 4\n"},
      {"showFloat", [](Outcome& o) { showFloat(o, "Fov: %4.2f\n", 91.5); }, MessageShow::Draw,
       "Fov: 91.50\n"},
      {"setText", [](Outcome& o) { setText(o, "GL_SRC_COLOR"); }, MessageShow::Keep,
       "GL_SRC_COLOR"},
  };
  for (const Case& c : cases) {
    Outcome out;
    c.command(out);
    EXPECT_EQ(out.show, c.show) << c.what;
    EXPECT_STREQ(out.message, c.text) << c.what;
    EXPECT_FALSE(out.resetAsked) << c.what;
  }
}

TEST(MessageOutcome, AValueWithoutBoundIsCutToTheLine) {
  Outcome out;
  showFloat(out, "Movement Speed: %4.2f\n", 1e300);
  EXPECT_EQ(std::strlen(out.message), static_cast<size_t>(kMessageLength - 1));
  const std::string longText(2 * kMessageLength, 't');
  setText(out, longText.c_str());
  EXPECT_EQ(std::string(out.message), std::string(kMessageLength - 1, 't'));
}

TEST(HelpPage, LinesKeepTheirTextAndFitTheWidestLine) {
  // Leading spaces counted apart, as a reader checks them.
  struct Line {
    int spaces;
    const char* text;
  } expected[] = {
      {0, "Special Controls for this (32 bitcolor) simulation:"},
      {1, "`/RightButton  Enable Popup Menu"},
      {1, "<PageUp/Down>  Adjust Main Speed"},
      {4, "<Home/End>  Adjust # of Petals"},
      {12, "[]  Adjust Object Size"},
      {13, "v  View: Toggle Camera Movement: Auto/Manual:"},
      {17, "<MouseX/Y>   Adjust Orientation"},
      {0, "Standard Controls in most simulations where applicable:"},
      {2, "unshifted <>  Adjust Screen Magnification"},
      {2, "unshifted -+  Adjust Universe Rotate Speed"},
      {4, "shift   -+  Adjust Universe Movement Speed"},
      {4, "shift   {}  Adjust Closeness (Camera Z)"},
      {6, "<F9/F10>  Adjust Fog Distance"},
      {4, "shift   <>  Adjust Tesselation"},
      {13, "c  Clock: Toggle Frame-Per-Seconds"},
      {13, "f  FullScreen/Window Toggle"},
      {13, "l  Letterbox: Adjust Size 0-6"},
      {13, "p  Pause: Toggle On/Off"},
      {4, "<ESC> or q  EXIT after fade, hit twice for quick exit"},
      {13, "r  Reset/Randomize all parameters"},
      {13, "s  Spotlite: Toggle On-Off"},
      {13, "t  Texture: Toggle On-Off"},
      {13, "u  Universe: Toggle Stars On/Off"},
      {13, "w  Wireframe/Points/PolyGon Mode Toggle"},
      {7, "<SPACE>  Toggle Hyperspace (non-blanking)"},
  };
  // Below them: the separator, the lines that name the keys the others
  // leave out, and the way back, last.
  const int described = static_cast<int>(sizeof expected / sizeof expected[0]);
  // Item 0 is the title, so the 25 described lines are items 1 to 25 and the separator is item 26.
  // Three free lines follow as 27 to 29, and the way back is item 30, at index kHelpLineCount.
  const int separator = described + 1;
  ASSERT_GT(kHelpLineCount, separator + 1) << "no line names the keys left out";
  HelpItem items[kHelpLineCount + 1];
  layoutHelpScreen(600, items);
  EXPECT_STREQ(items[0].text, "Orvel");
  for (int line = 1; line <= described; ++line) {
    const Line& e = expected[line - 1];
    EXPECT_EQ(items[line].text, std::string(e.spaces, ' ') + e.text) << "line " << line;
  }
  EXPECT_EQ(std::string(items[separator].text), "   " + std::string(56, '-') + " ");
  EXPECT_STREQ(items[kHelpLineCount].text, "   <?> to return");
  const char* const kFreeLines[] = {
      "     b / B / n  Petal Blend Source/Dest, Petal Texture",
      "  d  <F11/F12>  Fog On/Off, Longer/Shorter Trails",
      "         k / g  Keep Look in orvel.conf, Take Picture",
  };
  const int free = static_cast<int>(sizeof kFreeLines / sizeof kFreeLines[0]);
  ASSERT_EQ(kHelpLineCount, separator + free + 1);
  for (int i = 0; i < free; ++i) {
    EXPECT_STREQ(items[separator + 1 + i].text, kFreeLines[i]) << "line " << separator + 1 + i;
  }
  // The separator (60 characters) aside, line 6 is the widest.
  size_t widest = 0;
  for (int line = 1; line <= described; ++line) {
    widest = std::max(widest, std::strlen(items[line].text));
  }
  EXPECT_EQ(widest, std::strlen(items[6].text));
  EXPECT_EQ(widest, 58u);
  // The free lines keep the key column of the others: key right-aligned to
  // 14 characters, then two spaces.
  for (int line = separator + 1; line < kHelpLineCount; ++line) {
    const std::string text = items[line].text;
    EXPECT_LE(text.size(), widest) << line;
    // Stops before the indexing below if the line is too short: substr throws when it starts past
    // the end, and text[16] needs a 17th character.
    ASSERT_GT(text.size(), 16u) << line;
    EXPECT_EQ(text.substr(14, 2), "  ") << line;
    // For the first free line, 5 blanks and 9 key characters put the n at index 13, and its
    // description starts at 16.
    EXPECT_NE(text[13], ' ') << line;
    EXPECT_NE(text[16], ' ') << line;
  }
}

}  // namespace
