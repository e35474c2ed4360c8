#pragma once
// Opening a page in the system's browser. This is a children's app, so a link leaves it only
// after a grown-up has answered the parental gate over the stage, and only to an http or https
// address, whatever asked for it.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "runtime/parental_gate.h"

namespace rt {

class BrowserBackend {
 public:
  virtual ~BrowserBackend() = default;
  virtual void open(const std::string& url) = 0;
};

// Keeps what would have been opened: the backend of headless runs and tests.
class RecordingBrowser : public BrowserBackend {
 public:
  void open(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// Starts a program with the address as its one argument, without a shell in between.
class SystemBrowser : public BrowserBackend {
 public:
  explicit SystemBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
  void open(const std::string& url) override { launch(url); }
  // The program's exit status once it ends; -1 when it could not start or the address is not
  // a web address.
  std::future<int> launch(const std::string& url);

 private:
  std::string program_;
};

// The backend the run uses: a recorder until a host installs another.
void setBrowserBackend(std::shared_ptr<BrowserBackend> backend);
std::shared_ptr<BrowserBackend> browserBackend();

// Shows the parental gate over the current stage and opens url once it is answered. False, with
// a trace line, when refused at once: not a web address, no stage, or a gate already open.
bool openInBrowser(const std::string& url);

}  // namespace rt
