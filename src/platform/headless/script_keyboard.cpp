#include "platform/headless/script_keyboard.h"

#include <array>
#include <utility>

#include "platform/run_end.h"

namespace truv {

namespace {

std::string Extended(char scan_code) {
  return std::string{'\0', scan_code};
}

std::optional<std::string> NamedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    std::string key;
  };
  static const std::array<Named, 15> kNamed = {{
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"Space", " "},
      {"Bksp", "\b"},
      {"Tab", "\t"},
      {"Up", Extended(scan::kUp)},
      {"Down", Extended(scan::kDown)},
      {"Left", Extended(scan::kLeft)},
      {"Right", Extended(scan::kRight)},
      {"Home", Extended(scan::kHome)},
      {"End", Extended(scan::kEnd)},
      {"PgUp", Extended(scan::kPgUp)},
      {"PgDn", Extended(scan::kPgDn)},
      {"Ins", Extended(scan::kIns)},
      {"Del", Extended(scan::kDel)},
  }};
  for (const Named& named : kNamed) {
    if (named.name == name)
      return named.key;
  }
  // F1 to F10 have the scan codes 59 to 68.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    const std::string digits(name.substr(1));
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
      const int number = std::stoi(digits);
      if (number >= 1 && number <= 10)
        return Extended(static_cast<char>(58 + number));
    }
  }
  return std::nullopt;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Hands each character of a quoted text to typed, and each other token to
// token, in the script's order, until one of them returns false; false then.
template <typename Typed, typename Token>
bool ForEachToken(std::string_view script, Typed typed, Token token) {
  std::size_t pos = 0;
  while (pos < script.size()) {
    const char c = script[pos];
    if (IsBlank(c)) {
      ++pos;
      continue;
    }
    // A quote opens a text when another quote closes it; a lone quote types itself.
    const std::size_t close = c == '"' ? script.find('"', pos + 1) : std::string_view::npos;
    if (close != std::string_view::npos) {
      for (std::size_t i = pos + 1; i < close; ++i) {
        if (!typed(script[i]))
          return false;
      }
      pos = close + 1;
      continue;
    }
    std::size_t end = pos;
    while (end < script.size() && !IsBlank(script[end]))
      ++end;
    if (!token(script.substr(pos, end - pos)))
      return false;
    pos = end;
  }
  return true;
}

}  // namespace

// Counted first, so that the keys get their room at once rather than in ever
// larger copies.
std::optional<std::vector<std::string>> ParseKeyScript(std::string_view script,
                                                       std::string* error) {
  std::size_t count = 0;
  const auto count_one = [&](auto) {
    ++count;
    return true;
  };
  ForEachToken(script, count_one, count_one);
  std::vector<std::string> keys;
  keys.reserve(count);
  const bool known = ForEachToken(
      script,
      [&](char c) {
        keys.emplace_back(1, c);
        return true;
      },
      [&](std::string_view token) {
        if (token.size() == 1) {
          keys.emplace_back(token);
        } else if (std::optional<std::string> key = NamedKey(token)) {
          keys.push_back(std::move(*key));
        } else {
          if (error)
            *error = "unknown key '" + std::string(token) + "' in the key script";
          return false;
        }
        return true;
      });
  if (!known)
    return std::nullopt;
  return keys;
}

void ScriptKeyboard::Load(std::vector<std::string> keys) {
  keys_ = std::move(keys);
  next_ = 0;
  pending_.reset();
  empty_polls_ = 0;
}

// Like a typed key, the Esc comes after a poll that found nothing waiting.
std::string ScriptKeyboard::EscAtWait() {
  if (++empty_polls_ < 2)
    return {};
  empty_polls_ = 0;
  return close_.EscForWait();
}

std::string ScriptKeyboard::Poll() {
  if (close_flag_ != nullptr && *close_flag_ != 0)
    close_.Request();
  if (close_.requested())
    return EscAtWait();
  if (pending_) {
    std::string key = std::move(*pending_);
    pending_.reset();
    empty_polls_ = 0;
    return key;
  }
  if (next_ < keys_.size()) {
    pending_ = keys_[next_++];
    return {};
  }
  if (++empty_polls_ >= 2)
    throw exhausted_end_;
  return {};
}

}  // namespace truv
