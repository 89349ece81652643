// Every static object of the system, in construction order. C++ orders
// static construction only within one translation unit, so they all live
// here. Constructors set defaults only: no OpenGL, no random draws.
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/drifter.h"
#include "settings/settings.h"

TextRenderer textRenderer;
Settings settings;
Camera camera;
Drifter rotateDrifter;
Drifter moveDrifter;
Drifter mainDrifter;
LightRig lightRig;
ControlPanel controlPanel;
FlareSprite flareSprite;
StarField ballField;
StarField cubeField;
