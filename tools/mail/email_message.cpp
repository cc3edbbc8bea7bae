/*
 * Converts between turns and MIME messages with GMime. BuildTurnMessage joins a plain text part
 * and the record as a base64 attachment; ParseTurnMessage walks through a message's parts,
 * collects the attachments and accepts exactly one of the right size. Both start GMime on first
 * use. GMime objects are reference counted and held in GObjectPtr, while strings it allocates are
 * freed through GFreeRelease.
 */
#include "tools/mail/email_message.h"

#include <gmime/gmime.h>

#include <memory>
#include <mutex>

namespace truv::tools {

namespace {

// GMime has to be initialised before its other calls; call_once keeps this to a single time even
// when several threads arrive together.
void InitGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

// Gives up one reference instead of destroying the object, so a part added to a message lives on
// in its parent after the local pointer is gone.
struct GObjectRelease {
  void operator()(void* object) const {
    if (object != nullptr)
      g_object_unref(object);
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

// Text allocated by GLib must go back through g_free, not delete.
struct GFreeRelease {
  void operator()(char* text) const { g_free(text); }
};

std::string DomainOf(const std::string& address) {
  // Uses the last @ sign; an address without one gives localhost, so a message identifier can
  // still be made.
  const std::size_t at = address.rfind('@');
  return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

GObjectPtr<GMimeTextPart> TextPart(const std::string& body) {
  GObjectPtr<GMimeTextPart> text(g_mime_text_part_new_with_subtype("plain"));
  g_mime_text_part_set_text(text.get(), body.c_str());
  return text;
}

GObjectPtr<GMimePart> RecordPart(const std::string& record) {
  GObjectPtr<GMimePart> part(g_mime_part_new_with_type("application", "octet-stream"));
  // The length is passed along, so zero bytes inside the record do not end it early.
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(record.data(), record.size()));
  GObjectPtr<GMimeDataWrapper> content(
      g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part.get(), content.get());
  // Base64 carries the binary record through mail servers that would alter line ends or eight-bit
  // bytes.
  g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
  g_mime_part_set_filename(part.get(), kRecordAttachmentName);
  return part;
}

std::string FirstMailbox(InternetAddressList* list) {
  if (list == nullptr || internet_address_list_length(list) < 1)
    return {};
  InternetAddress* address = internet_address_list_get_address(list, 0);
  // If the first entry is a group and not a single mailbox, the result is empty, even when a
  // mailbox follows it.
  if (!INTERNET_ADDRESS_IS_MAILBOX(address))
    return {};
  const char* text = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
  return text == nullptr ? std::string() : text;
}

// Passed through the GMime walk as user data: limit goes in, contents and too_long come out.
struct Attachments {
  std::vector<std::string> contents;
  std::size_t limit = 0;
  bool too_long = false;
};

void CollectAttachment(GMimeObject*, GMimeObject* object, gpointer data) {
  auto& found = *static_cast<Attachments*>(data);
  // Containers and text parts are not counted, so the readable body does not make a second
  // attachment. A record sent under a text type would be passed over as well.
  if (!GMIME_IS_PART(object) || GMIME_IS_TEXT_PART(object))
    return;
  GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(object));
  if (content == nullptr)
    return;
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
  // Writes the decoded content, so the sizes compared are those of the record and not of its
  // base64 text.
  g_mime_data_wrapper_write_to_stream(content, stream.get());
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
  if (bytes->len > found.limit) {
    found.too_long = true;
    // An empty entry stands in for the oversized file. It still counts as an attachment, so a big
    // file next to a proper record is reported as two files.
    found.contents.emplace_back();
    return;
  }
  // Copies the bytes, because the array belongs to the stream that is released on return.
  found.contents.emplace_back(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

}  // namespace

std::string BuildTurnMessage(const TurnMail& mail) {
  InitGMime();
  GObjectPtr<GMimeMessage> message(g_mime_message_new(TRUE));
  g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_FROM, nullptr, mail.from.c_str());
  for (const std::string& to : mail.to)
    g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_TO, nullptr, to.c_str());
  g_mime_message_set_subject(message.get(), mail.subject.c_str(), "utf-8");
  GDateTime* now = g_date_time_new_now_local();
  g_mime_message_set_date(message.get(), now);
  g_date_time_unref(now);
  // Each call makes a new identifier, so mails of one turn to several players differ in it. The
  // receiving side uses it to recognise a message it has already kept.
  std::unique_ptr<char, GFreeRelease> id(
      g_mime_utils_generate_message_id(DomainOf(mail.from).c_str()));
  g_mime_message_set_message_id(message.get(), id.get());

  GObjectPtr<GMimeMultipart> parts(g_mime_multipart_new_with_subtype("mixed"));
  // The temporary part is released at the end of the statement; the multipart holds its own
  // reference by then.
  g_mime_multipart_add(parts.get(), GMIME_OBJECT(TextPart(mail.body).get()));
  g_mime_multipart_add(parts.get(), GMIME_OBJECT(RecordPart(mail.record).get()));
  g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(parts.get()));

  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  std::unique_ptr<char, GFreeRelease> text(
      g_mime_object_to_string(GMIME_OBJECT(message.get()), options));
  g_mime_format_options_free(options);
  // The text is copied into the returned string before the pointer frees it.
  return text.get();
}

ReceivedMail ParseTurnMessage(std::string_view bytes, std::size_t record_bytes) {
  InitGMime();
  ReceivedMail mail;
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  // The parser gives null when it cannot build a message; all fields but the problem then stay
  // empty.
  if (!message) {
    mail.problem = "it is not a message that can be read";
    return mail;
  }
  mail.from = FirstMailbox(g_mime_message_get_from(message.get()));
  // GMime returns null for a missing header, which must not be assigned to a std::string.
  if (const char* subject = g_mime_message_get_subject(message.get()))
    mail.subject = subject;
  if (const char* id = g_mime_message_get_message_id(message.get()))
    mail.message_id = id;

  Attachments found;
  found.limit = record_bytes;
  g_mime_message_foreach(message.get(), CollectAttachment, &found);
  // The count is tested before the size, so front() is reached only with exactly one entry. On
  // every path either record or problem is set, not both, and callers decide by record.
  if (found.contents.empty()) {
    mail.problem = "no record is attached";
  } else if (found.contents.size() > 1) {
    mail.problem = std::to_string(found.contents.size()) + " files are attached, a turn is one";
  } else if (found.too_long || found.contents.front().size() != record_bytes) {
    mail.problem =
        "the attachment is not a turn record of " + std::to_string(record_bytes) + " bytes";
  } else {
    mail.record = found.contents.front();
  }
  return mail;
}

}  // namespace truv::tools
