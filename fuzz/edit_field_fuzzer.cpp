// The line editor on any field its callers can open, fed any keys.
//
// Input: bytes for the row, the column, the width and the case mode, a byte
// whose lowest bit says whether the field starts with a text of its width (the
// next bytes) or empty, and the rest as keys (see KeysFromBytes).
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/run_end.h"
#include "ui/edit_field.h"

namespace truv::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAcceptedSigns = "!#~$%^&*()-=_+[]{};'@,./<>?|\\/";

bool Accepted(char c, int case_mode) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         (case_mode == 1 && c >= 'a' && c <= 'z') ||
         kAcceptedSigns.find(c) != std::string_view::npos;
}

struct Field {
  int row = 1;
  int col = 1;
  int width = 1;
};

// The editor draws on its own row and inside its own columns only.
void WatchField(Display& display, const Field& field) {
  display.set_text_observer([field](int row, int col, Colour, std::string_view text) {
    Require(row == field.row, "the editor wrote on another row");
    Require(col >= field.col && col + static_cast<int>(text.size()) <= field.col + field.width,
            "the editor wrote outside its field");
  });
}

}  // namespace
}  // namespace truv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace truv;
  using namespace truv::fuzz;
  InputReader input(data, size);
  Field field;
  field.row = 1 + input.Byte() % Display::kTextRows;
  field.col = 1 + input.Byte() % Display::kTextColumns;
  field.width = 1 + input.Byte() % (Display::kTextColumns + 1 - field.col);
  const int case_mode = input.Byte() % 3;
  const std::string initial((input.Byte() & 1) ? input.Bytes(field.width) : std::string_view{});
  std::vector<std::string> keys = KeysFromBytes(input.Rest());

  static FuzzMachine machine(ScratchDrive());
  Run& run = machine.NewRun("", std::move(keys));
  WatchField(machine.display, field);
  bool returned = false;
  try {
    EditField(run, field.row, field.col, field.width, initial, case_mode);
    returned = true;
  } catch (const RunEnd& end) {
    Require(end.exit_code() == 3, "the editor ended the run other than by running out of keys");
  }

  const std::string& buffer = run.editor.EditBuffer;
  Require(buffer.size() == static_cast<std::size_t>(field.width),
          "the edit buffer is not as wide as the field");
  for (const char c : buffer) {
    Require(Accepted(c, case_mode) || initial.find(c) != std::string::npos,
            "a character that is not accepted entered the field");
  }
  if (returned)
    Require(run.editor.EditExit == "EXIT" || run.editor.EditExit.empty(),
            "the editor ended with an exit other than Esc or Enter");
  return 0;
}
