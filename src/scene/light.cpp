#include "scene/light.h"

// Will load the light's colours, spot parameters and position into OpenGL.
void LightRig::apply(int, float, float, float, float) {}
// Will draw the additive yellow billboard at the light.
void FlareSprite::draw(float, const LightRig&, const Settings&, const Camera&) {}
// Will draw one camera-facing textured square.
void drawBillboard(unsigned int, float, float, float, float, const Camera&) {}
