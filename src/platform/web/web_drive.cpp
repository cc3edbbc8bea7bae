/*
 * Suspends the game until the page's promise truvStoredFolderIn resolves, and remembers that, so
 * later calls return at once.
 */
#include "platform/web/web_drive.h"

#include <emscripten.h>

namespace truv {

namespace {

EM_ASYNC_JS(void, truv_wait_for_stored_folder, (), { await Module.truvStoredFolderIn; });

bool stored_folder_in = false;

}  // namespace

void WaitForStoredFolder() {
  if (stored_folder_in)
    return;
  truv_wait_for_stored_folder();
  stored_folder_in = true;
}

}  // namespace truv
