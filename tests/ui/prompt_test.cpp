/*
 * Checks the question box: how a question is laid out, which keys count as an answer, and that the
 * screen underneath comes back. PromptKey takes one key and returns it as a string, while
 * PromptChoice asks again until a listed answer is typed. Most tests type from a script on a
 * TestRig and read the text log or the display pages. Two keyboards defined here replace the rig's
 * own where a test must see the screen at the moment of a key or control single polls.
 */
#include "ui/prompt.h"

#include <gtest/gtest.h>

#include "platform/headless/script_keyboard.h"
#include "screen/drawing.h"
#include "support/test_rig.h"

namespace truv {
namespace {

class PromptTest : public ::testing::Test {
 protected:
  test::TestRig rig;
};

// The cut goes by count and not by word: the 49th character of the WARNING text is its opening
// bracket, so "y/n)" goes to row 23. An empty question still writes one empty line.
TEST_F(PromptTest, SplitsLongQuestionsAfterCharacter49) {
  struct Case {
    std::string question;
    std::vector<std::string> lines;
  };
  const std::string q49(49, 'x');
  const Case cases[] = {
      {q49, {"22 3 14 " + q49}},
      {q49 + "y", {"22 3 14 " + q49, "23 3 14 y"}},
      {"WARNING!  Current player not entered, try again (y/n)",
       {"22 3 14 WARNING!  Current player not entered, try again (", "23 3 14 y/n)"}},
      {"", {"22 3 14 "}},
  };
  for (const Case& c : cases) {
    // The fixture's rig would gather the lines of all cases in one log.
    test::TestRig local;
    local.Keys("y");
    EXPECT_EQ(PromptKey(local.run.console(), c.question, 14), "Y");
    EXPECT_EQ(local.text_log.lines(), c.lines) << c.question;
  }
}

// "Which?" fits on one row, so the number of log lines is the number of times it was asked. For "x
// Enter n" the first two keys are refused and n is taken on the third asking. For "Up H c" the H
// answers, and c is left untyped.
TEST_F(PromptTest, AChoiceIsAskedAgainUntilOneOfItsAnswersIsTyped) {
  struct Case {
    const char* keys;
    std::string_view answers;
    char answer;
    std::size_t times_asked;
  };
  // "H" is the scan code of Up: an extended key never answers, whatever its code.
  const Case cases[] = {
      {"y", "YN", 'Y', 1},
      {"x Enter n", "YN", 'N', 3},
      {"Up H c", "PHC", 'H', 2},
      {"y p", "PC", 'P', 2},
  };
  for (const Case& c : cases) {
    test::TestRig local;
    local.Keys(c.keys);
    EXPECT_EQ(PromptChoice(local.run.console(), "Which?", c.answers), c.answer) << c.keys;
    EXPECT_EQ(local.text_log.lines().size(), c.times_asked) << c.keys;
  }
}

// Types a key script and keeps the screen as it stood at each key typed.
class WatchingKeyboard final : public Keyboard {
 public:
  // The script must parse, as the result is dereferenced unchecked, and the display must outlive
  // the keyboard, which keeps a reference to it.
  WatchingKeyboard(const Display& display, std::string_view script)
      : display_(display), script_(*ParseKeyScript(script)) {}
  std::string Poll() override {
    std::string key = script_.Poll();
    // An empty string means no key yet. Skipping it gives one page for each key, copied before the
    // prompt can react to that key.
    if (!key.empty())
      seen.push_back(display_.page(0));
    return key;
  }
  std::vector<Display::Page> seen;

 private:
  const Display& display_;
  ScriptKeyboard script_;
};

TEST_F(PromptTest, AChoiceAskedAgainShowsTheQuestionAsAskedFirstAndRestoresTheScreen) {
  // The text lies in row 22, where the question is written, so a poor restore would show.
  const auto draw_screen = [](Display& display) {
    display.FilledBox(0, 200, 639, 349, 2);
    display.Text(22, 10, 4, "under the box");
  };
  draw_screen(rig.display);
  const Display::Page before = rig.display.page(0);
  WatchingKeyboard once(rig.display, "y");
  {
    Platform platform = rig.TypedBy(once);
    // Inside a fixture plain Run would find testing::Test::Run, hence the qualified name.
    truv::Run run(platform, "");
    PromptKey(run.console(), "Another go (y/n)", kQuestionColour);
  }
  test::TestRig again;
  draw_screen(again.display);
  WatchingKeyboard typing(again.display, "x Up Enter n");
  Platform platform = again.TypedBy(typing);
  truv::Run run(platform, "");
  EXPECT_EQ(PromptChoice(run.console(), "Another go (y/n)", "YN"), 'N');
  ASSERT_EQ(once.seen.size(), 1u);
  ASSERT_EQ(typing.seen.size(), 4u);
  // Without this, a prompt that drew nothing would pass the comparisons below.
  EXPECT_NE(once.seen[0], before);
  for (const Display::Page& seen : typing.seen)
    EXPECT_EQ(seen, once.seen[0]);
  EXPECT_EQ(again.display.page(0), before);
  EXPECT_EQ(again.display.page(1), before);
}

TEST_F(PromptTest, UpperCasesLettersOnlyAndKeepsExtendedKeys) {
  rig.Keys("n Enter Up ; F1");
  EXPECT_EQ(PromptKey(rig.run.console(), "?", 14), "N");
  EXPECT_EQ(PromptKey(rig.run.console(), "?", 14), "\r");
  // An extended key is a zero byte and a scan code. The braces build both bytes; a plain C string
  // would end at the zero. F1 has code 59, which is also the character ";", so only the zero byte
  // tells those two answers apart.
  EXPECT_EQ(PromptKey(rig.run.console(), "?", 14), std::string({'\0', 72}));
  EXPECT_EQ(PromptKey(rig.run.console(), "?", 14), ";");
  EXPECT_EQ(PromptKey(rig.run.console(), "?", 14), std::string({'\0', 59}));
}

TEST_F(PromptTest, WritesInTheGivenColourAndRestoresTheScreen) {
  rig.display.FilledBox(0, 200, 639, 349, 2);
  const Display::Page before = rig.display.page(0);
  rig.Keys("a");
  PromptKey(rig.run.console(), "Invalid move, make a valid move or pass.", 12);
  EXPECT_EQ(rig.display.page(0), before);
  EXPECT_EQ(rig.display.page(1), before);
  EXPECT_EQ(rig.text_log.lines().front(), "22 3 12 Invalid move, make a valid move or pass.");
}

TEST_F(PromptTest, EscEndsTheRunWithExitCodeZero) {
  rig.Keys("Esc");
  // Esc is not returned as a key: it ends the run, and the rig hands over the RunEnd for checking.
  const RunEnd end = rig.ExpectEnd([&] { PromptKey(rig.run.console(), "How many players?", 14); });
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(end.message(), "");
}

// A keyboard on which a key is already waiting when the question comes.
class TypedAheadKeyboard final : public Keyboard {
 public:
  std::string Poll() override {
    ++polls;
    if (polls == 1)
      return "x";  // typed while the program was busy
    if (polls == 2)
      return "";
    return "y";
  }
  int polls = 0;
};

TEST_F(PromptTest, AKeyTypedBeforeTheQuestionIsNotItsAnswer) {
  TypedAheadKeyboard keyboard;
  Platform platform = rig.TypedBy(keyboard);
  truv::Run run(platform, "");
  EXPECT_EQ(PromptKey(run.console(), "Another go (y/n)", 14), "Y");
}

}  // namespace
}  // namespace truv
