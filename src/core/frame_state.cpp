/*
 * Defines the run's four shared records, each starting from its member initialisers.
 */
#include "core/frame_state.h"

FrameClock frameClock;
Session session;
WindowState windowState;
Pointer pointer;
