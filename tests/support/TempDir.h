/*
 * Ties a directory's lifetime to an object: paths handed out by Path and operator/ stop being
 * usable once it is destroyed.
 */
#pragma once
// A fresh directory per test, removed afterwards.
#include <filesystem>
#include <string>

namespace orvane::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    // Not copyable, because two owners would both remove the directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

}  // namespace orvane::test
