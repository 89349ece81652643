#include "overlay/help_screen.h"

// Will draw the page of controls.
void drawHelpScreen() {}
