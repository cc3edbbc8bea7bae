/*
 * Turns the aids option into an AidChoice: ReadAidOptions gets the text and the level, and
 * ParseAidList splits the text at commas and sets one flag per name.
 */
#include "aids/aid_options.h"

#include <string>

#include "computer/computer_options.h"

namespace truv {

namespace {

bool* AidNamed(AidChoice& choice, std::string_view name) {
  if (name == "hint")
    return &choice.hint;
  if (name == "undo")
    return &choice.undo;
  if (name == "counts")
    return &choice.counts;
  return nullptr;
}

}  // namespace

std::optional<AidChoice> ParseAidList(std::string_view list, int level) {
  AidChoice choice;
  choice.level = level;
  for (;;) {
    const std::size_t comma = list.find(',');
    bool* const aid = AidNamed(choice, list.substr(0, comma));
    // An empty name matches no aid, so an empty list or "hint," fails, as does "undo,undo", whose
    // second name finds its flag set.
    if (aid == nullptr || *aid)
      return std::nullopt;
    *aid = true;
    if (comma == std::string_view::npos)
      return choice;
    list.remove_prefix(comma + 1);
  }
}

std::optional<AidChoice> ReadAidOptions(const cli::Options& options) {
  const std::optional<std::string> list = options.Value(kAidsOption);
  // A missing option is no error, and the DOS command line is then not checked.
  if (!list)
    return std::nullopt;
  if (!options.words.empty())
    throw cli::UsageError("--aids help at one PC: give no DOS command line with them");
  const std::optional<AidChoice> parsed = ParseAidList(*list, ReadLevel(options));
  if (!parsed)
    throw cli::UsageError("--aids wants hint, undo and counts, as hint,undo, not '" + *list + "'");
  return parsed;
}

}  // namespace truv
