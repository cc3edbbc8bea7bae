/*
 * Feeds failure messages, with or without the name of a missing drive folder, to ErrorHint and
 * compares the advice that comes back. A missing drive folder wins over whatever the message says,
 * and a message with no useful advice must give no hint.
 */
#include "app/error_hint.h"

#include <gtest/gtest.h>

namespace truv {
namespace {

const std::string kPictures =
    "The picture files are not here: truv-art DIR draws them into the folder DIR.";

TEST(ErrorHint, NamesWhatThePlayerCanDo) {
  // BOARD.001 earns the picture hint but BOARD.005 does not, so "file not found" alone is not
  // enough.
  const struct {
    const char* message;
    std::optional<std::string> missing_drive;
    std::optional<std::string> hint;
  } cases[] = {
      {"truv: BOARD.001: file not found", std::nullopt, kPictures},
      {"truv: C:\\bubble.004: file not found", std::nullopt, kPictures},
      {"truv: \\TRUV\\CHARS.SET: path not found", std::nullopt, kPictures},
      {"truv: C:\\PICS\\NPH.FCE: file not found", std::nullopt, kPictures},
      {"truv: BOARD.005: file not found", std::nullopt, std::nullopt},
      {"truv: \\TRUV\\TRUV-CFG.DAT: access denied", std::nullopt, std::nullopt},
      {"truv: waiting for a key: no video", std::nullopt, std::nullopt},
      // A missing drive folder is the cause, whichever file failed first.
      {"truv: \\TRUV\\CHARS.SET: path not found", std::string("/no/such"),
       "TRUV_DRIVE names the folder /no/such, which does not exist."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ErrorHint(c.message, c.missing_drive), c.hint);
  }
}

}  // namespace
}  // namespace truv
