/*
 * Wraps the storage calls so that callers get a plain value or nothing, with the reason going to
 * the trace under their own name. readJsonMap builds on readBytes, so a failed read is traced
 * once, there, and a failed parse or a wrong type by readJsonMap itself.
 */
#include "file/Files.h"

#include "runtime/trace.h"
#include "runtime/value_json.h"

namespace {

void traceFailure(std::string_view who, const std::string& what) {
  rt::trace(std::string(who) + ": " + what);
}

}  // namespace

std::optional<std::string> Files::readBytes(int dir, std::string_view name, std::string_view who) {
  auto bytes = storage().read(dir, name);
  if (!bytes) {
    traceFailure(who, bytes.error());
    return std::nullopt;
  }
  return std::move(bytes).value();
}

bool Files::writeBytes(int dir, std::string_view name, std::string_view bytes, std::string_view who) {
  rt::Status written = storage().write(dir, name, bytes);
  if (!written) traceFailure(who, written.error());
  return written.ok();
}

std::optional<rt::Value> Files::readJsonMap(int dir, std::string_view name, std::string_view who) {
  auto text = readBytes(dir, name, who);
  // The reason has been traced by readBytes already.
  if (!text) return std::nullopt;
  auto parsed = rt::fromJson(*text);
  if (!parsed) {
    traceFailure(who, "cannot parse " + std::string(name) + ": " + parsed.error());
    return std::nullopt;
  }
  // Valid JSON such as [1, 2] or 5 parses but is turned away here, so callers can use the result
  // as a map unchecked.
  if (!parsed.value().isMap()) {
    traceFailure(who, std::string(name) + " holds no JSON object");
    return std::nullopt;
  }
  return std::move(parsed).value();
}

std::string Files::describe(const rt::Value& map, std::string_view newline) {
  std::string out = "{";
  out.append(newline);
  // Expects a map; an empty one gives just the two brace lines.
  for (const auto& [key, value] : map.asMap()) {
    out.append("\t").append(key).append(" : ");
    if (value.isNullOrUndefined()) {
      out.append("[").append(value.typeName()).append("]");
    } else {
      out.append(value.toString());
    }
    out.append(newline);
  }
  out.append("}").append(newline);
  return out;
}
