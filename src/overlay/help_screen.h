#pragma once
// The help screen: a page of controls drawn over the running scene.

void drawHelpScreen();
