#pragma once
// The panel's widgets and what each one does when it reports.
#include "core/outcome.h"

// The widgets buildPanel adds, in slot order.
int panelWidgetCount();

// Adds or refreshes every widget from the current parameters.
void buildPanel();
// Carries out the action of a reported widget id; what it asks of app (a
// reset) and its message are left in the outcome.
Outcome applyPanelAction(int id, float value);
// Leaves the name of a blend factor (which 0 source, 1 destination) as the
// message, set without drawing.
void setBlendFactorName(Outcome& out, int which, int index);
