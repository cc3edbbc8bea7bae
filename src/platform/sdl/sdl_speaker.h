#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/music.h"
#include "platform/speaker.h"

namespace truv {

// The speaker on SDL audio: tunes queue whole and sound in the audio thread.
// The device opens when a tune arrives and closes a moment after the last one
// has died away, so that no audio thread wakes while the game waits for a key.
// When audio cannot be opened the game runs silent.
class SdlSpeaker final : public Speaker {
 public:
  SdlSpeaker();  // after the SDL session has started
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void Play(std::string_view tune) override;
  // Closes the device when the audio thread reported that the queue ran dry.
  void HandleEvent(const SDL_Event& event);

 private:
  bool Open();
  void Close();
  static void FillBuffer(void* speaker, Uint8* stream, int length_bytes);

  MusicNotation notation_;
  Uint32 quiet_event_ = static_cast<Uint32>(-1);
  SDL_AudioDeviceID device_ = 0;
  bool audio_failed_ = false;
  // Shared with the audio thread, under the device lock.
  std::optional<SquareWave> voice_;
  std::int64_t linger_samples_ = 0;
  std::int64_t quiet_samples_ = 0;
  bool quiet_reported_ = false;
};

}  // namespace truv
