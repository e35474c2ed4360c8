#pragma once
// What the grown-ups' part of the app asks of the desktop: the folder where the user keeps
// pictures, and a way to print. Hosts install the answers; a run without a host keeps the
// defaults (the desktop's pictures folder, a printer that only records).
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// The desktop's pictures folder: XDG_PICTURES_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs), else the home folder, as xdg-user-dirs has it. env reads a variable
// (null when unset). Empty when not even a home folder is known.
std::filesystem::path desktopPicturesDirectory(const std::function<const char*(const char*)>& env);
// Where the app keeps pictures for the user: the one a host set, else the desktop's.
std::filesystem::path picturesDirectory();
void setPicturesDirectory(std::filesystem::path dir);  // empty: the desktop's again

class PrintBackend {
 public:
  virtual ~PrintBackend() = default;
  // This desktop has a way to print.
  virtual bool available() const = 0;
  // Hands the file to it and returns at once. The future holds the command's exit status once it
  // ends (0: the printer has the file), -1 when it could not start; it is invalid when the file
  // could not even be handed over.
  virtual std::future<int> print(const std::filesystem::path& file) = 0;
};

// Keeps what would have been printed: the backend of headless runs and tests.
class RecordingPrinter : public PrintBackend {
 public:
  explicit RecordingPrinter(bool available = true) : available_(available) {}
  bool available() const override { return available_; }
  std::future<int> print(const std::filesystem::path& file) override;
  const std::vector<std::filesystem::path>& printed() const { return printed_; }

 private:
  bool available_;
  std::vector<std::filesystem::path> printed_;
};

// The desktop's print command (CUPS' lp by default), started without a shell with the file's
// absolute path after "--", so that no name is read as an option or as shell words.
class SystemPrinter : public PrintBackend {
 public:
  explicit SystemPrinter(std::string program = "lp") : program_(std::move(program)) {}
  bool available() const override;
  std::future<int> print(const std::filesystem::path& file) override;

 private:
  std::string program_;
};

// The backend the run uses: a recorder until a host installs another.
void setPrintBackend(std::shared_ptr<PrintBackend> backend);
std::shared_ptr<PrintBackend> printBackend();

}  // namespace rt
