/*
 * Checks which cues reach the speaker as tune texts, and under which settings. A test builds a
 * rig, passes the answer of SoundIsOn for that run to PlayCue, and then compares what the rig's
 * speaker has recorded. A rig built without an argument sounds its cues whatever the registry
 * holds. A rig built with "MAIL" goes by the O record in TRUV-CFG.DAT, so those tests write the
 * file before they play a cue.
 */
#include "game/sound.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/record_bytes.h"
#include "support/test_rig.h"
#include "ui/text.h"

namespace truv {
namespace {

const std::string kWinTune =
    "MBT90L16O2CL16CL16CL16CL16EL16AL16GL16EL16CO1L16GL16GL16GL16GO2L16CO1L16AO2L16C";
const std::string kFullBoardTune = "MBT90O3L4C+L12C+L16C+L4C+L12EL16DL12DL16C+L12C+L16C+L2C+";
const std::string kRejectTune = "MBT200C";

TEST(PlayCue, LocalModeHandsTheSpeakerOneTextPerCue) {
  test::TestRig rig;
  // Values outside the three play nothing.
  for (const Cue cue :
       {Cue::kWin, Cue::kFullBoard, Cue::kReject, Cue::kReject, Cue{0}, Cue{4}, Cue{-1}})
    PlayCue(rig.speaker, SoundIsOn(rig.run), cue);
  // Seven cues give four texts: the repeated reject is not merged into one, and 0, 4 and -1 add
  // nothing.
  const std::vector<std::string> expected = {kWinTune, kFullBoardTune, kRejectTune, kRejectTune};
  EXPECT_EQ(rig.speaker.tunes(), expected);
}

TEST(PlayCue, LocalModeSoundsWhateverTheRegistryHolds) {
  test::TestRig rig;
  // An O record holding OFF silences a mail run, so the tune expected below shows that local mode
  // ignores it.
  test::WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT", test::RegistryRecord("OOFF"));
  PlayCue(rig.speaker, SoundIsOn(rig.run), Cue::kReject);
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kRejectTune});
}

// The registry with an O record holding the option, or with no O record at all.
void WriteRegistry(const test::TestRig& rig, const std::optional<std::string>& option) {
  std::string registry = test::RegistryRecord("AANN");
  if (option)
    registry += test::RegistryRecord("O" + *option);
  test::WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT", registry);
}

TEST(PlayCue, MailModeFollowsTheSoundOption) {
  struct Case {
    std::optional<std::string> option;
    bool sounds;
  };
  // The capitals ON must stand side by side, but may be part of a longer word, as in MONO.
  const Case cases[] = {
      {"ON", true},  {"SOUND ON", true}, {"MONO", true}, {"OFF", false},
      {"on", false}, {"O N", false},     {"", false},    {std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option.value_or("(no O record)"));
    // A new rig for each case keeps earlier tunes out of the count.
    test::TestRig rig("MAIL");
    WriteRegistry(rig, c.option);
    PlayCue(rig.speaker, SoundIsOn(rig.run), Cue::kWin);
    EXPECT_EQ(rig.speaker.tunes().size(), c.sounds ? 1u : 0u);
  }
}

TEST(PlayCue, MailModeReadsTheRegistryAgainAtEveryCue) {
  test::TestRig rig("MAIL");
  WriteRegistry(rig, "ON");
  PlayCue(rig.speaker, SoundIsOn(rig.run), Cue::kReject);
  WriteRegistry(rig, "OFF");
  PlayCue(rig.speaker, SoundIsOn(rig.run), Cue::kReject);
  WriteRegistry(rig, "SOUND ON");
  PlayCue(rig.speaker, SoundIsOn(rig.run), Cue::kFullBoard);
  EXPECT_EQ(rig.speaker.tunes(), (std::vector<std::string>{kRejectTune, kFullBoardTune}));
}

}  // namespace
}  // namespace truv
