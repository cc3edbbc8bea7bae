/*
 * Edits one line of text in place on the screen, key by key, until Enter or Esc. EditField pads
 * the initial text into the editor's EditBuffer, then polls the keyboard and hands each key to a
 * FieldEditor, which changes that same buffer and redraws. There is no separate copy: after Esc
 * the buffer still holds what was typed, and only EditExit tells the two endings apart.
 */
#include "ui/edit_field.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ui/console.h"
#include "ui/editor_state.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr char kFullBlock = static_cast<char>(219);
constexpr Colour kFieldColour = 11;
constexpr Colour kOverwriteColour = 14;
constexpr Colour kInsertColour = 12;
constexpr Colour kBlockColour = 14;

// KeyTable entries of the editing keys.
constexpr int kLeftEntry = 1, kRightEntry = 2, kHomeEntry = 5, kEndEntry = 6, kInsEntry = 9,
              kDelEntry = 10;

// Keeps two rules that the indexing rests on: position_ counts from 1 and stays within 1 to
// width_, and buffer_ stays exactly width_ characters long. Whatever erases a character therefore
// appends a blank, and whatever inserts one drops the last.
class FieldEditor {
 public:
  FieldEditor(const Console& console, Editor& editor, int row, int col, int width,
              CaseMode case_mode)
      : console_(console),
        editor_(editor),
        buffer_(editor.EditBuffer),
        row_(row),
        col_(col),
        width_(width),
        case_mode_(case_mode) {}

  void Start() {
    DrawField();
    DrawCursor();
  }

  // False when the key ended the editing.
  bool Take(const std::string& key) {
    // An extended key is character 0 and a scan code, so its last character tells which it is. The
    // key must not be empty, which EditField sees to.
    if (key.size() > 1) {
      TakeExtended(key.back());
      return true;
    }
    return TakeCharacter(key[0]);
  }

 private:
  void DrawField() { console_.display.Text(row_, col_, kFieldColour, buffer_); }

  void DrawCursor() {
    const char under = buffer_[position_ - 1];
    const int screen_col = col_ + position_ - 1;
    // A blank has no shape to colour, so a full block stands for it. Its colour is the same in
    // both modes, so insert mode shows only over other characters.
    if (under == ' ') {
      console_.display.Text(row_, screen_col, kBlockColour, std::string(1, kFullBlock));
    } else {
      console_.display.Text(row_, screen_col, insert_ ? kInsertColour : kOverwriteColour,
                            std::string(1, under));
    }
  }

  void MoveTo(int position) {
    // Drawn before position_ changes: the whole field in its own colour replaces the old cursor,
    // and shows any change to the buffer too.
    DrawField();
    position_ = position;
    DrawCursor();
  }

  void TakeExtended(char scan_code) {
    const ExtendedKeys& keys = console_.keys;
    if (scan_code == keys[kHomeEntry]) {
      MoveTo(1);
    } else if (scan_code == keys[kEndEntry]) {
      MoveTo(EndPosition());
    } else if (scan_code == keys[kLeftEntry]) {
      if (position_ > 1)
        MoveTo(position_ - 1);
    } else if (scan_code == keys[kRightEntry]) {
      if (position_ < width_)
        MoveTo(position_ + 1);
    } else if (scan_code == keys[kDelEntry]) {
      buffer_.erase(static_cast<std::size_t>(position_ - 1), 1);
      buffer_ += ' ';
      MoveTo(position_);
    } else if (scan_code == keys[kInsEntry]) {
      DrawField();
      insert_ = !insert_;
      DrawCursor();
    }
  }

  // One past the last non-blank character, kept inside the field; unchanged when all blank.
  int EndPosition() const {
    const std::size_t last = buffer_.find_last_not_of(' ');
    if (last == std::string::npos)
      return position_;
    // "AL" in a field of 10 has its last character at index 1 and gives position 3; a full field
    // would give 11 and is held at 10.
    return std::min(static_cast<int>(last) + 2, width_);
  }

  bool TakeCharacter(char c) {
    if (IsAcceptedCharacter(c, case_mode_)) {
      Type(c);
    } else if (c == kBackspace) {
      if (position_ > 1) {
        // The character left of the cursor: position_ - 1 is the index under the cursor, so at
        // position 3 index 1 goes and the rest moves left.
        buffer_.erase(static_cast<std::size_t>(position_ - 2), 1);
        buffer_ += ' ';
        MoveTo(position_ - 1);
      }
    } else if (c == kEsc || c == kEnter) {
      editor_.EditExit = c == kEsc ? EditEnd::kEsc : EditEnd::kEnter;
      DrawField();
      return false;
    }
    return true;
  }

  void Type(char c) {
    const auto at = static_cast<std::size_t>(position_ - 1);
    // Inserting X at position 2 of "ABCD" gives "AXBC"; the D is lost. In the last column insert
    // mode overwrites as well, since there is nothing to its right to push along.
    if (insert_ && position_ < width_) {
      buffer_.insert(at, 1, c);
      buffer_.pop_back();
      MoveTo(position_ + 1);
      return;
    }
    buffer_[at] = c;
    if (position_ < width_) {
      MoveTo(position_ + 1);
    } else {
      // The cursor stays in the last column, and only the character under it has changed.
      DrawCursor();
    }
  }

  const Console& console_;
  Editor& editor_;
  std::string& buffer_;
  const int row_;
  const int col_;
  const int width_;
  const CaseMode case_mode_;
  int position_ = 1;
  bool insert_ = false;
};

}  // namespace

bool IsAcceptedCharacter(char c, CaseMode case_mode) {
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
    return true;
  if (case_mode == CaseMode::kAsTyped && c >= 'a' && c <= 'z')
    return true;
  return kAcceptedSigns.find(c) != std::string_view::npos;
}

void EditField(const Console& console, Editor& editor, int row, int col, int width,
               std::string_view initial, CaseMode case_mode) {
  // The cursor starts at position 1, so the buffer needs at least one character.
  width = std::max(width, 1);
  // Callers pass an empty text or one of exactly the width; anything else is cut or padded.
  editor.EditBuffer = PadRight(initial, static_cast<std::size_t>(width));
  FieldEditor field(console, editor, row, col, width, case_mode);
  field.Start();
  for (;;) {
    std::string key = console.keyboard.Poll();
    if (key.empty())
      continue;
    if (case_mode == CaseMode::kUpper)
      key = UpperCase(key);
    if (!field.Take(key))
      return;
  }
}

}  // namespace truv
