/*
 * Helpers for list screen tests: they store and read back the registry file on the rig's drive,
 * and turn the rig's text log into values a test can compare. Logged parses the log in line order,
 * WasWritten looks there for one exact write, and LastPage works back from the end to rebuild the
 * rows drawn last. The log is parsed again at each call, so a result covers the writes made up to
 * then.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/record_bytes.h"
#include "support/test_rig.h"

namespace truv::test {

inline std::string PlayerRec(std::string_view name) {
  return RegistryRecord("RN" + std::string(name));
}

inline std::string Numbered(std::string_view stem, int n) {
  return std::string(stem) + std::to_string(n);
}

inline void StoreRegistry(const TestRig& rig, std::string_view bytes) {
  WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT", bytes);
}

inline std::string StoredRegistry(const TestRig& rig) {
  return ReadFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT");
}

struct LoggedText {
  int row = 0;
  int col = 0;
  int colour = 0;
  std::string text;
};

inline LoggedText ParseLogLine(const std::string& line) {
  LoggedText logged;
  std::size_t at = 0;
  // The calls must stay in the order row, column, colour, as each one cuts a number and steps over
  // a single blank. The rest keeps its own blanks: "8 24 15   1" leaves the text "  1".
  auto number = [&] {
    const std::size_t blank = line.find(' ', at);
    const int value = std::stoi(line.substr(at, blank - at));
    at = blank + 1;
    return value;
  };
  logged.row = number();
  logged.col = number();
  logged.colour = number();
  logged.text = line.substr(at);
  return logged;
}

inline std::vector<LoggedText> Logged(const TestRig& rig) {
  std::vector<LoggedText> all;
  for (const std::string& line : rig.text_log.lines())
    all.push_back(ParseLogLine(line));
  return all;
}

inline bool WasWritten(const TestRig& rig, int row, int col, int colour, std::string_view text) {
  for (const LoggedText& t : Logged(rig)) {
    if (t.row == row && t.col == col && t.colour == colour && t.text == text)
      return true;
  }
  return false;
}

// The page a list screen drew last: the number of its first row, the row drawn
// in the highlight colour (0 if none) and the colour of every row's text.
struct PageView {
  int first_number = 0;
  int highlighted_row = 0;
  std::vector<int> colours;
  std::vector<std::string> texts;
};

inline PageView LastPage(const TestRig& rig, int first_row, int number_col, int text_col,
                         std::size_t text_width) {
  PageView view;
  const std::vector<LoggedText> all = Logged(rig);
  std::vector<LoggedText> rows;
  for (auto it = all.rbegin(); it != all.rend() && rows.size() < 10; ++it) {
    // Width and colour tell the entry rows from other writes in the same column. With first_row 8,
    // rows 8 to 17 are accepted.
    if (it->col == text_col && it->row >= first_row && it->row < first_row + 10 &&
        it->text.size() == text_width && (it->colour != 11)) {
      // The walk runs from newest to oldest, so inserting in front restores the drawing order.
      rows.insert(rows.begin(), *it);
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    view.colours.push_back(rows[r].colour);
    view.texts.push_back(rows[r].text);
    if (rows[r].colour == 14)
      view.highlighted_row = static_cast<int>(r) + 1;
  }
  // The newest number written on the first row wins; stoi skips the blanks before its digits.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->col == number_col && it->row == first_row) {
      view.first_number = std::stoi(it->text);
      break;
    }
  }
  return view;
}

}  // namespace truv::test
