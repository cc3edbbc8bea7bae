#pragma once

#include "platform/files.h"
#include "platform/web/page_link.h"

namespace truv {

// A request to start a run, read by ReadRunRequest (run_request.h).
constexpr char kRunRequest[] = "run";

bool IsRunRequest(const PageRequest& request);
// Serves any other request of the page (the registry form, an incoming file
// to store) and replies to it.
void ServeRequest(const DosDrive& drive, const PageRequest& request);

}  // namespace truv
