#pragma once

#include "platform/files.h"

namespace truv {

// Stores the file the player gave the page as the incoming exchange file,
// replacing any old one whole; done only once it is stored in the browser.
void StoreIncomingFile(const DosDrive& drive);

}  // namespace truv
