// What each reported widget id does to the records, and what it leaves in
// its outcome for app to carry out: the message and how it is shown, a
// reset asked for, and the cursor asked of the window. Nothing here draws;
// the flows through the frame driver with the pointer on the drawn panel
// are the gl level's.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "core/outcome.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "settings/controls.h"
#include "settings/look.h"
#include "unit/recording_window.h"

namespace {

// A member of the records an action may write, by name and address.
struct Member {
  std::string name;
  const int* whole = nullptr;
  const float* decimal = nullptr;
  const void* address() const {
    return whole != nullptr ? static_cast<const void*>(whole) : static_cast<const void*>(decimal);
  }
  double value() const { return whole != nullptr ? *whole : *decimal; }
};

Member whole(const char* name, const int& member) {
  return {name, &member, nullptr};
}
Member decimal(const char* name, const float& member) {
  return {name, nullptr, &member};
}

// Every member of the look (through its options table, so a member added
// there is watched too), the controls, the session, the window, the pointer
// and the camera.
std::vector<Member> watchedMembers() {
  std::vector<Member> all;
  for (const LookOption& row : kLookOptions) {
    const std::string name = std::string("look ") + row.option;
    if (row.whole != nullptr) {
      all.push_back({name, &(look.*row.whole), nullptr});
    } else {
      all.push_back({name, nullptr, &(look.*row.decimal)});
    }
  }
  const Member others[] = {
      whole("controls.cameraMode", controls.cameraMode),
      whole("controls.optionIndex", controls.optionIndex),
      whole("controls.imageIndex", controls.imageIndex),
      whole("controls.fpsClockOn", controls.fpsClockOn),
      decimal("controls.arrowX", controls.arrowX),
      decimal("controls.f1f2Value", controls.f1f2Value),
      decimal("controls.f3f4Value", controls.f3f4Value),
      decimal("controls.f5f6Value", controls.f5f6Value),
      decimal("controls.f7f8Value", controls.f7f8Value),
      decimal("controls.lightRotateSpeed", controls.lightRotateSpeed),
      whole("controls.paused", controls.paused),
      whole("controls.exiting", controls.exiting),
      decimal("controls.exitStartTime", controls.exitStartTime),
      whole("session.panelOpen", session.panelOpen),
      whole("session.helpShown", session.helpShown),
      whole("session.letterboxStep", session.letterboxStep),
      whole("session.clearNextFrame", session.clearNextFrame),
      whole("windowState.windowWidth", windowState.windowWidth),
      whole("windowState.windowHeight", windowState.windowHeight),
      whole("windowState.fullScreen", windowState.fullScreen),
      whole("pointer.pointerDX", pointer.pointerDX),
      whole("pointer.pointerDY", pointer.pointerDY),
      whole("pointer.warpPending", pointer.warpPending),
      whole("pointer.leftButtonDown", pointer.leftButtonDown),
      decimal("camera.fov", camera.fov),
      decimal("camera.pitch", camera.pitch),
      decimal("camera.heading", camera.heading),
      decimal("camera.roll", camera.roll),
      decimal("camera.x", camera.x),
      decimal("camera.y", camera.y),
      decimal("camera.z", camera.z),
  };
  all.insert(all.end(), std::begin(others), std::end(others));
  return all;
}

std::vector<double> valuesOf(const std::vector<Member>& members) {
  std::vector<double> values;
  for (const Member& m : members) values.push_back(m.value());
  return values;
}

// One member an action is meant to write, and the value it writes.
struct Change {
  const void* member;
  double value;
};

class PanelActions : public ::testing::Test {
 protected:
  // Everything these tests write, put back afterwards so that test order
  // never matters.
  struct Saved {
    Look look;
    Controls controls;
    Session session;
    WindowState windowState;
    Pointer pointer;
    FrameClock frameClock;
    Camera camera;
    ControlPanel panel;
  };

  void SetUp() override {
    saved_ = {look, controls, session, windowState, pointer, frameClock, camera, controlPanel};
    window_ = &RecordingWindow::install();
    start();
  }
  void TearDown() override {
    RecordingWindow::uninstall();
    look = saved_.look;
    controls = saved_.controls;
    session = saved_.session;
    windowState = saved_.windowState;
    pointer = saved_.pointer;
    frameClock = saved_.frameClock;
    camera = saved_.camera;
    controlPanel = saved_.panel;
  }

  // The records as a reset leaves them, the panel open (a widget reports
  // only then) at 12.5 s into the run, and nothing asked of the window yet.
  void start() {
    look = Look{};
    controls = Controls{};
    session = Session{};
    session.panelOpen = 1;
    windowState = WindowState{};
    pointer = Pointer{};
    frameClock = FrameClock{};
    frameClock.elapsedSeconds = 12.5f;
    camera = Camera{};
    camera.fov = static_cast<float>(look.fovDegrees);
    controlPanel = ControlPanel{};
    buildPanel();
    window_->requests.clear();
  }

  Saved saved_;
  RecordingWindow* window_ = nullptr;
};

struct ActionRow {
  int id;
  float value;
  std::vector<Change> changes;  // every member the action writes; nothing else may move
  const char* message;          // nullptr: the message line is left as it is
  MessageShow show;
  bool resetAsked;
  std::vector<std::string> windowRequests;
};

TEST_F(PanelActions, EveryWidgetWritesItsOwnMembersAndLeavesItsMessageAndItsRequests) {
  const std::string noCursor = "cursor " + std::to_string(GLUT_CURSOR_NONE);
  const ActionRow rows[] = {
      {14, 0.25f, {{&look.ambientLevel, 0.25f}}, nullptr, MessageShow::Unchanged, false, {}},
      {15, 0.6f, {{&look.diffuseLevel, 0.6f}}, nullptr, MessageShow::Unchanged, false, {}},
      {16, 0.7f, {{&look.specularLevel, 0.7f}}, nullptr, MessageShow::Unchanged, false, {}},
      {17, 0.8f, {{&look.reflectiveLevel, 0.8f}}, nullptr, MessageShow::Unchanged, false, {}},
      {18, 64.5f, {{&look.shininess, 64.5f}}, nullptr, MessageShow::Unchanged, false, {}},
      // The factor's name is kept for the next frame's message line.
      {31,
       5.9f,
       {{&look.blendSrcIndex, 5}},
       "GL_ONE_MINUS_DST_ALPHA",
       MessageShow::Keep,
       false,
       {}},
      {32, 2.5f, {{&look.blendDstIndex, 2}}, "GL_SRC_ALPHA", MessageShow::Keep, false, {}},
      {51,
       91.5f,
       {{&camera.fov, 91.5f}, {&look.fovDegrees, 91}},
       "Fov: 91.50\n",
       MessageShow::Draw,
       false,
       {}},
      {52, -1.25f, {{&look.cameraZ, -1.25f}}, "CameraZ: -1.25\n", MessageShow::Draw, false, {}},
      {53, 2.5f, {{&look.objectSize, 2.5f}}, "Size: 2.50\n", MessageShow::Draw, false, {}},
      {54, 3.25f, {{&look.mainSpeed, 3.25f}}, "Main Speed: 3.25\n", MessageShow::Draw, false, {}},
      // Fading needs the trails: blanking goes off with it.
      {55,
       0.75f,
       {{&look.blankingPercentage, 0.75f}, {&look.blanking, 0}},
       "Fade: 0.75\n",
       MessageShow::Draw,
       false,
       {}},
      {56,
       12.5f,
       {{&look.universeRotateSpeed, 12.5f}},
       "Rotate Speed: 12.50\n",
       MessageShow::Draw,
       false,
       {}},
      {57,
       7.5f,
       {{&look.universeMoveSpeed, 7.5f}},
       "Move Speed: 7.50\n",
       MessageShow::Draw,
       false,
       {}},
      {58, 2.7f, {{&look.polygonMode, 2}}, nullptr, MessageShow::Unchanged, false, {}},
      {59,
       3.9f,
       {{&look.letterbox, 3}, {&session.clearNextFrame, 1}},
       "Letterbox: 3\n",
       MessageShow::Draw,
       false,
       {}},
      // Done: the panel closes and the cursor follows (none in full screen).
      {80, 0, {{&session.panelOpen, 0}}, nullptr, MessageShow::Unchanged, false, {noCursor}},
      {96, 1, {{&controls.paused, 1}}, nullptr, MessageShow::Unchanged, false, {}},
      // Blank off: trails, and no clear asked.
      {97, 0, {{&look.blanking, 0}}, nullptr, MessageShow::Unchanged, false, {}},
      // Reset rebuilds the panel, so it is asked of app and nothing is done here.
      {98, 0, {}, nullptr, MessageShow::Unchanged, true, {}},
      // Exit Program: the fade starts now, the panel closes, the cursor stays.
      {99,
       0,
       {{&controls.exiting, 1}, {&controls.exitStartTime, 12.5f}, {&session.panelOpen, 0}},
       nullptr,
       MessageShow::Unchanged,
       false,
       {}},
  };
  std::vector<int> idsWithARow;
  for (const ActionRow& row : rows) {
    SCOPED_TRACE(row.id);
    idsWithARow.push_back(row.id);
    start();
    const std::vector<Member> members = watchedMembers();
    const std::vector<double> before = valuesOf(members);
    const Outcome out = applyPanelAction(row.id, row.value);
    for (size_t i = 0; i < members.size(); ++i) {
      const Change* meant = nullptr;
      for (const Change& c : row.changes) meant = c.member == members[i].address() ? &c : meant;
      if (meant != nullptr) {
        EXPECT_EQ(members[i].value(), meant->value) << members[i].name;
        EXPECT_NE(before[i], meant->value) << members[i].name << ": the row must move it";
      } else {
        EXPECT_EQ(members[i].value(), before[i]) << members[i].name << " moved";
      }
    }
    EXPECT_EQ(out.resetAsked, row.resetAsked);
    EXPECT_EQ(out.show, row.show);
    EXPECT_STREQ(out.message, row.message != nullptr ? row.message : "");
    EXPECT_EQ(window_->requests, row.windowRequests);
  }
  // Every widget that reports has its row here; the drag handle only moves
  // the panel, in the panel's own hit test.
  ASSERT_EQ(controlPanel.widgetCount, panelWidgetCount());
  for (int slot = 0; slot < controlPanel.widgetCount; ++slot) {
    if (controlPanel.widgetKind[slot] == DragHandle) continue;
    const int id = controlPanel.widgetId[slot];
    EXPECT_NE(std::find(idsWithARow.begin(), idsWithARow.end(), id), idsWithARow.end())
        << controlPanel.label[slot] << " (" << id << ") has no row";
  }
}

TEST_F(PanelActions, BlankOnAsksForAClearAndOffDoesNot) {
  look.blanking = 0;
  applyPanelAction(97, 1);
  EXPECT_EQ(look.blanking, 1);
  EXPECT_EQ(session.clearNextFrame, 1);
  applyPanelAction(97, 0);
  EXPECT_EQ(look.blanking, 0);
  EXPECT_EQ(session.clearNextFrame, 0);
}

TEST_F(PanelActions, DoneAsksTheCursorThatTheClosedPanelCalls) {
  const struct {
    int fullScreen, cameraMode, cursor;
  } cases[] = {{1, 0, GLUT_CURSOR_NONE},
               {1, 1, GLUT_CURSOR_NONE},
               {0, 0, GLUT_CURSOR_LEFT_ARROW},
               {0, 1, GLUT_CURSOR_NONE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "full screen " << c.fullScreen << ", camera " << c.cameraMode);
    start();
    windowState.fullScreen = c.fullScreen;
    controls.cameraMode = c.cameraMode;
    const Outcome out = applyPanelAction(80, 0);
    EXPECT_EQ(session.panelOpen, 0);
    EXPECT_EQ(window_->requests, std::vector<std::string>{"cursor " + std::to_string(c.cursor)});
    EXPECT_EQ(out.show, MessageShow::Unchanged);
  }
}

TEST_F(PanelActions, ExitProgramAtTheRunsStartIsStillAnExit) {
  frameClock.elapsedSeconds = 0;
  const Outcome out = applyPanelAction(99, 0);
  EXPECT_EQ(controls.exiting, 1);
  EXPECT_EQ(controls.exitStartTime, 0.0f);
  EXPECT_EQ(session.panelOpen, 0);
  EXPECT_FALSE(out.resetAsked);
  EXPECT_TRUE(window_->requests.empty());
}

TEST_F(PanelActions, AnUnlistedIdDoesNothing) {
  const std::vector<Member> members = watchedMembers();
  const std::vector<double> before = valuesOf(members);
  const ControlPanel panelBefore = controlPanel;
  for (int id : {0, 1, 13, 19, 30, 33, 50, 60, 70, 81, 95, 100, -14, 1000}) {
    SCOPED_TRACE(id);
    const Outcome out = applyPanelAction(id, 0.5f);
    EXPECT_EQ(valuesOf(members), before);
    EXPECT_FALSE(out.resetAsked);
    EXPECT_EQ(out.show, MessageShow::Unchanged);
    EXPECT_STREQ(out.message, "");
  }
  EXPECT_TRUE(window_->requests.empty());
  EXPECT_EQ(std::memcmp(controlPanel.value, panelBefore.value, sizeof controlPanel.value), 0);
}

}  // namespace
