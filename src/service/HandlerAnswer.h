#pragma once
// One answer of the gallery server's handler, read against the request it answers. The request
// knows its proc, so an answer that is not a JSON object, or that does not echo that proc, can
// still be told apart and end its request as a failure instead of being lost.
#include <string>

#include "network/Network.h"
#include "runtime/value.h"

struct HandlerAnswer {
  std::string proc;     // the proc of the request
  rt::Value body;       // the parsed object; undefined when malformed
  std::string problem;  // why the answer cannot be applied; empty when it can

  static HandlerAnswer read(const Network::Data& data);
  bool wellFormed() const { return problem.empty(); }
  // A well-formed answer whose `result` is true.
  bool succeeded() const;
  // The failure's message for the trace (the answer's `text`, else the problem).
  std::string failureText() const;
};

// An id or name as text: strings as they are, numbers in their plain decimal form, anything
// else (absent, null, maps) empty.
std::string textOf(const rt::Value& v);
