// What the panel draws for each kind of widget, computed without OpenGL:
// rectangles, colours, readouts and text positions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panel/widget_drawing.h"

namespace {

// Rectangles count y upwards from the bottom, texts downwards from the top, so a text's y is this
// height less the widget's bottom, plus 4.
constexpr int kHeight = 600;

// Positions are computed, so they may differ by a few rounding steps; the colours must match
// exactly.
void expectRect(const PanelRect& r, float left, float bottom, float right, float top, float red,
                float green, float blue) {
  EXPECT_FLOAT_EQ(r.left, left);
  EXPECT_FLOAT_EQ(r.bottom, bottom);
  EXPECT_FLOAT_EQ(r.right, right);
  EXPECT_FLOAT_EQ(r.top, top);
  EXPECT_EQ(r.red, red);
  EXPECT_EQ(r.green, green);
  EXPECT_EQ(r.blue, blue);
}

void expectText(const PanelText& t, const char* text, int x, int y) {
  EXPECT_STREQ(t.text, text);
  EXPECT_EQ(t.x, x);
  EXPECT_EQ(t.y, y);
}

class PanelDrawing : public ::testing::Test {
 protected:
  // An origin other than zero, with x and y different, so a forgotten or swapped offset shows in
  // the expected numbers.
  void SetUp() override {
    panel.originX = 100;
    panel.originY = 50;
  }
  ControlPanel panel;
};

// The track spans 130 to 270 once the origin is added. The fill is inset by 3 and is the fraction
// (91.5 - 5) / 173 = 0.5 of 94% of the width, so 65.8 wide. The label starts 10 right of the track
// and the readout 120 right of it.
TEST_F(PanelDrawing, ASliderIsATrackAFillAReadoutAndALabel) {
  // Mag/FOV at 91.5: half way along its range.
  panel.addWidget(Slider, 51, "Mag/FOV", 30, 185, 140, 12, 5, 178, 91.5f);
  const WidgetDrawing d = widgetDrawing(panel, 0, kHeight);
  ASSERT_EQ(d.rectCount, 2);
  expectRect(d.rects[0], 130, 235, 270, 247, 0.5f, 0.5f, 0.5f);
  expectRect(d.rects[1], 133, 238, 133 + 0.5f * 140 * 0.94f, 244, 0, 1, 0);
  ASSERT_EQ(d.textCount, 2);
  expectText(d.texts[0], "91.50", 390, kHeight - 235 + 4);
  expectText(d.texts[1], "Mag/FOV", 280, kHeight - 235 + 4);
}

// At the maximum the fill is 0.94 * 140 = 131.6 wide and ends at 234.6, a little before the inset
// edge at 237.
TEST_F(PanelDrawing, ASliderFillIsEmptyAtItsMinimumAndStopsShortOfTheInsetAtItsMaximum) {
  panel.addWidget(Slider, 1, "low", 0, 0, 140, 20, 0.1f, 4, 0.1f);
  panel.addWidget(Slider, 2, "high", 0, 0, 140, 20, 0.1f, 4, 4);
  const PanelRect low = widgetDrawing(panel, 0, kHeight).rects[1];
  EXPECT_FLOAT_EQ(low.left, 103);
  EXPECT_FLOAT_EQ(low.right, 103);
  const PanelRect high = widgetDrawing(panel, 1, kHeight).rects[1];
  EXPECT_FLOAT_EQ(high.right, 103 + 0.94f * 140);
  EXPECT_LT(high.right, 100 + 140 - 3);
}

// Readouts are padded to five characters and grow when the number needs more, as "123.46" does.
// Whole numbers are cut toward zero, not rounded: 7.9 gives 7 and -1.5 gives -1.
TEST_F(PanelDrawing, SliderReadoutsAreWholeNumbersOnlyWithIntegerDisplay) {
  struct Case {
    float value;
    int integerDisplay;
    const char* text;
  };
  const Case cases[] = {
      {7.9f, 1, "    7"}, {7.9f, 0, " 7.90"},      {-1.5f, 0, "-1.50"}, {-1.5f, 1, "   -1"},
      {0.5f, 0, " 0.50"}, {123.456f, 0, "123.46"}, {0, 1, "    0"},
  };
  for (const Case& c : cases) {
    panel.addWidget(Slider, 1, "s", 0, 0, 140, 20, -5, 200, c.value);
    // Has to come after addWidget, which replaces the widget with the same id and clears this flag
    // each time round.
    panel.integerDisplay[0] = c.integerDisplay;
    EXPECT_STREQ(widgetDrawing(panel, 0, kHeight).texts[0].text, c.text) << c.value;
  }
}

// A range of no width would divide by zero, and a NaN value would spread into the rectangle. In
// all these cases the fill must stay finite and end where it starts.
TEST_F(PanelDrawing, ASliderWithAnEmptyOrReversedRangeDrawsAnEmptyFill) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float low, high, value;
  };
  const Case cases[] = {{3, 3, 3}, {3, 3, 5}, {5, 1, 2}, {0, 1, nan}};
  for (const Case& c : cases) {
    panel.addWidget(Slider, 1, "s", 0, 0, 140, 20, c.low, c.high, c.value);
    const PanelRect fill = widgetDrawing(panel, 0, kHeight).rects[1];
    EXPECT_TRUE(std::isfinite(fill.right));
    EXPECT_FLOAT_EQ(fill.right, fill.left) << c.low << " " << c.high << " " << c.value;
  }
  EXPECT_EQ(sliderFillFraction(1, 0, std::numeric_limits<float>::infinity()), 0.0f);
}

// The lamp compares the value with the maximum and has no colour in between, so 0.5 is red like 0.
// The readout cuts 0.5 to 0 and is padded to four characters.
TEST_F(PanelDrawing, AToggleLampIsGreenOnlyAtItsMaximum) {
  struct Case {
    float value;
    float red, green;
    const char* readout;
  };
  const Case cases[] = {{1, 0, 1, "   1"}, {0, 1, 0, "   0"}, {0.5f, 1, 0, "   0"}};
  for (const Case& c : cases) {
    panel.addWidget(Toggle, 96, "Pause", 50, 80, 100, 16, 0, 1, c.value);
    const WidgetDrawing d = widgetDrawing(panel, 0, kHeight);
    ASSERT_EQ(d.rectCount, 2);
    expectRect(d.rects[0], 150, 130, 250, 146, 0.5f, 0.5f, 0.5f);
    // The lamp is the body inset by 3 on each side: 150 to 250 becomes 153 to 247.
    expectRect(d.rects[1], 153, 133, 247, 143, c.red, c.green, 0);
    ASSERT_EQ(d.textCount, 2);
    expectText(d.texts[0], c.readout, 330, kHeight - 130 + 4);
    expectText(d.texts[1], "Pause", 260, kHeight - 130 + 4);
  }
}

// White needs all three at once: the phase is Held, activeId is this button and hotId is this
// button. Each grey row breaks at least one of them.
TEST_F(PanelDrawing, AButtonHasAShadowAndTurnsWhiteOnlyWhileHeldWithThePointerOnIt) {
  panel.addWidget(Button, 80, "Done", 260, 265, 20, 20, 0, 1, 0);
  struct Case {
    int phase, activeId, hotId;
    bool white;
  };
  const Case cases[] = {
      {Held, 80, 80, true},     {Held, 80, 0, false},      {Held, -1, 80, false},
      {Pressed, 80, 80, false}, {Released, 80, 80, false}, {Idle, -1, 80, false},
  };
  for (const Case& c : cases) {
    // The state is set by hand instead of through frames, so that combinations such as Held with
    // nothing grabbed can be tried too.
    panel.phase = c.phase;
    panel.activeId = c.activeId;
    panel.hotId = c.hotId;
    const WidgetDrawing d = widgetDrawing(panel, 0, kHeight);
    ASSERT_EQ(d.rectCount, 2);
    // The shadow is the face moved by 3 right and 3 up, and it comes first in the list.
    expectRect(d.rects[0], 363, 318, 383, 338, 0.3f, 0.3f, 0.3f);
    const float face = c.white ? 1.0f : 0.5f;
    expectRect(d.rects[1], 360, 315, 380, 335, face, face, face);
    ASSERT_EQ(d.textCount, 1);
    expectText(d.texts[0], "Done", 390, kHeight - 315 + 4);
  }
}

// Neither has a readout, so the label is the only text, at index 0. It still starts 10 right of
// the widget's right edge: 160 + 10 for the handle, 150 + 10 for the other.
TEST_F(PanelDrawing, TheHandleIsOneGreyRectangleAndAnUnknownKindOnlyItsLabel) {
  panel.addWidget(DragHandle, 70, "Orvel", 30, 265, 30, 30, 0, 0, 0);
  panel.addWidget(9, 5, "note", 10, 20, 40, 10, 0, 1, 0);
  const WidgetDrawing handle = widgetDrawing(panel, 0, kHeight);
  ASSERT_EQ(handle.rectCount, 1);
  expectRect(handle.rects[0], 130, 315, 160, 345, 0.5f, 0.5f, 0.5f);
  ASSERT_EQ(handle.textCount, 1);
  expectText(handle.texts[0], "Orvel", 170, kHeight - 315 + 4);
  const WidgetDrawing other = widgetDrawing(panel, 1, kHeight);
  EXPECT_EQ(other.rectCount, 0);
  ASSERT_EQ(other.textCount, 1);
  expectText(other.texts[0], "note", 160, kHeight - 70 + 4);
}

// With the origin at zero the bottom is 58, so both texts sit at 768 - 58 + 4 = 714.
TEST_F(PanelDrawing, TextsFollowTheWindowHeight) {
  panel.originX = panel.originY = 0;
  panel.addWidget(Toggle, 97, "Blank", 50, 58, 100, 16, 0, 1, 1);
  const WidgetDrawing d = widgetDrawing(panel, 0, 768);
  EXPECT_EQ(d.texts[0].y, 768 - 58 + 4);
  EXPECT_EQ(d.texts[1].y, 768 - 58 + 4);
}

}  // namespace
