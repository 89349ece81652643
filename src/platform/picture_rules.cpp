/*
 * Works out a picture's folder and file name from text and a time passed in, and tests leading
 * bytes for the PNG signature, without touching the disk or the environment itself.
 */
#include "platform/picture_rules.h"

#include <cstdio>
#include <sstream>

std::string picturesFolder(const std::string& userDirsText, const std::string& home) {
  std::string chosen;
  std::istringstream lines(userDirsText);
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    const size_t open = start + key.size();
    const size_t close = line.find('"', open);
    if (close == std::string::npos) continue;
    std::string value = line.substr(open, close - open);
    if (value.compare(0, 6, "$HOME/") == 0) {
      // Dropping five characters, not six, keeps the slash: with home /home/u, "$HOME/Shots"
      // becomes /home/u/Shots.
      value = home + value.substr(5);
    } else if (value == "$HOME") {
      value = home;
    } else if (value.empty() || value[0] != '/') {
      // A rejected value leaves one accepted from an earlier line in place.
      continue;
    }
    chosen = value;  // a later line wins, as the shell that reads the file
  }
  // A folder set to HOME itself means "none" (the desktop's way to turn it off).
  if (chosen.empty() || chosen == home || chosen == home + "/") return home + "/Pictures";
  return chosen;
}

std::string pictureName(const std::tm& t, int attempt) {
  char name[64];
  const int n =
      std::snprintf(name, sizeof name, "orvel-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900,
                    t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  if (attempt > 1 && n > 0) {
    // Writing starts on the terminating null at name + n, so try 2 appends "-2".
    std::snprintf(name + n, sizeof name - static_cast<size_t>(n), "-%d", attempt);
  }
  return std::string(name) + ".png";
}

bool startsAsPng(const std::string& bytes) {
  // compare stops at the string's end, so input shorter than eight bytes, even empty, gives false.
  return bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) == 0;
}
