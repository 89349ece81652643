#pragma once
// An OpenGL entry point by name, through GLX: both window seam tables'
// lookup (core/window.h).
#include "core/window.h"

GlFunction lookUpGlxFunction(const char* name);
