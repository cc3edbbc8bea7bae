#pragma once

#include <filesystem>

namespace truv {

// The game directory of the page: the pictures built into the page, and a
// TRUV folder kept in the browser's IndexedDB, so that the registry and the
// exchange files outlive a reload. The page's start-up (stored_drive.js) has
// loaded that folder before main runs.
constexpr char kDriveDir[] = "/drive";
constexpr char kArtDir[] = "/art";
// Puts the built-in pictures into the drive: the ones beside TRUV are linked,
// the ones inside it copied where they are missing or differ.
void PlaceArtwork(const std::filesystem::path& art, const std::filesystem::path& drive);

}  // namespace truv
