/*
 * Checks the two stages from tune text to sound: MusicNotation reads text into notes with a timer
 * divisor, frequency and duration, and SquareWave turns queued notes into 16-bit samples. The
 * notation carries tempo, length and octave from one Read to the next, so tests that need the
 * starting state make a new one. Expected pitches and durations are worked out by helpers here
 * from octave, semitone and length. The wave tests count rising edges to measure pitch and look at
 * single samples for loudness and silence.
 */
#include "platform/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace truv {
namespace {

const std::string kWinTune =
    "MBT90L16O2CL16CL16CL16CL16EL16AL16GL16EL16CO1L16GL16GL16GL16GO2L16CO1L16AO2L16C";
const std::string kFullBoardTune = "MBT90O3L4C+L12C+L16C+L4C+L12EL16DL12DL16C+L12C+L16C+L2C+";
// Sets a tempo but no length or octave, so how it sounds depends on what was read before it.
const std::string kRejectTune = "MBT200C";

// Counted from C, where the octave number changes, so A is 9.
enum Semitone { kC = 0, kCSharp = 1, kD = 2, kE = 4, kG = 7, kA = 9 };

// The equal-tempered pitch with A of octave 4 at 440 Hz, worked out afresh.
double TemperedHz(int octave, int semitone) {
  // The exponent counts octaves from A of octave 4. That A gives 0 and so 440 Hz; the C below it
  // gives -9/12, about 261.63 Hz.
  return 440.0 * std::pow(2.0, ((octave - 4) * 12 + semitone - 9) / 12.0);
}

double TotalMs(const std::vector<Note>& notes) {
  // The start value 0.0 makes the sum a double; a plain 0 would cut it to a whole number after
  // each note.
  return std::accumulate(notes.begin(), notes.end(), 0.0,
                         [](double sum, const Note& note) { return sum + note.duration_ms; });
}

// The timer can only divide its clock by a whole number: the nearest divisor wins.
void ExpectTimerPitch(const Note& note, int octave, int semitone) {
  const double wanted_hz = TemperedHz(octave, semitone);
  // For A of octave 4, 1193182 / 440 is 2711.78, which rounds to 2712.
  const int divisor = static_cast<int>(std::lround(1193182.0 / wanted_hz));
  EXPECT_EQ(note.timer_divisor, divisor) << "octave " << octave << " semitone " << semitone;
  // The frequency is the one the rounded divisor really gives, 439.96 Hz for 2712, and not the
  // tempered pitch.
  EXPECT_DOUBLE_EQ(note.frequency_hz, 1193182.0 / divisor);
}

struct ExpectedNote {
  int octave;
  int semitone;
  int length;  // 1/length of a whole note
};

void ExpectNotes(const std::vector<Note>& notes, const std::vector<ExpectedNote>& expected,
                 int tempo) {
  // Ends this helper when the counts differ, so the loop cannot index past the shorter list.
  ASSERT_EQ(notes.size(), expected.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    ExpectTimerPitch(notes[i], expected[i].octave, expected[i].semitone);
    // The tempo counts quarter notes per minute, and a whole note is four of them. At tempo 90 a
    // quarter lasts 666.67 ms and a sixteenth 166.67 ms.
    EXPECT_NEAR(notes[i].duration_ms, 60000.0 / tempo * 4.0 / expected[i].length, 1e-9);
  }
}

TEST(MusicNotationTest, WinTuneIsSixteenSixteenthsAtTempoNinety) {
  MusicNotation notation;
  const std::vector<Note> notes = notation.Read(kWinTune);
  ExpectNotes(notes,
              {{2, kC, 16},
               {2, kC, 16},
               {2, kC, 16},
               {2, kC, 16},
               {2, kE, 16},
               {2, kA, 16},
               {2, kG, 16},
               {2, kE, 16},
               {2, kC, 16},
               {1, kG, 16},
               {1, kG, 16},
               {1, kG, 16},
               {1, kG, 16},
               {2, kC, 16},
               {1, kA, 16},
               {2, kC, 16}},
              90);
  // Sixteen sixteenths make one whole note, four quarters of 666.67 ms.
  EXPECT_NEAR(TotalMs(notes), 2666.7, 0.1);
  EXPECT_TRUE(notation.background());
}

TEST(MusicNotationTest, FullBoardTuneHasItsElevenNotes) {
  MusicNotation notation;
  const std::vector<Note> notes = notation.Read(kFullBoardTune);
  ExpectNotes(notes,
              {{3, kCSharp, 4},
               {3, kCSharp, 12},
               {3, kCSharp, 16},
               {3, kCSharp, 4},
               {3, kE, 12},
               {3, kD, 16},
               {3, kD, 12},
               {3, kCSharp, 16},
               {3, kCSharp, 12},
               {3, kCSharp, 16},
               {3, kCSharp, 2}},
              90);
  // Three notes of 1/4, 1/4 and 1/2, four of 1/12 and four of 1/16 add up to 19/12 of a whole
  // note, and 19/12 of 2666.67 ms is 4222.2 ms.
  EXPECT_NEAR(TotalMs(notes), 4222.2, 0.1);
}

TEST(MusicNotationTest, RejectToneTakesLengthAndOctaveFromThePreviousTune) {
  struct Case {
    std::string name;
    std::vector<std::string> before;
    int octave;
    int length;
  };
  // The win tune ends on octave 2 with length 16, the full-board tune on octave 3 with length 2. A
  // reject changes the tempo alone, so a second one sounds like the first.
  const std::vector<Case> cases = {
      {"alone", {}, 4, 4},
      {"after the win tune", {kWinTune}, 2, 16},
      {"after the full-board tune", {kFullBoardTune}, 3, 2},
      {"after both, the last one counts", {kFullBoardTune, kWinTune}, 2, 16},
      {"after another reject", {kWinTune, kRejectTune}, 2, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MusicNotation notation;
    for (const std::string& tune : c.before)
      notation.Read(tune);
    ExpectNotes(notation.Read(kRejectTune), {{c.octave, kC, c.length}}, 200);
  }
}

TEST(MusicNotationTest, StartsAtTempo120LengthFourOctaveFour) {
  MusicNotation notation;
  EXPECT_EQ(notation.tempo(), 120);
  EXPECT_EQ(notation.length(), 4);
  EXPECT_EQ(notation.octave(), 4);
  EXPECT_FALSE(notation.background());
  ExpectNotes(notation.Read("A"), {{4, kA, 4}}, 120);
}

TEST(MusicNotationTest, OctavesAreWholeOctavesApart) {
  // O2 C lies two octaves below O4 C; quantising keeps the ratio within a hair.
  const Note low = MusicNotation::Pitch(2, kC);
  const Note high = MusicNotation::Pitch(4, kC);
  // The divisors are 18243 and 4561, whose ratio is 3.9998 and not exactly 4, hence the tolerance.
  EXPECT_NEAR(high.frequency_hz / low.frequency_hz, 4.0, 1e-3);
  EXPECT_NEAR(high.frequency_hz, 261.63, 0.05);
  const Note a4 = MusicNotation::Pitch(4, kA);
  EXPECT_EQ(a4.timer_divisor, 2712);
  EXPECT_NEAR(a4.frequency_hz, 439.96, 0.01);
}

TEST(MusicNotationTest, SharpRaisesBySemitone) {
  MusicNotation notation;
  const std::vector<Note> notes = notation.Read("O3CC+C#");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_NEAR(notes[1].frequency_hz / notes[0].frequency_hz, std::pow(2.0, 1.0 / 12.0), 1e-3);
  EXPECT_EQ(notes[2].timer_divisor, notes[1].timer_divisor);
}

TEST(MusicNotationTest, OddTextIsReadWithoutFailing) {
  struct Case {
    std::string tune;
    std::size_t notes;
    int tempo;
    int length;
    int octave;
  };
  // In "MNMLMSMFMB" the letter after each M belongs to it: the L sets no length and the B is no
  // note, so nothing plays. "O0C-" would lie near 15.4 Hz and need a divisor of about 77300, more
  // than 16 bits hold, so the pitch has to be limited for the checks below to pass.
  const std::vector<Case> cases = {
      {"", 0, 120, 4, 4},
      {"T", 0, 120, 4, 4},  // a command without its number changes nothing
      {"TLOC", 1, 120, 4, 4},
      {"T0L0O0C", 1, 32, 1, 0},                        // clamped up
      {"T999L999O9C", 1, 255, 64, 6},                  // clamped down
      {"T99999999999999999999999999C", 1, 255, 4, 4},  // no overflow
      {"xyz!? 12 C,D;\n\x01\xff", 2, 120, 4, 4},       // unknown characters skipped
      {"C++D--", 2, 120, 4, 4},
      {"MNMLMSMFMB", 0, 120, 4, 4},
      {"t150l8o5cde", 3, 150, 8, 5},  // lower case read as upper case
      {"O0C-O6B+", 2, 120, 4, 6},     // the very ends of the range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tune);
    // A new notation for each case, or the settings of one would become the starting state of the
    // next.
    MusicNotation notation;
    const std::vector<Note> notes = notation.Read(c.tune);
    EXPECT_EQ(notes.size(), c.notes);
    EXPECT_EQ(notation.tempo(), c.tempo);
    EXPECT_EQ(notation.length(), c.length);
    EXPECT_EQ(notation.octave(), c.octave);
    for (const Note& note : notes) {
      EXPECT_GE(note.timer_divisor, 1);
      EXPECT_LE(note.timer_divisor, 65535);
      EXPECT_GT(note.duration_ms, 0.0);
    }
  }
}

TEST(MusicNotationTest, RandomBytesGiveOnlyPlayableNotes) {
  // One notation serves all rounds, so odd settings left by one text also act on the next.
  MusicNotation notation;
  std::uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    std::string tune;
    for (int i = 0; i < 64; ++i) {
      // A fixed seed and unsigned arithmetic that wraps give the same bytes in each run, so a
      // failure can be repeated.
      state = state * 1103515245u + 12345u;
      // The top byte is used because the low bits of such a generator repeat after a short period.
      tune.push_back(static_cast<char>(state >> 24));
    }
    for (const Note& note : notation.Read(tune)) {
      ASSERT_GE(note.timer_divisor, 1);
      ASSERT_LE(note.timer_divisor, 65535);
      ASSERT_TRUE(std::isfinite(note.duration_ms));
      ASSERT_GT(note.duration_ms, 0.0);
      // The longest note is a whole note at the slowest tempo; at 32 that is 7500 ms.
      ASSERT_LE(note.duration_ms, 60000.0 / MusicNotation::kMinTempo * 4.0);
    }
  }
}

constexpr int kRateHz = 48000;

std::vector<std::int16_t> RenderAll(SquareWave& wave, std::size_t samples) {
  // Filled with 1 and not 0, so a sample that Render leaves untouched shows up where silence is
  // expected.
  std::vector<std::int16_t> out(samples, 1);
  wave.Render(out);
  return out;
}

int RisingEdges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int edges = 0;
  // Starts one sample in, as a rise needs the sample before it. A note that begins high at the
  // first sample therefore loses one edge, which is why callers allow a difference of 1.
  for (std::size_t i = from + 1; i < to; ++i) {
    if (samples[i - 1] <= 0 && samples[i] > 0)
      ++edges;
  }
  return edges;
}

TEST(SquareWaveTest, PlaysTheNoteForSevenEighthsThenRests) {
  MusicNotation notation;
  const std::vector<Note> notes = notation.Read("T60L4O4A");  // one second
  SquareWave wave(kRateHz);
  ASSERT_TRUE(wave.Queue(notes));
  // The extra 1000 samples run past the one-second note, to show that silence follows and the
  // queue is done.
  const std::vector<std::int16_t> out = RenderAll(wave, kRateHz + 1000);
  const std::size_t sounding = kRateHz * 7 / 8;
  // 440 Hz for 0.875 s is 385 periods.
  EXPECT_NEAR(RisingEdges(out, 0, sounding), 385, 1);
  for (std::size_t i = 0; i < sounding; ++i) {
    // Every sounding sample is at full strength, high or low, with no zero at the crossings.
    ASSERT_EQ(std::abs(out[i]), SquareWave::kAmplitude) << "sample " << i;
  }
  for (std::size_t i = sounding; i < out.size(); ++i)
    ASSERT_EQ(out[i], 0) << "sample " << i;
  EXPECT_TRUE(wave.idle());
}

TEST(SquareWaveTest, TunesPlayWholeOneAfterTheOther) {
  MusicNotation notation;
  SquareWave wave(kRateHz);
  ASSERT_TRUE(wave.Queue(notation.Read("T60L4O4A")));
  // T60 and L4 still hold from the first Read, so this note lasts one second too.
  ASSERT_TRUE(wave.Queue(notation.Read("O2A")));  // 110 Hz, queued behind
  EXPECT_EQ(wave.queued_notes(), 2u);
  const std::vector<std::int16_t> out = RenderAll(wave, 2 * kRateHz);
  EXPECT_NEAR(RisingEdges(out, 0, kRateHz * 7 / 8), 385, 1);
  // The second note begins at sample 48000, after the rest that belongs to the first. At 110 Hz,
  // 0.875 s holds 96.25 periods.
  EXPECT_NEAR(RisingEdges(out, kRateHz, kRateHz + kRateHz * 7 / 8), 96, 1);
  EXPECT_TRUE(wave.idle());
}

TEST(SquareWaveTest, RendersAcrossManySmallBuffersAsInOne) {
  MusicNotation notation;
  const std::vector<Note> notes = notation.Read(kWinTune);
  SquareWave whole(kRateHz);
  SquareWave pieces(kRateHz);
  ASSERT_TRUE(whole.Queue(notes));
  ASSERT_TRUE(pieces.Queue(notes));
  const std::vector<std::int16_t> expected = RenderAll(whole, 3 * kRateHz);
  std::vector<std::int16_t> joined;
  while (joined.size() < expected.size()) {
    // A sixteenth at tempo 90 is 8000 samples, which 333 does not divide, so buffers end in the
    // middle of notes and the wave must carry its place over to the next call.
    const std::vector<std::int16_t> piece = RenderAll(pieces, 333);
    joined.insert(joined.end(), piece.begin(), piece.end());
  }
  // The pieces run over, 433 of them making 144189 samples, so the tail is cut to the 144000
  // compared.
  joined.resize(expected.size());
  EXPECT_EQ(joined, expected);
}

TEST(SquareWaveTest, ATuneThatWouldOverflowTheQueueIsLeftOutWhole) {
  MusicNotation notation;
  SquareWave wave(kRateHz);
  const std::vector<Note> tune = notation.Read(kWinTune);
  // Fills the queue until one more whole tune would pass the limit, so the next Queue must refuse
  // it and add none of its notes.
  while (wave.queued_notes() + tune.size() <= SquareWave::kMaxQueuedNotes) {
    ASSERT_TRUE(wave.Queue(tune));
  }
  const std::size_t before = wave.queued_notes();
  EXPECT_FALSE(wave.Queue(tune));
  EXPECT_EQ(wave.queued_notes(), before);
}

TEST(SquareWaveTest, SilentWhenNothingIsQueued) {
  SquareWave wave(kRateHz);
  const std::vector<std::int16_t> out = RenderAll(wave, 512);
  // The buffer came in filled with ones, so these zeros were written by Render.
  EXPECT_EQ(out, std::vector<std::int16_t>(512, 0));
}

}  // namespace
}  // namespace truv
