#include "ui/prompt.h"

#include <utility>

#include "platform/run_end.h"
#include "screen/drawing.h"
#include "ui/console.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr std::size_t kFirstLineLength = 49;

// A key typed before the question is shown never answers it.
void DropTypedKeys(Keyboard& keyboard) {
  while (!keyboard.Poll().empty()) {
  }
}

// The question's lines in the prompt box.
void WriteQuestion(const Console& console, std::string_view question, int colour) {
  const bool two_lines = question.size() > kFirstLineLength;
  const auto ink = static_cast<Colour>(colour);
  console.display.Text(22, 3, ink, two_lines ? question.substr(0, kFirstLineLength) : question);
  if (two_lines)
    console.display.Text(23, 3, ink, question.substr(kFirstLineLength));
}

// Saves the screen under the prompt box and draws the box.
void OpenPromptBox(const Console& console) {
  DropTypedKeys(console.keyboard);
  SaveScreen(console.display);
  DrawPromptBox(console.display);
}

bool IsEsc(const std::string& key) {
  return key.size() == 1 && key[0] == kEsc;
}

// Takes the box away, restoring the screen under it; Esc ends the run.
std::string Closed(const Console& console, std::string key) {
  RestoreScreen(console.display);
  if (IsEsc(key))
    throw RunEnd(0);
  return key;
}

}  // namespace

std::string WaitForKey(Keyboard& keyboard) {
  for (;;) {
    std::string key = keyboard.Poll();
    if (!key.empty())
      return key;
  }
}

std::string PromptKey(const Console& console, std::string_view question, int colour) {
  OpenPromptBox(console);
  WriteQuestion(console, question, colour);
  return Closed(console, UpperCase(WaitForKey(console.keyboard)));
}

char PromptChoice(const Console& console, std::string_view question, std::string_view answers) {
  OpenPromptBox(console);
  for (;;) {
    WriteQuestion(console, question, kQuestionColour);
    std::string key = UpperCase(WaitForKey(console.keyboard));
    if (IsEsc(key) || (key.size() == 1 && answers.find(key[0]) != std::string_view::npos))
      return Closed(console, std::move(key))[0];
    // Asked again on the box as it stands: restoring the screen and drawing the
    // box anew would give the same pixels.
    DropTypedKeys(console.keyboard);
  }
}

}  // namespace truv
