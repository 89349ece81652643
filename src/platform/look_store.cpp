// The look's files on disk, read and replaced as every file the user owns
// is (user_files).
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

// Each layer is read over the one before without clearing it, so a setting the --look file lacks
// keeps the user's value. On false, base may already hold part of that file.
bool lookBeforeOptions(const CommandLine& commandLine, const char* xdgConfigHome, const char* home,
                       Look& base, std::vector<std::string>& warnings, std::string& fatal,
                       std::string& configPath, PictureLookReader readPicture) {
  base = Look{};
  const bool given = commandLine.configFile != nullptr;
  // Set even under --no-config, which skips only the reading: k still has a file to keep to.
  configPath = given ? commandLine.configFile : defaultConfigPath(xdgConfigHome, home);
  // A file named with --config is read even when --no-config is given too.
  if ((given || !commandLine.noConfig) && !configPath.empty()) {
    const std::string shown = shownPath(configPath, home);
    std::string text, reason;
    bool missing = false;
    if (readTextFile(configPath, text, reason, missing)) {
      for (std::string& line : readLookText(text, shown.c_str(), base)) warnings.push_back(line);
    } else if (given || !missing) {
      warnings.push_back("orvel: cannot read " + quotedForTerminal(shown) + ": " + reason);
    }
  }
  if (commandLine.lookFile != nullptr) {
    const std::string path = commandLine.lookFile;
    std::string text, reason;
    bool missing = false;
    if (!readTextFile(path, text, reason, missing)) {
      fatal = "orvel: --look cannot read " + quotedForTerminal(path) + ": " + reason;
      return false;
    }
    if (startsAsPng(text)) {
      std::string line, error;
      // Set before the call because a null reader skips it, and the message below needs a reason
      // either way.
      if (readPicture == nullptr) reason = "pictures are not read here";
      if (readPicture == nullptr || !readPicture(path, line, reason)) {
        fatal = "orvel: --look " + quotedForTerminal(path) + ": " + reason;
        return false;
      }
      if (!readLookCommandLine(line, base, error)) {
        fatal = "orvel: --look " + quotedForTerminal(path) + ": its look: " + error;
        return false;
      }
      return true;
    }
    // A look file is the look whole: a line it cannot read is refused, as
    // a bad option is, rather than a look that is not the one kept.
    std::vector<std::string> bad = readLookText(text, path.c_str(), base);
    if (!bad.empty()) {
      // Only the first bad line is told, since fatal holds a single line.
      fatal = bad.front();
      return false;
    }
  }
  return true;
}

std::string keepLookInFile(const std::string& given, const Look& look, RenameFunction renameFile) {
  // A link (dotfiles kept in a repository of their own) stays a link: the
  // file it names is the one replaced, beside itself.
  std::string path = given;
  struct stat link {};
  // lstat looks at the link itself, where stat would follow it. realpath then resolves a whole
  // chain of links, and fails on one whose target is missing, so such a link is reported and not
  // replaced.
  if (lstat(given.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* target = realpath(given.c_str(), nullptr);
    if (target == nullptr) return "cannot follow its link: " + std::string(std::strerror(errno));
    path = target;
    std::free(target);
  }
  std::string reason;
  // Runs after the link is resolved, so the folders made are those of the file really written.
  if (!makeFolders(path, reason)) return reason;
  std::string oldText;
  bool missing = false;
  struct stat old {};
  mode_t mode = 0644;
  if (stat(path.c_str(), &old) == 0) {
    // Tested before reading, as opening something like a named pipe could block.
    if (!S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? "it is a folder" : "it is not a file";
    // Keeps the permission bits and drops the file type: 0100600 becomes 0600, so a private file
    // stays private. A new file gets 0644.
    mode = old.st_mode & 07777;
    // Stops here because rewriting from an empty oldText would lose the user's comments and other
    // lines.
    if (!readTextFile(path, oldText, reason, missing)) return "cannot read it: " + reason;
  }
  const FileReplaced replaced =
      replaceFileWhole(path, writeLookText(oldText, look), mode, renameFile);
  const std::string error = std::strerror(replaced.error);
  switch (replaced.failed) {
    case FileReplaced::Create:
      return "cannot write in its folder: " + error;
    case FileReplaced::Write:
      return "cannot write it: " + error;
    case FileReplaced::Rename:
      return "cannot replace it: " + error;
    case FileReplaced::Done:
      break;
  }
  return "";
}

// One string for the whole run. main hands it to lookBeforeOptions as configPath, which fills it;
// keepLookForKey reads it later, so that call must come first.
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
    // A text longer than size is cut, still ending in a null, so size must count the terminator.
    std::snprintf(message, static_cast<size_t>(size), "Look kept in %s", shown);
  } else {
    std::snprintf(message, static_cast<size_t>(size), "Look not kept: %s", reason.c_str());
  }
  return reason.empty();
}
