// The panel's picture computed apart from OpenGL: flat rectangles per
// widget, a readout for sliders and toggles, and a label beside every
// widget. The panel has no background of its own; the widgets stand on the
// finished frame.
#include "panel/widget_drawing.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kInset = 3;               // slider fill, toggle lamp, button shadow
constexpr int kTextDrop = 4;            // texts reach this far below the widget
constexpr float kFullFill = 0.94f;      // share of the width a full fill covers
constexpr int kLabelGap = 10;           // right edge to label
constexpr int kSliderReadoutGap = 120;  // right edge to a slider's readout
constexpr int kToggleReadoutGap = 80;   // right edge to a toggle's readout

constexpr float kGrey = 0.5f;
constexpr float kShadow = 0.3f;

void addRect(WidgetDrawing& d, float left, float bottom, float right, float top, float red,
             float green, float blue) {
  PanelRect& r = d.rects[d.rectCount++];
  r.left = left;
  r.bottom = bottom;
  r.right = right;
  r.top = top;
  r.red = red;
  r.green = green;
  r.blue = blue;
}

PanelText& addText(WidgetDrawing& d, int x, int y) {
  PanelText& t = d.texts[d.textCount++];
  t.x = x;
  t.y = y;
  return t;
}
}  // namespace

float sliderFillFraction(float value, float minValue, float maxValue) {
  // An empty or reversed range has no fraction; an empty fill is the safe
  // picture, and it keeps NaN and infinite corners out of OpenGL.
  if (!(maxValue > minValue)) return 0.0f;
  const float f = (value - minValue) / (maxValue - minValue);
  return std::isfinite(f) ? f : 0.0f;
}

WidgetDrawing widgetDrawing(const ControlPanel& panel, int slot, int windowHeight) {
  WidgetDrawing d;
  const int left = panel.originX + panel.widgetX[slot];
  const int bottom = panel.originY + panel.widgetY[slot];
  const int right = left + panel.widgetWidth[slot];
  const int top = bottom + panel.widgetHeight[slot];
  const int textY = windowHeight - bottom + kTextDrop;
  const float l = static_cast<float>(left), b = static_cast<float>(bottom);
  const float r = static_cast<float>(right), t = static_cast<float>(top);
  const int id = panel.widgetId[slot];
  const float value = panel.value[slot];

  switch (panel.widgetKind[slot]) {
    case Slider: {
      addRect(d, l, b, r, t, kGrey, kGrey, kGrey);
      const float f = sliderFillFraction(value, panel.minValue[slot], panel.maxValue[slot]);
      const float fillLeft = static_cast<float>(left + kInset);
      addRect(d, fillLeft, static_cast<float>(bottom + kInset),
              fillLeft + f * static_cast<float>(panel.widgetWidth[slot]) * kFullFill,
              static_cast<float>(top - kInset), 0, 1, 0);
      PanelText& readout = addText(d, right + kSliderReadoutGap, textY);
      if (panel.integerDisplay[slot]) {
        std::snprintf(readout.text, sizeof readout.text, "%5d", wholeValue(value));
      } else {
        std::snprintf(readout.text, sizeof readout.text, "%5.2f", static_cast<double>(value));
      }
      break;
    }
    case Toggle: {
      addRect(d, l, b, r, t, kGrey, kGrey, kGrey);
      const bool on = value == panel.maxValue[slot];
      addRect(d, static_cast<float>(left + kInset), static_cast<float>(bottom + kInset),
              static_cast<float>(right - kInset), static_cast<float>(top - kInset), on ? 0 : 1,
              on ? 1 : 0, 0);
      PanelText& readout = addText(d, right + kToggleReadoutGap, textY);
      std::snprintf(readout.text, sizeof readout.text, "%4.0f", static_cast<double>(value));
      break;
    }
    case Button: {
      addRect(d, static_cast<float>(left + kInset), static_cast<float>(bottom + kInset),
              static_cast<float>(right + kInset), static_cast<float>(top + kInset), kShadow,
              kShadow, kShadow);
      const bool pressedOn = panel.phase == Held && panel.activeId == id && panel.hotId == id;
      const float face = pressedOn ? 1.0f : kGrey;
      addRect(d, l, b, r, t, face, face, face);
      break;
    }
    case DragHandle:
      addRect(d, l, b, r, t, kGrey, kGrey, kGrey);
      break;
    default:
      break;
  }
  PanelText& label = addText(d, right + kLabelGap, textY);
  std::snprintf(label.text, sizeof label.text, "%s", panel.label[slot]);
  return d;
}
