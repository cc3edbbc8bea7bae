#include "platform/sdl/sdl_speaker.h"

#include <algorithm>
#include <span>
#include <vector>

namespace truv {

namespace {

constexpr int kSampleRateHz = 44100;
constexpr Uint16 kBufferSamples = 1024;  // about 23 ms: a tune starts without a noticeable lag
constexpr int kLingerMs = 1000;          // keeps the device for cues in quick succession

}  // namespace

SdlSpeaker::SdlSpeaker() : quiet_event_(SDL_RegisterEvents(1)) {}

SdlSpeaker::~SdlSpeaker() {
  Close();
}

void SdlSpeaker::Play(std::string_view tune) {
  // The notation is read even when silent: tempo, length and octave carry on.
  const std::vector<Note> notes = notation_.Read(tune);
  if (notes.empty() || !Open())
    return;
  SDL_LockAudioDevice(device_);
  voice_->Queue(notes);
  quiet_samples_ = 0;
  quiet_reported_ = false;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
}

void SdlSpeaker::HandleEvent(const SDL_Event& event) {
  if (event.type != quiet_event_ || device_ == 0)
    return;
  SDL_LockAudioDevice(device_);
  const bool quiet = quiet_reported_ && voice_->idle();
  SDL_UnlockAudioDevice(device_);
  if (quiet)
    Close();
}

bool SdlSpeaker::Open() {
  if (device_ != 0)
    return true;
  if (audio_failed_ || quiet_event_ == static_cast<Uint32>(-1))
    return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    audio_failed_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlSpeaker::FillBuffer;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // A new device starts paused, so the callback cannot run before the voice exists.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_failed_ = true;
    return false;
  }
  voice_.emplace(obtained.freq);
  linger_samples_ = std::int64_t{obtained.freq} * kLingerMs / 1000;
  quiet_samples_ = 0;
  quiet_reported_ = false;
  return true;
}

void SdlSpeaker::Close() {
  if (device_ == 0)
    return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  voice_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::FillBuffer(void* speaker, Uint8* stream, int length_bytes) {
  auto& self = *static_cast<SdlSpeaker*>(speaker);
  const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(std::max(length_bytes, 0)) / 2);
  if (!self.voice_) {
    std::fill(samples.begin(), samples.end(), std::int16_t{0});
    return;
  }
  self.voice_->Render(samples);
  if (!self.voice_->idle() || self.quiet_reported_)
    return;
  self.quiet_samples_ += static_cast<std::int64_t>(samples.size());
  if (self.quiet_samples_ < self.linger_samples_)
    return;
  // Wakes the game's wait so that the device is closed on the game's thread.
  SDL_Event quiet{};
  quiet.type = self.quiet_event_;
  SDL_PushEvent(&quiet);
  self.quiet_reported_ = true;
}

}  // namespace truv
