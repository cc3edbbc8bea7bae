/*
 * Brings the typed line into the form the game compares with: "  a b " becomes "A B ", and a line
 * of blanks alone becomes empty.
 */
#include "app/run.h"

namespace truv {

std::string NormaliseCommandLine(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  std::string line(first == std::string_view::npos ? std::string_view{} : typed.substr(first));
  for (char& c : line) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return line;
}

}  // namespace truv
