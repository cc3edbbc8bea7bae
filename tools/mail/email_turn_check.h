#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mail/game_text.h"
#include "rules/board.h"
#include "tools/common/tool_run.h"
#include "tools/mail/email_history.h"

namespace truv::tools {

// One turn between two boards a player knows: a move (placed and turned counters)
// or a forced pass, and the board it left.
struct TurnStep {
  int mover = 0;
  bool pass = false;
  MovePosition placed;
  std::vector<MovePosition> turned;
  Board after;
};

struct TurnCheck {
  std::string problem;  // empty when the turn can be trusted
  std::vector<std::string> notes;
  std::vector<TurnStep> steps;  // from the last board known here to the turn's board
  std::int64_t known_move = 0;  // the move number of the last board known here
  bool trusted() const { return problem.empty(); }
};

// Checks a turn (an outgoing record, as the mover's game wrote it) that the player
// at this drive received from the sender, against everything this player's history
// knows of the game: a game the player is in, the next move number, the sender
// whose turn it was, a board that follows from the last board known here by one
// legal move or forced pass of each player in turn, last-move marks that match, and
// not a turn received before. The record numbered ignore is left out of the history.
TurnCheck CheckTurn(const MailHistory& history, const std::string& record,
                    const std::string& sender, const std::string& local, int ignore = 0);

// The game text of a record in the history, outgoing or as delivered.
std::string GameTextOf(const std::string& record);

// The player who made the turn, as its text names them; the fallback when it names
// nobody. Whoever mailed the turn, the incoming record names the mover as its sender.
std::string MoverNameOf(const std::string& record, const std::string& fallback);

// The incoming record that delivers the turn.
std::string DeliveredRecordOf(const MailRecord& received);

}  // namespace truv::tools
