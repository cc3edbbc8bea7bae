// truv-art-preview DIR: draws the picture files into DIR, loads them as the game does and
// writes two PNG files there: the game screen during play and the message screen with
// all four speech tails, for looking at the artwork.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/run.h"
#include "cli/options.h"
#include "game/board.h"
#include "game/table_drawing.h"
#include "platform/headless/headless_machine.h"
#include "screen/drawing.h"
#include "screen/geometry.h"
#include "screen/image.h"
#include "screen/pictures.h"
#include "tools/art/artwork.h"

namespace {

// Glyph numbers start at 1 for 'A' and end at 26 for 'Z'. Other characters draw nothing but still
// take their 6 pixels: in "ANN SMITH" the S has index 4 and goes to at.x + 24.
void WriteLabel(truv::Run& run, const std::string& text, truv::Point at) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') {
      truv::DrawGlyph(run.display(), run.screen, text[i] - 'A' + 1, at.x + 6 * static_cast<int>(i),
                      at.y);
    }
  }
}

void DrawSamplePanels(truv::Run& run) {
  // The empty first row lets the slot numbers 1 to 4 index the table directly.
  const char* names[5][2] = {{},
                             {"MARY", "ANN SMITH"},
                             {"BOB", "JONES"},
                             {"NOT PLAYING", "AT PRESENT"},
                             {"ALEXANDRA", "QUIZ VEXWYK"}};
  for (int slot = 1; slot <= 4; ++slot) {
    const truv::PlayerSlot& at = truv::kPlayerSlots[slot];
    truv::ShowImageFile(run.display(), run.platform.drive, run.screen,
                        slot == 3 ? "NPY.FCE" : "NPH.FCE", at.standard_picture.x,
                        at.standard_picture.y);
    WriteLabel(run, names[slot][0], at.name_label);
    WriteLabel(run, names[slot][1], {at.name_label.x, at.name_label.y + 7});
  }
}

// Sets up a sample position in run.game and draws it. The drawing calls take the game state as
// their input, so the board has to be laid out before DrawAllCounters.
void DrawSamplePlay(truv::Run& run) {
  truv::ApplyPlayerDefaults(run.game);
  truv::ClearBoard(run.game);
  truv::SetStartLayout(run.game, 4);
  truv::SetCell(run.game, 3, 3, '5');
  truv::DrawAllCounters(run.display(), run.game);
  truv::DrawMoveMark(run.display(), 4, 4);
  truv::DrawCellFrame(run.display(), 6, 3, 15);
  truv::DrawCellFrame(run.display(), 2, 6, 10);
  // Must be set before ShowTurnMarker, which is given the game. Player 2 is BOB in the sample
  // names, matching the prompt text below.
  run.game.CurrentPlayer = 2;
  truv::ShowTurnMarker(run.display(), run.game);
  truv::DrawPromptBox(run.display());
  run.display().Text(22, 3, 14, "It is your move, BOB.");
}

void DrawSampleMessages(truv::Run& run) {
  // The bubble screen is the background here, so it comes before the speech tails and the text
  // that go on top of it.
  truv::ShowBubbleScreen(run.display(), run.platform.drive, run.screen, run.CommandLine);
  for (int slot = 1; slot <= 4; ++slot)
    truv::DrawSpeechTail(run.display(), slot);
  run.display().Text(9, 11, 10, "  M O V E");
  run.display().Text(11, 9, 10, "Previous Moves ");
  run.display().Text(11, 24, 15, "12");
  run.display().Text(13, 8, 13, "Good game so far! Watch out for the");
  run.display().Text(14, 8, 13, "corner, I have plans for it. 1234567890");
  run.display().Text(21, 8, 15, "Press <ENTER> To Continue.");
}

constexpr char kHelp[] = R"(usage: truv-art-preview DIR

Draws the picture files into DIR as truv-art does, loads them as the game does,
and writes DIR/game.png (the game screen during play) and DIR/messages.png (the
message screen with all four speech tails), for looking at the artwork.
)";

constexpr truv::cli::ProgramInfo kProgram{"truv-art-preview", kHelp};

}  // namespace

// Runs the whole chain on a headless machine: write the pictures, load them back, draw sample
// content and save two screenshots. Both scenes use the same display, so the order of drawing and
// saving decides what each PNG shows.
int main(int argc, char** argv) {
  const truv::cli::Outcome read = truv::cli::ReadOneWord(
      kProgram, "folder", truv::cli::Arguments(argc, argv), std::cout, std::cerr);
  if (read.exit_code)
    return *read.exit_code;
  const std::filesystem::path dir = read.options.words[0];
  // The picture files must be in dir before LoadBackground and the portrait drawing look for them
  // through the machine's drive.
  truv::WriteArtwork(dir);
  truv::HeadlessMachine machine({dir, dir, truv::DateTime{}});
  truv::Run run(machine.platform, "");
  truv::LoadBackground(run.display(), run.platform.drive, run.screen, run.CommandLine);
  DrawSamplePanels(run);
  DrawSamplePlay(run);
  // Saved before DrawSampleMessages paints the message screen over the same display.
  const bool game = truv::WriteScreenshot(machine.display, (dir / "game.png").string());
  DrawSampleMessages(run);
  const bool messages = truv::WriteScreenshot(machine.display, (dir / "messages.png").string());
  // A failed first screenshot does not stop the second; the exit code is 0 only when both were
  // written.
  return game && messages ? 0 : 1;
}
