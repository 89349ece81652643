// The panel model: widget slots, the press phase and the hit test. Drawing
// and the frame step that draws (update) live in panel_draw.cpp; the
// widgets' meaning in panel_contents.cpp.
#include "panel/control_panel.h"

#include <cmath>
#include <limits>

int wholeValue(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exact as a float; the largest float below it converts safely.
  constexpr float kLimit = 2147483648.0f;
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int ControlPanel::addWidget(int kind, int id, const char* text, int x, int y, int width, int height,
                            float low, float high, float start) {
  // Replacing by id keeps the slot: slot order is drawing and testing order,
  // and a rebuild refreshes values without using more slots.
  int slot = -1;
  for (int i = 0; i < widgetCount; ++i) {
    if (widgetId[i] == id) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (widgetCount >= kMaxWidgets) return -1;
    slot = widgetCount++;
  }
  widgetId[slot] = id;
  widgetX[slot] = x;
  widgetY[slot] = y;
  widgetWidth[slot] = width;
  widgetHeight[slot] = height;
  minValue[slot] = low;
  maxValue[slot] = high;
  value[slot] = start;
  widgetKind[slot] = kind;
  integerDisplay[slot] = 0;
  int n = 0;
  if (text != nullptr) {
    for (; n < kLabelLength - 1 && text[n] != '\0'; ++n) label[slot][n] = text[n];
  }
  label[slot][n] = '\0';
  return slot;
}

void ControlPanel::notePress(int buttonDown) {
  if (buttonDown && phase == Idle) phase = Pressed;
}

void ControlPanel::settlePhase(int buttonDown) {
  if (!buttonDown) {
    if (phase == Held) {
      phase = Released;
    } else {
      phase = Idle;
      activeId = -1;
    }
  }
  if (phase == Pressed) phase = Held;
}

void ControlPanel::hitTest(int& outId, float& outValue, int pointerX, int pointerY) {
  outId = -1;
  hotId = 0;
  for (int slot = 0; slot < widgetCount; ++slot) {
    const int id = widgetId[slot];
    const int kind = widgetKind[slot];
    const int left = originX + widgetX[slot];
    const int bottom = originY + widgetY[slot];
    const bool dragging = phase == Held && id == activeId;
    // A held handle follows the pointer sideways freely; a held slider
    // follows it at any height. Edges are outside.
    const bool inX = (dragging && kind == DragHandle) ||
                     (left < pointerX && pointerX < left + widgetWidth[slot]);
    const bool inY = (dragging && kind == Slider) ||
                     (bottom < pointerY && pointerY < bottom + widgetHeight[slot]);
    if (!inX || !inY) continue;
    if (phase == Pressed) activeId = id;
    hotId = id;
    if (id != activeId) continue;
    switch (kind) {
      case Slider:
        value[slot] = minValue[slot] + static_cast<float>(pointerX - left) /
                                           static_cast<float>(widgetWidth[slot]) *
                                           (maxValue[slot] - minValue[slot]);
        outValue = value[slot];
        outId = id;
        return;
      case Toggle:
        if (phase != Pressed) break;
        value[slot] += 1.0f;
        if (value[slot] > maxValue[slot]) value[slot] = minValue[slot];
        outValue = value[slot];
        outId = id;
        return;
      case Button:
        if (phase == Released) outId = id;
        return;
      case DragHandle:
        if (phase == Pressed) {
          dragPressX = pointerX;
          dragPressY = pointerY;
          activeId = id;
        } else if (phase == Held) {
          originX = savedOriginX + pointerX - dragPressX;
          originY = savedOriginY + pointerY - dragPressY;
        } else if (phase == Released) {
          savedOriginX = originX;
          savedOriginY = originY;
        }
        break;
      default:
        break;
    }
  }
}
