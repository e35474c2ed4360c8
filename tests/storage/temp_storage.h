#pragma once
// A fresh storage root per test, made current, with the trace captured.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage.h"
#include "runtime/trace.h"

class TempStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (base() / "fetelune-storage-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    storage_ = std::make_unique<rt::Storage>(root);
    rt::Storage::setCurrent(storage_.get());
    rt::setTraceSink([this](std::string_view line) { traced.emplace_back(line); });
  }
  void TearDown() override {
    rt::setTraceSink(nullptr);
    rt::Storage::setCurrent(nullptr);
    std::error_code ec;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root, ec);
  }

  // Where the root is made.
  virtual std::filesystem::path base() const { return std::filesystem::temp_directory_path(); }

  rt::Storage& storage() { return *storage_; }
  std::filesystem::path library() const { return root / "library"; }

  bool tracedContaining(std::string_view text) const {
    for (const auto& line : traced) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Runs check with the write permission of a directory taken away. Root ignores permissions,
  // so then the check runs in a child that gives up root first; it reports through its exit code.
  bool withReadOnlyDirectory(const std::filesystem::path& dir, const std::function<bool()>& check) {
    namespace fs = std::filesystem;
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
    bool ok = false;
    if (::geteuid() != 0) {
      ok = check();
    } else {
      pid_t child = ::fork();
      if (child == 0) {
        bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && check() ? 0 : 1);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    fs::permissions(dir, fs::perms::owner_all);
    return ok;
  }

  std::filesystem::path root;
  std::vector<std::string> traced;

 private:
  std::unique_ptr<rt::Storage> storage_;
};
