/*
 * Scans the received bytes line by line for the empty line that ends a request head. On the way it
 * notes the fields that tell how the body is sent. Nothing is kept between calls: until the empty
 * line is there the answer is none, and a later call with more bytes starts again from the
 * beginning.
 */
#include "request_head.h"

#include <cctype>

namespace gallery {

namespace {

// name must be given in lower case, since only the line's letters are lowered.
bool startsWithField(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  return true;
}

std::string_view fieldValue(std::string_view line, size_t nameSize) {
  std::string_view v = line.substr(nameSize + 1);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
  return v;
}

std::optional<uint64_t> decimal(std::string_view v) {
  // Nineteen digits always fit in 64 bits, so n cannot overflow.
  if (v.empty() || v.size() > 19) return std::nullopt;
  uint64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + uint64_t(c - '0');
  }
  return n;
}

}  // namespace

std::optional<RequestHead> scanRequestHead(std::string_view received) {
  RequestHead head;
  bool seenLength = false;
  for (size_t start = 0;;) {
    size_t end = received.find('\n', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = received.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line == "\r") {
      head.size = start;
      // Transfer-Encoding outranks a length, in whichever order the two came.
      if (head.chunked) head.contentLength.reset();
      return head;
    }
    if (startsWithField(line, "content-length")) {
      auto n = decimal(fieldValue(line, 14));
      if (!n || seenLength) head.ambiguous = true;
      else head.contentLength = n;
      seenLength = true;
    } else if (startsWithField(line, "transfer-encoding")) {
      head.chunked = true;
    } else if (startsWithField(line, "expect")) {
      head.expectsContinue = true;
    }
  }
}

}  // namespace gallery
