// The OpenGL call recorder of the benchmarks (see gl_recorder.h). Each
// wrapper below has the driver's exact signature; it counts the call,
// appends it to the current recording, and forwards it.
#include "gl_recorder.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvelbench {
namespace {

// Intercepts OpenGL calls under their own names, tallies them and, while a recording is active,
// stores them as commands tagged with an Op. Small arguments go into a command's numbered slots;
// matrices, doubles, long argument lists and pixels go into side data reached by offset.
// startRecording sets the shared pointer current, the wrappers append through it, and
// stopRecording clears it and folds vertex runs and array draws into blocks. Only then can replay
// walk the commands, issuing them again through the same wrappers. checkReplay runs the whole path
// once and compares the two pictures.
enum Op : uint32_t {
  OpAlphaFunc,
  OpBegin,
  OpBindTexture,
  OpBlendEquation,
  OpBlendFunc,
  OpCallList,
  OpClear,
  OpClearColor,
  OpColor3f,
  OpColor4f,
  OpColor4fv,
  OpColorMaterial,
  OpCopyTexSubImage2D,
  OpDepthMask,
  OpDisable,
  OpEnable,
  OpEnd,
  OpFinish,
  OpFlush,
  OpFogf,
  OpFogfv,
  OpFogi,
  OpHint,
  OpLightModelfv,
  OpLightModeli,
  OpLightf,
  OpLightfv,
  OpLoadIdentity,
  OpMaterialfv,
  OpMateriali,
  OpMatrixMode,
  OpMultMatrixd,
  OpMultMatrixf,
  OpNormal3f,
  OpNormal3fv,
  OpOrtho,
  OpPixelStorei,
  OpPointSize,
  OpPolygonMode,
  OpPopAttrib,
  OpPopMatrix,
  OpPushAttrib,
  OpPushMatrix,
  OpReadBuffer,
  OpRectf,
  OpRotatef,
  OpScalef,
  OpScissor,
  OpShadeModel,
  OpTexCoord2f,
  OpTexCoord2fv,
  OpTexEnvi,
  OpTexImage2DEmpty,
  OpTexParameteri,
  OpTexSubImage2D,
  OpTranslated,
  OpTranslatef,
  OpVertex2f,
  OpVertex2fv,
  OpVertex3d,
  OpVertex3f,
  OpVertex3fv,
  OpViewport,
  OpVertexBlock,  // u[0] vertices of normal, texture coordinate, position at data u[1]
  OpEnableClientState,
  OpDisableClientState,
  OpDrawArrays,  // mode u[0], first i[1], count i[2]; data at drawCopies u[3] until folded
  OpArrayBlock,  // the arrays of the draws that follow: u[0] vertices at data u[1]
};

// Null means no recording is active. It is borrowed, not owned: put, putData and unknownCall write
// to whatever it points at, and the folds set it for a moment so that putData reaches their
// recording.
Recording* current = nullptr;
// Updated whether or not a recording is active, and by replayed calls too, since the replay goes
// through the same wrappers.
CallCounts counts;

// RTLD_NEXT searches the objects after this one, so the lookup finds the driver's function and not
// the wrapper of the same name, which would call itself forever. A missing entry ends the program,
// because the wrapper would have nothing to forward to.
template <typename F>
F realEntry(const char* name) {
  void* entry = dlsym(RTLD_NEXT, name);
  if (entry == nullptr) {
    std::fprintf(stderr, "gl_recorder: no driver entry %s\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(entry);
}

// Needs an active recording. The returned reference points into the command vector, so fill it in
// before the next put, which may move the storage.
GlCommand& put(uint32_t op) {
  current->commands.push_back(GlCommand{});
  GlCommand& c = current->commands.back();
  c.op = op;
  return c;
}

// Appends bytes to the side data, 8-byte aligned; returns their offset.
uint32_t putData(const void* bytes, size_t size) {
  std::vector<unsigned char>& d = current->data;
  // Rounds up to a multiple of 8 so that doubles can be read in place: a size of 13 gives 20 & ~7
  // = 16, and a size of 16 stays 16.
  const size_t at = (d.size() + 7) & ~size_t{7};
  // Growing may move the bytes, which is why commands hold offsets and not pointers.
  d.resize(at + size);
  std::memcpy(d.data() + at, bytes, size);
  // Offsets are kept in 32 bits, so the side data of one recording has to stay below 4 GiB.
  return static_cast<uint32_t>(at);
}

// The inverse of putData: T must be the type that was stored there, and the pointer holds until
// the side data grows or is cleared.
template <typename T>
const T* dataAt(const Recording& r, uint32_t offset) {
  return reinterpret_cast<const T*>(r.data.data() + offset);
}

// Gives the number of floats behind the pointer of a glFogfv, glLightModelfv, glLightfv or
// glMaterialfv call. Too large a number would read past the caller's array, so a name not listed,
// such as GL_SHININESS, counts as a single value.
int lightValues(GLenum pname) {
  switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_FOG_COLOR:
      return 4;
    case GL_SPOT_DIRECTION:
    case GL_COLOR_INDEXES:
      return 3;
    default:
      return 1;
  }
}

// Stores up to two enums and then the floats from slot 2 on, even when b is unused, so the replay
// can pass c.f + 2 for all four vector calls. For a GL_FOG_COLOR call, u[0] is the name, u[1] is 0
// and f[2] to f[5] hold the colour.
void putEnumFloats(uint32_t op, uint32_t a, uint32_t b, const GLfloat* v, int n) {
  GlCommand& c = put(op);
  c.u[0] = a;
  c.u[1] = b;
  for (int k = 0; k < n && k < 4; ++k) c.f[2 + k] = v[k];
}

// Marks the recording as incomplete; the call itself is still forwarded. A nonzero count makes
// checkReplay return -1.
void unknownCall() {
  if (current != nullptr) ++current->unknownCalls;
}

// The client arrays as the frame set them. A recorded draw keeps a copy of
// the vertices it read (normal, texture coordinate, position: 8 floats, the
// layout of a vertex block), since the arrays are refilled after it; the
// fold below gathers the copies of consecutive draws into one array block,
// which the replay points the arrays at, once for the draws that follow.
struct ClientArray {
  bool enabled = false;
  GLint size = 0;
  GLenum type = 0;
  // In bytes; 0 means tightly packed, as in OpenGL, and arrayElement resolves it.
  GLsizei stride = 0;
  // Borrowed from the caller and read when a draw is recorded, so the memory has to be valid at
  // that moment.
  const GLvoid* pointer = nullptr;
};
// Kept up to date outside recordings as well, so a recording that starts after the arrays were set
// up still knows them.
ClientArray normalArray, texCoordArray, vertexArray;
// Working storage for the active recording: 8 floats per vertex, addressed by float offset from
// each recorded draw. foldArrayDraws moves the contents into blocks and empties it.
std::vector<float> drawCopies;

// Null means an array that is not tracked, for example GL_COLOR_ARRAY; callers have to test for
// it.
ClientArray* clientArray(GLenum array) {
  switch (array) {
    case GL_NORMAL_ARRAY:
      return &normalArray;
    case GL_TEXTURE_COORD_ARRAY:
      return &texCoordArray;
    case GL_VERTEX_ARRAY:
      return &vertexArray;
    default:
      return nullptr;
  }
}

// Finds element k of an array with n floats per element.
const float* arrayElement(const ClientArray& a, GLint n, GLint k) {
  // A zero stride is replaced by the packed size: with n = 3, element 2 starts at byte 24, while a
  // stride of 32 puts it at byte 64.
  const GLsizei stride = a.stride != 0 ? a.stride : static_cast<GLsizei>(n * sizeof(float));
  return reinterpret_cast<const float*>(static_cast<const unsigned char*>(a.pointer) +
                                        static_cast<size_t>(k) * stride);
}

// Records a draw from the three float arrays the petals use; anything else
// cannot be replayed.
void recordDrawArrays(GLenum mode, GLint first, GLsizei count) {
  // The size of the normal array is not tested because glNormalPointer has no size argument and
  // its wrapper sets 3.
  const bool petalArrays = normalArray.enabled && texCoordArray.enabled && vertexArray.enabled &&
                           normalArray.type == GL_FLOAT && texCoordArray.type == GL_FLOAT &&
                           texCoordArray.size == 2 && vertexArray.type == GL_FLOAT &&
                           vertexArray.size == 3;
  // Negative values are turned away here since the loop and the fold use them as indexes and
  // sizes.
  if (!petalArrays || first < 0 || count < 0) {
    unknownCall();
    return;
  }
  GlCommand& c = put(OpDrawArrays);
  c.u[0] = mode;
  c.i[1] = first;
  c.i[2] = count;
  // Counted in floats, not bytes: after a first draw of 4 vertices, the next draw gets 32.
  c.u[3] = static_cast<uint32_t>(drawCopies.size());
  // Copies start at element first, so element first + e lies at u[3] + 8 * e, the position the
  // fold computes.
  for (GLint k = first; k < first + count; ++k) {
    const float* n = arrayElement(normalArray, 3, k);
    const float* t = arrayElement(texCoordArray, 2, k);
    const float* v = arrayElement(vertexArray, 3, k);
    drawCopies.insert(drawCopies.end(), {n[0], n[1], n[2], t[0], t[1], v[0], v[1], v[2]});
  }
}

// Turns each run of consecutive draws into one array block followed by
// the draws, which then index that block. Draws of one run that read the
// same element with different contents start a new run.
void foldArrayDraws(Recording& r) {
  std::vector<GlCommand> folded;
  folded.reserve(r.commands.size());
  // Reading the old commands while building the new list works because putData changes just the
  // side data. Calling put here would append to the very vector being read.
  const std::vector<GlCommand>& in = r.commands;
  Recording* saved = current;
  // putData writes to current, which stopRecording has already set to null, so it is pointed at r
  // for the length of the fold.
  current = &r;
  size_t k = 0;
  while (k < in.size()) {
    if (in[k].op != OpDrawArrays) {
      folded.push_back(in[k++]);
      continue;
    }
    // Indexed by the draws' own element numbers, so each draw keeps its first and count unchanged.
    std::vector<float> block;
    // Tells elements that a draw of this run has supplied from gaps that are merely zero.
    std::vector<bool> filled;
    size_t end = k;
    for (; end < in.size() && in[end].op == OpDrawArrays; ++end) {
      const GlCommand& d = in[end];
      // One past the highest element the draw reads, computed in size_t so that the sum cannot
      // overflow an int.
      const size_t last = static_cast<size_t>(d.i[1]) + d.i[2];
      // Grows to the highest element so far: a draw of elements 0 to 3 needs 32 floats, and a
      // following draw of 4 to 7 raises that to 64.
      if (block.size() < 8 * last) {
        block.resize(8 * last);
        filled.resize(last);
      }
      // The whole draw is compared before anything is copied, so a draw that disagrees leaves the
      // run's vertices as they were. The comparison is bitwise: 0.0 and -0.0 count as different.
      bool agrees = true;
      for (GLint e = 0; e < d.i[2] && agrees; ++e) {
        const size_t at = static_cast<size_t>(d.i[1]) + e;
        agrees = !filled[at] ||
                 std::memcmp(&block[8 * at], &drawCopies[d.u[3] + 8 * e], 8 * sizeof(float)) == 0;
      }
      // Leaves end on this draw, which then opens the next run. If elements 0 to 3 are drawn,
      // refilled and drawn again, the result is two blocks with one draw each. The first draw of a
      // run finds nothing filled and always agrees, so k moves forward each time.
      if (!agrees) break;
      for (GLint e = 0; e < d.i[2]; ++e) {
        const size_t at = static_cast<size_t>(d.i[1]) + e;
        std::memcpy(&block[8 * at], &drawCopies[d.u[3] + 8 * e], 8 * sizeof(float));
        filled[at] = true;
      }
    }
    GlCommand b{};
    b.op = OpArrayBlock;
    b.u[0] = static_cast<uint32_t>(block.size() / 8);
    b.u[1] = putData(block.data(), block.size() * sizeof(float));
    // The block has to precede its draws, because replaying it is what sets the array pointers
    // they read through.
    folded.push_back(b);
    // The draws are copied as they are; their u[3] no longer means anything once drawCopies is
    // cleared, and the replay does not read it.
    for (; k < end; ++k) folded.push_back(in[k]);
  }
  current = saved;
  drawCopies.clear();
  r.commands.swap(folded);
}

// Folds runs of glNormal3fv, glTexCoord2fv, glVertex3fv into vertex blocks.
void foldVertexRuns(Recording& r) {
  std::vector<GlCommand> folded;
  // A guess at the folded size, near a third when most commands are vertex triples; the vector
  // grows if it falls short.
  folded.reserve(r.commands.size() / 3 + 16);
  const std::vector<GlCommand>& in = r.commands;
  size_t k = 0;
  Recording* saved = current;
  current = &r;
  while (k < in.size()) {
    size_t run = 0;
    // The bound requires a complete triple inside the list, so an unfinished one at the end is
    // left alone. The order must be normal, texture coordinate, position; any other command ends
    // the run.
    while (k + 3 * run + 2 < in.size() && in[k + 3 * run].op == OpNormal3fv &&
           in[k + 3 * run + 1].op == OpTexCoord2fv && in[k + 3 * run + 2].op == OpVertex3fv) {
      ++run;
    }
    // A lone triple is not worth a block. One command is passed through and the search resumes at
    // the next one.
    if (run < 2) {
      folded.push_back(in[k++]);
      continue;
    }
    // Three triples between glBegin and glEnd become one block of 24 floats, which turns 11
    // commands into 3.
    std::vector<float> block(8 * run);
    for (size_t v = 0; v < run; ++v) {
      const GlCommand* c = &in[k + 3 * v];
      // Normal at 0 to 2, texture coordinate at 3 and 4, position at 5 to 7. The replay uses the
      // same offsets, so both have to change together.
      std::memcpy(&block[8 * v], c[0].f, 3 * sizeof(float));
      std::memcpy(&block[8 * v + 3], c[1].f, 2 * sizeof(float));
      std::memcpy(&block[8 * v + 5], c[2].f, 3 * sizeof(float));
    }
    GlCommand b{};
    b.op = OpVertexBlock;
    b.u[0] = static_cast<uint32_t>(run);
    b.u[1] = putData(block.data(), block.size() * sizeof(float));
    folded.push_back(b);
    // Skips the commands now held by the block, three per vertex.
    k += 3 * run;
  }
  current = saved;
  r.commands.swap(folded);
}

}  // namespace

// Discards what the recording held and keeps a pointer to it, so the object must stay in place
// until stopRecording, which also does the folding that a replay depends on.
void startRecording(Recording& recording) {
  recording.commands.clear();
  recording.data.clear();
  recording.unknownCalls = 0;
  current = &recording;
}

void stopRecording() {
  Recording* r = current;
  // Cleared before folding; the folds restore this null when they are done. A second stop finds
  // null and does nothing.
  current = nullptr;
  if (r != nullptr) {
    foldVertexRuns(*r);
    // Required for correctness, not just size: an unfolded OpDrawArrays has no array block before
    // it, so a replay would draw from whatever the pointers were last set to.
    foldArrayDraws(*r);
  }
}

// Affects the tallies alone; a recording in progress goes on undisturbed.
void resetCallCounts() {
  counts = CallCounts{};
}
// Returns a copy, so a caller can keep it and compare it with a later one.
CallCounts callCounts() {
  return counts;
}

// glBlendEquation is reached through glXGetProcAddressARB, whose wrapper
// below hands out this recording one instead of the driver's.
using BlendEquationFn = void (*)(GLenum);
// Null until glXGetProcAddressARB has found the driver's function. The recording function is
// handed out after this is set, so a caller that got it by lookup has a target to forward to.
BlendEquationFn driverBlendEquation = nullptr;
void recordedBlendEquation(GLenum mode);

// Issues the commands in recorded order. State set before the recording began is not part of it,
// so the context should be in the same state again, and the textures and lists it names must still
// exist. Run it with no recording active: the calls pass through the wrappers and would be
// appended again, possibly to the list being walked.
void replay(const Recording& r) {
  for (const GlCommand& c : r.commands) {
    switch (c.op) {
      case OpAlphaFunc:
        glAlphaFunc(c.u[0], c.f[1]);
        break;
      case OpBegin:
        glBegin(c.u[0]);
        break;
      case OpBindTexture:
        glBindTexture(c.u[0], c.u[1]);
        break;
      case OpBlendEquation:
        // Called directly, since this function is otherwise reached by pointer; the replayed call
        // is thus counted and forwarded like the recorded one.
        recordedBlendEquation(c.u[0]);
        break;
      case OpBlendFunc:
        glBlendFunc(c.u[0], c.u[1]);
        break;
      case OpCallList:
        glCallList(c.u[0]);
        break;
      case OpClear:
        glClear(c.u[0]);
        break;
      case OpClearColor:
        glClearColor(c.f[0], c.f[1], c.f[2], c.f[3]);
        break;
      case OpColor3f:
        glColor3f(c.f[0], c.f[1], c.f[2]);
        break;
      case OpColor4f:
        glColor4f(c.f[0], c.f[1], c.f[2], c.f[3]);
        break;
      case OpColor4fv:
        glColor4fv(c.f);
        break;
      case OpColorMaterial:
        glColorMaterial(c.u[0], c.u[1]);
        break;
      case OpCopyTexSubImage2D: {
        // Same order as the array filled in the wrapper: target, level, two texture offsets, x, y,
        // width, height.
        const int32_t* a = dataAt<int32_t>(r, c.u[0]);
        glCopyTexSubImage2D(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        break;
      }
      case OpDepthMask:
        glDepthMask(static_cast<GLboolean>(c.u[0]));
        break;
      case OpDisable:
        glDisable(c.u[0]);
        break;
      case OpEnable:
        glEnable(c.u[0]);
        break;
      case OpEnd:
        glEnd();
        break;
      case OpFinish:
        glFinish();
        break;
      case OpFlush:
        glFlush();
        break;
      case OpFogf:
        glFogf(c.u[0], c.f[1]);
        break;
      case OpFogfv:
        // The values start at slot 2 although slot 1 is unused here, as putEnumFloats lays them
        // out.
        glFogfv(c.u[0], c.f + 2);
        break;
      case OpFogi:
        glFogi(c.u[0], c.i[1]);
        break;
      case OpHint:
        glHint(c.u[0], c.u[1]);
        break;
      case OpLightModelfv:
        glLightModelfv(c.u[0], c.f + 2);
        break;
      case OpLightModeli:
        glLightModeli(c.u[0], c.i[1]);
        break;
      case OpLightf:
        glLightf(c.u[0], c.u[1], c.f[2]);
        break;
      case OpLightfv:
        glLightfv(c.u[0], c.u[1], c.f + 2);
        break;
      case OpLoadIdentity:
        glLoadIdentity();
        break;
      case OpMaterialfv:
        glMaterialfv(c.u[0], c.u[1], c.f + 2);
        break;
      case OpMateriali:
        glMateriali(c.u[0], c.u[1], c.i[2]);
        break;
      case OpMatrixMode:
        glMatrixMode(c.u[0]);
        break;
      case OpMultMatrixd:
        // Read in place as doubles, which relies on the 8-byte alignment putData gives each entry.
        glMultMatrixd(dataAt<GLdouble>(r, c.u[0]));
        break;
      case OpMultMatrixf:
        glMultMatrixf(dataAt<GLfloat>(r, c.u[0]));
        break;
      case OpNormal3f:
        glNormal3f(c.f[0], c.f[1], c.f[2]);
        break;
      case OpNormal3fv:
        glNormal3fv(c.f);
        break;
      case OpOrtho: {
        const GLdouble* a = dataAt<GLdouble>(r, c.u[0]);
        glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
      }
      case OpPixelStorei:
        glPixelStorei(c.u[0], c.i[1]);
        break;
      case OpPointSize:
        glPointSize(c.f[0]);
        break;
      case OpPolygonMode:
        glPolygonMode(c.u[0], c.u[1]);
        break;
      case OpPopAttrib:
        glPopAttrib();
        break;
      case OpPopMatrix:
        glPopMatrix();
        break;
      case OpPushAttrib:
        glPushAttrib(c.u[0]);
        break;
      case OpPushMatrix:
        glPushMatrix();
        break;
      case OpReadBuffer:
        glReadBuffer(c.u[0]);
        break;
      case OpRectf:
        glRectf(c.f[0], c.f[1], c.f[2], c.f[3]);
        break;
      case OpRotatef:
        glRotatef(c.f[0], c.f[1], c.f[2], c.f[3]);
        break;
      case OpScalef:
        glScalef(c.f[0], c.f[1], c.f[2]);
        break;
      case OpScissor:
        glScissor(c.i[0], c.i[1], c.i[2], c.i[3]);
        break;
      case OpShadeModel:
        glShadeModel(c.u[0]);
        break;
      case OpTexCoord2f:
        glTexCoord2f(c.f[0], c.f[1]);
        break;
      case OpTexCoord2fv:
        glTexCoord2fv(c.f);
        break;
      case OpTexEnvi:
        glTexEnvi(c.u[0], c.u[1], c.i[2]);
        break;
      case OpTexImage2DEmpty: {
        const int32_t* a = dataAt<int32_t>(r, c.u[0]);
        // The null pointer reserves a texture without contents, the one form of this call that is
        // recorded.
        glTexImage2D(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], nullptr);
        break;
      }
      case OpTexParameteri:
        glTexParameteri(c.u[0], c.u[1], c.i[2]);
        break;
      case OpTexSubImage2D: {
        const int32_t* a = dataAt<int32_t>(r, c.u[0]);
        // u[0] locates the eight integers and u[1] the pixels, which putData stored as a separate
        // entry.
        glTexSubImage2D(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], r.data.data() + c.u[1]);
        break;
      }
      case OpTranslated: {
        const GLdouble* a = dataAt<GLdouble>(r, c.u[0]);
        glTranslated(a[0], a[1], a[2]);
        break;
      }
      case OpTranslatef:
        glTranslatef(c.f[0], c.f[1], c.f[2]);
        break;
      case OpVertex2f:
        glVertex2f(c.f[0], c.f[1]);
        break;
      case OpVertex2fv:
        glVertex2fv(c.f);
        break;
      case OpVertex3d: {
        const GLdouble* a = dataAt<GLdouble>(r, c.u[0]);
        glVertex3d(a[0], a[1], a[2]);
        break;
      }
      case OpVertex3f:
        glVertex3f(c.f[0], c.f[1], c.f[2]);
        break;
      case OpVertex3fv:
        glVertex3fv(c.f);
        break;
      case OpViewport:
        glViewport(c.i[0], c.i[1], c.i[2], c.i[3]);
        break;
      case OpVertexBlock: {
        const float* v = dataAt<float>(r, c.u[1]);
        // Expands each vertex back into the three calls it was folded from, so the driver sees the
        // original sequence and the call count matches.
        for (uint32_t k = 0; k < c.u[0]; ++k, v += 8) {
          glNormal3fv(v);
          glTexCoord2fv(v + 3);
          glVertex3fv(v + 5);
        }
        break;
      }
      case OpEnableClientState:
        glEnableClientState(c.u[0]);
        break;
      case OpDisableClientState:
        glDisableClientState(c.u[0]);
        break;
      case OpDrawArrays:
        glDrawArrays(c.u[0], c.i[1], c.i[2]);
        break;
      // Sets pointers but enables nothing; that is left to the recorded client state calls or to
      // state already in force.
      case OpArrayBlock: {
        const float* v = dataAt<float>(r, c.u[1]);
        constexpr GLsizei kStride = 8 * sizeof(float);
        // All three arrays interleave in one block, 32 bytes per vertex. The pointers lead
        // straight into r.data, which must stay alive and unmoved while they are in use.
        glNormalPointer(GL_FLOAT, kStride, v);
        glTexCoordPointer(2, GL_FLOAT, kStride, v + 3);
        glVertexPointer(3, GL_FLOAT, kStride, v + 5);
        break;
      }
      // Stops at once, as skipping a command would leave the picture wrong with no hint why. An Op
      // added to the enum needs a case here.
      default:
        std::fprintf(stderr, "gl_recorder: bad op %u\n", c.op);
        std::abort();
    }
  }
}

// Draws a frame while recording it, replays it over the result and returns the largest difference
// in any colour channel: 0 for identical pictures, up to 255, or -1 if a call could not be
// recorded. The frame has to be in the back buffer when draw returns, and it should clear what it
// draws over, or the replay blends with the first picture.
int checkReplay(void (*draw)()) {
  const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  // Four bytes per pixel: a 640 by 480 window needs 1,228,800. Widening before the multiplication
  // keeps it out of int arithmetic.
  std::vector<unsigned char> drawn(static_cast<size_t>(w) * h * 4);
  std::vector<unsigned char> replayed(drawn.size());
  Recording r;
  startRecording(r);
  draw();
  stopRecording();
  // Comes after stopRecording, so the readback setup does not become part of the frame.
  glReadBuffer(GL_BACK);
  // Makes rows exactly w * 4 bytes, the size the buffers were given; an alignment of 8 would pad
  // rows of odd width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
  replay(r);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, replayed.data());
  // Tested after the replay, so an incomplete recording is still drawn, but its difference is not
  // reported.
  if (r.unknownCalls != 0) return -1;
  int worst = 0;
  for (size_t k = 0; k < drawn.size(); ++k) {
    // A channel of 200 drawn and 197 replayed gives 3; the maximum is kept, not a sum or an
    // average.
    const int d = std::abs(static_cast<int>(drawn[k]) - static_cast<int>(replayed[k]));
    if (d > worst) worst = d;
  }
  return worst;
}

}  // namespace orvelbench

// Does the work of a wrapper but forwards through the looked-up pointer, as the driver's function
// is not resolved by realEntry here.
void orvelbench::recordedBlendEquation(GLenum mode) {
  ++counts.glCalls;
  if (current != nullptr) put(OpBlendEquation).u[0] = mode;
  driverBlendEquation(mode);
}

using orvelbench::current;
using orvelbench::GlCommand;

// Each wrapper: resolve the driver's entry once, count, record, forward.
#define ORVEL_REAL(name) static const auto real = orvelbench::realEntry<decltype(&::name)>(#name)
#define ORVEL_COUNT() ++orvelbench::counts.glCalls
// Tested in each recording wrapper before put or putData, which dereference current without a
// check.
#define ORVEL_RECORDING() (current != nullptr)

namespace ob = orvelbench;

extern "C" {

void glAlphaFunc(GLenum func, GLclampf ref) {
  ORVEL_REAL(glAlphaFunc);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    // Slots follow argument positions, whatever the type: the enum in u[0], the float in f[1]. The
    // matching case in replay has to read the same slots.
    GlCommand& c = ob::put(ob::OpAlphaFunc);
    c.u[0] = func;
    c.f[1] = ref;
  }
  real(func, ref);
}

void glBegin(GLenum mode) {
  ORVEL_REAL(glBegin);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpBegin).u[0] = mode;
  real(mode);
}

void glBindTexture(GLenum target, GLuint texture) {
  ORVEL_REAL(glBindTexture);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpBindTexture);
    c.u[0] = target;
    c.u[1] = texture;
  }
  real(target, texture);
}

void glBlendFunc(GLenum s, GLenum d) {
  ORVEL_REAL(glBlendFunc);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpBlendFunc);
    c.u[0] = s;
    c.u[1] = d;
  }
  real(s, d);
}

// Swaps in the recording function when the program asks for either spelling of glBlendEquation.
// Other names, and a null result, pass through unchanged, so the program can still tell that the
// function is absent. The lookup itself is not counted as a GL call.
__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name) {
  ORVEL_REAL(glXGetProcAddressARB);
  const __GLXextFuncPtr found = real(name);
  const char* text = reinterpret_cast<const char*>(name);
  if (found != nullptr &&
      (std::strcmp(text, "glBlendEquation") == 0 || std::strcmp(text, "glBlendEquationEXT") == 0)) {
    ob::driverBlendEquation = reinterpret_cast<ob::BlendEquationFn>(found);
    return reinterpret_cast<__GLXextFuncPtr>(&ob::recordedBlendEquation);
  }
  return found;
}

void glCallList(GLuint list) {
  ORVEL_REAL(glCallList);
  ORVEL_COUNT();
  // Records the list's name, not its contents, so the list must still hold the same commands at
  // replay. However long the list, it counts as one call.
  if (ORVEL_RECORDING()) ob::put(ob::OpCallList).u[0] = list;
  real(list);
}

void glClear(GLbitfield mask) {
  ORVEL_REAL(glClear);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpClear).u[0] = mask;
  real(mask);
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
  ORVEL_REAL(glClearColor);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpClearColor);
    c.f[0] = r;
    c.f[1] = g;
    c.f[2] = b;
    c.f[3] = a;
  }
  real(r, g, b, a);
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  ORVEL_REAL(glColor3f);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpColor3f);
    c.f[0] = r;
    c.f[1] = g;
    c.f[2] = b;
  }
  real(r, g, b);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  ORVEL_REAL(glColor4f);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpColor4f);
    c.f[0] = r;
    c.f[1] = g;
    c.f[2] = b;
    c.f[3] = a;
  }
  real(r, g, b, a);
}

void glColor4fv(const GLfloat* v) {
  ORVEL_REAL(glColor4fv);
  ORVEL_COUNT();
  // The values are copied, since the caller may reuse its array before the replay.
  if (ORVEL_RECORDING()) std::memcpy(ob::put(ob::OpColor4fv).f, v, 4 * sizeof(float));
  real(v);
}

void glColorMaterial(GLenum face, GLenum mode) {
  ORVEL_REAL(glColorMaterial);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpColorMaterial);
    c.u[0] = face;
    c.u[1] = mode;
  }
  real(face, mode);
}

void glCopyTexSubImage2D(GLenum target, GLint level, GLint xo, GLint yo, GLint x, GLint y,
                         GLsizei w, GLsizei h) {
  ORVEL_REAL(glCopyTexSubImage2D);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    // Too many arguments for the slot scheme used elsewhere, so they travel as one side data entry
    // and the command keeps its offset.
    const int32_t a[8] = {static_cast<int32_t>(target), level, xo, yo, x, y, w, h};
    const uint32_t at = ob::putData(a, sizeof a);
    ob::put(ob::OpCopyTexSubImage2D).u[0] = at;
  }
  real(target, level, xo, yo, x, y, w, h);
}

void glDepthMask(GLboolean flag) {
  ORVEL_REAL(glDepthMask);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpDepthMask).u[0] = flag;
  real(flag);
}

void glDisable(GLenum cap) {
  ORVEL_REAL(glDisable);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpDisable).u[0] = cap;
  real(cap);
}

void glEnable(GLenum cap) {
  ORVEL_REAL(glEnable);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpEnable).u[0] = cap;
  real(cap);
}

void glEnableClientState(GLenum array) {
  ORVEL_REAL(glEnableClientState);
  ORVEL_COUNT();
  // Done before the recording test, so the tracked state is right even if recording starts later.
  if (ob::ClientArray* a = ob::clientArray(array)) a->enabled = true;
  if (ORVEL_RECORDING()) {
    // An untracked array could feed later draws with data that is not copied, so the recording is
    // marked as incomplete even though the enable is stored.
    if (ob::clientArray(array) == nullptr) ob::unknownCall();
    ob::put(ob::OpEnableClientState).u[0] = array;
  }
  real(array);
}

void glDisableClientState(GLenum array) {
  ORVEL_REAL(glDisableClientState);
  ORVEL_COUNT();
  if (ob::ClientArray* a = ob::clientArray(array)) a->enabled = false;
  if (ORVEL_RECORDING()) ob::put(ob::OpDisableClientState).u[0] = array;
  real(array);
}

// The pointers are kept, not recorded: the replay points the arrays at its
// own copies of what each draw read (OpArrayBlock).
void glNormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer) {
  ORVEL_REAL(glNormalPointer);
  ORVEL_COUNT();
  // Fixed at 3 because normals have three components and the call has no size argument. The
  // enabled flag is left alone.
  ob::normalArray.size = 3;
  ob::normalArray.type = type;
  ob::normalArray.stride = stride;
  ob::normalArray.pointer = pointer;
  real(type, stride, pointer);
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
  ORVEL_REAL(glTexCoordPointer);
  ORVEL_COUNT();
  // Replaces the whole record, so the enabled flag is carried over by hand; setting a pointer does
  // not enable or disable an array.
  ob::texCoordArray = {ob::texCoordArray.enabled, size, type, stride, pointer};
  real(size, type, stride, pointer);
}

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
  ORVEL_REAL(glVertexPointer);
  ORVEL_COUNT();
  ob::vertexArray = {ob::vertexArray.enabled, size, type, stride, pointer};
  real(size, type, stride, pointer);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  ORVEL_REAL(glDrawArrays);
  ORVEL_COUNT();
  // Adds the requested vertices, so array draws and single glVertex calls share one total.
  ob::counts.vertices += count;
  // Copies the vertices during the call, while the arrays still hold what this draw reads.
  if (ORVEL_RECORDING()) ob::recordDrawArrays(mode, first, count);
  real(mode, first, count);
}

void glEnd() {
  ORVEL_REAL(glEnd);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpEnd);
  real();
}

void glFinish() {
  ORVEL_REAL(glFinish);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpFinish);
  real();
}

void glFlush() {
  ORVEL_REAL(glFlush);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpFlush);
  real();
}

void glFogf(GLenum pname, GLfloat param) {
  ORVEL_REAL(glFogf);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpFogf);
    c.u[0] = pname;
    c.f[1] = param;
  }
  real(pname, param);
}

void glFogfv(GLenum pname, const GLfloat* v) {
  ORVEL_REAL(glFogfv);
  ORVEL_COUNT();
  // The 0 fills the second enum slot, which a fog call has no use for.
  if (ORVEL_RECORDING()) ob::putEnumFloats(ob::OpFogfv, pname, 0, v, ob::lightValues(pname));
  real(pname, v);
}

void glFogi(GLenum pname, GLint param) {
  ORVEL_REAL(glFogi);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpFogi);
    c.u[0] = pname;
    c.i[1] = param;
  }
  real(pname, param);
}

void glHint(GLenum target, GLenum mode) {
  ORVEL_REAL(glHint);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpHint);
    c.u[0] = target;
    c.u[1] = mode;
  }
  real(target, mode);
}

void glLightModelfv(GLenum pname, const GLfloat* v) {
  ORVEL_REAL(glLightModelfv);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    ob::putEnumFloats(ob::OpLightModelfv, pname, 0, v, ob::lightValues(pname));
  }
  real(pname, v);
}

void glLightModeli(GLenum pname, GLint param) {
  ORVEL_REAL(glLightModeli);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpLightModeli);
    c.u[0] = pname;
    c.i[1] = param;
  }
  real(pname, param);
}

void glLightf(GLenum light, GLenum pname, GLfloat param) {
  ORVEL_REAL(glLightf);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpLightf);
    c.u[0] = light;
    c.u[1] = pname;
    c.f[2] = param;
  }
  real(light, pname, param);
}

void glLightfv(GLenum light, GLenum pname, const GLfloat* v) {
  ORVEL_REAL(glLightfv);
  ORVEL_COUNT();
  // Light and name take the two enum slots; the name alone decides how many floats are copied.
  if (ORVEL_RECORDING()) ob::putEnumFloats(ob::OpLightfv, light, pname, v, ob::lightValues(pname));
  real(light, pname, v);
}

void glLoadIdentity() {
  ORVEL_REAL(glLoadIdentity);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpLoadIdentity);
  real();
}

void glMaterialfv(GLenum face, GLenum pname, const GLfloat* v) {
  ORVEL_REAL(glMaterialfv);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    ob::putEnumFloats(ob::OpMaterialfv, face, pname, v, ob::lightValues(pname));
  }
  real(face, pname, v);
}

void glMateriali(GLenum face, GLenum pname, GLint param) {
  ORVEL_REAL(glMateriali);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpMateriali);
    c.u[0] = face;
    c.u[1] = pname;
    c.i[2] = param;
  }
  real(face, pname, param);
}

void glMatrixMode(GLenum mode) {
  ORVEL_REAL(glMatrixMode);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpMatrixMode).u[0] = mode;
  real(mode);
}

void glMultMatrixd(const GLdouble* m) {
  ORVEL_REAL(glMultMatrixd);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    // Sixteen doubles, 128 bytes, copied whole so that no precision is lost to float slots.
    const uint32_t at = ob::putData(m, 16 * sizeof(GLdouble));
    ob::put(ob::OpMultMatrixd).u[0] = at;
  }
  real(m);
}

void glMultMatrixf(const GLfloat* m) {
  ORVEL_REAL(glMultMatrixf);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    const uint32_t at = ob::putData(m, 16 * sizeof(GLfloat));
    ob::put(ob::OpMultMatrixf).u[0] = at;
  }
  real(m);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  ORVEL_REAL(glNormal3f);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    // Kept apart from OpNormal3fv: foldVertexRuns looks for the vector forms, so vertices sent
    // this way stay single commands.
    GlCommand& c = ob::put(ob::OpNormal3f);
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
  }
  real(x, y, z);
}

void glNormal3fv(const GLfloat* v) {
  ORVEL_REAL(glNormal3fv);
  ORVEL_COUNT();
  // Three floats from slot 0, where foldVertexRuns picks them up as the first part of a triple.
  if (ORVEL_RECORDING()) std::memcpy(ob::put(ob::OpNormal3fv).f, v, 3 * sizeof(float));
  real(v);
}

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  ORVEL_REAL(glOrtho);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    const GLdouble a[6] = {l, r, b, t, n, f};
    const uint32_t at = ob::putData(a, sizeof a);
    ob::put(ob::OpOrtho).u[0] = at;
  }
  real(l, r, b, t, n, f);
}

void glPixelStorei(GLenum pname, GLint param) {
  ORVEL_REAL(glPixelStorei);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpPixelStorei);
    c.u[0] = pname;
    c.i[1] = param;
  }
  real(pname, param);
}

void glPointSize(GLfloat size) {
  ORVEL_REAL(glPointSize);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpPointSize).f[0] = size;
  real(size);
}

void glPolygonMode(GLenum face, GLenum mode) {
  ORVEL_REAL(glPolygonMode);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpPolygonMode);
    c.u[0] = face;
    c.u[1] = mode;
  }
  real(face, mode);
}

void glPopAttrib() {
  ORVEL_REAL(glPopAttrib);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpPopAttrib);
  real();
}

void glPopMatrix() {
  ORVEL_REAL(glPopMatrix);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpPopMatrix);
  real();
}

void glPushAttrib(GLbitfield mask) {
  ORVEL_REAL(glPushAttrib);
  ORVEL_COUNT();
  // Counted in addition to the general call count, as are matrix pushes; the matching pops add to
  // the general count alone.
  ++ob::counts.attribPushes;
  if (ORVEL_RECORDING()) ob::put(ob::OpPushAttrib).u[0] = mask;
  real(mask);
}

void glPushMatrix() {
  ORVEL_REAL(glPushMatrix);
  ORVEL_COUNT();
  ++ob::counts.matrixPushes;
  if (ORVEL_RECORDING()) ob::put(ob::OpPushMatrix);
  real();
}

void glReadBuffer(GLenum mode) {
  ORVEL_REAL(glReadBuffer);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpReadBuffer).u[0] = mode;
  real(mode);
}

void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2) {
  ORVEL_REAL(glRectf);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpRectf);
    c.f[0] = x1;
    c.f[1] = y1;
    c.f[2] = x2;
    c.f[3] = y2;
  }
  real(x1, y1, x2, y2);
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  ORVEL_REAL(glRotatef);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpRotatef);
    c.f[0] = angle;
    c.f[1] = x;
    c.f[2] = y;
    c.f[3] = z;
  }
  real(angle, x, y, z);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
  ORVEL_REAL(glScalef);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpScalef);
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
  }
  real(x, y, z);
}

void glScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
  ORVEL_REAL(glScissor);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpScissor);
    c.i[0] = x;
    c.i[1] = y;
    c.i[2] = w;
    c.i[3] = h;
  }
  real(x, y, w, h);
}

void glShadeModel(GLenum mode) {
  ORVEL_REAL(glShadeModel);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) ob::put(ob::OpShadeModel).u[0] = mode;
  real(mode);
}

void glTexCoord2f(GLfloat s, GLfloat t) {
  ORVEL_REAL(glTexCoord2f);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpTexCoord2f);
    c.f[0] = s;
    c.f[1] = t;
  }
  real(s, t);
}

void glTexCoord2fv(const GLfloat* v) {
  ORVEL_REAL(glTexCoord2fv);
  ORVEL_COUNT();
  // The middle part of a foldable triple; two floats are copied, as the caller's array need not
  // hold more.
  if (ORVEL_RECORDING()) std::memcpy(ob::put(ob::OpTexCoord2fv).f, v, 2 * sizeof(float));
  real(v);
}

void glTexEnvi(GLenum target, GLenum pname, GLint param) {
  ORVEL_REAL(glTexEnvi);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpTexEnvi);
    c.u[0] = target;
    c.u[1] = pname;
    c.i[2] = param;
  }
  real(target, pname, param);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
  ORVEL_REAL(glTexImage2D);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    // Real pixel data would need its size worked out from format and type, so such a call is
    // marked as not replayable. A null pointer carries no data and can be stored as its eight
    // integers.
    if (pixels != nullptr) {
      ob::unknownCall();
    } else {
      const int32_t a[8] = {static_cast<int32_t>(target),
                            level,
                            internalFormat,
                            w,
                            h,
                            border,
                            static_cast<int32_t>(format),
                            static_cast<int32_t>(type)};
      const uint32_t at = ob::putData(a, sizeof a);
      ob::put(ob::OpTexImage2DEmpty).u[0] = at;
    }
  }
  real(target, level, internalFormat, w, h, border, format, type, pixels);
}

void glTexParameteri(GLenum target, GLenum pname, GLint param) {
  ORVEL_REAL(glTexParameteri);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpTexParameteri);
    c.u[0] = target;
    c.u[1] = pname;
    c.i[2] = param;
  }
  real(target, pname, param);
}

void glTexSubImage2D(GLenum target, GLint level, GLint xo, GLint yo, GLsizei w, GLsizei h,
                     GLenum format, GLenum type, const GLvoid* pixels) {
  ORVEL_REAL(glTexSubImage2D);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    // The system uploads RGBA bytes only; anything else is not replayable.
    if (format != GL_RGBA || type != GL_UNSIGNED_BYTE || pixels == nullptr) {
      ob::unknownCall();
    } else {
      const int32_t a[8] = {
          static_cast<int32_t>(target), level, xo, yo, w, h, static_cast<int32_t>(format),
          static_cast<int32_t>(type)};
      const uint32_t args = ob::putData(a, sizeof a);
      // Takes rows to be tightly packed at 4 bytes per pixel: 64 by 32 copies 8192 bytes. The copy
      // lets the caller reuse its buffer after the call.
      const uint32_t image = ob::putData(pixels, static_cast<size_t>(w) * h * 4);
      GlCommand& c = ob::put(ob::OpTexSubImage2D);
      c.u[0] = args;
      c.u[1] = image;
    }
  }
  real(target, level, xo, yo, w, h, format, type, pixels);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z) {
  ORVEL_REAL(glTranslated);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    const GLdouble a[3] = {x, y, z};
    const uint32_t at = ob::putData(a, sizeof a);
    ob::put(ob::OpTranslated).u[0] = at;
  }
  real(x, y, z);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  ORVEL_REAL(glTranslatef);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpTranslatef);
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
  }
  real(x, y, z);
}

void glVertex2f(GLfloat x, GLfloat y) {
  ORVEL_REAL(glVertex2f);
  ORVEL_COUNT();
  // Every glVertex wrapper here adds one, recording or not.
  ++ob::counts.vertices;
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpVertex2f);
    c.f[0] = x;
    c.f[1] = y;
  }
  real(x, y);
}

void glVertex2fv(const GLfloat* v) {
  ORVEL_REAL(glVertex2fv);
  ORVEL_COUNT();
  ++ob::counts.vertices;
  if (ORVEL_RECORDING()) std::memcpy(ob::put(ob::OpVertex2fv).f, v, 2 * sizeof(float));
  real(v);
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  ORVEL_REAL(glVertex3d);
  ORVEL_COUNT();
  ++ob::counts.vertices;
  if (ORVEL_RECORDING()) {
    // Kept as doubles in the side data, so the replay passes the exact values and not ones rounded
    // to float.
    const GLdouble a[3] = {x, y, z};
    const uint32_t at = ob::putData(a, sizeof a);
    ob::put(ob::OpVertex3d).u[0] = at;
  }
  real(x, y, z);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  ORVEL_REAL(glVertex3f);
  ORVEL_COUNT();
  ++ob::counts.vertices;
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpVertex3f);
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
  }
  real(x, y, z);
}

void glVertex3fv(const GLfloat* v) {
  ORVEL_REAL(glVertex3fv);
  ORVEL_COUNT();
  ++ob::counts.vertices;
  // Completes a normal, texture coordinate, position triple, the unit that foldVertexRuns counts.
  if (ORVEL_RECORDING()) std::memcpy(ob::put(ob::OpVertex3fv).f, v, 3 * sizeof(float));
  real(v);
}

void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
  ORVEL_REAL(glViewport);
  ORVEL_COUNT();
  if (ORVEL_RECORDING()) {
    GlCommand& c = ob::put(ob::OpViewport);
    c.i[0] = x;
    c.i[1] = y;
    c.i[2] = w;
    c.i[3] = h;
  }
  real(x, y, w, h);
}

// Queries: counted, never recorded.
GLenum glGetError() {
  ORVEL_REAL(glGetError);
  ORVEL_COUNT();
  // Tallied apart from the general count as well; a replay issues no queries, so this number stays
  // put while one runs.
  ++ob::counts.stateQueries;
  return real();
}

void glGetIntegerv(GLenum pname, GLint* params) {
  ORVEL_REAL(glGetIntegerv);
  ORVEL_COUNT();
  ++ob::counts.stateQueries;
  real(pname, params);
}

void glGetFloatv(GLenum pname, GLfloat* params) {
  ORVEL_REAL(glGetFloatv);
  ORVEL_COUNT();
  ++ob::counts.stateQueries;
  real(pname, params);
}

// Object creation and list compilation cannot be replayed as they are.
#define ORVEL_UNREPLAYABLE(ret, name, params, args) \
  ret name params {                                 \
    ORVEL_REAL(name);                               \
    ORVEL_COUNT();                                  \
    ob::unknownCall();                              \
    return real args;                               \
  }
// These calls are forwarded as usual, but one of them during a recording makes checkReplay return
// -1. Names handed out by the driver may differ the next time, and calls made while a list is
// compiled would be replayed without that list.
ORVEL_UNREPLAYABLE(void, glGenTextures, (GLsizei n, GLuint* t), (n, t))
ORVEL_UNREPLAYABLE(void, glDeleteTextures, (GLsizei n, const GLuint* t), (n, t))
ORVEL_UNREPLAYABLE(GLuint, glGenLists, (GLsizei range), (range))
ORVEL_UNREPLAYABLE(void, glDeleteLists, (GLuint list, GLsizei range), (list, range))
ORVEL_UNREPLAYABLE(void, glNewList, (GLuint list, GLenum mode), (list, mode))
ORVEL_UNREPLAYABLE(void, glEndList, (), ())

int glutGet(GLenum what) {
  ORVEL_REAL(glutGet);
  // Has its own tally and stays out of glCalls, being a GLUT call. It is not marked as unknown
  // either, so a frame that asks for the window size can still be replayed.
  ++ob::counts.glutGets;
  return real(what);
}

}  // extern "C"
