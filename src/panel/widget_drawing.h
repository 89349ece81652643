#pragma once
// The panel's picture, computed apart from OpenGL: for one slot, the
// rectangles (with colours) and texts (with positions) that draw() emits,
// in drawing order. draw() is a thin loop over this.
#include "panel/control_panel.h"

// One flat rectangle, in the overlay's logical pixels with the origin at
// the lower left.
struct PanelRect {
  float left = 0, bottom = 0, right = 0, top = 0;
  float red = 0, green = 0, blue = 0;
};

// One text for the text renderer, in logical pixels: x from the left, y
// from the top down to the bottom of the glyphs.
struct PanelText {
  char text[ControlPanel::kLabelLength] = {};
  int x = 0;
  int y = 0;
};

// Everything one widget draws: rectangles first, then the readout (sliders
// and toggles), then the label.
struct WidgetDrawing {
  int rectCount = 0;
  PanelRect rects[2];
  int textCount = 0;
  PanelText texts[2];
};

constexpr float kPanelTextSize = 20.0f;  // glyph height of every panel text

// The drawing of one slot in an overlay windowHeight logical pixels high.
WidgetDrawing widgetDrawing(const ControlPanel& panel, int slot, int windowHeight);
// Share of a slider's track that its fill covers, 0 at minValue and 1 at
// maxValue; 0 for a range that is empty or reversed.
float sliderFillFraction(float value, float minValue, float maxValue);
