#pragma once
// Files the user owns (orvel.conf, ~/.xscreensaver) and the few others
// Orvel reads at the start. Such a file is never truncated in place: the
// new text goes to a temporary file beside it, reaches the disk, and only
// a rename, which happens whole or not at all, puts it in the old one's
// place.
#include <sys/types.h>

#include <string>

// Makes every folder on the way to path's last "/" that is missing.
bool makeFolders(const std::string& path, std::string& reason);

// A look file, a user-dirs.dirs, a picture or an .xscreensaver is far
// below this; anything larger (a device, a mistake) is refused before it
// fills the memory.
constexpr long kMostTextBytes = 16L * 1024 * 1024;

// Reads a whole regular file into text. False with the reason when it
// cannot be read (a folder, a device or FIFO, no permission, too large);
// missing then says it does not exist.
bool readTextFile(const std::string& path, std::string& text, std::string& reason, bool& missing);

// How the new file replaces the old one; rename(2), or a test's.
using RenameFunction = int (*)(const char* from, const char* to);

// What replaceFileWhole could not do, and the errno it met there.
struct FileReplaced {
  enum Step { Done, Create, Write, Rename } failed = Done;
  int error = 0;
};

// Puts text in path's place with mode: written to a new file beside it,
// flushed to disk, renamed over it, and the folder's entries flushed. A
// reader (the daemon, the dialog, the next start) sees the old file or
// the new one, never a part. On a failure path is as it was and nothing
// is left beside it.
FileReplaced replaceFileWhole(const std::string& path, const std::string& text, mode_t mode,
                              RenameFunction renameFile = nullptr);
