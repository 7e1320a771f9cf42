#pragma once

#include <string>

namespace tintaro::test {

// A fresh folder that is removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }
  // The names of everything in the folder, sorted.
  std::string listing() const;

 private:
  std::string m_path;
};

}  // namespace tintaro::test
