#pragma once

namespace truv {

// The game directory of the page: the pictures built into the page, and a
// TRUV folder kept in the browser's IndexedDB, so that the registry and the
// exchange files outlive a reload. The page's start-up (stored_drive.js) has
// placed the pictures before main runs; the stored files of the folder may
// come later.
constexpr char kDriveDir[] = "/drive";

// Returns once the stored files are in the TRUV folder. The game may read the
// built-in pictures before; anything else of the folder, only after: the first
// run, a local game, touches nothing else before it first waits for a key.
void WaitForStoredFolder();

}  // namespace truv
