#pragma once
// ControlPanel: the system's own widget set (sliders, toggles, buttons and
// a drag handle), drawn flat over the frame in the overlay's logical
// pixels (origin at the lower left) and operated with the left mouse
// button. A widget is only an id, a rectangle, a kind, a range, a value and
// a label; panel_contents gives the ids their meaning.
//
// Hot and active ids: hotId is the widget the last hit test found under the
// pointer, activeId the one the current press grabbed. Only the active
// widget reacts, so sliding onto another widget with the button held only
// makes it hot. Drawing (panel_draw.cpp) reads both and changes nothing.
//
// Written only inside the display callback: update() by the frame driver,
// addWidget() and integerDisplay by buildPanel() (panel_contents.cpp).
// update() draws, so it lives with the drawing (panel_draw.cpp); the rest
// of the model is plain computation (control_panel.cpp).

enum MousePhase { Idle = 0, Pressed = 1, Held = 2, Released = 3 };
enum WidgetKind { Slider = 1, Toggle = 2, Button = 3, DragHandle = 4 };

class ControlPanel {
 public:
  static constexpr int kMaxWidgets = 50;
  static constexpr int kLabelLength = 80;

  ControlPanel() = default;
  virtual ~ControlPanel() {}

  // Adds a widget or replaces the one with the same id; the slot, or -1
  // when the panel is full and the id is new.
  int addWidget(int kind, int id, const char* label, int x, int y, int width, int height,
                float minValue, float maxValue, float value);
  // Draws, hit-tests and steps the press phase; reports at most one widget.
  void update(int buttonDown, int& outId, float& outValue, int pointerX, int pointerY);
  void hitTest(int& outId, float& outValue, int pointerX, int pointerY);
  void draw();

  // update's phase steps before and after the hit test, apart so that the
  // press logic can be driven without drawing.
  void notePress(int buttonDown);
  void settlePhase(int buttonDown);

  int originX = 0;
  int originY = 0;
  int hotId = 0;
  int widgetCount = 0;
  int activeId = -1;
  int phase = Idle;

  int widgetX[kMaxWidgets] = {};
  int widgetY[kMaxWidgets] = {};
  int widgetId[kMaxWidgets] = {};
  int widgetWidth[kMaxWidgets] = {};
  int widgetHeight[kMaxWidgets] = {};
  int widgetKind[kMaxWidgets] = {};
  int integerDisplay[kMaxWidgets] = {};
  float minValue[kMaxWidgets] = {};
  float maxValue[kMaxWidgets] = {};
  float value[kMaxWidgets] = {};
  char label[kMaxWidgets][kLabelLength] = {};

  // The drag anchor: pointer at the press on the handle, origin committed
  // at the end of the last drag. Written only by hitTest.
  int dragPressX = 0, dragPressY = 0;
  int savedOriginX = 0, savedOriginY = 0;
};

extern ControlPanel controlPanel;

// A widget value as a whole number: truncated toward zero, held inside the
// int range (NaN gives 0), so that no float-to-int conversion is undefined.
int wholeValue(float value);
