#pragma once

#include <string>

namespace truv {

// The PC keyboard, read by polling.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Never waits for a key: returns "" when none is waiting, one character, or
  // character 0 followed by the scan code of an extended key. Two empty polls in
  // a row mean the game is waiting; a backend may then present and block.
  virtual std::string Poll() = 0;
};

// Keys that arrive as one character.
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEsc = 27;

// Scan codes of the extended keys that the game reads.
namespace scan {
constexpr char kHome = 71;
constexpr char kUp = 72;
constexpr char kPgUp = 73;
constexpr char kLeft = 75;
constexpr char kRight = 77;
constexpr char kEnd = 79;
constexpr char kDown = 80;
constexpr char kPgDn = 81;
constexpr char kIns = 82;
constexpr char kDel = 83;
}  // namespace scan

}  // namespace truv
