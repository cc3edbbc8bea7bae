/*
 * Reads a date and time from fixed positions in a text, and stores the result only once every
 * check has passed.
 */
#include "platform/fixed_clock.h"

namespace truv {

bool ParseDateTime(std::string_view text, DateTime* when) {
  // Must come first: the code below indexes up to position 18 unchecked.
  if (text.size() != 19)
    return false;
  auto number = [&](std::size_t at, std::size_t width, int* out) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (text[i] < '0' || text[i] > '9')
        return false;
      // Builds the number digit by digit: "1990" goes through 1, 19 and 199.
      value = value * 10 + (text[i] - '0');
    }
    *out = value;
    return true;
  };
  DateTime parsed;
  const bool digits = number(0, 4, &parsed.year) && number(5, 2, &parsed.month) &&
                      number(8, 2, &parsed.day) && number(11, 2, &parsed.hour) &&
                      number(14, 2, &parsed.minute) && number(17, 2, &parsed.second);
  const bool separators =
      text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':';
  if (!digits || !separators)
    return false;
  // Hour, minute and second need no lower bound, since digits alone cannot give a negative number.
  if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > 31 ||
      parsed.hour > 23 || parsed.minute > 59 || parsed.second > 59) {
    return false;
  }
  *when = parsed;
  return true;
}

}  // namespace truv
