/*
 * Serves the page's requests other than a run: changes to the registry and the storing of an
 * uploaded file. ServeRequest waits for the stored folder, then Carry chooses the action by the
 * request's kind and returns the listing as it stands afterwards. A ToolError or RunEnd thrown on
 * the way becomes a failed reply with its message, so the page gets an answer in those cases too.
 */
#include "platform/web/page_requests.h"

#include <charconv>
#include <string>

#include "platform/run_end.h"
#include "platform/web/incoming_file.h"
#include "platform/web/web_drive.h"
#include "tools/common/tool_cli.h"
#include "tools/reg/reg_commands.h"

namespace truv {

namespace {

int RecordNumber(const std::string& text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that does not fit, so the end is checked as well:
  // "12x" reads as 12 but is refused, as are "", "0", "-3" and a number too large for int.
  if (error != std::errc() || end != text.data() + text.size() || number < 1)
    tools::Refuse("not a record number: " + text);
  return number;
}

// The registry as the form shows it, one line per record.
std::string Listing(const DosDrive& drive) {
  std::string listing;
  for (const std::string& line : tools::RegistryListing(drive))
    listing += line + "\n";
  return listing;
}

// Does what the request asks; returns the registry as it is afterwards.
std::string Carry(const DosDrive& drive, const PageRequest& request) {
  const std::string& kind = request.kind;
  if (kind == "set-local") {
    tools::SetLocalPlayer(drive, request.Field(0));
  } else if (kind == "set-sound") {
    tools::SetSoundOption(drive, request.Field(0));
  } else if (kind == "add-player") {
    tools::AddPlayer(drive, request.Field(0));
  } else if (kind == "delete-player") {
    tools::DeletePlayer(drive, RecordNumber(request.Field(0)));
  } else if (kind == "add-board") {
    tools::BoardFields board;
    // Only "T" gives 'T'; other text, or a missing field, gives 'E'.
    board.kind = request.Field(0) == "T" ? 'T' : 'E';
    board.name = request.Field(1);
    board.format = request.Field(2);
    board.code = request.Field(3);
    board.packer = request.Field(4);
    board.unpacker = request.Field(5);
    board.description = request.Field(6);
    tools::AddBoard(drive, board);
  } else if (kind == "store-incoming") {
    // The file's bytes are not among the fields: they are fetched from the page's upload.
    StoreIncomingFile(drive);
  } else if (kind != "registry") {
    // The kind "registry" changes nothing and goes straight on to the listing.
    tools::Refuse("unknown request " + kind);
  }
  return Listing(drive);
}

}  // namespace

bool IsRunRequest(const PageRequest& request) {
  return request.kind == kRunRequest;
}

void ServeRequest(const DosDrive& drive, const PageRequest& request) {
  WaitForStoredFolder();
  try {
    // Carry has finished before Reply is entered, so a request that throws there gets the failed
    // reply alone.
    page_link::Reply(request, true, Carry(drive, request));
  } catch (const tools::ToolError& error) {
    page_link::Reply(request, false, error.what());
  } catch (const RunEnd& end) {
    page_link::Reply(request, false, end.message());
  }
}

}  // namespace truv
