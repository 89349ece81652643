/*
 * Makes folders, reads regular files whole and replaces files through a temporary one, all with
 * POSIX calls. Failures come back as values: false with a reason in words, or, for a replacement,
 * the step and its errno. replaceFileWhole makes no folders, so where path's folder may be missing
 * makeFolders has to run first.
 */
#include "platform/user_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/terminal_text.h"

bool makeFolders(const std::string& path, std::string& reason) {
  // Starting at 1 skips a leading slash, which would give an empty name. For "/a/b/c.conf" this
  // makes "/a", then "/a/b"; the last part is left alone.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
      // Kept at once, since building the message may change errno.
      const int error = errno;
      reason = "cannot make " + quotedForTerminal(folder) + ": " + std::strerror(error);
      return false;
    }
  }
  return true;
}

bool readTextFile(const std::string& path, std::string& text, std::string& reason, bool& missing) {
  missing = false;
  text.clear();
  // Without O_NONBLOCK a FIFO in the file's place would hold the start
  // until something wrote to it.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    missing = errno == ENOENT;
    reason = std::strerror(errno);
    return false;
  }
  struct stat info {};
  // Asked of the open descriptor, not the path, so the file checked is the file read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a file";
    close(fd);
    return false;
  }
  if (info.st_size > kMostTextBytes) {
    reason = "it is too large";
    close(fd);
    return false;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Checked again because the file can grow after fstat; exactly the limit still passes. On this
    // failure text keeps what was read.
    if (text.size() > static_cast<size_t>(kMostTextBytes)) {
      reason = "it is too large";
      close(fd);
      return false;
    }
  }
  close(fd);
  return true;
}

namespace {

// One write may take only part: of 10000 bytes, 4096 may go first, and the next call starts at
// offset 4096.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

FileReplaced failedAt(FileReplaced::Step step, int error) {
  FileReplaced r;
  r.failed = step;
  r.error = error;
  return r;
}

}  // namespace

FileReplaced replaceFileWhole(const std::string& path, const std::string& text, mode_t mode,
                              RenameFunction renameFile) {
  if (renameFile == nullptr) renameFile = std::rename;
  // Named for whose it is, should a crash leave it beside the user's file.
  std::string temporary = path + ".orvel-XXXXXX";
  // mkstemp fills in the X's in place, so temporary then holds the real name for the rename and
  // unlink.
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) return failedAt(FileReplaced::Create, errno);
  // The chain stops at its first failure, leaving that call's errno to be read. The fsync must
  // precede the rename, or a crash could leave the new name on incomplete contents.
  bool written = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
  int error = written ? 0 : errno;
  // Closing can report a late write error; an earlier error is kept over it.
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    return failedAt(FileReplaced::Write, error);
  }
  if (renameFile(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    unlink(temporary.c_str());
    return failedAt(FileReplaced::Rename, error);
  }
  // The new name reaches the disk with the folder's entries; the file is
  // whole either way, so a folder that cannot be synced is no failure.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return FileReplaced{};
}
