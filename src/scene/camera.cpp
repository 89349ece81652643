#include "scene/camera.h"

float lightAngle = 0;
float animationTimer = 0;

// Will move the camera by its mode and multiply its transform onto the view.
void applyCamera() {}
// Will draw the stars, place the light, step the flare texture and draw the flower and title.
void drawScene() {}
