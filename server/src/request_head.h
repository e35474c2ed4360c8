#pragma once
// Where a request's head ends in the bytes received so far, and the few fields that say how
// much body follows: the front waits for whole heads before a worker is given a connection.
#include <cstdint>
#include <optional>
#include <string_view>

namespace gallery {

struct RequestHead {
  size_t size = 0;                      // bytes of the head, its final empty line included
  std::optional<uint64_t> contentLength;  // none: no body, or a chunked one
  bool chunked = false;                 // any Transfer-Encoding: where the body ends is the parser's call
  bool expectsContinue = false;         // the client waits for "100 Continue" before its body
  bool ambiguous = false;               // repeated or unreadable Content-Length: never reuse
};

// The head at the start of `received`, once its empty line has arrived (lines may end in CRLF
// or LF alone, as the parser behind the front accepts both).
std::optional<RequestHead> scanRequestHead(std::string_view received);

}  // namespace gallery
