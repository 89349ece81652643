#pragma once
// A command line parsed from words, as main() parses argv ("orvel" first).
#include <string>
#include <vector>

#include "platform/command_line.h"

inline CommandLine parseWords(std::vector<std::string> args) {
  args.insert(args.begin(), "orvel");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  CommandLine line;
  parseCommandLine(static_cast<int>(args.size()), argv.data(), line);
  return line;
}
