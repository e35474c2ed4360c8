#pragma once
// The debug trace: plain text lines to stderr and, when a file is set, appended to it.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

void trace(std::string_view line);

// Sends trace lines to a file as well (empty path: stderr only).
void setTraceFile(const std::string& path);
// Lets tests capture the trace; the sink replaces the stderr output while set.
using TraceSink = std::function<void(std::string_view)>;
void setTraceSink(TraceSink sink);

}  // namespace rt
