#pragma once

#include <csignal>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/close_request.h"
#include "platform/keyboard.h"
#include "platform/run_end.h"

namespace truv {

// Parses a key script: tokens separated by blanks; named keys (Enter Esc Space
// Bksp Tab Up Down Left Right Home End PgUp PgDn Ins Del F1 to F10), a text in
// double quotes typing each of its characters, or a single character typing itself.
// Returns nothing for a script with an unknown token.
std::optional<std::vector<std::string>> ParseKeyScript(std::string_view script,
                                                       std::string* error = nullptr);

// Types the keys of a script one at a time, each only after a poll has found
// nothing waiting, as a person types after seeing the question. Once the
// script has run out, a poll that finds the game waiting ends the run (exit code 3,
// unless another end is set).
// Once the close flag is raised (by SIGTERM's handler), every wait gets Esc
// instead of the script's keys, as in the window.
class ScriptKeyboard final : public Keyboard {
 public:
  explicit ScriptKeyboard(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  std::string Poll() override;
  void Load(std::vector<std::string> keys);  // replaces whatever is left
  std::size_t keys_left() const { return keys_.size() - next_ + (pending_ ? 1 : 0); }
  void CloseWhenRaised(const volatile std::sig_atomic_t* flag) { close_flag_ = flag; }
  void set_exhausted_end(RunEnd end) { exhausted_end_ = std::move(end); }

 private:
  std::string EscAtWait();

  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::optional<std::string> pending_;
  int empty_polls_ = 0;
  const volatile std::sig_atomic_t* close_flag_ = nullptr;
  CloseRequest close_;
  RunEnd exhausted_end_{3, "truv-headless: key script exhausted"};
};

}  // namespace truv
