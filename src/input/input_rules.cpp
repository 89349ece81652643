/*
 * Computes the results of input steps from plain values, leaving storage and window calls to the
 * callers.
 */
#include "input/input_rules.h"

#include <GL/freeglut.h>

#include <cstdlib>

float scaled(float value, double factor) {
  // In double the product can pass the float's range and still be clamped before the narrowing
  // cast.
  const double product = value * factor;
  if (product > kMaxScaledValue) return kMaxScaledValue;
  if (product < -kMaxScaledValue) return -kMaxScaledValue;
  return static_cast<float>(product);
}

int nextLetterboxStep(int letterboxStep, int letterbox) {
  // With the step at -5 and letterbox changed to 3, the cycle restarts at 3 and returns 4.
  if (std::abs(letterboxStep) != letterbox) letterboxStep = letterbox;
  return letterboxStep == 6 ? -5 : letterboxStep + 1;
}

int cursorFor(int panelOpen, int fullScreen, int cameraMode) {
  if (panelOpen) return GLUT_CURSOR_LEFT_ARROW;
  if (fullScreen || cameraMode != 0) return GLUT_CURSOR_NONE;
  return GLUT_CURSOR_LEFT_ARROW;
}
