#include "panel/control_panel.h"

int dragPressX = 0, dragPressY = 0;
int savedOriginX = 0, savedOriginY = 0;

// Will add a widget or replace the one with the same id.
int ControlPanel::addWidget(int, int, const char*, int, int, int, int, float, float, float) {
  return -1;
}
// Will draw, hit-test and step the press phase.
void ControlPanel::update(int, int& outId, float&, int, int) { outId = -1; }
// Will find the widget under the pointer and run its kind's rule.
void ControlPanel::hitTest(int& outId, float&, int, int) { outId = -1; }
// Will draw every widget.
void ControlPanel::draw() {}
