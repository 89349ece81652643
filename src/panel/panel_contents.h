#pragma once
// The panel's 22 widgets and what each one does when it reports.

extern float ambientLevel;     // reset 0.2
extern float diffuseLevel;     // reset 0.5
extern float specularLevel;    // reset 0.99
extern float reflectiveLevel;  // reset 0.5

// Adds or refreshes every widget from the current parameters.
void buildPanel();
// Carries out the action of a reported widget id.
void applyPanelAction(int id, float value);
// Shows the name of a blend factor (which 0 source, 1 destination).
void showBlendFactorName(int which, int index);
