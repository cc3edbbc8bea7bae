/*
 * Checks the fixed-width text helpers: writing a field into a record, padding or cutting to a
 * width, and dropping trailing fill. Each test runs a table of small strings, some with zero bytes
 * inside.
 */
#include "ui/text.h"

#include <gtest/gtest.h>

#include <string>

namespace truv {
namespace {

TEST(PutField, StoresTheValueBlankPaddedOrCutAndGrowsAShortRecord) {
  const struct {
    const char* name;
    std::string record;
    // A field is a zero-based start and a length: {2, 4} covers characters 2 to 5. With the record
    // "x" and {3, 2}, characters 1 and 2 are filled with blanks first, which gives "x  AB".
    Field field;
    const char* value;
    std::string after;
  } cases[] = {
      {"a short value is padded", "xxxxxxxx", {2, 4}, "AB", "xxAB  xx"},
      {"a long value is cut", "xxxxxxxx", {2, 4}, "ABCDEF", "xxABCDxx"},
      {"an empty value blanks the field", "xxxxxxxx", {0, 3}, "", "   xxxxx"},
      {"a record ending inside the field grows", "xxx", {2, 4}, "AB", "xxAB  "},
      {"a record ending before the field grows with blanks", "x", {3, 2}, "AB", "x  AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string record = c.record;
    PutField(record, c.field, c.value);
    EXPECT_EQ(record, c.after);
  }
}

TEST(AssignPadded, GivesWhatPadRightGivesWhateverTheStringHeldBefore) {
  const struct {
    std::string before;
    const char* text;
    std::size_t width;
  } cases[] = {
      {"", "AB", 5},         {"an older and longer value", "AB", 5},
      {"xyz", "ABCDEFG", 3}, {"xyz", "", 2},
      {"old", "ABC", 0},
  };
  for (const auto& c : cases) {
    std::string target = c.before;
    AssignPadded(target, c.text, c.width);
    EXPECT_EQ(target, PadRight(c.text, c.width)) << c.before;
    EXPECT_EQ(target.size(), c.width);
  }
  // The loop only compares the two functions with each other; these literals pin down PadRight
  // itself.
  EXPECT_EQ(PadRight("AB", 5), "AB   ");
  EXPECT_EQ(PadRight("ABCDEFG", 3), "ABC");
}

TEST(WithoutTrailingFill, DropsEveryMixOfTrailingBlanksAndZeroBytesAndNothingElse) {
  using namespace std::string_literals;
  // Strings with zero bytes need the s suffix, as a plain literal would be cut at the first zero.
  // Zeros and blanks before the last other character are kept.
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"\0\0"s, ""},
      {" \0 \0\0  \0"s, ""},
      {"AB", "AB"},
      {"AB  ", "AB"},
      {"AB\0\0"s, "AB"},
      {"A B \0 \0\0  "s, "A B"},
      {"\0A\0 B \0"s, "\0A\0 B"s},
      {" \0A"s, " \0A"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutTrailingFill(c.text), c.kept) << testing::PrintToString(c.text);
    // The start address is compared only where something is kept, since an empty result need not
    // point into the text.
    if (!c.kept.empty()) {
      EXPECT_EQ(WithoutTrailingFill(c.text).data(), c.text.data());  // a view of the text
    }
  }
}

}  // namespace
}  // namespace truv
