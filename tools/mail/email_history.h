#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace truv::tools {

// One record this player sent or received by e-mail, and what became of it.
struct MailRecord {
  enum class Kind { kSent, kReceived };
  enum class State {
    kOutbox,     // sent: waits for a send that reaches the server
    kSent,       // sent: the server took it
    kWaiting,    // received: checked, waits until the incoming record is free
    kHeld,       // received: failed the check; delivered only when accepted
    kAccepted,   // received: held, then taken by the player anyway
    kDelivered,  // received: put into the incoming record
    kRefused,    // received: not a turn at all (no record, unreadable)
  };

  int number = 0;
  Kind kind = Kind::kSent;
  State state = State::kOutbox;
  std::string record;                   // the outgoing record, as the mover's game wrote it
  std::string player;                   // sent: this player; received: who the address is
  std::string address;                  // received: the address it came from
  std::string message_id;               // received: the message's own identifier
  std::string reason;                   // held or refused: why
  bool accepted = false;                // received: held, then taken by the player anyway
  std::vector<std::string> recipients;  // sent: the players it goes to
  std::vector<std::string> sent_to;     // sent: the players the server took it for
};

std::string StateName(MailRecord::State state);

// The game directory's e-mail history: every record sent and received, NNNNNN.DAT
// with the record and NNNNNN.LOG with its story. The log is written after the
// record and only ever grows, its last state line counting, so that a record is
// kept once its log exists and an interrupted run leaves the old state.
class MailHistory {
 public:
  explicit MailHistory(const std::filesystem::path& folder);

  const std::vector<MailRecord>& records() const { return records_; }
  std::vector<MailRecord>& records() { return records_; }
  MailRecord* Find(int number);
  const MailRecord* LastSentWithBytes(std::string_view record) const;
  const MailRecord* ReceivedMessage(std::string_view message_id, std::string_view record) const;

  MailRecord& Add(MailRecord record);
  void SetState(MailRecord& record, MailRecord::State state, const std::string& reason = {});
  void NoteSentTo(MailRecord& record, const std::string& player);


 private:
  void Load();
  std::string LogText(const MailRecord& record) const;
  void AppendLog(const MailRecord& record, const std::string& lines);

  std::filesystem::path folder_;
  DosDrive drive_;
  std::vector<MailRecord> records_;
  int last_number_ = 0;
};

constexpr char kMailHistoryName[] = "truv-email-history";

}  // namespace truv::tools
