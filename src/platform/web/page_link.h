#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace truv {

// Something the page asks of the game: its number, a kind and its fields.
struct PageRequest {
  int id = 0;
  std::string kind;
  std::vector<std::string> fields;

  const std::string& Field(std::size_t index) const;  // "" when missing
};

// The game's side of the page around the canvas. The page queues requests and
// the game takes them whenever it waits: for the next request when no run is
// going, or for a key during a run.
namespace page_link {

bool RequestWaiting();
PageRequest PeekRequest();  // only when RequestWaiting()
PageRequest TakeRequest();  // only when RequestWaiting()
// Parks until the page queues a request or a key arrives, using no processor.
void WaitForPage();
// Wakes WaitForPage; called when a key has arrived.
void WakeUp();
// Answers a request of the page.
void Reply(const PageRequest& request, bool ok, std::string_view text);

}  // namespace page_link

}  // namespace truv
