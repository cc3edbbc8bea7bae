/*
 * Keeps the e-mail history as numbered file pairs and mirrors it in records_. The constructor
 * makes the folder and Load replays each log line by line, later state and reason lines replacing
 * earlier ones. From then on Add writes a new pair, while SetState and NoteSentTo change the
 * record in memory and append the same change to its log. The reader and the writer share the key
 * names and state names, so both sides must change together.
 */
#include "tools/mail/email_history.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/relay_history.h"

namespace truv::tools {

namespace fs = std::filesystem;

namespace {

// The largest number that fits the six digits of a file name.
constexpr int kLastNumber = 999999;

// These words are stored in the logs. If one is changed, Load no longer recognises it in existing
// logs and keeps the state it had before that line. A new state needs an entry too, since
// StateName uses at(), which throws for a missing key.
const std::map<MailRecord::State, std::string>& StateNames() {
  static const std::map<MailRecord::State, std::string> names = {
      {MailRecord::State::kOutbox, "outbox"},     {MailRecord::State::kSent, "sent"},
      {MailRecord::State::kWaiting, "waiting"},   {MailRecord::State::kHeld, "held"},
      {MailRecord::State::kAccepted, "accepted"}, {MailRecord::State::kDelivered, "delivered"},
      {MailRecord::State::kRefused, "refused"},
  };
  return names;
}

std::optional<MailRecord::State> StateNamed(const std::string& name) {
  for (const auto& [state, text] : StateNames()) {
    if (text == name)
      return state;
  }
  return std::nullopt;
}

// The number of a history file such as 000012.LOG: six digits; 0 for any other name.
int NumberOf(const fs::path& file) {
  const std::string stem = file.stem().string();
  // Six digits exactly, so stoi cannot fail or overflow below. A file numbered 000000 also gives 0
  // and is skipped; Add starts at 1.
  if (stem.size() != 6 || stem.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoi(stem);
}

std::string FileName(int number, std::string_view ending) {
  std::string digits = std::to_string(number);
  // Pads to six digits: 12 with .LOG gives \000012.LOG. The pad count is unsigned, so a number of
  // more than six digits would wrap it; the limit in Add prevents that.
  digits.insert(0, 6 - digits.size(), '0');
  return "\\" + digits + std::string(ending);
}

// Accepts lower-case digits only and gives -1 for anything else.
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// Turns each \xNN back into one byte: in \x41 high is 4 and low is 1, giving 65, the letter A. The
// index moves on by 3 and the loop adds 1, which skips all four characters. A cut-off or malformed
// sequence is copied as it stands.
std::string FromLogValue(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int high =
        i + 3 < text.size() && text[i] == '\\' && text[i + 1] == 'x' ? HexDigit(text[i + 2]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 3]) : -1;
    if (low >= 0) {
      value += static_cast<char>(high * 16 + low);
      i += 3;
    } else {
      value += text[i];
    }
  }
  return value;
}

}  // namespace

std::string StateName(MailRecord::State state) {
  return StateNames().at(state);
}

MailHistory::MailHistory(const fs::path& folder) : folder_(folder), drive_(folder, folder) {
  std::error_code error;
  // Must come before Load, because iterating over a folder that does not exist throws. An existing
  // folder is no error.
  fs::create_directories(folder_, error);
  if (error)
    Refuse("cannot make the e-mail history folder " + folder_.string() + ": " + error.message());
  Load();
}

void MailHistory::Load() {
  // A directory is listed in no fixed order; the sorted set makes records_ ascend by number, which
  // the search for the oldest turn relies on.
  std::set<int> logs;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    const int number = NumberOf(entry.path());
    if (number == 0 || !entry.is_regular_file())
      continue;
    // Counts files of any ending, so a .DAT left without its log by an interrupted Add still uses
    // up its number and is not overwritten by the next one.
    last_number_ = std::max(last_number_, number);
    std::string ending = entry.path().extension().string();
    if (ending == ".LOG")
      logs.insert(number);
  }
  for (const int number : logs) {
    MailRecord record;
    record.number = number;
    const std::string log = ReadDosFile(drive_, FileName(number, ".LOG")).value_or("");
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
      // Splits at the first equals sign, so a value may contain more of them.
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos)
        continue;
      const std::string key = line.substr(0, equals);
      const std::string value = FromLogValue(line.substr(equals + 1));
      // The to and sent-to lines add up, other keys keep their last value, and unknown keys are
      // ignored.
      if (key == "kind")
        record.kind = value == "received" ? MailRecord::Kind::kReceived : MailRecord::Kind::kSent;
      else if (key == "state")
        record.state = StateNamed(value).value_or(record.state);
      else if (key == "player")
        record.player = value;
      else if (key == "to")
        record.recipients.push_back(value);
      else if (key == "sent-to")
        record.sent_to.push_back(value);
      else if (key == "address")
        record.address = value;
      else if (key == "message-id")
        record.message_id = value;
      else if (key == "reason")
        record.reason = value;
    }
    // Searches the whole log, since the state that counts may have moved on: held, accepted,
    // delivered ends as delivered but still sets accepted. The newline put in front lets the first
    // line match as a whole line too.
    record.accepted = ("\n" + log).find("\nstate=accepted\n") != std::string::npos;
    // A refused record has no .DAT file, so its bytes load as empty.
    record.record = ReadDosFile(drive_, FileName(number, ".DAT")).value_or("");
    records_.push_back(std::move(record));
  }
}

// The pointer refers into records_, so a later Add may invalidate it.
MailRecord* MailHistory::Find(int number) {
  for (MailRecord& record : records_) {
    if (record.number == number)
      return &record;
  }
  return nullptr;
}

const MailRecord* MailHistory::LastSentWithBytes(std::string_view bytes) const {
  // Searches from the newest record backwards.
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    if (it->kind == MailRecord::Kind::kSent && it->record == bytes)
      return &*it;
  }
  return nullptr;
}

const MailRecord* MailHistory::ReceivedMessage(std::string_view message_id,
                                               std::string_view bytes) const {
  for (const MailRecord& record : records_) {
    // An empty identifier matches nothing, so messages without one are not taken for copies of
    // each other. Comparing the bytes as well keeps a different turn that reuses an identifier.
    if (record.kind == MailRecord::Kind::kReceived && !message_id.empty() &&
        record.message_id == message_id && record.record == bytes)
      return &record;
  }
  return nullptr;
}

// Builds only the first text of a log. It leaves out sent_to, which NoteSentTo appends later.
std::string MailHistory::LogText(const MailRecord& record) const {
  std::string text =
      "kind=" + std::string(record.kind == MailRecord::Kind::kReceived ? "received" : "sent") +
      "\n";
  text += "player=" + LogName(record.player) + "\n";
  for (const std::string& recipient : record.recipients)
    text += "to=" + LogName(recipient) + "\n";
  if (!record.address.empty())
    text += "address=" + LogName(record.address) + "\n";
  if (!record.message_id.empty())
    text += "message-id=" + LogName(record.message_id) + "\n";
  if (!record.reason.empty())
    text += "reason=" + LogName(record.reason) + "\n";
  text += "state=" + StateName(record.state) + "\n";
  return text;
}

MailRecord& MailHistory::Add(MailRecord record) {
  if (last_number_ >= kLastNumber)
    Refuse("the e-mail history " + folder_.string() + " is full (" + std::to_string(kLastNumber) +
           " records)");
  record.number = ++last_number_;
  // The .DAT goes first: Load lists only numbers with a .LOG, so an interruption here leaves no
  // record with missing bytes. The record joins records_ last, once both files are written.
  if (!record.record.empty())
    StoreSafely(drive_, FileName(record.number, ".DAT"), 0, record.record);
  StoreSafely(drive_, FileName(record.number, ".LOG"), 0, LogText(record));
  records_.push_back(std::move(record));
  // Valid until the next Add, which may move the vector's contents.
  return records_.back();
}

void MailHistory::AppendLog(const MailRecord& record, const std::string& lines) {
  const std::string path = FileName(record.number, ".LOG");
  const std::string old = ReadDosFile(drive_, path).value_or("");
  // Writes at the old end of the file, so earlier lines stay in place.
  StoreSafely(drive_, path, old.size(), lines);
}

void MailHistory::NoteSentTo(MailRecord& record, const std::string& player) {
  record.sent_to.push_back(player);
  AppendLog(record, "sent-to=" + LogName(player) + "\n");
}

void MailHistory::SetState(MailRecord& record, MailRecord::State state, const std::string& reason) {
  std::string lines;
  // An empty reason leaves the stored one alone, which is why an accepted turn can still tell why
  // it was held.
  if (!reason.empty()) {
    record.reason = reason;
    lines += "reason=" + LogName(reason) + "\n";
  }
  record.state = state;
  // Once set, accepted stays set through later states, matching what Load finds in the log.
  record.accepted = record.accepted || state == MailRecord::State::kAccepted;
  lines += "state=" + StateName(state) + "\n";
  // Reason and state go out in one append, with the state line last.
  AppendLog(record, lines);
}

}  // namespace truv::tools
