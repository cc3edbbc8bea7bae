/*
 * Checks how a written key script becomes keystrokes and how a keyboard hands them out to a
 * program that polls. Parsing gives one string per key, and the keyboard answers polls in turn: an
 * empty string first, the key at the next poll. Once the keys run out, or a close flag stays
 * raised, polling ends in a thrown RunEnd, whose exit code and message the tests read.
 */
#include "platform/headless/script_keyboard.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/run_end.h"

namespace truv {
namespace {

// A refused script fails the test but still yields an empty list, so the caller's comparison can
// run.
std::vector<std::string> Parse(std::string_view script) {
  auto keys = ParseKeyScript(script);
  EXPECT_TRUE(keys.has_value()) << script;
  return keys.value_or(std::vector<std::string>{});
}

// How the poll ended the run; a poll that returns fails the test.
RunEnd EndOfNextPoll(ScriptKeyboard& keyboard) {
  try {
    // The failure is recorded only once the whole message is built, so a Poll that throws leaves
    // none behind.
    ADD_FAILURE() << "no end, but the key '" << keyboard.Poll() << "'";
  } catch (const RunEnd& end) {
    return end;
  }
  return RunEnd(-1);
}

TEST(KeyScript, TokensTypeTheirKeys) {
  using Keys = std::vector<std::string>;
  struct Case {
    std::string_view script;
    Keys keys;
  };
  // A special key is two characters, a NUL and a scan code, so Up is {'\0', 72}. Quotes give one
  // key per character inside them, and a lone quote is itself a key.
  const Case cases[] = {
      {"Enter Esc Space Bksp Tab", {"\r", "\x1b", " ", "\b", "\t"}},
      {"Up Down Left Right", {{'\0', 72}, {'\0', 80}, {'\0', 75}, {'\0', 77}}},
      {"Home End PgUp PgDn Ins Del",
       {{'\0', 71}, {'\0', 79}, {'\0', 73}, {'\0', 81}, {'\0', 82}, {'\0', 83}}},
      {"F1 F10", {{'\0', 59}, {'\0', 68}}},
      {"y 3 ;", {"y", "3", ";"}},
      {"\"an n\"", {"a", "n", " ", "n"}},
      {"\" \" x", {" ", "x"}},
      {"\"", {"\""}},
      {"  ", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.script), c.keys) << c.script;
}

TEST(KeyScript, UnknownWordsAreRefused) {
  std::string error;
  EXPECT_FALSE(ParseKeyScript("Enter Return", &error));
  EXPECT_EQ(error, "unknown key 'Return' in the key script");
  EXPECT_FALSE(ParseKeyScript("F11"));
  EXPECT_FALSE(ParseKeyScript("F0"));
}

TEST(ScriptKeyboard, AKeyArrivesOnlyAfterAnEmptyPoll) {
  ScriptKeyboard keyboard({"a", "b"});
  EXPECT_EQ(keyboard.Poll(), "");
  EXPECT_EQ(keyboard.Poll(), "a");
  EXPECT_EQ(keyboard.Poll(), "");
  EXPECT_EQ(keyboard.Poll(), "b");
}

TEST(ScriptKeyboard, WaitingAfterTheLastKeyEndsTheRun) {
  ScriptKeyboard keyboard({"a"});
  EXPECT_EQ(keyboard.Poll(), "");
  EXPECT_EQ(keyboard.Poll(), "a");
  EXPECT_EQ(keyboard.Poll(), "");  // emptying the buffer before a question
  const RunEnd end = EndOfNextPoll(keyboard);
  EXPECT_EQ(end.exit_code(), 3);
  EXPECT_EQ(end.message(), "truv-headless: key script exhausted");
}

TEST(ScriptKeyboard, AnotherEndForTheExhaustedScriptIsThrownInstead) {
  ScriptKeyboard keyboard({});
  keyboard.set_exhausted_end(RunEnd(1, "nobody at the keyboard"));
  // Even an empty script allows one empty poll before the end.
  EXPECT_EQ(keyboard.Poll(), "");
  const RunEnd end = EndOfNextPoll(keyboard);
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "nobody at the keyboard");
}

TEST(ScriptKeyboard, ARaisedCloseFlagIsEscAtEveryWaitUntilTheRunEnds) {
  // The keyboard reads the flag through its address at later polls, so the flag must outlive the
  // polling.
  volatile std::sig_atomic_t close_flag = 0;
  ScriptKeyboard keyboard({"a", "b", "c"});
  keyboard.CloseWhenRaised(&close_flag);
  EXPECT_EQ(keyboard.Poll(), "");
  EXPECT_EQ(keyboard.Poll(), "a");
  close_flag = 1;
  // The script's keys give way to Esc, each after a poll that found nothing.
  int escs = 0;
  try {
    for (;;) {
      EXPECT_EQ(keyboard.Poll(), "");
      EXPECT_EQ(keyboard.Poll(), "\x1b");
      ++escs;
    }
  } catch (const RunEnd& end) {
    // A game that asks again after every Esc still ends, without a word.
    EXPECT_EQ(end.exit_code(), 0);
    EXPECT_EQ(end.message(), "");
  }
  EXPECT_GE(escs, 10);
}

}  // namespace
}  // namespace truv
