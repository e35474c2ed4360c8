/*
 * Keeps the device's answers and the exit flag in one process-wide state, which starts from
 * defaults until a setter replaces them.
 */
#include "runtime/system.h"

#include "runtime/trace.h"

namespace rt {
namespace {

std::string defaultOs() {
#if defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "Mac OS";
#else
  return "Linux";
#endif
}

struct SystemState {
  std::string os = defaultOs();
  Point resolution{768, 1024};
  bool exitRequested = false;
};

// Built on first use, so a setter called during another file's static initialization still finds
// it constructed.
SystemState& state() {
  static SystemState s;
  return s;
}

}  // namespace

const std::string& osDescription() { return state().os; }
void setOsDescription(std::string description) { state().os = std::move(description); }

Point screenResolution() { return state().resolution; }
void setScreenResolution(Point resolution) { state().resolution = resolution; }


void requestExit() { state().exitRequested = true; }
bool exitRequested() { return state().exitRequested; }
void clearExitRequest() { state().exitRequested = false; }

}  // namespace rt
