#pragma once
// The 2-D drawing every overlay, fade and the trails' darkening relies on.

// The overlay's projection: its logical pixels (currentWindowGeometry),
// each drawn scale window pixels wide, origin lower left, identity
// modelview, filled. At scale 1 these are the window's own pixels.
void beginOverlay();
// The same in the window's own pixels, whatever the scale.
void beginWindowOverlay();
// Black over the whole window with the given opacity, in window pixels
// under either projection.
void drawFadeQuad(float alpha);
