#pragma once
// The scene's composition: what is drawn in the 3-D view each frame, in
// order, and the title that flies across it during the first seconds.

// Stars, light, animated texture, flower and, early on, the flying title.
void drawScene();
