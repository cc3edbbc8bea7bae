#pragma once

#include <string_view>

namespace truv {

// The PC speaker: tunes in the music notation, queued and played in the background.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Play(std::string_view tune) = 0;  // returns at once
};

}  // namespace truv
