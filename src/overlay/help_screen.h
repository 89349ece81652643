#pragma once
// The help screen: the page of controls (overlay/help_page) drawn over the
// running scene.

// Draws the page; the message line is left as it was.
void drawHelpScreen();
