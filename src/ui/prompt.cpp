#include "ui/prompt.h"

#include "app/run.h"
#include "platform/run_end.h"
#include "screen/drawing.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr std::size_t kFirstLineLength = 49;

}  // namespace

std::string WaitForKey(Run& run) {
  for (;;) {
    std::string key = run.platform.keyboard.Poll();
    if (!key.empty())
      return key;
  }
}

std::string PromptKey(Run& run, std::string_view question, int colour) {
  // A key typed before the question is shown never answers it.
  while (!run.platform.keyboard.Poll().empty()) {
  }
  SaveScreen(run);
  DrawPromptBox(run);
  const bool two_lines = question.size() > kFirstLineLength;
  const auto ink = static_cast<Colour>(colour);
  run.display().Text(22, 3, ink, two_lines ? question.substr(0, kFirstLineLength) : question);
  if (two_lines)
    run.display().Text(23, 3, ink, question.substr(kFirstLineLength));
  const std::string key = UpperCase(WaitForKey(run));
  RestoreScreen(run);
  if (key.size() == 1 && key[0] == kEsc)
    throw RunEnd(0);
  return key;
}

char PromptChoice(Run& run, std::string_view question, std::string_view answers) {
  for (;;) {
    const std::string key = PromptKey(run, question, kQuestionColour);
    if (key.size() == 1 && answers.find(key[0]) != std::string_view::npos)
      return key[0];
  }
}

}  // namespace truv
