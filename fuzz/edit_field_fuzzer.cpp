// The line editor on any field its callers can open, fed any keys, and compared
// with a model of the editor written here from its rules.
//
// Input: bytes for the row, the column, the width and the case mode, a byte
// whose lowest bit says whether the field starts with a text of its width (the
// next bytes) or empty, and the rest as keys (see KeysFromBytes).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/run_end.h"
#include "ui/edit_field.h"

namespace truv::fuzz {
namespace {

constexpr std::string_view kAcceptedSigns = "!#~$%^&*()-=_+[]{};'@,./<>?|\\/";
constexpr Colour kFieldColour = 11;

bool Accepted(char c, CaseMode case_mode) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         (case_mode == CaseMode::kAsTyped && c >= 'a' && c <= 'z') ||
         kAcceptedSigns.find(c) != std::string_view::npos;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Field {
  int row = 1;
  int col = 1;
  int width = 1;
};

// The editor as its rules describe it, one key at a time.
class EditorModel {
 public:
  EditorModel(const Field& field, std::string initial, CaseMode case_mode)
      : width_(field.width), case_mode_(case_mode), buffer_(std::move(initial)) {
    buffer_.resize(static_cast<std::size_t>(width_), ' ');
  }

  // False once the key has ended the editing.
  bool Take(std::string key) {
    if (case_mode_ == CaseMode::kUpper)
      std::transform(key.begin(), key.end(), key.begin(), Upper);
    if (key.size() == 2) {
      TakeExtended(key[1]);
      return true;
    }
    return TakeCharacter(key[0]);
  }

  const std::string& buffer() const { return buffer_; }
  const std::optional<EditEnd>& exit() const { return exit_; }

 private:
  void TakeExtended(char scan_code) {
    switch (scan_code) {
      case 71:
        position_ = 1;
        break;
      case 79: {
        const std::size_t last = buffer_.find_last_not_of(' ');
        if (last != std::string::npos)
          position_ = std::min(static_cast<int>(last) + 2, width_);
        break;
      }
      case 75:
        position_ = std::max(position_ - 1, 1);
        break;
      case 77:
        position_ = std::min(position_ + 1, width_);
        break;
      case 83:
        Remove(position_);
        break;
      case 82:
        insert_ = !insert_;
        break;
      default:
        break;
    }
  }

  bool TakeCharacter(char c) {
    if (Accepted(c, case_mode_)) {
      if (insert_ && position_ < width_) {
        buffer_.insert(buffer_.begin() + (position_ - 1), c);
        buffer_.pop_back();
      } else {
        buffer_[static_cast<std::size_t>(position_ - 1)] = c;
      }
      position_ = std::min(position_ + 1, width_);
    } else if (c == 8 && position_ > 1) {
      Remove(position_ - 1);
      --position_;
    } else if (c == 27 || c == 13) {
      exit_ = c == 27 ? EditEnd::kEsc : EditEnd::kEnter;
      return false;
    }
    return true;
  }

  void Remove(int position) {
    buffer_.erase(static_cast<std::size_t>(position - 1), 1);
    buffer_ += ' ';
  }

  const int width_;
  const CaseMode case_mode_;
  std::string buffer_;
  int position_ = 1;
  bool insert_ = false;
  std::optional<EditEnd> exit_;
};

struct LastText {
  Colour colour = 0;
  int col = 0;
  std::string text;
};

// The editor draws on its own row and inside its own columns only.
void WatchField(Display& display, const Field& field, LastText& last) {
  display.set_text_observer([field, &last](int row, int col, Colour colour, std::string_view text) {
    Require(row == field.row, "the editor wrote on another row");
    Require(col >= field.col && col + static_cast<int>(text.size()) <= field.col + field.width,
            "the editor wrote outside its field");
    last = {colour, col, std::string(text)};
  });
}

}  // namespace

void TestOneInput(InputReader& input) {
  Field field;
  field.row = 1 + input.Byte() % Display::kTextRows;
  field.col = 1 + input.Byte() % Display::kTextColumns;
  field.width = 1 + input.Byte() % (Display::kTextColumns + 1 - field.col);
  const CaseMode case_mode = input.Byte() % 3 == 1 ? CaseMode::kAsTyped : CaseMode::kUpper;
  const std::string initial((input.Byte() & 1) ? input.Bytes(field.width) : std::string_view{});
  const std::vector<std::string> keys = KeysFromBytes(input.Rest());

  EditorModel model(field, initial, case_mode);
  std::size_t keys_taken = 0;
  while (keys_taken < keys.size() && model.Take(keys[keys_taken]))
    ++keys_taken;

  static FuzzMachine machine;
  Run& run = machine.NewRun("", keys);
  LastText last;
  WatchField(machine.display, field, last);
  bool returned = false;
  try {
    EditField(run.console(), run.editor, field.row, field.col, field.width, initial, case_mode);
    returned = true;
  } catch (const RunEnd& end) {
    Require(end.exit_code() == 3, "the editor ended the run other than by running out of keys");
  }

  Require(run.editor.EditBuffer == model.buffer(), "the edited text differs from the model's");
  Require(returned == model.exit().has_value(),
          "the editor ended on another key than Esc or Enter");
  if (returned) {
    Require(run.editor.EditExit == *model.exit(), "the editor's exit differs from the model's");
    Require(machine.keyboard.keys_left() == keys.size() - keys_taken - 1,
            "the editor took keys after Esc or Enter");
    Require(last.colour == kFieldColour && last.col == field.col && last.text == model.buffer(),
            "the editor did not leave its field drawn without a cursor");
  }
}

}  // namespace truv::fuzz
