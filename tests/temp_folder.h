// A fresh folder under /tmp for one test's files, removed with all it holds
// when it goes: shared by every level, as every level writes real files.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace orveltest {

class TempFolder {
 public:
  // Made as /tmp/orvel-<name>-XXXXXX; made() tells whether it could be.
  explicit TempFolder(const std::string& name) {
    std::string pattern = "/tmp/orvel-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() { remove(); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool made() const { return !path_.empty(); }
  // Empty once removed, or when it could not be made.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Removes it now, the modes a test took away given back first so that
  // nothing stays behind; whether it went. From the destructor a failure
  // leaves it in /tmp: nothing a test can still report.
  bool remove() {
    if (path_.empty()) return true;
    const std::string command =
        "chmod -R u+rwx '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
    path_.clear();
    return std::system(command.c_str()) == 0;
  }

 private:
  std::string path_;
};

}  // namespace orveltest
