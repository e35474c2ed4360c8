#include "runtime/trace.h"

#include <cstdio>

namespace rt {
namespace {
std::FILE* traceFile = nullptr;
TraceSink traceSink;
}  // namespace

void trace(std::string_view line) {
  if (traceSink) {
    traceSink(line);
  } else {
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  }
  if (traceFile) {
    std::fprintf(traceFile, "%.*s\n", int(line.size()), line.data());
    std::fflush(traceFile);
  }
}

void setTraceFile(const std::string& path) {
  if (traceFile) std::fclose(traceFile);
  traceFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setTraceSink(TraceSink sink) { traceSink = std::move(sink); }

}  // namespace rt
