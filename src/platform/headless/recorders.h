#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/fixed_clock.h"
#include "platform/speaker.h"

namespace truv {

// Keeps every tune handed to the speaker, exactly as handed, unless told to
// keep none.
class LogSpeaker final : public Speaker {
 public:
  explicit LogSpeaker(bool keep = true) : keep_(keep) {}
  void Play(std::string_view tune) override {
    if (keep_)
      tunes_.emplace_back(tune);
  }
  const std::vector<std::string>& tunes() const { return tunes_; }

 private:
  bool keep_;
  std::vector<std::string> tunes_;
};

// One line per text written on the screen: "ROW COL COLOUR TEXT".
class TextLog {
 public:
  void Attach(Display& display);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Writes page 0 as a 640 x 350 indexed PNG in the 16 EGA colours.
bool WriteScreenshot(const Display& display, const std::string& path);

}  // namespace truv
