#include "scene/star_field.h"

// Will compile count random points into a display list.
void StarField::build(int) {}
// Will call the list once per pass.
void StarField::draw() {}
// Will delete the display list.
void StarField::destroy() {}
