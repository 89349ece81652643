#include "panel/panel_contents.h"

float ambientLevel = 0;
float diffuseLevel = 0;
float specularLevel = 0;
float reflectiveLevel = 0;

// Will add or refresh the 22 widgets.
void buildPanel() {}
// Will carry out the action of a widget id.
void applyPanelAction(int, float) {}
// Will show a blend factor's name on the message line.
void showBlendFactorName(int, int) {}
