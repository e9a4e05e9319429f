#pragma once

namespace rt {

// The game asking to end at once. Ending means leaving the loop, not killing the process: the
// loop reads this after each event and stops, and the stores are already on disk.
class ExitRequest {
 public:
  // Asks to end with `code`; the first request's code stands.
  void request(int code = 0) {
    if (requested_) return;
    requested_ = true;
    code_ = code;
  }

  // Whether the game asked to end.
  bool requested() const { return requested_; }
  // The exit code asked for; 0 until asked.
  int code() const { return code_; }

 private:
  bool requested_ = false;
  int code_ = 0;
};

}  // namespace rt
