#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/LocalFileSystem.h"

namespace vemra::test {

// A fresh empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Direct access to the files of the folder, bypassing the code under test.
    void WriteBytes(std::string_view name, std::string_view bytes) const;
    std::string ReadBytes(std::string_view name) const;
    bool Contains(std::string_view name) const;
    // The names of everything in the folder, sorted.
    std::vector<std::string> Names() const;

  private:
    std::filesystem::path path_;
};

// A test that runs in its own empty working folder, with the real file
// system rooted there.
class WorkingFolderTest : public ::testing::Test {
  protected:
    TemporaryFolder folder_;
    LocalFileSystem files_{folder_.Path()};
};

}  // namespace vemra::test
