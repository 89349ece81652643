#pragma once
// The look's files on disk: the user's orvel.conf read at the start and
// replaced by k, and a --look file. Thin: every rule of the text is
// look_file's; this only reads, writes and renames.
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/user_files.h"
#include "settings/look.h"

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
