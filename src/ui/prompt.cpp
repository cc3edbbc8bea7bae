#include "ui/prompt.h"

#include "platform/run_end.h"
#include "screen/drawing.h"
#include "ui/console.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr std::size_t kFirstLineLength = 49;

}  // namespace

std::string WaitForKey(Keyboard& keyboard) {
  for (;;) {
    std::string key = keyboard.Poll();
    if (!key.empty())
      return key;
  }
}

std::string PromptKey(const Console& console, std::string_view question, int colour) {
  // A key typed before the question is shown never answers it.
  while (!console.keyboard.Poll().empty()) {
  }
  SaveScreen(console.display);
  DrawPromptBox(console.display);
  const bool two_lines = question.size() > kFirstLineLength;
  const auto ink = static_cast<Colour>(colour);
  console.display.Text(22, 3, ink, two_lines ? question.substr(0, kFirstLineLength) : question);
  if (two_lines)
    console.display.Text(23, 3, ink, question.substr(kFirstLineLength));
  const std::string key = UpperCase(WaitForKey(console.keyboard));
  RestoreScreen(console.display);
  if (key.size() == 1 && key[0] == kEsc)
    throw RunEnd(0);
  return key;
}

char PromptChoice(const Console& console, std::string_view question, std::string_view answers) {
  for (;;) {
    const std::string key = PromptKey(console, question, kQuestionColour);
    if (key.size() == 1 && answers.find(key[0]) != std::string_view::npos)
      return key[0];
  }
}

}  // namespace truv
