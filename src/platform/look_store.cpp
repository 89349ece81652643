// The look's files on disk. A file the user owns is never truncated in
// place: the new text goes to a temporary file beside it, reaches the disk,
// and only a rename, which either happens whole or not at all, puts it in
// the old one's place.
#include "platform/look_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/terminal_text.h"
#include "platform/look_file.h"
#include "platform/picture_rules.h"

namespace {

std::string quoted(const std::string& value) {
  char out[kQuotedCapacity];
  quoteForTerminal(out, sizeof out, value.c_str());
  return "'" + std::string(out) + "'";
}

}  // namespace

bool makeFolders(const std::string& path, std::string& reason) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
      reason = "cannot make " + quoted(folder) + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

namespace {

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

}  // namespace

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
    if (text.size() > static_cast<size_t>(kMostTextBytes)) {
      reason = "it is too large";
      close(fd);
      return false;
    }
  }
  close(fd);
  return true;
}

bool lookBeforeOptions(const CommandLine& commandLine, const char* xdgConfigHome, const char* home,
                       Look& base, std::vector<std::string>& warnings, std::string& fatal,
                       std::string& configPath, PictureLookReader readPicture) {
  base = Look{};
  const bool given = commandLine.configFile != nullptr;
  configPath = given ? commandLine.configFile : defaultConfigPath(xdgConfigHome, home);
  if ((given || !commandLine.noConfig) && !configPath.empty()) {
    const std::string shown = shownPath(configPath, home);
    std::string text, reason;
    bool missing = false;
    if (readTextFile(configPath, text, reason, missing)) {
      for (std::string& line : readLookText(text, shown.c_str(), base)) warnings.push_back(line);
    } else if (given || !missing) {
      warnings.push_back("orvel: cannot read " + quoted(shown) + ": " + reason);
    }
  }
  if (commandLine.lookFile != nullptr) {
    const std::string path = commandLine.lookFile;
    std::string text, reason;
    bool missing = false;
    if (!readTextFile(path, text, reason, missing)) {
      fatal = "orvel: --look cannot read " + quoted(path) + ": " + reason;
      return false;
    }
    if (startsAsPng(text)) {
      std::string line, error;
      if (readPicture == nullptr) reason = "pictures are not read here";
      if (readPicture == nullptr || !readPicture(path, line, reason)) {
        fatal = "orvel: --look " + quoted(path) + ": " + reason;
        return false;
      }
      if (!readLookCommandLine(line, base, error)) {
        fatal = "orvel: --look " + quoted(path) + ": its look: " + error;
        return false;
      }
      return true;
    }
    // A look file is the look whole: a line it cannot read is refused, as
    // a bad option is, rather than a look that is not the one kept.
    std::vector<std::string> bad = readLookText(text, path.c_str(), base);
    if (!bad.empty()) {
      fatal = bad.front();
      return false;
    }
  }
  return true;
}

std::string keepLookInFile(const std::string& given, const Look& look, RenameFunction renameFile) {
  if (renameFile == nullptr) renameFile = std::rename;
  // A link (dotfiles kept in a repository of their own) stays a link: the
  // file it names is the one replaced, beside itself.
  std::string path = given;
  struct stat link {};
  if (lstat(given.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* target = realpath(given.c_str(), nullptr);
    if (target == nullptr) return "cannot follow its link: " + std::string(std::strerror(errno));
    path = target;
    std::free(target);
  }
  std::string reason;
  if (!makeFolders(path, reason)) return reason;
  std::string oldText;
  bool missing = false;
  struct stat old {};
  mode_t mode = 0644;
  if (stat(path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? "it is a folder" : "it is not a file";
    mode = old.st_mode & 07777;
    if (!readTextFile(path, oldText, reason, missing)) return "cannot read it: " + reason;
  }
  const std::string text = writeLookText(oldText, look);
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) return "cannot write in its folder: " + std::string(std::strerror(errno));
  bool written = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
  const int writeError = errno;
  if (close(fd) != 0) written = false;
  if (!written) {
    unlink(temporary.c_str());
    return "cannot write it: " + std::string(std::strerror(writeError));
  }
  if (renameFile(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    unlink(temporary.c_str());
    return "cannot replace it: " + std::string(std::strerror(renameError));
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
  return "";
}

std::string& keptLookPath() {
  static std::string path;
  return path;
}

bool keepLookForKey(const Look& look, char* message, int size) {
  const std::string& path = keptLookPath();
  const std::string reason =
      path.empty() ? "no HOME or XDG_CONFIG_HOME" : keepLookInFile(path, look);
  char shown[kQuotedCapacity];
  quoteForTerminal(shown, sizeof shown, shownPath(path, std::getenv("HOME")).c_str());
  if (reason.empty()) {
    std::snprintf(message, static_cast<size_t>(size), "Look kept in %s", shown);
  } else {
    std::snprintf(message, static_cast<size_t>(size), "Look not kept: %s", reason.c_str());
  }
  return reason.empty();
}
