#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

namespace truv {

// The PC's programmable interval timer: the speaker sounds this clock divided by a whole number.
constexpr double kTimerClockHz = 1193182.0;

// One note of a tune, or a rest when frequency_hz is 0.
struct Note {
  double frequency_hz = 0.0;  // kTimerClockHz / timer_divisor
  int timer_divisor = 0;      // 0 for a rest
  double duration_ms = 0.0;   // the whole length of the note, its articulation gap included

  // The note's length at a sample rate, rounded to whole samples.
  std::int64_t DurationSamples(int sample_rate_hz) const;
};

// Reads tunes in the music notation: MB, T n, L n, O n and the notes A to G with
// an optional "+". Tempo, length and octave carry over from one tune to the next.
// Any other character is skipped and numbers are clamped, so no text can fail.
class MusicNotation {
 public:
  static constexpr int kMinTempo = 32, kMaxTempo = 255;
  static constexpr int kMinLength = 1, kMaxLength = 64;
  static constexpr int kMinOctave = 0, kMaxOctave = 6;

  std::vector<Note> Read(std::string_view tune);

  int tempo() const { return tempo_; }    // quarter notes per minute
  int length() const { return length_; }  // a note lasts 1/length of a whole note
  int octave() const { return octave_; }
  bool background() const { return background_; }

  // The pitch of a semitone of an octave (0 = C, 9 = A), quantised to the timer.
  static Note Pitch(int octave, int semitone);

 private:
  int tempo_ = 120;
  int length_ = 4;
  int octave_ = 4;
  bool background_ = false;
};

// A square-wave voice playing queued notes one after the other. Each note
// sounds for 7/8 of its length and is silent for the rest, so that repeated
// notes stay apart. Not thread-safe: the owner locks around every call.
class SquareWave {
 public:
  static constexpr std::size_t kMaxQueuedNotes = 1024;
  static constexpr std::int16_t kAmplitude = 5000;  // of 32767: loud enough, never harsh

  explicit SquareWave(int sample_rate_hz);

  // Queues a whole tune behind what is still playing, or nothing when it would
  // overflow the queue. Returns whether it was queued.
  bool Queue(std::span<const Note> notes);
  // Fills the buffer with the next samples; silence once the queue is empty.
  void Render(std::span<std::int16_t> samples);
  bool idle() const { return queue_.empty(); }
  std::size_t queued_notes() const { return queue_.size(); }

 private:
  struct Voiced {
    double frequency_hz = 0.0;
    std::int64_t sounding_samples = 0;
    std::int64_t total_samples = 0;
  };
  int sample_rate_hz_;
  std::deque<Voiced> queue_;
  std::int64_t position_ = 0;  // samples into the front note
  double phase_ = 0.0;         // 0 to 1 within the current period
};

}  // namespace truv
