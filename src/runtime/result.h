#pragma once
// Outcomes of operations that can fail on outside input or the file system: a value or an
// error text for the trace. The runtime reports failures this way instead of throwing.
#include <optional>
#include <string>
#include <utility>

namespace rt {

class Status {
 public:
  Status() = default;  // success
  static Status failure(std::string error) {
    Status s;
    s.error_ = error.empty() ? "unknown error" : std::move(error);
    return s;
  }
  bool ok() const { return error_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result failure(std::string error) { return Result(Status::failure(std::move(error))); }
  // Lets a function returning Result<T> pass on a failed Status.
  Result(const Status& failed) : error_(failed.ok() ? "unknown error" : failed.error()) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace rt
