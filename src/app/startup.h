#pragma once
// The start-up sequence and its counterpart at the end: the order in which
// the subsystems are set up once, and in which their OpenGL objects go.

// One-time OpenGL state and fog, the font, createStartUpAssets, the first
// reset, then what the start options ask for, the start message and the
// pointer warp. Needs a current context.
void initialise();
// The generated textures and petal.bmp (createTextures), the two star
// fields, and the flare sprite's texture, in that order. Before the first
// seeding: they come from the generator's start state, the same every run.
void createStartUpAssets();
// Deletes the star-field lists, every texture in the table and the trails'
// texture.
void shutdown();
