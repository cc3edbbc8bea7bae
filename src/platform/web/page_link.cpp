/*
 * Carries requests from the page's JavaScript queue into C++ and the answers back, through the
 * functions of Module.truvPage. A request travels as one UTF-8 text, which ParseRequest splits by
 * line; PeekRequest leaves it in the queue, and TakeRequest drops it after reading. Reply sends
 * the request's id back with the answer.
 */
#include "platform/web/page_link.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace truv {

namespace {

EM_JS(int, truv_request_bytes, (), { return lengthBytesUTF8(Module.truvPage.peek()); });

// stringToUTF8 also writes a closing zero, hence bytes + 1; it lands on the terminator that
// std::string keeps behind its last character.
EM_JS(void, truv_copy_request, (char* buffer, int bytes),
      { stringToUTF8(Module.truvPage.peek(), buffer, bytes + 1); });

EM_JS(void, truv_drop_request, (), { Module.truvPage.drop(); });

EM_ASYNC_JS(void, truv_wait_for_page, (), { await Module.truvPage.wait(); });

EM_JS(void, truv_wake_up, (), { Module.truvPage.wake(); });

EM_JS(void, truv_reply, (int id, int ok, const char* text),
      { Module.truvPage.reply(id, ok != 0, UTF8ToString(text)); });

// Lines of the request text: its number, its kind, then each field.
PageRequest ParseRequest(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <= a text that ends in a newline still yields its last, empty field: "7\nrun\n" gives
  // "7", "run" and "". An empty text gives one empty line, so lines[0] below exists.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  PageRequest request;
  request.id = std::atoi(lines[0].c_str());
  if (lines.size() > 1)
    request.kind = lines[1];
  // A text of one line has no fields; the min keeps the start from passing end().
  request.fields.assign(lines.begin() + std::min<std::size_t>(2, lines.size()), lines.end());
  return request;
}

}  // namespace

const std::string& PageRequest::Field(std::size_t index) const {
  static const std::string kNone;
  return index < fields.size() ? fields[index] : kNone;
}

namespace page_link {

bool RequestWaiting() {
  return EM_ASM_INT({ return Module.truvPage.waiting(); }) != 0;
}

PageRequest PeekRequest() {
  const int bytes = truv_request_bytes();
  std::string text(static_cast<std::size_t>(bytes), '\0');
  truv_copy_request(text.data(), bytes);
  return ParseRequest(text);
}

PageRequest TakeRequest() {
  PageRequest request = PeekRequest();
  truv_drop_request();
  return request;
}

void WaitForPage() {
  truv_wait_for_page();
}

void WakeUp() {
  truv_wake_up();
}

void Reply(const PageRequest& request, bool ok, std::string_view text) {
  // A string_view need not end in a zero, which UTF8ToString looks for.
  const std::string terminated(text);
  truv_reply(request.id, ok ? 1 : 0, terminated.c_str());
}

}  // namespace page_link

}  // namespace truv
