#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mail/game_text.h"
#include "tool_fixture.h"
#include "tools/mail/mail_main.h"
#include "ui/text.h"

namespace truv::test {

// A game text as the game composes it, with whatever the case needs changed.
struct GameTextParts {
  std::string turn_letter = "P";
  std::string move_counter = "3";
  std::string game_id = "10.00.00.42";
  std::string sender = "ANN";
  std::vector<std::string> players = {"ANN", "BOB"};
  // 64 cells row by row; the starting layout of two players by default.
  std::string board =
      std::string(27, '0') + "12" + std::string(6, '0') + "21" + std::string(27, '0');
  std::vector<MovePosition> last_move = {{3, 5}, {4, 5}};
  std::string message_to_all;
};

// 64 cells row by row from rows of eight; "0" empty.
inline std::string BoardOf(const std::vector<std::string>& rows) {
  std::string cells;
  for (const std::string& row : rows)
    cells += row;
  return cells;
}

// Two legal answers of BOB (player 2) to the starting layout: at 4,3, turning 4,4
// and rewriting the own counter 4,5 that closes the line; and at 3,4, turning 4,4
// closed by 5,4.
inline const std::string kBoardAfterBobAt43 =
    BoardOf({"00000000", "00000000", "00000000", "00222000", "00021000", "00000000", "00000000",
             "00000000"});
inline const std::vector<MovePosition> kMarksOfBobAt43 = {{4, 3}, {4, 4}, {4, 5}};
inline const std::string kBoardAfterBobAt34 =
    BoardOf({"00000000", "00000000", "00020000", "00022000", "00021000", "00000000", "00000000",
             "00000000"});
inline const std::vector<MovePosition> kMarksOfBobAt34 = {{3, 4}, {4, 4}, {5, 4}};

inline std::string GameTextOf(const GameTextParts& parts) {
  OutgoingText out;
  out.line1 = "A GAME";
  out.line2 = "SYSOP";
  out.start_date = "14-05-95";
  out.game_id = parts.game_id;
  out.move_counter = parts.move_counter;
  out.turn_letter = parts.turn_letter;
  out.sender = parts.sender;
  out.messages.push_back({"ALL", PadRight(parts.message_to_all, kMessageTextLength)});
  for (const std::string& name : parts.players) {
    if (name != parts.sender && !name.empty())
      out.messages.push_back({name, std::string(kMessageTextLength, ' ')});
  }
  for (const std::string& name : parts.players)
    out.players.push_back({name, 'Y'});
  out.board_cells = parts.board;
  out.move_positions = parts.last_move;
  return ComposeGameText(out);
}

// A player's game directory: a TRUV folder and a registry naming the local player,
// the players to choose from and, when wanted, one board.
inline void MakeDrive(const std::filesystem::path& dir, std::string_view local,
                      const std::vector<std::string>& others, bool with_board = true) {
  std::string registry = RegistryRecord("A" + std::string(local));
  for (const std::string& other : others)
    registry += RegistryRecord("RN" + other);
  if (with_board)
    registry += RegistryRecord("EN" + Field("MYBOARD", 8) + Field("QWK", 10) + " 7 ");
  WriteFile(dir / "TRUV" / "TRUV-CFG.DAT", registry);
}

inline std::filesystem::path InFile(const std::filesystem::path& dir) {
  return dir / "TRUV" / "TRUV-IN.DAT";
}
inline std::filesystem::path OutFile(const std::filesystem::path& dir) {
  return dir / "TRUV" / "TRUV-OUT.DAT";
}

inline ToolResult Mail(const std::filesystem::path& drive, std::vector<std::string> args) {
  args.insert(args.begin(), {"--drive", drive.string()});
  return RunTool(tools::MailMain, args, drive);
}

inline bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace truv::test
