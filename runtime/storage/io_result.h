#pragma once

#include <optional>
#include <string>
#include <utility>

namespace rt {

// How one disk operation went: fine, or failed with a message that names the path and the cause
// ("open /data/stores/.loc.json.tmp: No space left on device").
class IoStatus {
 public:
  // Success.
  IoStatus() = default;
  // A failure; `missing` marks one where the file or folder is simply not there.
  static IoStatus failure(std::string message, bool missing = false) {
    IoStatus status;
    status.failed_ = true;
    status.missing_ = missing;
    status.message_ = std::move(message);
    return status;
  }
  // A failure because something is already at the name a new file was to take.
  static IoStatus nameTaken(std::string message) {
    IoStatus status = failure(std::move(message));
    status.taken_ = true;
    return status;
  }

  bool ok() const { return !failed_; }
  // Whether it failed because the path does not exist (a first start, not a fault).
  bool missing() const { return missing_; }
  // Whether it failed because the name was taken (try another one, not a fault).
  bool taken() const { return taken_; }
  // Empty on success.
  const std::string& message() const { return message_; }

 private:
  bool failed_ = false;
  bool missing_ = false;
  bool taken_ = false;
  std::string message_;
};

// A disk operation's value, or the failure that kept it from one.
template <class T>
class IoResult {
 public:
  IoResult(T value) : value_(std::move(value)) {}
  // From a failure; a success without a value counts as a failure too, never as a value.
  IoResult(IoStatus failure)
      : status_(failure.ok() ? IoStatus::failure("no value given") : std::move(failure)) {}

  bool ok() const { return value_.has_value(); }
  // The failure; success when ok().
  const IoStatus& status() const { return status_; }
  // Only when ok().
  T& value() { return *value_; }
  const T& value() const { return *value_; }

 private:
  std::optional<T> value_;
  IoStatus status_;
};

}  // namespace rt
