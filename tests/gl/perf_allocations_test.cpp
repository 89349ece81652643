// No heap allocation in our frame path: every allocation made while 1000
// frames run (after a warm-up) is caught, traced back to its caller and
// charged to the library that made it; none may be charged to our code.
//
// How allocations are caught: in a plain build this file replaces malloc,
// calloc, realloc and the aligned allocators for the whole gl test binary
// with thin forwards to glibc's own (__libc_malloc and friends), which
// count while counting is on; operator new reaches them through malloc.
// Under AddressSanitizer, which owns malloc itself, the sanitizer's
// allocation hook does the counting instead. Allocations made inside glibc
// by glibc's own functions (strdup, fopen) go to its internal malloc and are
// not seen in the plain build; the frame path calls none of them.
//
// Who made an allocation: the first frame of its backtrace that lies
// outside the C and C++ runtimes (operator new, the sanitizer). A frame in
// this executable is our code (orvel_core is linked in statically); any
// other is the library's own, named by its file and, where it exports one,
// its function.
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "overlay/text_renderer.h"
#include "settings/controls.h"
#include "settings/look.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_ALLOCATIONS_BY_SANITIZER 1
// From the sanitizer runtime's allocator interface; gcc ships no header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace {

constexpr int kMaxFrames = 24;    // backtrace depth kept per call site
constexpr int kMaxSites = 16384;  // distinct call sites (backtraces) kept

// One distinct backtrace and how many allocations came through it.
struct Site {
  uint64_t key;  // hash of the frames; 0 = free slot
  long count;
  void* caller;  // malloc's direct caller, where known (plain build)
  int depth;
  void* frames[kMaxFrames];
};

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> untraced{0};
std::atomic_flag tableLock = ATOMIC_FLAG_INIT;
Site sites[kMaxSites];
thread_local bool inHook = false;

uint64_t keyOf(void* const* frames, int depth) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) {
    h ^= reinterpret_cast<uintptr_t>(frames[i]);
    h *= 1099511628211ull;
  }
  return h | 1;
}

// Runs inside malloc, on any thread: no allocation, a spin lock only.
void note(void* caller) {
  if (!counting.load(std::memory_order_relaxed) || inHook) return;
  inHook = true;  // backtrace must not be counted, nor recurse
  allocations.fetch_add(1, std::memory_order_relaxed);
  void* frames[kMaxFrames];
  const int depth = backtrace(frames, kMaxFrames);
  const uint64_t key = keyOf(frames, depth);
  while (tableLock.test_and_set(std::memory_order_acquire)) {
  }
  bool kept = false;
  for (int probe = 0; probe < kMaxSites; ++probe) {
    Site& site = sites[(key + probe) % kMaxSites];
    if (site.key == key) {
      ++site.count;
      kept = true;
      break;
    }
    if (site.key == 0) {
      site.key = key;
      site.count = 1;
      site.caller = caller;
      site.depth = depth;
      std::memcpy(site.frames, frames, sizeof frames);
      kept = true;
      break;
    }
  }
  tableLock.clear(std::memory_order_release);
  if (!kept) untraced.fetch_add(1, std::memory_order_relaxed);
  inHook = false;
}

}  // namespace

#if defined(ORVEL_ALLOCATIONS_BY_SANITIZER)
namespace {
void sanitizerMallocHook(const volatile void*, size_t) {
  note(nullptr);
}
void sanitizerFreeHook(const volatile void*) {}
[[maybe_unused]] const int kHooksInstalled =
    __sanitizer_install_malloc_and_free_hooks(sanitizerMallocHook, sanitizerFreeHook);
}  // namespace
#else
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);

__attribute__((noinline)) void* malloc(size_t n) noexcept {
  note(__builtin_return_address(0));
  return __libc_malloc(n);
}
__attribute__((noinline)) void* calloc(size_t count, size_t n) noexcept {
  note(__builtin_return_address(0));
  return __libc_calloc(count, n);
}
__attribute__((noinline)) void* realloc(void* p, size_t n) noexcept {
  note(__builtin_return_address(0));
  return __libc_realloc(p, n);
}
__attribute__((noinline)) void* memalign(size_t alignment, size_t n) noexcept {
  note(__builtin_return_address(0));
  return __libc_memalign(alignment, n);
}
__attribute__((noinline)) void* aligned_alloc(size_t alignment, size_t n) noexcept {
  note(__builtin_return_address(0));
  return __libc_memalign(alignment, n);
}
__attribute__((noinline)) int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
  note(__builtin_return_address(0));
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
  void* p = __libc_memalign(alignment, n);
  if (p == nullptr) return 12;  // ENOMEM
  *out = p;
  return 0;
}
__attribute__((noinline)) void* valloc(size_t n) noexcept {
  note(__builtin_return_address(0));
  return __libc_valloc(n);
}
__attribute__((noinline)) void* pvalloc(size_t n) noexcept {
  note(__builtin_return_address(0));
  return __libc_pvalloc(n);
}
}  // extern "C"
#endif

namespace {

std::string objectOf(const void* address, std::string* symbol = nullptr) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
  if (symbol != nullptr) *symbol = info.dli_sname != nullptr ? info.dli_sname : "";
  return info.dli_fname;
}

const std::string& ourExecutable() {
  static const std::string self = objectOf(reinterpret_cast<const void*>(&stepFrame));
  return self;
}

bool isRuntime(const std::string& object) {
  for (const char* lib : {"libstdc++", "libc.so", "libasan", "libubsan", "ld-linux", "libgcc_s"}) {
    if (object.find(lib) != std::string::npos) return true;
  }
  return false;
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Our function at an offset into this executable, by addr2line when it is
// there (the gl tests are not linked with their symbols exported); the bare
// offset otherwise. Runs after counting: it may allocate.
std::string ourFunctionAt(uintptr_t offset) {
  char command[256];
  std::snprintf(command, sizeof command, "addr2line -f -C -e /proc/%d/exe 0x%lx 2>/dev/null",
                static_cast<int>(getpid()), static_cast<unsigned long>(offset - 1));
  char name[512] = {};
  FILE* pipe = popen(command, "r");
  if (pipe != nullptr) {
    if (std::fgets(name, sizeof name, pipe) == nullptr) name[0] = '\0';
    pclose(pipe);
  }
  name[strcspn(name, "\n")] = '\0';
  char text[600];
  std::snprintf(text, sizeof text, "%s+0x%lx%s%s", baseName(ourExecutable()).c_str(),
                static_cast<unsigned long>(offset), name[0] && name[0] != '?' ? " " : "",
                name[0] && name[0] != '?' ? name : "");
  return text;
}

uintptr_t offsetInObject(const void* address) {
  Dl_info info{};
  dladdr(address, &info);
  return static_cast<uintptr_t>(static_cast<const char*>(address) -
                                static_cast<const char*>(info.dli_fbase));
}

// Who made one allocation: "ours" or "<library> <function>", with where
// in our executable the call into that library came from.
struct Charge {
  bool ours = false;
  std::string who;
  std::string via;
};

Charge chargeOf(const Site& site) {
  // Start at malloc's caller where it is known. Under the sanitizer the
  // trace starts inside its backtrace interceptor, then come the hook's own
  // frames (this executable), then its allocator: skip all three.
  int k = 0;
  if (site.caller != nullptr) {
    while (k < site.depth && site.frames[k] != site.caller) ++k;
  } else {
    while (k < site.depth && isRuntime(objectOf(site.frames[k]))) ++k;
    while (k < site.depth && objectOf(site.frames[k]) == ourExecutable()) ++k;
  }
  while (k < site.depth && isRuntime(objectOf(site.frames[k]))) ++k;
  Charge c;
  if (k >= site.depth) {
    c.who = "unknown (no frame outside the runtimes)";
    return c;
  }
  std::string symbol;
  const std::string object = objectOf(site.frames[k], &symbol);
  if (object == ourExecutable()) {
    c.ours = true;
    c.who = ourFunctionAt(offsetInObject(site.frames[k]));
    return c;
  }
  c.who = baseName(object) + (symbol.empty() ? "" : " " + symbol);
  for (int up = k + 1; up < site.depth; ++up) {
    if (objectOf(site.frames[up]) != ourExecutable()) continue;
    c.via = ourFunctionAt(offsetInObject(site.frames[up]));
    break;
  }
  return c;
}

struct Tally {
  long total = 0;
  long traced = 0;
  long ours = 0;
  std::map<std::string, long> byLibrary;
  std::string firstOurs;
};

void startCounting() {
  // backtrace loads its unwinder on first use, which allocates: do it now.
  void* warm[4];
  backtrace(warm, 4);
  for (Site& site : sites) site.key = 0;
  allocations = 0;
  untraced = 0;
  counting = true;
}

Tally stopCounting() {
  counting = false;
  Tally t;
  t.total = allocations.load();
  t.traced = t.total - untraced.load();
  for (const Site& site : sites) {
    if (site.key == 0) continue;
    const Charge c = chargeOf(site);
    if (c.ours) {
      t.ours += site.count;
      if (t.firstOurs.empty()) t.firstOurs = c.who;
    } else {
      t.byLibrary[c.who + (c.via.empty() ? "" : ", called from " + c.via)] += site.count;
    }
  }
  return t;
}

// The frame path's settings, a quarter of the run each, so that every
// branch of a frame that users can reach at the reset tessellation runs.
struct Phase {
  const char* name;
  void (*apply)();
};
const Phase kPhases[] = {
    {"reset values", [] {}},
    {"help, panel, frame rate, message",
     [] {
       session.helpShown = 1;
       session.panelOpen = 1;
       controls.fpsClockOn = 1;
       textRenderer.setMessage("Tesselation: 11");
       textRenderer.messageExpiry = 1e9;
     }},
    {"trails, fog, letterbox",
     [] {
       session.helpShown = 0;
       session.panelOpen = 0;
       look.blanking = 0;
       look.fogOn = 1;
       look.letterbox = 3;
     }},
    {"manual camera, lines, panel held",
     [] {
       look.blanking = 1;
       controls.cameraMode = 1;
       look.polygonMode = 1;
       pointer.pointerDX = 3;
       session.panelOpen = 1;
       pointer.leftButtonDown = 1;
     }},
};
constexpr int kFrames = 1000;
constexpr int kWarmUpFrames = 40;

class PerfAllocations : public gltest::GlTest {};

// The hook is live: an allocation made on purpose by this file is seen and
// charged to our executable, so a zero below is a real zero.
TEST_F(PerfAllocations, HookSeesAndChargesAnAllocationOfOurs) {
  startCounting();
  char* volatile p = new char[64];
  const Tally t = stopCounting();
  delete[] p;
  EXPECT_EQ(t.total, 1);
  EXPECT_EQ(t.ours, 1) << "charged elsewhere";
}

TEST_F(PerfAllocations, ThousandFramesAllocateNothingInOurCode) {
  int nowMs = 20000;
  // Warm-up: the first use of each path may allocate in the driver (its
  // shader variants, the trails texture, the flare tables).
  for (const Phase& phase : kPhases) {
    phase.apply();
    for (int i = 0; i < kWarmUpFrames / 4; ++i, nowMs += 20) {
      ASSERT_EQ(stepFrame(nowMs), FrameEnd::Continue);
      finishFrame();
    }
  }
  gltest::resetWorld();
  nowMs += 1000;

  startCounting();
  for (const Phase& phase : kPhases) {
    phase.apply();
    for (int i = 0; i < kFrames / 4; ++i, nowMs += 20) {
      stepFrame(nowMs);
      finishFrame();
    }
  }
  const Tally t = stopCounting();
  pointer.leftButtonDown = 0;

  std::printf("[alloc] %d frames: %ld allocations, %ld traced, %ld from our code\n", kFrames,
              t.total, t.traced, t.ours);
  for (const auto& [who, count] : t.byLibrary) {
    std::printf("[alloc]   %6ld  %s\n", count, who.c_str());
  }
  EXPECT_EQ(t.ours, 0) << "first one at " << t.firstOurs;
  EXPECT_EQ(t.traced, t.total) << "more allocations than traced: raise kMaxSites";
}

}  // namespace
