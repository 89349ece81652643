#pragma once
// Support of the reliability tests at the gl level: a watch on every OpenGL
// error raised (also the ones the frame driver's own error line fetches and
// so hides from a later glGetError), and one check of the whole system state
// against the ranges its writers promise.
#include <GL/gl.h>

#include <string>

namespace reliability {

// Counts every error OpenGL raises while it is on, through the debug-output
// callback, which sees errors at the moment they are raised: the frame
// driver's checkGlError fetches one error a frame and would otherwise hide
// it from the test.
class GlErrorWatch {
 public:
  GlErrorWatch();
  ~GlErrorWatch();
  GlErrorWatch(const GlErrorWatch&) = delete;
  GlErrorWatch& operator=(const GlErrorWatch&) = delete;

  // False when the context offers no debug output; errors are then only
  // seen through glGetError.
  bool active() const { return active_; }
  long errors() const;
  // The driver's text for the first error seen, "" while there was none.
  std::string firstError() const;

 private:
  bool active_ = false;
};

// Fetches errors until the queue is empty; how many there were. The first
// code goes to *first when given.
int drainGlErrors(GLenum* first = nullptr);

// The first value of the system's state outside its range, or a NaN or
// infinite float anywhere in it, described in words; "" when all is sound.
std::string stateViolation();

// Whole-number environment setting, or fallback when unset or not a number.
long envLong(const char* name, long fallback);

}  // namespace reliability
