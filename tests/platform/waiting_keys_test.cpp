/*
 * Checks a key buffer for a program that polls: keys pushed in come out in order, and when none is
 * left one poll returns empty before the next calls the caller's wait function. Closing drops the
 * keys and answers waits with Esc, and after enough of those a poll throws RunEnd. Person plays
 * the user, pushing a key or closing from inside the wait.
 */
#include "platform/waiting_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/run_end.h"

namespace truv {
namespace {

const std::string kEscKey(1, kEsc);

// A person who types the given keys, one at each wait, and then closes the window.
class Person {
 public:
  Person(WaitingKeys& keys, std::vector<std::string> typed) : keys_(keys), typed_(typed) {}
  // Runs inside Poll, so the key pushed here is the one that same poll returns.
  void Wait() {
    ++waits_;
    if (typed_.empty()) {
      keys_.Close();
      return;
    }
    keys_.Push(typed_.front());
    typed_.erase(typed_.begin());
  }
  int waits() const { return waits_; }

 private:
  WaitingKeys& keys_;
  std::vector<std::string> typed_;
  int waits_ = 0;
};

std::vector<std::string> Polls(WaitingKeys& keys, Person& person, int count) {
  std::vector<std::string> got;
  for (int i = 0; i < count; ++i)
    got.push_back(keys.Poll([&person] { person.Wait(); }));
  return got;
}

TEST(WaitingKeys, TheFirstEmptyPollGetsNothingAndTheNextWaitsForAKey) {
  WaitingKeys keys(16);
  Person person(keys, {"a", "b"});
  EXPECT_EQ(Polls(keys, person, 1), std::vector<std::string>{""});
  EXPECT_EQ(person.waits(), 0);
  EXPECT_EQ(Polls(keys, person, 1), std::vector<std::string>{"a"});
  EXPECT_EQ(person.waits(), 1);
  // After a key, the buffer's emptying comes again before the next wait.
  EXPECT_EQ(Polls(keys, person, 2), (std::vector<std::string>{"", "b"}));
  EXPECT_EQ(person.waits(), 2);
}

TEST(WaitingKeys, KeysTypedAheadComeInOrderWithoutAWait) {
  WaitingKeys keys(16);
  keys.Push("x");
  // An empty key takes no place: y follows x directly.
  keys.Push("");
  keys.Push("y");
  Person person(keys, {});
  EXPECT_EQ(Polls(keys, person, 2), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(person.waits(), 0);
}

TEST(WaitingKeys, AFullBufferDropsTheKeysPastIt) {
  // There is room for two keys, so 3 is dropped; after the empty poll, 4 comes from a wait.
  WaitingKeys keys(2);
  for (const char* key : {"1", "2", "3"})
    keys.Push(key);
  Person person(keys, {"4"});
  EXPECT_EQ(Polls(keys, person, 4), (std::vector<std::string>{"1", "2", "", "4"}));
}

TEST(WaitingKeys, AClosedRunDropsItsKeysAndGetsEscAtEveryWaitWithoutWaiting) {
  WaitingKeys keys(16);
  keys.Push("a");
  keys.Close();
  keys.Push("b");
  EXPECT_TRUE(keys.closing());
  Person person(keys, {"c"});
  // Neither a, pushed before the close, nor b, pushed after it, comes out.
  EXPECT_EQ(Polls(keys, person, 3), (std::vector<std::string>{"", kEscKey, ""}));
  EXPECT_EQ(person.waits(), 0);
}

TEST(WaitingKeys, ACloseDuringTheWaitIsEscThenTheRunEndsOnceEscDidNotEndIt) {
  WaitingKeys keys(16);
  Person person(keys, {});
  EXPECT_EQ(Polls(keys, person, 2), (std::vector<std::string>{"", kEscKey}));
  EXPECT_EQ(person.waits(), 1);
  // Far more polls than it takes, so that a run that never ends fails instead of hanging.
  constexpr int kMostPolls = 100;
  // Starts at 1 for the Esc already received above, so the loop itself must see nineteen.
  int escs = 1;
  bool ended = false;
  try {
    for (int poll = 0; poll < kMostPolls; ++poll) {
      if (keys.Poll([&person] { person.Wait(); }) == kEscKey)
        ++escs;
    }
  } catch (const RunEnd& end) {
    ended = true;
    EXPECT_EQ(end.exit_code(), 0);
    EXPECT_TRUE(end.message().empty());
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(escs, 20);
  // Once closed, a poll no longer calls the wait, so the count stays at the one that closed it.
  EXPECT_EQ(person.waits(), 1);
}

}  // namespace
}  // namespace truv
