/*
 * Shows the moves that led to the incoming turn, as text and, if asked, as pictures.
 * ShowMovesSinceLastTurn finds the turn, has CheckIncoming work out the steps from the history,
 * and prints one board for each step. ViewAfter makes those boards by putting a step's position
 * into a copy of the final view, so text and picture come from the same data. A missing history, a
 * missing turn, an untrusted check or a check without steps ends the command before any output.
 */
#include "tools/mail/email_moves.h"

#include <system_error>

#include "game/board.h"
#include "game/panels.h"
#include "game/table_drawing.h"
#include "platform/headless/recorders.h"
#include "screen/drawing.h"
#include "screen/pictures.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/email_check.h"
#include "tools/mail/email_history.h"
#include "tools/mail/game_view.h"

namespace truv::tools {

namespace {

std::string Cell(const MovePosition& cell) {
  return std::to_string(cell.row) + "," + std::to_string(cell.col);
}

// Slots count from 1 and the players array from 0; slot 0 would wrap to a huge index.
std::string NameOf(const GameView& view, int slot) {
  return Quoted(view.players[static_cast<std::size_t>(slot - 1)].name);
}

std::string DescribeStep(const GameView& view, const TurnStep& step) {
  // A pass has no placed cell, so it must be handled before placed is read. Otherwise the text
  // reads like: placed a counter at 3,4 and turned 4,4 5,4.
  if (step.pass)
    return NameOf(view, step.mover) + " could not move and passed";
  std::string text = NameOf(view, step.mover) + " placed a counter at " + Cell(step.placed);
  if (!step.turned.empty()) {
    text += " and turned";
    for (const MovePosition& cell : step.turned)
      text += " " + Cell(cell);
  }
  return text;
}

// The turn's game as it stood after the step, for the text and picture drawers.
GameView ViewAfter(const GameView& target, const TurnStep& step) {
  // Names, game id and the rest stay those of the incoming turn; only the board and the last move
  // are replaced.
  GameView view = target;
  // The board is held twice, in view.game for the picture and in board_rows as text, and both must
  // show the same position.
  StoreBoard(view.game, step.after);
  for (int row = 1; row <= 8; ++row) {
    view.board_rows[row].clear();
    for (int col = 1; col <= 8; ++col)
      view.board_rows[row] += step.after.At(row, col);
  }
  // The target's own last move has to go, or every board would carry the marks of the final one. A
  // pass leaves the list empty, so nothing is marked.
  view.last_move.clear();
  if (!step.pass) {
    view.last_move.push_back(step.placed);
    view.last_move.insert(view.last_move.end(), step.turned.begin(), step.turned.end());
  }
  return view;
}

// The game screen with the players, the counters and the move's marks, as a run
// started in the game directory shows a move that came in.
void DrawPicture(ToolRun& painter, const GameView& view, const std::filesystem::path& file) {
  Run& run = painter.run();
  LoadBackground(run.display(), run.platform.drive, run.screen, run.CommandLine);
  // The defaults must be applied before the names and flags are copied, since they could overwrite
  // them afterwards.
  ApplyPlayerDefaults(run.game);
  for (int slot = 1; slot <= 4; ++slot) {
    run.game.PlayerName[slot] = view.game.PlayerName[slot];
    run.game.TakingPart[slot] = view.game.TakingPart[slot];
    run.game.EnteredFlag[slot] = view.game.EnteredFlag[slot];
  }
  // The panels are drawn once the four slots are filled; the counters follow from the copied board
  // and the marks go on top of them.
  DrawPlayerPanels(run);
  run.game.Board = view.game.Board;
  DrawAllCounters(run.display(), run.game);
  for (const MovePosition& cell : view.last_move)
    DrawMoveMark(run.display(), cell.row, cell.col);
  if (!WriteScreenshot(run.display(), file.string()))
    Refuse("cannot write the picture " + file.string());
}

}  // namespace

void ShowMovesSinceLastTurn(ToolRun& tool, const std::filesystem::path& drive_dir,
                            const std::optional<std::filesystem::path>& png_dir,
                            std::ostream& out) {
  std::error_code error;
  const std::filesystem::path folder = drive_dir / kMailHistoryName;
  // Tested before MailHistory is made, because its constructor would create the missing folder and
  // this command would then find an empty history.
  if (!std::filesystem::is_directory(folder, error))
    Refuse("there is no e-mail history (" + folder.string() +
           "): the moves since the last turn are worked out from it");
  const MailHistory history(folder);
  const std::string local = tool.LocalPlayer();
  const std::optional<IncomingTurn> turn = FindIncomingTurn(tool, history, local);
  if (!turn)
    Refuse("the incoming record holds no turn of a game in progress or at its end");
  const TurnCheck check = CheckIncoming(history, *turn, local);
  // An untrusted check is refused with its own problem text, since its steps are no sound basis
  // for a report.
  if (!check.trusted())
    Refuse("the moves cannot be worked out: " + check.problem);
  // A trusted check can still come without steps, when the known boards do not show the way
  // between them.
  if (check.steps.empty())
    Refuse("the moves cannot be worked out from the boards known here");
  const GameView target = ReadGameView(GameTextOf(turn->record));
  if (png_dir) {
    std::filesystem::create_directories(*png_dir, error);
    if (error)
      Refuse("cannot make the folder " + png_dir->string() + ": " + error.message());
  }
  out << "game " << Printable(target.game_id) << " since move " << check.known_move << ":\n";
  for (std::size_t i = 0; i < check.steps.size(); ++i) {
    const TurnStep& step = check.steps[i];
    const bool last = i + 1 == check.steps.size();
    // Earlier steps are counted from the known move, while the last uses the turn's own counter.
    // With known_move 5 and three steps the headings are 6, 7 and then the counter in the record.
    const std::string move = last ? Printable(target.move_counter)
                                  : std::to_string(check.known_move + 1 + static_cast<int>(i));
    out << "\nmove " << move << ": " << DescribeStep(target, step) << "\n";
    const GameView view = ViewAfter(target, step);
    for (const std::string& line : BoardPicture(view))
      out << line << "\n";
    if (png_dir) {
      // Files are numbered by step and not by move, so move-1.png may show move 6.
      const std::filesystem::path file = *png_dir / ("move-" + std::to_string(i + 1) + ".png");
      // A separate ToolRun for each picture keeps the drawing out of the caller's game state and
      // starts without the previous step's counters and marks.
      ToolRun painter(drive_dir, drive_dir);
      DrawPicture(painter, view, file);
      out << "    drawn in " << file.string() << "\n";
    }
  }
  out << "\n    [ ] the counter placed, ( ) the counters it turned\n";
}

}  // namespace truv::tools
