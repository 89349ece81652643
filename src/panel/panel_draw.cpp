// Panel drawing and the panel's frame step: draw() is a thin loop over
// widgetDrawing (panel/widget_drawing), and update() runs the press phase
// around the drawing and the hit test.
//
// draw() runs before the frame's hit test, so the button highlight follows
// the pointer one frame late. Panel texts must never become the message
// line, so rememberText is cleared around them.
#include <GL/gl.h>

#include <cstdint>

#include "core/window_geometry.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/widget_drawing.h"

void ControlPanel::draw() {
  textRenderer.rememberText = 0;
  const int h = currentWindowGeometry().logicalHeight;
  for (int slot = 0; slot < widgetCount; ++slot) {
    const WidgetDrawing d = widgetDrawing(*this, slot, h);
    for (int i = 0; i < d.rectCount; ++i) {
      const PanelRect& r = d.rects[i];
      glColor3f(r.red, r.green, r.blue);
      glRectf(r.left, r.bottom, r.right, r.top);
    }
    for (int i = 0; i < d.textCount; ++i) {
      const PanelText& t = d.texts[i];
      textRenderer.drawText(t.text, static_cast<int16_t>(t.x), static_cast<int16_t>(t.y),
                            kPanelTextSize);
    }
  }
  textRenderer.rememberText = 1;
}

// The press phase, frame by frame. Held lasts one frame past the button's
// release so that the Released frame comes after it; a press seen while
// still Released keeps Released until the button is let go again.
//
//   phase at step 1 | button | seen by draw and hit test | after the frame
//   ----------------+--------+---------------------------+-----------------------
//   Idle            | up     | Idle                      | Idle (activeId -1)
//   Idle            | down   | Pressed                   | Held
//   Held            | down   | Held                      | Held
//   Held            | up     | Held                      | Released
//   Released        | up     | Released                  | Idle (activeId -1)
//   Released        | down   | Released                  | Released
//
// draw() runs before the hit test, so it shows the hotId and values left by
// the previous frame.
void ControlPanel::update(int buttonDown, int& outId, float& outValue, int pointerX, int pointerY) {
  notePress(buttonDown);
  draw();
  hitTest(outId, outValue, pointerX, pointerY);
  settlePhase(buttonDown);
}
