#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "mail/game_text.h"

namespace truv::tools {

// A game text as the game's own readers take it apart.
struct GameView {
  struct Message {
    std::string sender;
    std::string recipient;
    std::string text;
  };
  struct Player {
    std::string name;  // trailing blanks removed
    char entered_flag = 'N';
    int counters = 0;
  };

  std::vector<std::string> lines;  // lines 1 to the line count, at index 0 to count - 1
  std::string start_date;
  std::string game_id;
  std::string move_counter;
  GameTextSections sections;
  std::string turn_letter;  // empty when the text has no message section
  std::vector<Message> messages;
  std::vector<Player> players;              // as the game stores them: at most four
  std::array<std::string, 9> board_rows{};  // rows 1 to 8, cells " " and "1" to "5"
  int counter_count = 0;
  std::vector<MovePosition> last_move;
  Game game;  // the player table and board as a run would hold them

  const Player* PlayerNamed(std::string_view name) const;
  int SlotOf(std::string_view name) const;  // the highest slot with the name, or 0
  bool PassedLastTurn() const;
};

// Splits and reads a game text (trailing blanks and 0x00 fill removed).
GameView ReadGameView(std::string_view game_text);

// What the turn letter tells the run that reads the text.
std::string TurnLetterMeaning(std::string_view letter);

// Every line numbered, then what the game reads from them.
void PrintGameView(std::ostream& out, const GameView& view, std::string_view indent);

// The board as text, rows and columns labelled; the last move marked.
std::vector<std::string> BoardPicture(const GameView& view);

}  // namespace truv::tools
