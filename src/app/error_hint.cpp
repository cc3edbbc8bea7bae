/*
 * Matches the error of a run to a piece of advice. A missing drive folder is looked at first;
 * otherwise the file name is cut out of the message and compared with the names of the picture
 * files. A message of another shape gives an empty name, which matches none of them.
 */
#include "app/error_hint.h"

#include "ui/text.h"

namespace truv {

namespace {

// The file name of the DOS path in "truv: PATH: reason", upper-cased.
std::string FailedFileName(std::string_view message) {
  constexpr std::string_view kPrefix = "truv: ";
  if (message.substr(0, kPrefix.size()) != kPrefix)
    return {};
  message.remove_prefix(kPrefix.size());
  const std::size_t reason = message.rfind(": ");
  if (reason == std::string_view::npos)
    return {};
  const std::string_view path = message.substr(0, reason);
  // The colon counts as a separator too, for a path with a drive but no folder: "c:chars.set"
  // gives "CHARS.SET", as "C:\ART\board.001" gives "BOARD.001".
  const std::size_t separator = path.find_last_of("\\/:");
  return UpperCase(path.substr(separator == std::string_view::npos ? 0 : separator + 1));
}

// Expects upper case. BOARD.001 to BOARD.004 pass, BOARD.005 does not; a portrait needs at least
// one character before its ".FCE".
bool IsPictureFile(std::string_view name) {
  for (const std::string_view screen : {"BOARD.00", "BUBBLE.00"}) {
    if (name.size() == screen.size() + 1 && name.substr(0, screen.size()) == screen &&
        name.back() >= '1' && name.back() <= '4') {
      return true;
    }
  }
  constexpr std::string_view kPortrait = ".FCE";
  return name == "CHARS.SET" || (name.size() > kPortrait.size() &&
                                 name.substr(name.size() - kPortrait.size()) == kPortrait);
}

}  // namespace

std::optional<std::string> ErrorHint(std::string_view message,
                                     const std::optional<std::string>& missing_drive) {
  if (missing_drive)
    return "TRUV_DRIVE names the folder " + *missing_drive + ", which does not exist.";
  if (IsPictureFile(FailedFileName(message)))
    return "The picture files are not here: truv-art DIR draws them into the folder DIR.";
  return std::nullopt;
}

}  // namespace truv
