#pragma once

#include <exception>
#include <string>
#include <utility>

namespace truv {

// Thrown to unwind a run to its main: every end of a run (EndRun, Esc at a
// question, a file error, a closed window) travels as one of these.
class RunEnd : public std::exception {
 public:
  explicit RunEnd(int exit_code, std::string message = {})
      : exit_code_(exit_code), message_(std::move(message)) {}
  int exit_code() const { return exit_code_; }
  // The line for standard error, or empty for a silent end.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int exit_code_;
  std::string message_;
};

}  // namespace truv
