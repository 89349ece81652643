/*
 * Defines the shared key and panel state, starting at its member initialisers.
 */
#include "settings/controls.h"

Controls controls;
