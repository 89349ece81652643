// The panel's widgets as buildPanel lays them out, the values they take
// from their parameters, and the blend-factor names, without a display.
#include "panel/panel_contents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/frame_state.h"
#include "core/outcome.h"
#include "panel/control_panel.h"
#include "panel/widget_drawing.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {

class PanelContents : public ::testing::Test {
 protected:
  // Everything these tests write starts and ends at its initialiser, so
  // that test order never matters.
  void SetUp() override { startOver(); }
  void TearDown() override { startOver(); }
  static void startOver() {
    controlPanel = ControlPanel();
    look = Look{};
    controls = Controls{};
    session = Session{};
    frameClock = FrameClock{};
  }

  // Looks only at slots below widgetCount. Gives the first match, or -1 when no widget has the id,
  // so the result is an index only for ids on the panel.
  int slotOf(int id) const {
    for (int i = 0; i < controlPanel.widgetCount; ++i) {
      if (controlPanel.widgetId[i] == id) return i;
    }
    return -1;
  }
};

struct Expected {
  int id;
  int kind;
  const char* label;
  float low, high;
};
// Position in this list is the slot number, and the layout test below relies on the same order:
// lighting in slots 2 to 8, view in 9 to 17, commands in 18 to 21. The fractional upper ends 7.5,
// 8.5, 6.8 and 2.9 belong to sliders whose value is cut to a whole number; the fraction lets 7, 8,
// 6 and 2 be reached before the very end of the track.
const Expected kSlots[] = {
    {70, DragHandle, "Orvel", 0, 0},      {80, Button, "Done", 0, 1},
    {17, Slider, "Reflective", 0, 1},     {16, Slider, "Specular", 0, 1},
    {15, Slider, "Diffuse", 0, 1},        {14, Slider, "Ambient", 0, 1},
    {18, Slider, "Shininess", 0, 128},    {32, Slider, "BlendFunc1", 0, 7.5f},
    {31, Slider, "BlendFunc0", 0, 8.5f},  {56, Slider, "RotateSpeed", 0, 20},
    {57, Slider, "Move Speed", 0, 20},    {54, Slider, "Main Speed", 0.1f, 4},
    {53, Slider, "Object Size", 0.1f, 5}, {51, Slider, "Mag/FOV", 5, 178},
    {52, Slider, "CameraZ", -5, 5},       {55, Slider, "Fade Effect", 0.01f, 1},
    {59, Slider, "Letterbox", 0, 6.8f},   {58, Slider, "PolygonMode", 0, 2.9f},
    {96, Toggle, "Pause", 0, 1},          {97, Toggle, "Blank", 0, 1},
    {98, Button, "Reset", 0, 1},          {99, Button, "Exit Program", 0, 1},
};

TEST_F(PanelContents, BuildsEveryWidgetInSlotOrder) {
  ASSERT_EQ(panelWidgetCount(), static_cast<int>(std::size(kSlots)));
  buildPanel();
  ASSERT_EQ(controlPanel.widgetCount, panelWidgetCount());
  for (int slot = 0; slot < panelWidgetCount(); ++slot) {
    const Expected& e = kSlots[slot];
    EXPECT_EQ(controlPanel.widgetId[slot], e.id) << slot;
    EXPECT_EQ(controlPanel.widgetKind[slot], e.kind) << e.label;
    EXPECT_STREQ(controlPanel.label[slot], e.label);
    EXPECT_EQ(controlPanel.minValue[slot], e.low) << e.label;
    EXPECT_EQ(controlPanel.maxValue[slot], e.high) << e.label;
  }
}

TEST_F(PanelContents, GroupsAreLaidOutWithARunningY) {
  buildPanel();
  auto expectPlace = [&](int slot, int x, int y, int w, int h) {
    EXPECT_EQ(controlPanel.widgetX[slot], x) << controlPanel.label[slot];
    EXPECT_EQ(controlPanel.widgetY[slot], y) << controlPanel.label[slot];
    EXPECT_EQ(controlPanel.widgetWidth[slot], w) << controlPanel.label[slot];
    EXPECT_EQ(controlPanel.widgetHeight[slot], h) << controlPanel.label[slot];
  };
  expectPlace(0, 30, 265, 30, 30);
  expectPlace(1, 260, 265, 20, 20);
  int y = 320;  // lighting: upwards by 28, 5 more before Shininess
  // Shininess is slot 6: after four steps from 320 the running y is 432, and the extra 5 puts it
  // at 437. The gap stays in y, so BlendFunc1 follows at 465 and BlendFunc0 at 493.
  for (int slot = 2; slot <= 8; ++slot) {
    if (slot == 6) y += 5;
    expectPlace(slot, 30, y, 140, 20);
    y += 28;
  }
  y = 245;  // view: downwards by 15, 5 more before Fade Effect
  for (int slot = 9; slot <= 17; ++slot) {
    if (slot == 15) y -= 5;
    expectPlace(slot, 30, y, 140, 12);
    y -= 15;
  }
  y = 80;  // commands: downwards by 22, 5 more before Reset
  for (int slot = 18; slot <= 21; ++slot) {
    if (slot == 20) y -= 5;
    expectPlace(slot, 50, y, 100, 16);
    y -= 22;
  }
}

TEST_F(PanelContents, TextsLandWhereThePanelsColumnsAre) {
  // Relative to the panel origin: slider labels 180 and readouts 290,
  // toggle labels 160 and readouts 230, button labels 160, title 70, Done 290.
  buildPanel();
  for (int slot = 0; slot < panelWidgetCount(); ++slot) {
    const WidgetDrawing d = widgetDrawing(controlPanel, slot, 600);
    const int kind = controlPanel.widgetKind[slot];
    // The label is the last text of a widget, and a readout, where there is one, comes first. The
    // label columns are the widget's right edge plus 10: a slider ends at 30 + 140 = 170, a toggle
    // or command button at 50 + 100 = 150, the drag handle at 60 and Done at 280.
    const int labelX = d.texts[d.textCount - 1].x;
    if (kind == Slider) {
      EXPECT_EQ(d.texts[0].x, 290) << controlPanel.label[slot];
      EXPECT_EQ(labelX, 180) << controlPanel.label[slot];
    } else if (kind == Toggle) {
      EXPECT_EQ(d.texts[0].x, 230) << controlPanel.label[slot];
      EXPECT_EQ(labelX, 160) << controlPanel.label[slot];
    } else if (controlPanel.widgetId[slot] == 70) {
      EXPECT_EQ(labelX, 70);
    } else if (controlPanel.widgetId[slot] == 80) {
      EXPECT_EQ(labelX, 290);
    } else {
      EXPECT_EQ(labelX, 160) << controlPanel.label[slot];
    }
  }
}

TEST_F(PanelContents, WidgetsTakeTheirParametersAtTheTimeOfTheCall) {
  // The slider values all differ from one another, so a widget wired to the wrong parameter shows
  // up. They have to be set before buildPanel, which copies them into the widgets.
  look.reflectiveLevel = 0.11f;
  look.specularLevel = 0.22f;
  look.diffuseLevel = 0.33f;
  look.ambientLevel = 0.44f;
  look.shininess = 77;
  look.blendDstIndex = 3;
  look.blendSrcIndex = 5;
  look.universeRotateSpeed = 2.5f;
  look.universeMoveSpeed = 3.5f;
  look.mainSpeed = 1.75f;
  look.objectSize = 2.25f;
  look.fovDegrees = 120;
  look.cameraZ = -1.5f;
  look.blankingPercentage = 0.3f;
  look.letterbox = 4;
  look.polygonMode = 2;
  controls.paused = 1;
  look.blanking = 0;
  buildPanel();
  const std::vector<std::pair<int, float>> expected = {
      {70, 0},     {80, 0},   {17, 0.11f}, {16, 0.22f}, {15, 0.33f}, {14, 0.44f},
      {18, 77},    {32, 3},   {31, 5},     {56, 2.5f},  {57, 3.5f},  {54, 1.75f},
      {53, 2.25f}, {51, 120}, {52, -1.5f}, {55, 0.3f},  {59, 4},     {58, 2},
      {96, 1},     {97, 0},   {98, 0},     {99, 0},
  };
  for (const auto& [id, value] : expected) {
    const int slot = slotOf(id);
    ASSERT_NE(slot, -1) << id;
    EXPECT_EQ(controlPanel.value[slot], value) << id;
  }
}

TEST_F(PanelContents, RebuildingRefreshesTheSameSlotsAndTheWholeNumberFlags) {
  buildPanel();
  // Setting all the flags to 1 by hand makes the second build show both halves: it has to clear
  // the flags of the decimal sliders, toggles and buttons as well as leave the four whole-number
  // ones set.
  for (int slot = 0; slot < panelWidgetCount(); ++slot) controlPanel.integerDisplay[slot] = 1;
  controlPanel.value[slotOf(51)] = 150;
  look.fovDegrees = 90;
  buildPanel();
  EXPECT_EQ(controlPanel.widgetCount, panelWidgetCount());
  EXPECT_EQ(controlPanel.value[slotOf(51)], 90.0f);
  for (int slot = 0; slot < panelWidgetCount(); ++slot) {
    const int id = controlPanel.widgetId[slot];
    const bool whole = id == 31 || id == 32 || id == 58 || id == 59;
    EXPECT_EQ(controlPanel.integerDisplay[slot], whole ? 1 : 0) << id;
  }
}

TEST_F(PanelContents, AFullPanelGetsNoneOfTheWidgetsAndNoFlags) {
  for (int i = 0; i < ControlPanel::kMaxWidgets; ++i) {
    // Ids from 1000 up cannot match a built widget, whose ids run from 14 to 99. A shared id could
    // be taken for a slot to refresh, as in a rebuild, instead of a widget that finds no room.
    controlPanel.addWidget(Button, 1000 + i, "other", 0, 0, 1, 1, 0, 1, 0);
  }
  buildPanel();
  EXPECT_EQ(controlPanel.widgetCount, ControlPanel::kMaxWidgets);
  for (int slot = 0; slot < ControlPanel::kMaxWidgets; ++slot) {
    EXPECT_EQ(controlPanel.widgetId[slot], 1000 + slot);
    EXPECT_EQ(controlPanel.integerDisplay[slot], 0);
  }
}

// Presses a built slider this many pixels inside its left edge; the value
// it reports.
float pressSlider(int id, int offset) {
  ControlPanel& p = controlPanel;
  int slot = -1;
  for (int i = 0; i < p.widgetCount; ++i) slot = p.widgetId[i] == id ? i : slot;
  // Starts a press that no widget has claimed yet, so that the slider under the pointer can take
  // it whatever an earlier call left active.
  p.phase = Pressed;
  p.activeId = -1;
  int outId = -1;
  float outValue = 0;
  p.hitTest(outId, outValue, p.originX + p.widgetX[slot] + offset,
            p.originY + p.widgetY[slot] + p.widgetHeight[slot] / 2);
  p.phase = Idle;
  EXPECT_EQ(outId, id);
  return outValue;
}

TEST_F(PanelContents, WholeNumberSlidersReachTheirHighestValueOnePixelFromTheEnd) {
  buildPanel();
  const std::pair<int, int> highest[] = {{32, 7}, {31, 8}, {59, 6}, {58, 2}};
  for (const auto& [id, top] : highest) {
    // At 139 of 140 pixels BlendFunc1 gives 7.5 * 139 / 140 = 7.45, cut to 7. With an upper end of
    // exactly 7 the same pixel would give 6.95 and so 6. At pixel 1 even the widest of these
    // ranges gives only 8.5 / 140 = 0.06, cut to 0.
    EXPECT_EQ(wholeValue(pressSlider(id, 139)), top) << id;
    EXPECT_EQ(wholeValue(pressSlider(id, 1)), 0) << id;
  }
}

// A look's slider reaches its member's one range, the range the options,
// the file and the keys have: a decimal its two ends, a whole number its
// lowest and, one pixel from the end, its highest.
TEST_F(PanelContents, LookSlidersSpanTheirMembersRange) {
  buildPanel();
  const struct {
    int id;
    // An address inside look, by which lookRangeOf finds the member; a void pointer serves int and
    // float members alike. fovDegrees is marked as not whole because its slider ends exactly at
    // the highest value, without a fraction on top.
    const void* member;
    bool whole;
  } kLookSliders[] = {
      {17, &look.reflectiveLevel, false},   {16, &look.specularLevel, false},
      {15, &look.diffuseLevel, false},      {14, &look.ambientLevel, false},
      {18, &look.shininess, false},         {32, &look.blendDstIndex, true},
      {31, &look.blendSrcIndex, true},      {56, &look.universeRotateSpeed, false},
      {57, &look.universeMoveSpeed, false}, {54, &look.mainSpeed, false},
      {53, &look.objectSize, false},        {51, &look.fovDegrees, false},
      {52, &look.cameraZ, false},           {55, &look.blankingPercentage, false},
      {59, &look.letterbox, true},          {58, &look.polygonMode, true},
  };
  for (const auto& s : kLookSliders) {
    SCOPED_TRACE(s.id);
    LookRange range{};
    ASSERT_TRUE(lookRangeOf(look, s.member, range));
    const int slot = slotOf(s.id);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(controlPanel.minValue[slot], range.lowest);
    if (s.whole) {
      EXPECT_EQ(wholeValue(pressSlider(s.id, 139)), static_cast<int>(range.highest));
      // The press at 139 says nothing about the very end. There 7.5 is still cut to 7, but a
      // maximum of 8 would step outside the range.
      EXPECT_LT(controlPanel.maxValue[slot], range.highest + 1);
    } else {
      EXPECT_EQ(controlPanel.maxValue[slot], range.highest);
    }
  }
}

TEST_F(PanelContents, MagFovPressed70PixelsInGivesNinetyOneAndAHalf) {
  buildPanel();
  // Halfway along the 140 pixels: 5 + (178 - 5) * 70 / 140 = 5 + 86.5.
  EXPECT_FLOAT_EQ(pressSlider(51, 70), 91.5f);
}

// The factors of one of the flower's blend tables, as its source spells
// them: the names between the braces that follow `table`.
std::vector<std::string> flowerFactors(const std::string& table) {
  // ORVEL_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time. If
  // the file cannot be opened, the text stays empty and so does the list, which the size checks in
  // the test below report.
  std::ifstream in(ORVEL_SOURCE_DIR "/src/scene/flower.cpp");
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  std::vector<std::string> names;
  // Takes the first place where the name is followed by a bracket, so the table's definition has
  // to come before code that indexes it.
  const size_t at = source.find(table + "[");
  if (at == std::string::npos) return names;
  const size_t open = source.find('{', at);
  const size_t close = source.find('}', open);
  if (open == std::string::npos || close == std::string::npos) return names;
  std::string name;
  // The closing brace is included because it ends the last name as a comma ends the others. After
  // a trailing comma the name is empty and nothing is added. A comment between the braces would
  // become part of a name.
  for (size_t i = open + 1; i <= close; ++i) {
    const char c = source[i];
    if (c == ',' || c == '}') {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
      name += c;
    }
  }
  return names;
}

std::vector<std::string> namesOf(int which, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    Outcome out;
    // The list number is 0 for the source factors and 1 for the destination factors. With a fresh
    // Outcome each time, an index without a name leaves an empty string instead of repeating the
    // one before.
    setBlendFactorName(out, which, i);
    names.emplace_back(out.message);
  }
  return names;
}

TEST_F(PanelContents, FactorNamesNameTheFactorsTheFlowerApplies) {
  const std::vector<std::string> source = flowerFactors("sourceBlendFactors");
  const std::vector<std::string> destination = flowerFactors("destinationBlendFactors");
  ASSERT_EQ(source.size(), 9u) << "the flower's source factors were not found";
  ASSERT_EQ(destination.size(), 8u) << "the flower's destination factors were not found";
  EXPECT_EQ(namesOf(0, 9), source);
  EXPECT_EQ(namesOf(1, 8), destination);
  EXPECT_EQ(source.back(), "GL_SRC_ALPHA_SATURATE");
  EXPECT_EQ(destination.back(), "GL_ONE_MINUS_SRC_COLOR");
}

TEST_F(PanelContents, AFactorNameIsSetWithoutDrawingAndAsksNothingElse) {
  Outcome out;
  // Index 6 is where the lists part: the destination list has GL_SRC_COLOR there and the source
  // list GL_DST_COLOR, so a mix-up of the two would show.
  setBlendFactorName(out, 1, 6);
  EXPECT_STREQ(out.message, "GL_SRC_COLOR");
  EXPECT_EQ(out.show, MessageShow::Keep);
  EXPECT_FALSE(out.resetAsked);
}

TEST_F(PanelContents, AnIndexOutsideTheListsOrAnotherListLeavesTheMessageAlone) {
  const std::pair<int, int> outside[] = {{0, 9}, {0, -1}, {1, 8}, {1, -1}, {2, 0}, {-1, 0}};
  for (const auto& [which, index] : outside) {
    Outcome out;
    setBlendFactorName(out, which, index);
    EXPECT_EQ(out.show, MessageShow::Unchanged) << which << " " << index;
    EXPECT_STREQ(out.message, "") << which << " " << index;
  }
}

TEST_F(PanelContents, DraggingTheBlendSlidersNamesEveryFactorInTurn) {
  buildPanel();
  const std::pair<int, std::vector<std::string>> sliders[] = {
      {31,
       {"GL_ZERO", "GL_ONE", "GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA", "GL_DST_ALPHA",
        "GL_ONE_MINUS_DST_ALPHA", "GL_DST_COLOR", "GL_ONE_MINUS_DST_COLOR",
        "GL_SRC_ALPHA_SATURATE"}},
      {32,
       {"GL_ZERO", "GL_ONE", "GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA", "GL_DST_ALPHA",
        "GL_ONE_MINUS_DST_ALPHA", "GL_SRC_COLOR", "GL_ONE_MINUS_SRC_COLOR"}},
  };
  for (const auto& [id, names] : sliders) {
    std::vector<std::string> seen;
    // One pixel raises BlendFunc0 by 8.5 / 140 = 0.061, so a factor spans about 16 pixels and none
    // can be skipped; the last, from 8 to 8.5, still gets about 8.
    for (int offset = 1; offset < 140; ++offset) {
      const Outcome out = applyPanelAction(id, pressSlider(id, offset));
      EXPECT_EQ(out.show, MessageShow::Keep) << id << " at " << offset;
      if (seen.empty() || seen.back() != out.message) seen.emplace_back(out.message);
    }
    EXPECT_EQ(seen, names) << id;
  }
  EXPECT_EQ(look.blendSrcIndex, 8);
  EXPECT_EQ(look.blendDstIndex, 7);
}

TEST_F(PanelContents, BlendIndicesFromOutsideTheSlidersStayInsideTheTables) {
  // 20 and -3 are brought to the nearest end of the table, while 8.9 is merely cut. The -3 in
  // between moves the index away from 8, so the last case has to write it anew.
  const std::pair<float, int> cases[] = {{20, 8}, {-3, 0}, {8.9f, 8}};
  for (const auto& [value, index] : cases) {
    applyPanelAction(31, value);
    EXPECT_EQ(look.blendSrcIndex, index) << value;
  }
  applyPanelAction(32, 100);
  EXPECT_EQ(look.blendDstIndex, 7);
}

}  // namespace
