/*
 * Passes web addresses to a replaceable backend once the parental gate is answered. Other
 * addresses are refused with a trace line, both before the gate is shown and again when the system
 * backend launches its program.
 */
#include "runtime/browser.h"

#include "runtime/http.h"
#include "runtime/parental_gate.h"
#include "runtime/spawn.h"
#include "runtime/stage.h"
#include "runtime/trace.h"

namespace rt {
namespace {

std::shared_ptr<BrowserBackend>& currentBackend() {
  static std::shared_ptr<BrowserBackend> backend = std::make_shared<RecordingBrowser>();
  return backend;
}

}  // namespace

void setBrowserBackend(std::shared_ptr<BrowserBackend> backend) { currentBackend() = std::move(backend); }
std::shared_ptr<BrowserBackend> browserBackend() { return currentBackend(); }

std::future<int> SystemBrowser::launch(const std::string& url) {
  // Also guards the argument: a web address can never be taken for an option.
  if (!isWebUrl(url)) {
    trace("Browser: refused to open " + url);
    // The promise is already fulfilled, so a caller waiting on the future gets -1 at once.
    std::promise<int> refused;
    refused.set_value(-1);
    return refused.get_future();
  }
  return spawnProgram(program_, {url});
}

bool openInBrowser(const std::string& url) {
  if (!isWebUrl(url)) {
    trace("Browser: refused to open " + url);
    return false;
  }
  // True means that the gate was put up, not that the page opened. The callbacks hold their own
  // copy of url, since they may outlive this call.
  const bool asked = askGrownUp(
      [url] {
        // The backend is looked up when the gate is answered, so one installed meanwhile is used;
        // a null one opens nothing.
        if (auto backend = browserBackend()) backend->open(url);
      },
      [url] { trace("Browser: the grown-up backed out; not opened: " + url); });
  if (!asked) trace("Browser: not opened: " + url);
  return asked;
}

}  // namespace rt
