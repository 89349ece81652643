#pragma once
// The shell: one-time set-up, GLUT's idle, display and reshape callbacks,
// and the shutdown that ends the exit sequence.

void initialise();
void onIdle();
void onDisplay();
void onReshape(int width, int height);
// Deletes the star-field lists and every texture in the table.
void shutdown();
// Registers every callback, in the order the entry uses.
void registerCallbacks();
