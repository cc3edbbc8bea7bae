/*
 * Talks to the mail servers through libcurl: SendMail uploads one message over SMTP on a handle of
 * its own, while Mailbox runs its IMAP commands and fetches on one handle kept for its lifetime.
 * Both apply the settings of SetCommon and turn a failing curl code into a MailServerError with a
 * readable reason. A Mailbox method sets the URL, the custom request and limit_, then Perform runs
 * the transfer and leaves its outcome in reply_ and too_long_. The handle remembers its options
 * between transfers, so each request must set or clear whatever the one before may have changed.
 */
#include "tools/mail/email_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sstream>

namespace truv::tools {

namespace {

constexpr long kConnectTimeoutS = 30;
constexpr long kTransferTimeoutS = 300;
// A search or folder listing: far more than any mailbox of turns needs.
constexpr std::size_t kLongestReply = 4 * 1024 * 1024;

// curl's global setup must come before the first handle; call_once also makes threads that arrive
// together wait until it is done.
void InitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlRelease {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListRelease {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The settings every connection shares: TLS required, the server's certificate and
// name verified, only the protocols of mail, no signals.
void SetCommon(CURL* curl, const EmailConfig& config, const std::string& password,
               const char* protocols, char* error_text) {
  // curl writes into the caller's buffer during the transfer, so the buffer must outlive
  // curl_easy_perform.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  // With a plain smtp or imap URL this demands the upgrade to TLS and fails the transfer when the
  // server does not offer it, rather than going on in clear text.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (config.ca_file)
    curl_easy_setopt(curl, CURLOPT_CAINFO, config.ca_file->c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, config.login.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
  // Timeouts then work without SIGALRM, which does not mix with threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutS);
  // This limit covers the whole transfer, connecting included, so a large message on a slow line
  // has to fit in it.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutS);
}

// Prefers the detail curl left in the buffer and falls back to the general text for the code. The
// buffer must therefore start out as an empty string.
std::string Describe(CURLcode code, const char* error_text) {
  std::string reason = *error_text != '\0' ? error_text : curl_easy_strerror(code);
  switch (code) {
    case CURLE_LOGIN_DENIED:
      return "the server refused the login (" + reason + ")";
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
      return "the server cannot be reached (" + reason + ")";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return "the server's certificate cannot be trusted (" + reason + ")";
    default:
      return reason;
  }
}

// The message is held by reference and must outlive the transfer; sent is the position of the next
// byte to hand over.
struct Upload {
  const std::string& bytes;
  std::size_t sent = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto& upload = *static_cast<Upload*>(data);
  // With 10 bytes left and room for 4, the calls hand over 4, 4 and 2 bytes, and the next returns
  // 0, which tells curl the message is complete.
  const std::size_t length = std::min(size * count, upload.bytes.size() - upload.sent);
  std::memcpy(buffer, upload.bytes.data() + upload.sent, length);
  upload.sent += length;
  return length;
}

std::string WithSlash(const std::string& url) {
  return !url.empty() && url.back() == '/' ? url : url + "/";
}

// An IMAP quoted string; the folder name comes from the settings.
std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    // A line break would end the IMAP command early and turn the rest of the name into another
    // one. The cast matters where char is signed: bytes from 128 up would be negative and be
    // rejected too.
    if (static_cast<unsigned char>(c) < 32)
      throw MailServerError("the folder name holds a control character");
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

void SendMail(const EmailConfig& config, const std::string& password,
              const std::vector<std::string>& recipients, const std::string& message) {
  InitCurl();
  std::unique_ptr<CURL, CurlRelease> curl(curl_easy_init());
  if (!curl)
    throw MailServerError("cannot start the mail library");
  char error_text[CURL_ERROR_SIZE] = "";
  SetCommon(curl.get(), config, password, "smtp,smtps", error_text);
  curl_easy_setopt(curl.get(), CURLOPT_URL, config.smtp_url.c_str());
  const std::string from = "<" + config.address + ">";
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.c_str());
  curl_slist* list = nullptr;
  for (const std::string& recipient : recipients)
    list = curl_slist_append(list, ("<" + recipient + ">").c_str());
  // curl_slist_append copied the strings, but curl keeps only a pointer to the list, so the list
  // must live until the transfer is over.
  std::unique_ptr<curl_slist, ListRelease> rcpt(list);
  curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, rcpt.get());
  Upload upload{message};
  curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
  const CURLcode code = curl_easy_perform(curl.get());
  if (code != CURLE_OK)
    throw MailServerError("sending through " + config.smtp_url +
                          " failed: " + Describe(code, error_text));
}

// The settings are kept by reference and must outlive the mailbox; the password is its own copy.
Mailbox::Mailbox(const EmailConfig& config, std::string password)
    : config_(config), password_(std::move(password)) {
  InitCurl();
  curl_ = curl_easy_init();
  if (curl_ == nullptr)
    throw MailServerError("cannot start the mail library");
}

Mailbox::~Mailbox() {
  curl_easy_cleanup(static_cast<CURL*>(curl_));
}

namespace {

// Where a reply goes: kept up to the limit, the transfer stopped past it.
struct ReplySink {
  std::string& reply;
  std::size_t limit = 0;
  bool too_long = false;
};

std::size_t KeepReply(char* data, std::size_t size, std::size_t count, void* target) {
  auto& sink = *static_cast<ReplySink*>(target);
  const std::size_t length = size * count;
  // A chunk that would pass the limit is dropped whole: with a limit of 10 and 8 bytes kept, a
  // chunk of 3 is refused. Returning 0 makes curl stop with CURLE_WRITE_ERROR.
  if (sink.reply.size() + length > sink.limit) {
    sink.too_long = true;
    return 0;
  }
  sink.reply.append(data, length);
  return length;
}

}  // namespace

void Mailbox::Perform(const std::string& what) {
  CURL* curl = static_cast<CURL*>(curl_);
  char error_text[CURL_ERROR_SIZE] = "";
  SetCommon(curl, config_, password_, "imap,imaps", error_text);
  reply_.clear();
  ReplySink sink{reply_, limit_};
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepReply);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(curl);
  // The handle outlives this call but error_text does not, so curl must let go of it before any
  // return or throw.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  too_long_ = sink.too_long;
  // Stopping at the limit is not a server failure; Fetch reports it through too_long_.
  if (code == CURLE_WRITE_ERROR && too_long_)
    return;
  if (code == CURLE_QUOTE_ERROR)
    throw MailServerError(what + " at " + config_.imap_url + ": the server said no");
  if (code != CURLE_OK)
    throw MailServerError(what + " at " + config_.imap_url +
                          " failed: " + Describe(code, error_text));
}

std::string Mailbox::Command(const std::string& mailbox, const std::string& command,
                             const std::string& what) {
  CURL* curl = static_cast<CURL*>(curl_);
  const std::string url = WithSlash(config_.imap_url) + mailbox;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command.c_str());
  limit_ = kLongestReply;
  Perform(what);
  return reply_;
}

std::vector<std::uint32_t> Mailbox::FindInInbox(const std::string& subject_text) {
  const std::string reply =
      Command("INBOX", "UID SEARCH SUBJECT " + QuotedName(subject_text), "searching the inbox");
  std::vector<std::uint32_t> uids;
  std::istringstream lines(reply);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string star, keyword;
    words >> star >> keyword;
    if (star != "*" || keyword != "SEARCH")
      continue;
    std::uint32_t uid = 0;
    while (words >> uid)
      uids.push_back(uid);
  }
  // IMAP hands out identifiers in rising order, so sorting by number puts the oldest message
  // first.
  std::sort(uids.begin(), uids.end());
  return uids;
}

std::string Mailbox::Fetch(std::uint32_t uid, std::size_t limit, bool& too_long) {
  CURL* curl = static_cast<CURL*>(curl_);
  const std::string url = WithSlash(config_.imap_url) + "INBOX/;UID=" + std::to_string(uid);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Clears the request a former Command left on the handle; otherwise curl would send that again
  // instead of fetching the message.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  limit_ = limit;
  Perform("reading message " + std::to_string(uid) + " of the inbox");
  too_long = too_long_;
  return too_long ? std::string() : reply_;
}

void Mailbox::MoveToFolder(std::uint32_t uid, const std::string& folder) {
  if (!folder_checked_) {
    const std::string listed = Command("", "LIST \"\" " + QuotedName(folder), "listing folders");
    // LIST succeeds even when nothing matches, so a missing folder shows only by the absence of a
    // "* LIST" line.
    if (listed.find("* LIST") == std::string::npos)
      Command("", "CREATE " + QuotedName(folder), "making the folder " + folder);
    // Set only after the commands above went through; if one throws, the next move checks again.
    folder_checked_ = true;
  }
  Command("INBOX", "UID MOVE " + std::to_string(uid) + " " + QuotedName(folder),
          "filing message " + std::to_string(uid) + " away in " + folder);
}

}  // namespace truv::tools
