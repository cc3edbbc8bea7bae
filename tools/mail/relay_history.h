#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace truv::tools {

// One outgoing record the relay took from a drive, and what became of it.
struct CarriedRecord {
  int number = 0;
  std::string out_record;  // as it stood in the mover's TRUV-OUT.DAT
  std::string in_record;   // what the recipients get as their TRUV-IN.DAT
  std::string from;        // the mover, as the log writes names
  char mode_flag = ' ';
  std::vector<std::string> recipients;  // as the log writes names
  std::set<std::string> delivered;
  std::string reported;  // why the record goes to nobody, for a cancel and the like
  std::string refused;   // why the turn was held: it does not follow its game's last turn

  std::vector<std::string> Pending() const;
};

// The relay's history folder. Every record the relay takes is kept there before it
// is delivered: NNNNNN.OUT as taken, NNNNNN.IN as delivered, and NNNNNN.LOG with its
// story, written last, so that a record counts as kept once its log exists. Each
// file is written whole or not at all. PLAYERS holds the outgoing record last seen
// on each player's drive, which only spares reading it again.
class RelayHistory {
 public:
  // Opens the folder, making it when missing, and locks it against a second relay.
  explicit RelayHistory(const std::filesystem::path& folder,
                        WriteFaultInjector inject_fault = nullptr);
  ~RelayHistory();
  RelayHistory(const RelayHistory&) = delete;
  RelayHistory& operator=(const RelayHistory&) = delete;

  std::vector<CarriedRecord>& records() { return records_; }
  // A record taken before with exactly these bytes, cancels aside (they all look alike).
  const CarriedRecord* FindTaken(std::string_view out_record) const;
  // The latest turn carried for the game of this text: taken, not refused, and not
  // held for want of a recipient.
  const CarriedRecord* LastCarried(std::string_view game_text) const;

  CarriedRecord& Keep(CarriedRecord record, std::string_view from_drive);
  void NoteDelivered(CarriedRecord& record, const std::string& recipient,
                     const std::filesystem::path& drive);

  std::optional<std::string> LastSeen(std::string_view player) const;
  void SetLastSeen(std::string_view player, std::string_view out_record);

  const std::filesystem::path& folder() const { return folder_; }
  // Files an interrupted relay left without a finished log: kept, never delivered.
  const std::vector<std::string>& unfinished() const { return unfinished_; }

 private:
  void Load();
  void AppendLog(const CarriedRecord& record, const std::string& lines);
  std::string FileName(int number, std::string_view ending) const;
  bool NumberTaken(int number) const;

  std::filesystem::path folder_;
  DosDrive drive_;
  int lock_fd_ = -1;
  std::vector<CarriedRecord> records_;
  std::vector<std::string> unfinished_;
  int last_number_ = 0;
};

// A name as the log writes it: bytes that are not plain ASCII, and the backslash,
// as \xNN, so that every name has one spelling.
std::string LogName(std::string_view name);

}  // namespace truv::tools
