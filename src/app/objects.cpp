// The static objects that have constructors, in construction order. C++
// orders static construction only within one translation unit, so they
// live here together. Constructors set defaults only: no OpenGL, no random
// draws. The plain records (the look, the controls, the clock, the
// session, the window, the pointer) are defined beside their types: their
// member initialisers need no order.
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/drifter.h"

TextRenderer textRenderer;
Camera camera;
Drifter rotateDrifter;
Drifter moveDrifter;
Drifter mainDrifter;
LightRig lightRig;
ControlPanel controlPanel;
FlareSprite flareSprite;
StarField ballField;
StarField cubeField;
