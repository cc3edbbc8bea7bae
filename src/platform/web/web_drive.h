#pragma once

namespace truv {

// The game directory of the page: the pictures built into the page, and a
// TRUV folder kept in the browser's IndexedDB, so that the registry and the
// exchange files outlive a reload. The page's start-up (stored_drive.js) has
// put both in place before main runs.
constexpr char kDriveDir[] = "/drive";

}  // namespace truv
