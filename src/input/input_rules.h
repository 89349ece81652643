#pragma once
// The pure rules behind the input callbacks: the step factors, the letterbox
// ping-pong and the cursor choice. Plain functions over plain values, so
// they can be checked without a display.

// Multiplicative steps. They are applied in double precision to the stored
// float, so a step and its opposite do not quite cancel (0.9 * 1.111111).
constexpr double kStepDown = 0.9;
constexpr double kStepUp = 1.111111;
constexpr double kSizeStepDown = 0.95;      // object size ([), fog (F9), blanking (F11)
constexpr double kSizeStepUp = 1.055555;    // object size (])
constexpr double kLimitedStepUp = 1.05263;  // fog (F10), blanking (F12)
constexpr double kCameraZStep = 0.05;       // { and }

// A look's step keys stop at the ends of its member's range (settings/look.h);
// the controls' have no limit of their own, but a float has: held long
// enough (about 840 presses from 1), a step would reach infinity, which the
// readers of the value (drifter speeds, the far plane, the petal spiral, the
// message line) turn into NaN. Steps stop here instead. Its square is still
// far inside the float range, so the products the readers form stay finite,
// and its message fits the line.
constexpr float kMaxScaledValue = 1e9f;

// value * factor, computed in double and stored back as a float, held
// within -kMaxScaledValue to kMaxScaledValue.
float scaled(float value, double factor);

// The letterbox cycle: 0, 1 ... 6, -5 ... -1, 0, ... where letterbox is the
// absolute value. A letterbox changed behind the cycle's back (reset, panel)
// restarts it from that value, on the growing side.
int nextLetterboxStep(int letterboxStep, int letterbox);

// The cursor rule: the arrow while the panel is open, or in a window with
// the automatic camera; none in full screen or with the manual camera.
// Returns a GLUT_CURSOR_* value.
int cursorFor(int panelOpen, int fullScreen, int cameraMode);
