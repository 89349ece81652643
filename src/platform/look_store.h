#pragma once
// The look's files on disk: the user's orvel.conf read at the start and
// replaced by k, and a --look file. Thin: every rule of the text is
// look_file's; this only reads, writes and renames.
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "settings/look.h"

// Makes every folder on the way to path's last "/" that is missing.
bool makeFolders(const std::string& path, std::string& reason);

// A look file, a user-dirs.dirs or a picture is far below this; anything
// larger (a device, a mistake) is refused before it fills the memory.
constexpr long kMostTextBytes = 16L * 1024 * 1024;

// Reads a whole regular file into text. False with the reason when it
// cannot be read (a folder, a device or FIFO, no permission, too large);
// missing then says it does not exist.
bool readTextFile(const std::string& path, std::string& text, std::string& reason, bool& missing);

// The look the start look's options are read over: the defaults, then the
// user's file (commandLine.configFile instead, or none with --no-config),
// then commandLine.lookFile. Warnings collects a line for each bad line of
// the user's file and for a file that cannot be read (a missing default
// file is silent). A --look file that cannot be used is the one line of
// fatal and a false return. configPath is set to the file k keeps to.
// A PNG given to --look is read by readPicture (its look line, else the
// reason), which links libpng and so is platform's glue to give.
using PictureLookReader = bool (*)(const std::string& path, std::string& line, std::string& reason);
bool lookBeforeOptions(const CommandLine& commandLine, const char* xdgConfigHome, const char* home,
                       Look& base, std::vector<std::string>& warnings, std::string& fatal,
                       std::string& configPath, PictureLookReader readPicture = nullptr);

// How the new file replaces the old one; rename(2), or a test's.
using RenameFunction = int (*)(const char* from, const char* to);

// Keeps look in the file at path: its text rewritten by writeLookText into
// a temporary file in the same folder (made if missing), flushed to disk
// and renamed over the old one, whose mode it takes; a link in path's
// place stays, the file it names is replaced. Empty on success, else
// the reason; the old file is then as it was.
std::string keepLookInFile(const std::string& path, const Look& look,
                           RenameFunction renameFile = nullptr);

// The file this run keeps its look in (k): the user's orvel.conf, or the
// --config file. Empty when there is no place for it.
std::string& keptLookPath();

// k's keeper (app/commands): the look kept in keptLookPath(), the message
// line saying where ("Look kept in ~/.config/orvel/orvel.conf") or why not.
bool keepLookForKey(const Look& look, char* message, int size);
