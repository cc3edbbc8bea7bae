#pragma once

#include <string>
#include <string_view>

namespace truv {

class Keyboard;
struct Console;

// The colour of every question but the invalid-move notice.
constexpr int kQuestionColour = 14;

// Asks a question in the prompt box and returns the key, upper-cased: one
// character, or character 0 and a scan code. Esc ends the run with exit code 0.
std::string PromptKey(const Console& console, std::string_view question, int colour);

// Asks the question until the key is one of the answers (upper-case letters,
// digits or Enter) and returns that answer. Esc ends the run, as at every question.
char PromptChoice(const Console& console, std::string_view question, std::string_view answers);

// Polls until a key arrives and returns it as typed (not upper-cased).
std::string WaitForKey(Keyboard& keyboard);

}  // namespace truv
