/*
 * Turns tune text into notes and notes into 16-bit samples. Read walks the text once, and gives
 * each note letter a frequency the timer can divide down to, using the tempo, length and octave in
 * force at that point. Queue converts notes to sample counts, and Render uses them up from the
 * front, keeping its place between calls so that a note may span buffers.
 */
#include "platform/music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace truv {

namespace {

constexpr double kConcertAHz = 440.0;  // A of octave 4
constexpr int kConcertAOctave = 4;
constexpr int kConcertASemitone = 9;
// C of octave 0, about 16.35 Hz, would need a divisor near 72970, so it is held here and sounds at
// about 18.2 Hz.
constexpr int kMaxTimerDivisor = 65535;

// Semitones above C of the note letters A to G.
constexpr std::array<int, 7> kLetterSemitones = {9, 11, 0, 2, 4, 5, 7};

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the digits at pos, if any, clamped to [low, high]; pos moves past them.
bool ReadNumber(std::string_view text, std::size_t& pos, int low, int high, int& value) {
  if (pos >= text.size() || !IsDigit(text[pos]))
    return false;
  long number = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    // Clamping at every digit keeps a long number from overflowing: "T9999" goes 9, 99, 255, 255.
    number = std::min<long>(number * 10 + (text[pos] - '0'), high);
    ++pos;
  }
  value = static_cast<int>(std::clamp<long>(number, low, high));
  return true;
}

}  // namespace

std::int64_t Note::DurationSamples(int sample_rate_hz) const {
  return std::llround(duration_ms * sample_rate_hz / 1000.0);
}

Note MusicNotation::Pitch(int octave, int semitone) {
  // C- (-1) and B+ (12) simply run into the neighbouring octave. Octave 4, semitone 0 gives -9, so
  // 261.63 Hz, divisor 4561 and a final 261.61 Hz.
  const int from_a = (octave - kConcertAOctave) * 12 + semitone - kConcertASemitone;
  const double exact_hz = kConcertAHz * std::exp2(from_a / 12.0);
  const auto divisor = static_cast<int>(
      std::clamp<long long>(std::llround(kTimerClockHz / exact_hz), 1, kMaxTimerDivisor));
  Note note;
  note.timer_divisor = divisor;
  note.frequency_hz = kTimerClockHz / divisor;
  return note;
}

std::vector<Note> MusicNotation::Read(std::string_view tune) {
  std::vector<Note> notes;
  std::size_t pos = 0;
  while (pos < tune.size()) {
    const char command = Upper(tune[pos++]);
    switch (command) {
      case 'M': {
        // The music modes: background or foreground, and the articulations, which change nothing
        // here.
        const char mode = pos < tune.size() ? Upper(tune[pos]) : '\0';
        // Only a known mode letter is consumed: the L of "ML" is not taken for a length, while
        // "MC" still plays a C.
        if (mode == 'B' || mode == 'F' || mode == 'N' || mode == 'L' || mode == 'S') {
          if (mode == 'B' || mode == 'F')
            background_ = mode == 'B';
          ++pos;
        }
        break;
      }
      case 'T':
        ReadNumber(tune, pos, kMinTempo, kMaxTempo, tempo_);
        break;
      case 'L':
        ReadNumber(tune, pos, kMinLength, kMaxLength, length_);
        break;
      case 'O':
        ReadNumber(tune, pos, kMinOctave, kMaxOctave, octave_);
        break;
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G': {
        int semitone = kLetterSemitones[static_cast<std::size_t>(command - 'A')];
        if (pos < tune.size() && (tune[pos] == '+' || tune[pos] == '#')) {
          ++semitone;
          ++pos;
        } else if (pos < tune.size() && tune[pos] == '-') {
          --semitone;
          ++pos;
        }
        Note note = Pitch(octave_, semitone);
        // Tempo 120 and length 4 give 500 ms. The 8 of "C8" is no length; it is skipped.
        note.duration_ms = 60000.0 / tempo_ * 4.0 / length_;
        notes.push_back(note);
        break;
      }
      default:
        break;  // not part of the notation
    }
  }
  return notes;
}

SquareWave::SquareWave(int sample_rate_hz) : sample_rate_hz_(std::max(sample_rate_hz, 1)) {}

bool SquareWave::Queue(std::span<const Note> notes) {
  // Checked before any push, so that a tune is never cut short; the queue stays within the limit,
  // so the subtraction cannot wrap.
  if (notes.size() > kMaxQueuedNotes - queue_.size())
    return false;
  for (const Note& note : notes) {
    Voiced voiced;
    voiced.frequency_hz = note.frequency_hz;
    voiced.total_samples = note.DurationSamples(sample_rate_hz_);
    voiced.sounding_samples = voiced.total_samples * 7 / 8;
    // Render spends at least one sample on the front note, so one of zero samples must stay out.
    if (voiced.total_samples > 0)
      queue_.push_back(voiced);
  }
  return true;
}

void SquareWave::Render(std::span<std::int16_t> samples) {
  for (std::int16_t& sample : samples) {
    if (queue_.empty()) {
      sample = 0;
      continue;
    }
    const Voiced& note = queue_.front();
    // A pitch above half the sample rate cannot be drawn; the speaker's would be inaudible too.
    const bool audible = note.frequency_hz > 0.0 && note.frequency_hz * 2.0 < sample_rate_hz_;
    if (audible && position_ < note.sounding_samples) {
      sample = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      // An audible note steps by less than 0.5, so one subtraction is enough to wrap the phase.
      phase_ += note.frequency_hz / sample_rate_hz_;
      if (phase_ >= 1.0)
        phase_ -= 1.0;
    } else {
      sample = 0;
    }
    // Silent samples count too, so rests and gaps keep their time.
    if (++position_ >= note.total_samples) {
      queue_.pop_front();
      position_ = 0;
      phase_ = 0.0;
    }
  }
}

}  // namespace truv
