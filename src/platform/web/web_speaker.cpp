#include "platform/web/web_speaker.h"

#include <emscripten.h>

namespace truv {

namespace {

// The sample rate of the page's sound, or 0 while the page may not sound yet.
EM_JS(int, truv_sound_rate, (), { return Module.truvSound.rate(); });

EM_JS(void, truv_sound_play, (const std::int16_t* samples, int count),
      { Module.truvSound.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count)); });

}  // namespace

void WebSpeaker::Play(std::string_view tune) {
  // The notation is read even when silent: tempo, length and octave carry on.
  const std::vector<Note> notes = notation_.Read(tune);
  const int rate_hz = truv_sound_rate();
  if (notes.empty() || rate_hz <= 0)
    return;
  if (!voice_ || rate_hz != sample_rate_hz_) {
    voice_.emplace(rate_hz);
    sample_rate_hz_ = rate_hz;
  }
  if (!voice_->Queue(notes))
    return;
  std::int64_t count = 0;
  for (const Note& note : notes)
    count += note.DurationSamples(rate_hz);
  samples_.resize(static_cast<std::size_t>(count));
  voice_->Render(samples_);
  truv_sound_play(samples_.data(), static_cast<int>(samples_.size()));
}

}  // namespace truv
