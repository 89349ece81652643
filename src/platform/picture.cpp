// g's picture. The pixels are read back between frames, from the buffer
// on the screen; libpng then encodes them on a thread of its own, into a
// file whose name was taken at once with O_EXCL, so that two pictures in
// one second never meet and the message can name the file before it is
// written. Pictures wait for that thread in a short queue: a g pressed
// while another is still being written costs its frame no wait either.
#include "platform/picture.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/frame_state.h"
#include "core/terminal_text.h"
#include "core/window.h"
#include "platform/look_file.h"
#include "platform/picture_rules.h"
#include "platform/user_files.h"

namespace {

// libpng's errors end in a longjmp back to the call, and say nothing on
// the terminal: the caller gives the one line.
void quietError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

struct Picture {
  int fd = -1;
  std::string path;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // bottom row first, as OpenGL reads
  std::string look;
};

bool encode(FILE* file, const Picture& p) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = const_cast<png_charp>(kPictureLookKey);
  text.text = const_cast<png_charp>(p.look.c_str());
  text.text_length = p.look.size();
  png_set_text(png, info, &text, 1);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(p.width) * 3;
  for (int y = p.height - 1; y >= 0; --y) {
    png_write_row(png, p.rgb.data() + static_cast<size_t>(y) * stride);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

void writePicture(Picture p) {
  FILE* file = fdopen(p.fd, "wb");
  bool written = file != nullptr && encode(file, p);
  if (file != nullptr) {
    written = std::fflush(file) == 0 && fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
  } else {
    close(p.fd);
  }
  if (!written) {
    // Not a picture: none is left behind under its name.
    unlink(p.path.c_str());
    char shown[kQuotedCapacity];
    quoteForTerminal(shown, sizeof shown, p.path.c_str());
    std::fprintf(stderr, "orvel: the picture '%s' could not be written\n", shown);
  }
}

// The widest and tallest picture --look reads: far past any window's.
constexpr png_uint_32 kMostPictureSide = 16384;

// Read-back pixels waiting for the writer, a window's worth each: a held
// g stops at this many rather than fill the memory.
constexpr size_t kMostWaiting = 4;

std::mutex queueLock;
std::condition_variable queueSignal;
std::deque<Picture> waiting;
bool closing = false;  // the run ends: the writer finishes the queue and stops
std::thread writer;

void writeWaiting() {
  std::unique_lock<std::mutex> hold(queueLock);
  for (;;) {
    queueSignal.wait(hold, [] { return !waiting.empty() || closing; });
    if (waiting.empty()) return;
    Picture p = std::move(waiting.front());
    waiting.pop_front();
    hold.unlock();
    writePicture(std::move(p));
    hold.lock();
  }
}

std::string userDirsText() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string folder = xdg != nullptr && xdg[0] != '\0' ? xdg : "";
  if (folder.empty() && home != nullptr) folder = std::string(home) + "/.config";
  std::string text, reason;
  bool missing = false;
  if (folder.empty() || !readTextFile(folder + "/user-dirs.dirs", text, reason, missing)) return "";
  return text;
}

}  // namespace

bool takePictureForKey(const Look& look, char* message, int size) {
  const size_t room = static_cast<size_t>(size);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    std::snprintf(message, room, "No picture: no HOME");
    return false;
  }
  Picture p;
  p.width = windowState.windowWidth;
  p.height = windowState.windowHeight;
  if (p.width <= 0 || p.height <= 0) {
    std::snprintf(message, room, "No picture: no window");
    return false;
  }
  const std::string folder = picturesFolder(userDirsText(), home);
  std::string reason;
  if (!makeFolders(folder + "/", reason)) {
    std::snprintf(message, room, "No picture: %s", reason.c_str());
    return false;
  }
  {
    std::lock_guard<std::mutex> hold(queueLock);
    if (waiting.size() >= kMostWaiting) {
      std::snprintf(message, room, "No picture: still writing the last ones");
      return false;
    }
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int attempt = 1; p.fd < 0 && attempt < 1000; ++attempt) {
    p.path = folder + "/" + pictureName(local, attempt);
    p.fd = open(p.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (p.fd < 0 && errno != EEXIST) break;
  }
  if (p.fd < 0) {
    std::snprintf(message, room, "No picture: %s", std::strerror(errno));
    return false;
  }
  // The frame about to be shown: the front buffer reads back black on
  // some drivers, the back one before the swap reads everywhere.
  p.rgb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, p.width, p.height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  p.look = lookCommandLine(look);
  char shown[kQuotedCapacity];
  quoteForTerminal(shown, sizeof shown, shownPath(p.path, home).c_str());
  std::snprintf(message, room, "Picture in %s", shown);
  {
    std::lock_guard<std::mutex> hold(queueLock);
    waiting.push_back(std::move(p));
    if (!writer.joinable()) {
      writer = std::thread(writeWaiting);
      static const bool finishAtExit = std::atexit(finishPictures) == 0;
      (void)finishAtExit;
    }
  }
  queueSignal.notify_one();
  return true;
}

void finishPictures() {
  {
    std::lock_guard<std::mutex> hold(queueLock);
    closing = true;
  }
  queueSignal.notify_one();
  if (writer.joinable()) writer.join();
}

bool readPictureLook(const std::string& path, std::string& line, std::string& reason) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  volatile bool found = false;  // set past the setjmp
  std::vector<png_byte> row;    // outside it: a longjmp skips no destructor
  if (info != nullptr && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    // The whole file, so that damage after the chunk is found too; its rows
    // one at a time through one row's memory, and no side beyond any
    // screen's, so that a file that claims a vast picture costs no more.
    png_set_user_limits(png, kMostPictureSide, kMostPictureSide);
    png_read_info(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row.resize(png_get_rowbytes(png, info));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
      for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
    }
    png_read_end(png, info);
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count && !found; ++i) {
      if (std::strcmp(texts[i].key, kPictureLookKey) == 0) {
        line.assign(texts[i].text, texts[i].text_length);
        found = true;
      }
    }
    reason = found ? "" : "a picture that holds no Orvel look";
  } else {
    reason = "a damaged picture";
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return found;
}
