/*
 * Sends each line to the sink, or to stderr without one, and also to the trace file when one is
 * open.
 */
#include "runtime/trace.h"

#include <cstdio>
#include <string>

namespace rt {
namespace {
std::FILE* traceFile = nullptr;
TraceSink traceSink;
}  // namespace

namespace {
// The line must be longer than MAX_TRACE_LINE, since line[keep] is read. If a three-byte character
// starts at byte 1999 of 2500, keep drops from 2000 to 1999 and the note says 501 more bytes.
std::string shortened(std::string_view line) {
  std::size_t keep = MAX_TRACE_LINE;
  while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;  // UTF-8 continuation
  return std::string(line.substr(0, keep)) + "... (" + std::to_string(line.size() - keep) + " more bytes)";
}
}  // namespace

void trace(std::string_view whole) {
  std::string cut;
  if (whole.size() > MAX_TRACE_LINE) cut = shortened(whole);
  std::string_view line = cut.empty() ? whole : std::string_view(cut);
  if (traceSink) {
    traceSink(line);
  } else {
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  }
  if (traceFile) {
    std::fprintf(traceFile, "%.*s\n", int(line.size()), line.data());
    // Flushed per line, so that the file is current even if the process dies right after.
    std::fflush(traceFile);
  }
}

void setTraceFile(const std::string& path) {
  if (traceFile) std::fclose(traceFile);
  traceFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setTraceSink(TraceSink sink) { traceSink = std::move(sink); }

}  // namespace rt
