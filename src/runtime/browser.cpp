#include "runtime/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "runtime/http.h"
#include "runtime/parental_gate.h"
#include "runtime/stage.h"
#include "runtime/trace.h"

extern char** environ;

namespace rt {
namespace {

std::shared_ptr<BrowserBackend>& currentBackend() {
  static std::shared_ptr<BrowserBackend> backend = std::make_shared<RecordingBrowser>();
  return backend;
}

std::weak_ptr<ParentalGate>& currentGate() {
  static std::weak_ptr<ParentalGate> gate;
  return gate;
}

}  // namespace

void setBrowserBackend(std::shared_ptr<BrowserBackend> backend) { currentBackend() = std::move(backend); }
std::shared_ptr<BrowserBackend> browserBackend() { return currentBackend(); }

std::future<int> SystemBrowser::launch(const std::string& url) {
  std::promise<int> ended;
  std::future<int> status = ended.get_future();
  // Also guards the argument: a web address can never be taken for an option.
  if (!isWebUrl(url)) {
    trace("Browser: refused to open " + url);
    ended.set_value(-1);
    return status;
  }
  std::string arg = url;
  char* argv[] = {program_.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    trace("Browser: cannot start " + program_ + ": " + std::strerror(err));
    ended.set_value(-1);
    return status;
  }
  // Reaps the program without holding up the frame loop.
  std::thread([pid, ended = std::move(ended)]() mutable {
    int st = 0;
    if (waitpid(pid, &st, 0) < 0) st = -1;
    ended.set_value(st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1);
  }).detach();
  return status;
}

bool openInBrowser(const std::string& url) {
  if (!isWebUrl(url)) {
    trace("Browser: refused to open " + url);
    return false;
  }
  Stage* stage = Stage::current();
  if (!stage) {
    trace("Browser: no stage to ask a grown-up on; not opened: " + url);
    return false;
  }
  if (auto open = currentGate().lock(); open && open->onStage()) {
    trace("Browser: a parental gate is already open; not opened: " + url);
    return false;
  }
  auto gate = std::make_shared<ParentalGate>(
      *stage,
      [url] {
        if (auto backend = browserBackend()) backend->open(url);
      },
      [url] { trace("Browser: the grown-up backed out; not opened: " + url); });
  currentGate() = gate;
  gate->open(*stage);
  return true;
}

std::shared_ptr<ParentalGate> shownParentalGate() {
  auto gate = currentGate().lock();
  return gate && gate->onStage() ? gate : nullptr;
}

}  // namespace rt
