#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace truv::tools {

// Why a turn cannot follow the last turn carried for its game, or nothing when it
// can. Both are game texts as the records carry them. A turn follows when it is the
// same game, has the next move number, comes from the player the last turn left to
// move, and holds the board that player's legal move (or forced pass) makes, with
// last-move marks that name that move. With no last turn only the turn's own form
// is checked.
std::optional<std::string> TurnRefusal(std::optional<std::string_view> last_turn,
                                       std::string_view turn);

// Whether the turn is an answer to the incoming game: a turn of the same game with
// the move number that comes after it (a game's end keeps the number).
bool AnswersGame(std::string_view incoming, std::string_view turn, char mode_flag);

// Whether both texts belong to one game: the same start date and identifier.
bool SameGame(std::string_view one, std::string_view other);

// The move counter of a game text, as the game reads it.
long long MoveNumberOf(std::string_view text);

}  // namespace truv::tools
