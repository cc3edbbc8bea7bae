// truv-art DIR: draws the game's picture files into DIR.
#include <exception>
#include <filesystem>
#include <iostream>

#include "cli/options.h"
#include "tools/art/artwork.h"

namespace {

constexpr char kHelp[] = R"(usage: truv-art DIR

Draws the picture files that the game needs into the folder DIR, making it when
it is missing: BOARD.001 to BOARD.004 (the game screen), BUBBLE.001 to BUBBLE.004
(the message screen), TRUV/CHARS.SET (the letters of the players' names), and the
standard portraits NPH.FCE and NPY.FCE. They are this game's own artwork, drawn by
code; files of the same names in DIR are replaced, nothing else is touched.

Then start the game there: cd DIR && truv

Exit codes: 0 done, 1 a file could not be written, 2 a bad command line.
)";

constexpr truv::cli::ProgramInfo kProgram{"truv-art", kHelp};

}  // namespace

// ReadOneWord either settles the run with an exit code or leaves the folder as the first word. An
// exception from WriteArtwork becomes a message on the error stream and exit code 1.
int main(int argc, char** argv) {
  const truv::cli::Outcome read = truv::cli::ReadOneWord(
      kProgram, "folder", truv::cli::Arguments(argc, argv), std::cout, std::cerr);
  // This tests whether a code is present, not its value: a code of 0 ends the program here too,
  // before words[0] is read.
  if (read.exit_code)
    return *read.exit_code;
  try {
    truv::WriteArtwork(read.options.words[0]);
  } catch (const std::exception& error) {
    std::cerr << "truv-art: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
