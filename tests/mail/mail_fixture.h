/*
 * Builds registry files and incoming game texts for the mail tests, and searches a rig's text log.
 * GameTextParts holds the values of a text with usable defaults. TextLines lays them out as lines
 * and TextOf joins these with colons, so a test can change one part or edit the lines before
 * joining. Because the layout is spelled out here, a mistake in the game's composer cannot hide in
 * the test data.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mail/game_text.h"
#include "support/record_bytes.h"
#include "support/test_rig.h"
#include "ui/text.h"

namespace truv::test {

// A registry holding the local player's name (type A) and the sound option (type O).
inline void WriteRegistry(const TestRig& rig, std::string_view local_name) {
  // The type letter comes first, and the name is padded to its full width.
  const std::string local = RegistryRecord("A" + PadRight(local_name, kNameWidth));
  const std::string sound = RegistryRecord("O" + PadRight("ON", registry_field::kText.length));
  WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT", local + sound);
}

// A game text written out line by line, independently of the game's own composer.
struct GameTextParts {
  std::string line1 = "QWK HEADER";
  std::string line2 = "ANNA";
  std::string date = "14-05-95";
  std::string id = "14.05.33.84127";
  std::string counter = "7";
  std::string letter = "P";
  std::string sender = "BORIS";
  std::vector<std::string> names = {"ANNA", "BORIS"};
  // One flag for each name: TextLines reads a flag at every name's index, so this must not be the
  // shorter list.
  std::vector<char> flags = {'Y', 'Y'};
  // Recipient and text of every block; the first is the message to all.
  std::vector<std::pair<std::string, std::string>> blocks = {{"ALL", ""}, {"ANNA", ""}};
  // Eight rows of eight characters each, with a blank for an empty cell.
  std::array<std::string, 8> rows = {"        ", "        ", "        ", "   12   ",
                                     "   21   ", "        ", "        ", "        "};
  std::string last_move = "0405";
};

inline std::vector<std::string> TextLines(const GameTextParts& parts) {
  std::vector<std::string> lines = {parts.line1, parts.line2,   parts.date,
                                    parts.id,    parts.counter, parts.letter};
  // The counts come from the lists, so a text with a wrong count needs its lines edited
  // afterwards.
  lines.push_back("MESS=" + std::to_string(parts.blocks.size()));
  for (const auto& [recipient, text] : parts.blocks) {
    lines.push_back(parts.sender);
    lines.push_back(recipient);
    lines.push_back(PadRight(text, kMessageTextLength));
  }
  lines.push_back("PLAY=" + std::to_string(parts.names.size()));
  for (std::size_t i = 0; i < parts.names.size(); ++i) {
    lines.push_back(parts.names[i]);
    lines.emplace_back(1, parts.flags[i]);
  }
  for (int cell = 0; cell < 64; ++cell) {
    const char c = parts.rows[cell / 8][cell % 8];
    const std::string value(1, c == ' ' ? '0' : c);
    // The first cell shares its line with "GAME=", so the board takes 64 lines and not 65.
    lines.push_back(cell == 0 ? "GAME=" + value : value);
  }
  lines.push_back("LASTMOVE=" + parts.last_move);
  lines.emplace_back("STOP");
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += (i ? ":" : "") + lines[i];
  return text;
}

inline std::string TextOf(const GameTextParts& parts) {
  return JoinLines(TextLines(parts));
}

// The lines of the log that were written at the row.
inline std::vector<std::string> LogAtRow(const TestRig& rig, int row) {
  std::vector<std::string> found;
  // The blank after the number keeps row 1 from matching row 12.
  const std::string prefix = std::to_string(row) + " ";
  for (const std::string& line : rig.text_log.lines()) {
    if (line.rfind(prefix, 0) == 0)
      found.push_back(line);
  }
  return found;
}

// The whole logged line must match, not just a part of it.
inline bool Logged(const TestRig& rig, std::string_view line) {
  for (const std::string& logged : rig.text_log.lines()) {
    if (logged == line)
      return true;
  }
  return false;
}

}  // namespace truv::test
