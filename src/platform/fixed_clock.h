#pragma once

#include <string_view>

#include "platform/clock.h"

namespace truv {

// A clock that always tells the same date and time.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime when) : when_(when) {}
  DateTime Now() override { return when_; }

 private:
  DateTime when_;
};

// "YYYY-MM-DD HH:MM:SS", or false when the text is not a valid date and time.
bool ParseDateTime(std::string_view text, DateTime* when);

}  // namespace truv
