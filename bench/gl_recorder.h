#pragma once
// A recorder of the OpenGL calls a frame makes, for the benchmarks'
// "precomputed" baseline: the same OpenGL work with none of our
// computation left.
//
// gl_recorder.cpp defines, in the benchmark executable, every OpenGL entry
// the frame path uses (ours and GLU's: gluPerspective, gluLookAt and
// gluCylinder call back into them). The executable's definitions come first
// in symbol lookup, so each call lands in a thin wrapper that appends the
// call and its arguments to the current recording, if any, and then calls
// the driver's entry found with dlsym(RTLD_NEXT). A replay feeds the stored
// calls back through the very same wrappers, so both sides pay the same per
// call; runs of normal, texture coordinate and vertex are stored as one
// block and replayed in a tight loop, as precomputed vertices would be.
// A glDrawArrays keeps a copy of the vertices it read from the client
// arrays (which are refilled after it); each run of consecutive draws
// replays from one block of those copies, the arrays pointed at it once.
//
// State queries (glGetError, glGetIntegerv, glGetFloatv) and glutGet are
// counted, not recorded: they are work a precomputed frame does not need.
// A call the recorder does not know is not seen at all; checkReplay() below
// catches that by comparing the pixels of a frame and of its replay.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvelbench {

// One recorded call; op says which, the rest holds small arguments inline
// or an offset into Recording::data for large ones.
struct GlCommand {
  uint32_t op;
  union {
    float f[6];
    int32_t i[6];
    uint32_t u[6];
  };
};

struct Recording {
  std::vector<GlCommand> commands;
  std::vector<unsigned char> data;  // matrices, images, vertex blocks
  int unknownCalls = 0;             // calls seen that cannot be replayed
};

// What the wrappers counted since the last resetCallCounts().
struct CallCounts {
  long glCalls = 0;
  long vertices = 0;
  long stateQueries = 0;  // glGetError, glGetIntegerv, glGetFloatv
  long glutGets = 0;
  long matrixPushes = 0;
  long attribPushes = 0;
};

// Starts appending calls to recording (cleared first); stop ends it and
// folds vertex runs into blocks.
void startRecording(Recording& recording);
void stopRecording();
// Issues every recorded call again, in order.
void replay(const Recording& recording);

void resetCallCounts();
CallCounts callCounts();

// Largest per-channel difference between the back buffer after draw and
// after replaying what draw recorded, both from the state left before;
// -1 when the recording met a call it cannot replay.
int checkReplay(void (*draw)());

}  // namespace orvelbench
