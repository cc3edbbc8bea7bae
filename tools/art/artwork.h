#pragma once

#include <filesystem>

namespace truv {

// Draws the picture files into dir: BOARD.001-004, BUBBLE.001-004,
// TRUV/CHARS.SET, NPH.FCE and NPY.FCE.
void WriteArtwork(const std::filesystem::path& dir);

}  // namespace truv
