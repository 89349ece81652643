// The panel's contents: its widgets, where they stand and which parameter
// each shows, and what every reported widget id does.
//
// Widget ids are the only link between a widget and its action. Widgets
// show the value of their parameter at the last reset (buildPanel runs at
// the end of every reset) or at their own last use; keys that change the
// same parameters do not refresh them.
#include "panel/panel_contents.h"

#include "core/frame_state.h"
#include "input/mouse.h"
#include "overlay/message.h"
#include "panel/control_panel.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {
// One row of the widget table. The start value comes from at most one of
// the two sources; neither means 0.
struct WidgetRow {
  int kind;
  int id;
  const char* label;
  int x, y, width, height;
  float minValue, maxValue;
  const float* floatSource;
  const int* intSource;
  int integerDisplay;
};

// Three groups laid out with a running y: lighting from y 320 upwards in
// steps of 28 (5 more before Shininess), view from y 245 downwards in steps
// of 15 (5 more before Fade Effect), commands from y 80 downwards in steps
// of 22 (5 more before Reset). The title and Done share the row between.
// The whole-number sliders end a fraction above their highest value,
// because a slider never reaches its maximum exactly.
const WidgetRow kWidgetTable[] = {
    {DragHandle, 70, "Orvel", 30, 265, 30, 30, 0, 0, nullptr, nullptr, 0},
    {Button, 80, "Done", 260, 265, 20, 20, 0, 1, nullptr, nullptr, 0},
    {Slider, 17, "Reflective", 30, 320, 140, 20, 0, 1, &look.reflectiveLevel, nullptr, 0},
    {Slider, 16, "Specular", 30, 348, 140, 20, 0, 1, &look.specularLevel, nullptr, 0},
    {Slider, 15, "Diffuse", 30, 376, 140, 20, 0, 1, &look.diffuseLevel, nullptr, 0},
    {Slider, 14, "Ambient", 30, 404, 140, 20, 0, 1, &look.ambientLevel, nullptr, 0},
    {Slider, 18, "Shininess", 30, 437, 140, 20, 0, 128, &look.shininess, nullptr, 0},
    {Slider, 32, "BlendFunc1", 30, 465, 140, 20, 0, 7.5f, nullptr, &look.blendDstIndex, 1},
    {Slider, 31, "BlendFunc0", 30, 493, 140, 20, 0, 8.5f, nullptr, &look.blendSrcIndex, 1},
    {Slider, 56, "RotateSpeed", 30, 245, 140, 12, 0, 20, &look.universeRotateSpeed, nullptr, 0},
    {Slider, 57, "Move Speed", 30, 230, 140, 12, 0, 20, &look.universeMoveSpeed, nullptr, 0},
    {Slider, 54, "Main Speed", 30, 215, 140, 12, 0.1f, 4, &look.mainSpeed, nullptr, 0},
    {Slider, 53, "Object Size", 30, 200, 140, 12, 0.1f, 5, &look.objectSize, nullptr, 0},
    {Slider, 51, "Mag/FOV", 30, 185, 140, 12, 5, 178, nullptr, &look.fovDegrees, 0},
    {Slider, 52, "CameraZ", 30, 170, 140, 12, -5, 5, &look.cameraZ, nullptr, 0},
    {Slider, 55, "Fade Effect", 30, 150, 140, 12, 0.01f, 1, &look.blankingPercentage, nullptr, 0},
    {Slider, 59, "Letterbox", 30, 135, 140, 12, 0, 6.8f, nullptr, &look.letterbox, 1},
    {Slider, 58, "PolygonMode", 30, 120, 140, 12, 0, 2.9f, nullptr, &look.polygonMode, 1},
    {Toggle, 96, "Pause", 50, 80, 100, 16, 0, 1, nullptr, &controls.paused, 0},
    {Toggle, 97, "Blank", 50, 58, 100, 16, 0, 1, nullptr, &look.blanking, 0},
    {Button, 98, "Reset", 50, 31, 100, 16, 0, 1, nullptr, nullptr, 0},
    {Button, 99, "Exit Program", 50, 9, 100, 16, 0, 1, nullptr, nullptr, 0},
};

// The rows that only set a float parameter and, where a format is given,
// report its new value.
struct ParameterAction {
  int id;
  float* parameter;
  const char* format;
};
const ParameterAction kParameterActions[] = {
    {14, &look.ambientLevel, nullptr},
    {15, &look.diffuseLevel, nullptr},
    {16, &look.specularLevel, nullptr},
    {17, &look.reflectiveLevel, nullptr},
    {18, &look.shininess, nullptr},
    {52, &look.cameraZ, "CameraZ: %4.2f\n"},
    {53, &look.objectSize, "Size: %4.2f\n"},
    {54, &look.mainSpeed, "Main Speed: %4.2f\n"},
    {55, &look.blankingPercentage, "Fade: %4.2f\n"},
    {56, &look.universeRotateSpeed, "Rotate Speed: %4.2f\n"},
    {57, &look.universeMoveSpeed, "Move Speed: %4.2f\n"},
};

// Names of the factors in sourceBlendFactors and destinationBlendFactors,
// row for row.
const char* const kSourceFactorNames[] = {"GL_ZERO",
                                          "GL_ONE",
                                          "GL_SRC_ALPHA",
                                          "GL_ONE_MINUS_SRC_ALPHA",
                                          "GL_DST_ALPHA",
                                          "GL_ONE_MINUS_DST_ALPHA",
                                          "GL_DST_COLOR",
                                          "GL_ONE_MINUS_DST_COLOR",
                                          "GL_SRC_ALPHA_SATURATE"};
const char* const kDestinationFactorNames[] = {"GL_ZERO",      "GL_ONE",
                                               "GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA",
                                               "GL_DST_ALPHA", "GL_ONE_MINUS_DST_ALPHA",
                                               "GL_SRC_COLOR", "GL_ONE_MINUS_SRC_COLOR"};

constexpr int kSourceFactorCount = sizeof kSourceFactorNames / sizeof kSourceFactorNames[0];
constexpr int kDestinationFactorCount =
    sizeof kDestinationFactorNames / sizeof kDestinationFactorNames[0];
static_assert(kSourceFactorCount == sizeof sourceBlendFactors / sizeof sourceBlendFactors[0],
              "one name per source factor");
static_assert(kDestinationFactorCount ==
                  sizeof destinationBlendFactors / sizeof destinationBlendFactors[0],
              "one name per destination factor");

// The flower indexes its factor tables with these; the sliders' ranges
// keep them inside already, this keeps any other value from reaching there.
int factorIndex(int whole, int count) {
  if (whole < 0) return 0;
  return whole < count ? whole : count - 1;
}
}  // namespace

int panelWidgetCount() {
  return static_cast<int>(sizeof kWidgetTable / sizeof kWidgetTable[0]);
}

void buildPanel() {
  for (const WidgetRow& row : kWidgetTable) {
    float start = 0;
    if (row.floatSource != nullptr) start = *row.floatSource;
    if (row.intSource != nullptr) start = static_cast<float>(*row.intSource);
    const int slot = controlPanel.addWidget(row.kind, row.id, row.label, row.x, row.y, row.width,
                                            row.height, row.minValue, row.maxValue, start);
    if (row.integerDisplay && slot != -1) controlPanel.integerDisplay[slot] = 1;
  }
}

namespace {
// A slider that only sets its parameter and reports it; false for any other
// widget.
bool applyParameterAction(int id, float value, Outcome& out) {
  for (const ParameterAction& row : kParameterActions) {
    if (row.id != id) continue;
    *row.parameter = value;
    if (row.format != nullptr) showFloat(out, row.format, *row.parameter);
    // Fading needs the trails mode; the Blank toggle keeps showing its own
    // last value.
    if (id == 55) look.blanking = 0;
    return true;
  }
  return false;
}
}  // namespace

Outcome applyPanelAction(int id, float value) {
  Outcome out;
  if (applyParameterAction(id, value, out)) return out;
  const int whole = wholeValue(value);
  switch (id) {
    case 31:
      look.blendSrcIndex = factorIndex(whole, kSourceFactorCount);
      setBlendFactorName(out, 0, look.blendSrcIndex);
      break;
    case 32:
      look.blendDstIndex = factorIndex(whole, kDestinationFactorCount);
      setBlendFactorName(out, 1, look.blendDstIndex);
      break;
    case 51:
      camera.fov = value;
      look.fovDegrees = whole;
      showFloat(out, "Fov: %4.2f\n", camera.fov);
      break;
    case 58:
      look.polygonMode = whole;
      break;
    case 59:
      // A narrower letterbox would leave stale bars while trails are on.
      look.letterbox = whole;
      session.clearNextFrame = 1;
      showInt(out, "Letterbox: %1d\n", look.letterbox);
      break;
    case 80:
      session.panelOpen = 0;
      updateCursor();
      break;
    case 96:
      controls.paused = whole;
      break;
    case 97:
      look.blanking = whole;
      session.clearNextFrame = look.blanking;
      break;
    case 98:
      // A reset rebuilds this panel, so the frame carries it out.
      out.resetAsked = true;
      break;
    case 99:
      // The exit fade closes the panel every frame anyway; the cursor is
      // not refreshed on the way out.
      controls.exiting = 1;
      controls.exitStartTime = frameClock.elapsedSeconds;
      session.panelOpen = 0;
      break;
    default:
      break;
  }
  return out;
}

void setBlendFactorName(Outcome& out, int which, int index) {
  const char* name = nullptr;
  if (which == 0 && index >= 0 && index < kSourceFactorCount) name = kSourceFactorNames[index];
  if (which == 1 && index >= 0 && index < kDestinationFactorCount) {
    name = kDestinationFactorNames[index];
  }
  if (name != nullptr) setText(out, name);
}
