// The panel model without drawing: widget slots, the press phase and the
// hit test of every kind, driven frame by frame through update's own steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "panel/control_panel.h"

namespace {

// One frame of update() without its drawing: the same steps in the same
// order.
struct Report {
  int id = -1;
  float value = 0;
};
// The order matters: notePress turns Idle into Pressed before the hit test looks, and settlePhase
// moves the phase on after it. So a press is seen as Pressed on one frame only, and a release
// takes two frames with the button up, the first still seen as Held and the second as Released.
// valueBefore seeds the value so that a test can tell whether hitTest wrote it; the default -99
// lies outside the ranges of the widgets here.
Report frame(ControlPanel& panel, int buttonDown, int x, int y, float valueBefore = -99.0f) {
  Report r;
  r.value = valueBefore;
  panel.notePress(buttonDown);
  panel.hitTest(r.id, r.value, x, y);
  panel.settlePhase(buttonDown);
  return r;
}

// gtest builds a new fixture for each test, so no slot, phase or origin carries over from one test
// to the next.
class PanelModel : public ::testing::Test {
 protected:
  ControlPanel panel;
};

// The two "none" values differ: hotId is 0 when the pointer is over nothing, activeId is -1 when
// nothing is grabbed.
TEST_F(PanelModel, StartsEmptyAtTheOriginWithNothingHeld) {
  EXPECT_EQ(panel.originX, 0);
  EXPECT_EQ(panel.originY, 0);
  EXPECT_EQ(panel.hotId, 0);
  EXPECT_EQ(panel.widgetCount, 0);
  EXPECT_EQ(panel.activeId, -1);
  EXPECT_EQ(panel.phase, Idle);
  EXPECT_EQ(panel.dragPressX, 0);
  EXPECT_EQ(panel.dragPressY, 0);
  EXPECT_EQ(panel.savedOriginX, 0);
  EXPECT_EQ(panel.savedOriginY, 0);
}

// The return value is the slot index used to read the arrays. The arguments for the second
// widget's rectangle all differ, so two swapped fields would fail here.
TEST_F(PanelModel, AddWidgetFillsSlotsInOrderAndStoresEveryField) {
  EXPECT_EQ(panel.addWidget(Slider, 11, "first", 1, 2, 3, 4, 0.5f, 1.5f, 1.0f), 0);
  EXPECT_EQ(panel.addWidget(Toggle, 12, "second", 5, 6, 7, 8, -1, 2, 0), 1);
  EXPECT_EQ(panel.widgetCount, 2);
  EXPECT_EQ(panel.widgetKind[1], Toggle);
  EXPECT_EQ(panel.widgetId[1], 12);
  EXPECT_EQ(panel.widgetX[1], 5);
  EXPECT_EQ(panel.widgetY[1], 6);
  EXPECT_EQ(panel.widgetWidth[1], 7);
  EXPECT_EQ(panel.widgetHeight[1], 8);
  EXPECT_EQ(panel.minValue[1], -1.0f);
  EXPECT_EQ(panel.maxValue[1], 2.0f);
  EXPECT_EQ(panel.value[1], 0.0f);
  EXPECT_STREQ(panel.label[1], "second");
  EXPECT_EQ(panel.integerDisplay[1], 0);
}

// The lookup goes by id, not by label or position: id 12 keeps slot 1 although its kind,
// rectangle, range and value all change.
TEST_F(PanelModel, AddWidgetWithAKnownIdReplacesItsSlotAndClearsIntegerDisplay) {
  panel.addWidget(Slider, 11, "first", 1, 2, 3, 4, 0, 1, 0.25f);
  panel.addWidget(Slider, 12, "second", 1, 2, 3, 4, 0, 1, 0.25f);
  panel.addWidget(Slider, 13, "third", 1, 2, 3, 4, 0, 1, 0.25f);
  // addWidget has no argument for this flag and clears it on replacement, so it has to be set
  // again after each addWidget for the same id.
  panel.integerDisplay[1] = 1;
  EXPECT_EQ(panel.addWidget(Button, 12, "again", 9, 8, 7, 6, 2, 3, 2.5f), 1);
  EXPECT_EQ(panel.widgetCount, 3);
  EXPECT_EQ(panel.widgetKind[1], Button);
  EXPECT_EQ(panel.widgetX[1], 9);
  EXPECT_EQ(panel.value[1], 2.5f);
  EXPECT_STREQ(panel.label[1], "again");
  EXPECT_EQ(panel.integerDisplay[1], 0);
  EXPECT_STREQ(panel.label[2], "third");  // the order of first insertion stays
}

TEST_F(PanelModel, AFullPanelRefusesANewIdButStillReplacesAKnownOne) {
  // Ids run from 100 in step with the slots, so id 100 + i sits in slot i.
  for (int i = 0; i < ControlPanel::kMaxWidgets; ++i) {
    ASSERT_EQ(panel.addWidget(Toggle, 100 + i, "w", i, 0, 10, 10, 0, 1, 0), i);
  }
  // A copy of the whole panel, to show that the refused call below leaves the ids and labels as
  // they were, byte for byte.
  const ControlPanel before = panel;
  EXPECT_EQ(panel.addWidget(Toggle, 999, "new", 0, 0, 10, 10, 0, 1, 0), -1);
  EXPECT_EQ(panel.widgetCount, ControlPanel::kMaxWidgets);
  EXPECT_EQ(std::memcmp(panel.widgetId, before.widgetId, sizeof panel.widgetId), 0);
  EXPECT_EQ(std::memcmp(panel.label, before.label, sizeof panel.label), 0);
  // Id 149 is 100 + 49 and is already in slot 49, so no free slot is needed and the full panel
  // accepts it.
  EXPECT_EQ(panel.addWidget(Slider, 149, "last", 0, 0, 10, 10, 0, 1, 0.5f), 49);
  EXPECT_EQ(panel.widgetKind[49], Slider);
}

// A label has 80 bytes, 79 for text and one for the null. Longer text is cut without an error, and
// a null pointer gives an empty label.
TEST_F(PanelModel, LabelsKeepAtMost79CharactersAndTheTerminator) {
  const std::string exact(79, 'a');
  const std::string longer(200, 'b');
  panel.addWidget(Button, 1, exact.c_str(), 0, 0, 1, 1, 0, 1, 0);
  panel.addWidget(Button, 2, longer.c_str(), 0, 0, 1, 1, 0, 1, 0);
  panel.addWidget(Button, 3, nullptr, 0, 0, 1, 1, 0, 1, 0);
  EXPECT_EQ(std::string(panel.label[0]), exact);
  EXPECT_EQ(std::string(panel.label[1]), std::string(79, 'b'));
  EXPECT_EQ(panel.label[1][79], '\0');
  EXPECT_STREQ(panel.label[2], "");
  // A shorter label replacing a longer one leaves no tail behind.
  panel.addWidget(Button, 2, "short", 0, 0, 1, 1, 0, 1, 0);
  EXPECT_STREQ(panel.label[1], "short");
}

// One row of the phase table beside update().
struct PhaseRow {
  const char* name;
  int phaseBefore;
  int button;
  // The phase after notePress, which is the one a hit test in that frame would work with.
  int phaseSeen;
  // The phase after settlePhase, which the next frame starts from.
  int phaseAfter;
  // True in the rows that end in Idle: settlePhase lets go of the grabbed widget there and keeps
  // it in the others.
  bool activeCleared;
};

// Named by its row, not by its bytes (which hold a pointer).
void PrintTo(const PhaseRow& row, std::ostream* out) {
  *out << row.name;
}

class PanelPhaseTable : public ::testing::TestWithParam<PhaseRow> {};

// No hit test runs between the two steps, so any change of activeId comes from them alone.
TEST_P(PanelPhaseTable, RowHolds) {
  const PhaseRow row = GetParam();
  ControlPanel panel;
  panel.phase = row.phaseBefore;
  // Any id other than -1 will do; it shows whether activeId was kept or cleared.
  panel.activeId = 42;
  panel.notePress(row.button);
  EXPECT_EQ(panel.phase, row.phaseSeen);
  panel.settlePhase(row.button);
  EXPECT_EQ(panel.phase, row.phaseAfter);
  EXPECT_EQ(panel.activeId, row.activeCleared ? -1 : 42);
}

// No row starts from Pressed, because settlePhase turns it into Held before the frame ends. The
// last argument names each test by its row, and gtest needs those names to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelPhaseTable,
    ::testing::Values(PhaseRow{"IdleUp", Idle, 0, Idle, Idle, true},
                      PhaseRow{"IdleDown", Idle, 1, Pressed, Held, false},
                      PhaseRow{"HeldDown", Held, 1, Held, Held, false},
                      PhaseRow{"HeldUp", Held, 0, Held, Released, false},
                      PhaseRow{"ReleasedUp", Released, 0, Released, Idle, true},
                      PhaseRow{"ReleasedDown", Released, 1, Released, Released, false}),
    [](const ::testing::TestParamInfo<PhaseRow>& info) { return std::string(info.param.name); });

// The comparisons are strict on all four sides. In x, 130 and 160 miss while 131 and 159 hit; in
// y, 70 and 86 miss while 71 and 85 hit.
TEST_F(PanelModel, ThePointerExactlyOnAnEdgeIsOutside) {
  // Left 130, bottom 70, right 160, top 86 once the origin is added.
  panel.originX = 100;
  panel.originY = 50;
  panel.addWidget(Toggle, 5, "t", 30, 20, 30, 16, 0, 1, 0);
  struct Probe {
    int x, y, hot;
  };
  const Probe probes[] = {
      {130, 78, 0}, {131, 78, 5}, {160, 78, 0}, {159, 78, 5}, {145, 70, 0},
      {145, 71, 5}, {145, 86, 0}, {145, 85, 5}, {131, 71, 5}, {159, 85, 5},
  };
  for (const Probe& p : probes) {
    // The button stays up, so the phase remains Idle and hotId is the only thing the pointer can
    // change.
    const Report r = frame(panel, 0, p.x, p.y);
    EXPECT_EQ(panel.hotId, p.hot) << p.x << "," << p.y;
    EXPECT_EQ(r.id, -1) << "nothing pressed, nothing reported";
  }
}

TEST_F(PanelModel, OverNothingHotIsZeroAndNothingIsReported) {
  panel.addWidget(Slider, 5, "s", 30, 20, 140, 12, 0, 1, 0);
  // Makes the slider hot first, so that the zero checked below is a change and not just the
  // starting value.
  frame(panel, 0, 100, 25);
  ASSERT_EQ(panel.hotId, 5);
  int outId = 77;
  float outValue = 3.5f;
  // Called directly to seed both outputs: over nothing, the id is overwritten with -1 while the
  // value keeps what the caller had in it.
  panel.hitTest(outId, outValue, 500, 500);
  EXPECT_EQ(panel.hotId, 0);
  EXPECT_EQ(outId, -1);
  EXPECT_EQ(outValue, 3.5f);
  // A press over nothing grabs nothing either.
  frame(panel, 1, 500, 500);
  EXPECT_EQ(panel.activeId, -1);
}

// The value is min + (x - left) / width * (max - min). At x 31 that is 1 / 140 of 8.5, about
// 0.061, and at x 169 it is 139 / 140 of 8.5, about 8.44. As the edges themselves are outside,
// neither 0 nor 8.5 can be reached by pointing.
TEST_F(PanelModel, ASliderPressedOnePixelInsideEachEndNeverGivesItsLimits) {
  panel.addWidget(Slider, 31, "s", 30, 493, 140, 20, 0, 8.5f, 0);
  Report r = frame(panel, 1, 31, 500);
  EXPECT_EQ(r.id, 31);
  EXPECT_FLOAT_EQ(r.value, 8.5f / 140);
  EXPECT_FLOAT_EQ(panel.value[0], 8.5f / 140);
  // Two frames with the button up take the phase from Held through Released to Idle. Without both,
  // the next press would not start as Pressed and would grab nothing.
  frame(panel, 0, 31, 500);
  frame(panel, 0, 31, 500);
  ASSERT_EQ(panel.phase, Idle);
  r = frame(panel, 1, 169, 500);
  EXPECT_EQ(r.id, 31);
  EXPECT_FLOAT_EQ(r.value, 139 * 8.5f / 140);
}

// After the grab only x is tested, strictly between the ends. Past an end the value is not clamped
// to the limit: it stays at its last one and nothing is reported, but the grab lasts, so coming
// back inside resumes.
TEST_F(PanelModel, AHeldSliderFollowsAtAnyHeightButNotPastItsEnds) {
  panel.addWidget(Slider, 51, "fov", 30, 185, 140, 12, 5, 178, 90);
  Report r = frame(panel, 1, 100, 190);  // 70 in: the middle
  EXPECT_EQ(r.id, 51);
  EXPECT_FLOAT_EQ(r.value, 91.5f);
  r = frame(panel, 1, 120, 5000);  // far above
  EXPECT_EQ(r.id, 51);
  // 120 - 30 is 90 pixels in, so the value is 5 + 90 / 140 * 173, about 116.2.
  EXPECT_FLOAT_EQ(r.value, 5 + 90 / 140.0f * 173);
  r = frame(panel, 1, 50, -3000);  // far below
  EXPECT_EQ(r.id, 51);
  EXPECT_FLOAT_EQ(r.value, 5 + 20 / 140.0f * 173);
  const float kept = panel.value[0];
  // 30 and 170 are the ends themselves, 10 and 400 lie beyond them; all four must leave the value
  // alone.
  for (int x : {30, 10, 170, 400}) {  // on or past either end
    r = frame(panel, 1, x, 190);
    EXPECT_EQ(r.id, -1) << x;
    EXPECT_EQ(panel.value[0], kept) << x;
  }
  r = frame(panel, 1, 169, 190);  // back inside: follows again
  EXPECT_EQ(r.id, 51);
}

// While Held the height is ignored, but on the Released frame the pointer must be inside the whole
// rectangle for the last report.
TEST_F(PanelModel, ASliderReportsOnceMoreOnReleaseOnlyInsideItsRectangle) {
  panel.addWidget(Slider, 52, "z", 30, 170, 140, 12, -5, 5, 0);
  frame(panel, 1, 100, 175);
  Report r = frame(panel, 0, 100, 175);  // up, still Held
  EXPECT_EQ(r.id, 52);
  ASSERT_EQ(panel.phase, Released);
  r = frame(panel, 0, 100, 175);
  EXPECT_EQ(r.id, 52);
  EXPECT_EQ(panel.phase, Idle);

  frame(panel, 1, 100, 175);
  frame(panel, 0, 100, 400);      // Held: any height
  r = frame(panel, 0, 100, 400);  // Released: both directions count
  EXPECT_EQ(r.id, -1);
}

// A widget is grabbed only on the Pressed frame. Here that frame is spent over empty space, so
// activeId stays -1 and later widgets under the pointer can become hot but not change.
TEST_F(PanelModel, SlidingOntoAnotherWidgetWithTheButtonHeldOnlyMakesItHot) {
  panel.addWidget(Slider, 1, "a", 30, 100, 140, 12, 0, 1, 0.5f);
  panel.addWidget(Toggle, 2, "b", 30, 50, 100, 16, 0, 1, 0);
  frame(panel, 1, 200, 300);  // pressed over nothing
  Report r = frame(panel, 1, 60, 58);
  EXPECT_EQ(panel.hotId, 2);
  EXPECT_EQ(r.id, -1);
  EXPECT_EQ(panel.value[1], 0.0f);
  r = frame(panel, 1, 60, 106);
  EXPECT_EQ(panel.hotId, 1);
  EXPECT_EQ(r.id, -1);
  EXPECT_EQ(panel.value[0], 0.5f);
}

// The toggle starts at its maximum 1, so the first press takes it to 0 and the next back to 1. It
// acts on the Pressed frame alone, which is why the held frames report nothing.
TEST_F(PanelModel, AToggleStepsOncePerPressAndAlternates) {
  panel.addWidget(Toggle, 96, "Pause", 50, 80, 100, 16, 0, 1, 1);
  const float expected[] = {0, 1, 0, 1};
  for (float want : expected) {
    Report r = frame(panel, 1, 100, 88, -7.0f);
    EXPECT_EQ(r.id, 96);
    EXPECT_EQ(r.value, want);
    for (int held = 0; held < 3; ++held) {
      r = frame(panel, 1, 100, 88, -7.0f);
      EXPECT_EQ(r.id, -1);
      EXPECT_EQ(r.value, -7.0f) << "outValue is left alone";
    }
    // The first of two frames with the button up; both are needed to reach Idle, so that the next
    // press counts as a new one.
    EXPECT_EQ(frame(panel, 0, 100, 88).id, -1);
    EXPECT_EQ(frame(panel, 0, 100, 88).id, -1);
    EXPECT_EQ(panel.value[0], want);
  }
}

// A report needs three things together: the phase is Released, the button is the grabbed widget,
// and the pointer is on it.
TEST_F(PanelModel, AButtonReportsOnReleaseOnlyWhenPressedAndReleasedOnIt) {
  panel.addWidget(Button, 98, "Reset", 50, 31, 100, 16, 0, 1, 0);
  // Clicked in place: once, on the Released frame, outValue untouched.
  EXPECT_EQ(frame(panel, 1, 100, 39).id, -1);
  EXPECT_EQ(frame(panel, 1, 100, 39).id, -1);
  EXPECT_EQ(frame(panel, 0, 100, 39).id, -1);
  // The second frame with the button up is the one the hit test sees as Released; the one before
  // it was still Held.
  const Report r = frame(panel, 0, 100, 39, -7.0f);
  EXPECT_EQ(r.id, 98);
  EXPECT_EQ(r.value, -7.0f);
  EXPECT_EQ(frame(panel, 0, 100, 39).id, -1);

  // Pressed, moved off, released: nothing.
  frame(panel, 1, 100, 39);
  frame(panel, 1, 300, 39);
  frame(panel, 0, 300, 39);
  EXPECT_EQ(frame(panel, 0, 300, 39).id, -1);
  EXPECT_EQ(panel.phase, Idle);

  // Pressed, moved off and back on, released: once.
  int reports = 0;
  const int xs[] = {100, 300, 300, 120};
  for (int x : xs) reports += frame(panel, 1, x, 39).id == 98;
  // These three frames are seen as Held, Released and Idle, and the middle one gives the single
  // report.
  for (int i = 0; i < 3; ++i) reports += frame(panel, 0, 120, 39).id == 98;
  EXPECT_EQ(reports, 1);

  // Pressed elsewhere and released on it: nothing.
  frame(panel, 1, 300, 39);
  // The pointer reaches the button while the phase is Held, too late to grab it, so the Released
  // frame finds activeId at -1.
  frame(panel, 0, 100, 39);
  EXPECT_EQ(frame(panel, 0, 100, 39).id, -1);
}

// Released ends only when the button is up. Pressing again before that holds the phase there, so
// callers can get the same button's id on several frames running, here three with the button down
// and one with it up.
TEST_F(PanelModel, ANewPressWhileReleasedKeepsReleasedAndTheButtonReportsEachFrame) {
  panel.addWidget(Button, 80, "Done", 260, 265, 20, 20, 0, 1, 0);
  frame(panel, 1, 270, 275);
  frame(panel, 0, 270, 275);
  ASSERT_EQ(panel.phase, Released);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(frame(panel, 1, 270, 275).id, 80) << i;
    EXPECT_EQ(panel.phase, Released);
  }
  EXPECT_EQ(frame(panel, 0, 270, 275).id, 80);
  EXPECT_EQ(panel.phase, Idle);
  EXPECT_EQ(frame(panel, 0, 270, 275).id, -1);
}

TEST_F(PanelModel, AButtonEndsTheHitTestInEveryPhase) {
  // A toggle under the button in slot order is never reached while the
  // button holds the pointer.
  panel.addWidget(Button, 1, "b", 0, 0, 50, 50, 0, 1, 0);
  // It has the same rectangle as the button, so going on to this slot could make the toggle hot
  // and step its value from 0 to 1.
  panel.addWidget(Toggle, 2, "t", 0, 0, 50, 50, 0, 1, 0);
  frame(panel, 1, 25, 25);
  EXPECT_EQ(panel.activeId, 1);
  EXPECT_EQ(panel.hotId, 1);
  EXPECT_EQ(panel.value[1], 0.0f);
}

// The handle of the real panel: 30 x 30 at (30, 265).
void addHandle(ControlPanel& panel) {
  // The range and value are all 0, since a handle moves the panel and has no value of its own.
  panel.addWidget(DragHandle, 70, "Orvel", 30, 265, 30, 30, 0, 0, 0);
}

// The origin is the saved origin plus the pointer's way from the press point: (55, 285) less (45,
// 280) gives (10, 5). The saved origin changes only when the button is released over the handle,
// and a drag is never reported as a widget id.
TEST_F(PanelModel, DraggingTheHandleMovesThePanelAndCommitsOnReleaseOverIt) {
  addHandle(panel);
  EXPECT_EQ(frame(panel, 1, 45, 280).id, -1);
  EXPECT_EQ(panel.activeId, 70);
  EXPECT_EQ(panel.dragPressX, 45);
  EXPECT_EQ(panel.dragPressY, 280);
  frame(panel, 1, 55, 285);
  EXPECT_EQ(panel.originX, 10);
  EXPECT_EQ(panel.originY, 5);
  frame(panel, 1, 345, 295);  // sideways is free
  EXPECT_EQ(panel.originX, 300);
  EXPECT_EQ(panel.originY, 15);
  EXPECT_EQ(panel.savedOriginX, 0);
  frame(panel, 0, 345, 295);
  EXPECT_EQ(frame(panel, 0, 345, 295).id, -1);
  EXPECT_EQ(panel.savedOriginX, 300);
  EXPECT_EQ(panel.savedOriginY, 15);
  // The next drag starts from there.
  frame(panel, 1, 345, 295);
  // Counted from the committed (300, 15): the pointer goes back by (10, 5), which gives (290, 10).
  frame(panel, 1, 335, 290);
  EXPECT_EQ(panel.originX, 290);
  EXPECT_EQ(panel.originY, 10);
}

// The press point and the saved origin belong to each panel. If they were shared, the second panel
// would start from (300, 15) instead of its own (0, 0).
TEST_F(PanelModel, EachPanelDragsFromItsOwnAnchor) {
  addHandle(panel);
  frame(panel, 1, 45, 280);  // drag to (300, 15) and commit it
  frame(panel, 1, 55, 285);
  frame(panel, 1, 345, 295);
  frame(panel, 0, 345, 295);
  frame(panel, 0, 345, 295);
  ASSERT_EQ(panel.savedOriginX, 300);

  ControlPanel other;
  addHandle(other);
  frame(other, 1, 40, 270);
  frame(other, 1, 50, 275);
  EXPECT_EQ(other.originX, 10);
  EXPECT_EQ(other.originY, 5);
  EXPECT_EQ(other.dragPressX, 40);
  EXPECT_EQ(panel.dragPressX, 45) << "the other panel's press is its own";
  EXPECT_EQ(panel.dragPressY, 280);
  EXPECT_EQ(panel.savedOriginX, 300);
  EXPECT_EQ(panel.savedOriginY, 15);
}

// The band is the handle's height range, 265 to 295 plus the current originY, so it moves with the
// panel. The origin is worked out from the press point and not step by step, so on resuming the
// panel jumps straight to (80 - 45, 300 - 280), which is (35, 20).
TEST_F(PanelModel, LeavingTheHandlesBandPausesTheDrag) {
  addHandle(panel);
  frame(panel, 1, 45, 280);
  frame(panel, 1, 50, 290);
  ASSERT_EQ(panel.originY, 10);  // band now 275 to 305
  frame(panel, 1, 80, 320);      // above the band: stays
  EXPECT_EQ(panel.originX, 5);
  EXPECT_EQ(panel.originY, 10);
  frame(panel, 1, 80, 300);  // back in the band: resumes
  EXPECT_EQ(panel.originX, 35);
  EXPECT_EQ(panel.originY, 20);
}

TEST_F(PanelModel, ADragReleasedOffTheHandleIsNotCommittedAndTheNextDragJumpsBack) {
  addHandle(panel);
  frame(panel, 1, 45, 280);  // committed drag to (100, 0)
  frame(panel, 1, 145, 280);
  frame(panel, 0, 145, 280);
  frame(panel, 0, 145, 280);
  ASSERT_EQ(panel.savedOriginX, 100);

  frame(panel, 1, 145, 280);  // second drag, 200 further
  frame(panel, 1, 345, 280);
  frame(panel, 0, 345, 280);  // still Held: the panel moves with it
  EXPECT_EQ(panel.originX, 300);
  // The height 400 is off the handle on the Released frame, so the saved origin stays at 100 while
  // the shown one stays at 300.
  frame(panel, 0, 345, 400);  // Released above the handle
  EXPECT_EQ(panel.savedOriginX, 100);
  EXPECT_EQ(panel.originX, 300) << "the panel stays where it was dragged";

  frame(panel, 1, 345, 280);  // grabbed where it shows
  EXPECT_EQ(panel.activeId, 70);
  // The pointer has not moved since the press, so the origin becomes the saved 100 plus 0, and the
  // 200 pixels that were not committed are lost.
  frame(panel, 1, 345, 280);  // first held frame: back to the committed origin
  EXPECT_EQ(panel.originX, 100);
  EXPECT_EQ(panel.originY, 0);
}

TEST_F(PanelModel, AWidgetOfNoKnownKindIsGrabbedButDoesNothing) {
  panel.addWidget(7, 3, "label", 0, 0, 50, 50, 0, 1, 0.5f);
  // Together the four frames are seen as Pressed, Held, Held and Released, so each phase with a
  // press in it is covered.
  for (int down : {1, 1, 0, 0}) {
    const Report r = frame(panel, down, 25, 25);
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(panel.value[0], 0.5f);
  }
}

// In C++, converting a NaN or an out-of-range float straight to int is undefined, so wholeValue
// has to give 0 for a NaN and the nearest int limit for values beyond the range.
TEST(PanelWholeValue, TruncatesTowardZeroAndStaysInTheIntRange) {
  EXPECT_EQ(wholeValue(7.9f), 7);
  EXPECT_EQ(wholeValue(-1.5f), -1);
  EXPECT_EQ(wholeValue(-0.99f), 0);
  EXPECT_EQ(wholeValue(8.4999f), 8);
  EXPECT_EQ(wholeValue(std::nanf("")), 0);
  EXPECT_EQ(wholeValue(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(wholeValue(-1e20f), std::numeric_limits<int>::min());
  EXPECT_EQ(wholeValue(-std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
}

}  // namespace
