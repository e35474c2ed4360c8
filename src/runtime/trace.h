#pragma once
// The debug trace: plain text lines to stderr and, when a file is set, appended to it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rt {

// A line longer than MAX_TRACE_LINE bytes keeps its beginning (cut on a character boundary) and
// says how much was left out: a whole server answer must not flood the trace.
void trace(std::string_view line);
inline constexpr std::size_t MAX_TRACE_LINE = 2000;

// Sends trace lines to a file as well (empty path: stderr only).
void setTraceFile(const std::string& path);
// Lets tests capture the trace; the sink replaces the stderr output while set.
using TraceSink = std::function<void(std::string_view)>;
void setTraceSink(TraceSink sink);

}  // namespace rt
