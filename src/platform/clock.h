#pragma once

namespace truv {

struct DateTime {
  int year = 1995;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  int SecondsSinceMidnight() const { return (hour * 60 + minute) * 60 + second; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;  // local date and time of day
};

// The machine's own clock.
class SystemClock final : public Clock {
 public:
  DateTime Now() override;
};

}  // namespace truv
