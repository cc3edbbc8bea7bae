#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/music.h"
#include "platform/speaker.h"

namespace truv {

// Tunes through Web Audio: each tune rendered by the same square-wave voice as
// the window's speaker and queued behind the one still playing. Silent until
// the page's first key or click, as browsers want.
class WebSpeaker final : public Speaker {
 public:
  void Play(std::string_view tune) override;

 private:
  MusicNotation notation_;
  std::optional<SquareWave> voice_;
  int sample_rate_hz_ = 0;
  std::vector<std::int16_t> samples_;
};

}  // namespace truv
