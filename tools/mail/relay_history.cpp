/*
 * Keeps the relay's records in a folder, each as three files with one number: the outgoing record,
 * its incoming form and a text log. Opening the history takes a lock and then loads the finished
 * records into memory in number order; lookups work on that list. Keep adds a record and writes
 * its log last, so a set without a finished log marks an interrupted pass. Deliveries are appended
 * to the log, and the last outgoing record seen from a player is stored apart, under PLAYERS.
 */
#include "tools/mail/relay_history.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>

#include "mail/mail_state.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/turn_check.h"

namespace truv::tools {

namespace fs = std::filesystem;

namespace {

constexpr char kPlayersFolder[] = "PLAYERS";

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // Going through unsigned char keeps bytes from 0x80 up from turning negative, which would
    // index outside the digits.
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The name is written in hex so that any byte in it gives a usable file name: player "Al" with
// ending ".SEEN" becomes \PLAYERS\416c.SEEN.
std::string PlayerPath(std::string_view player, std::string_view ending) {
  return "\\" + std::string(kPlayersFolder) + "\\" + Hex(player) + std::string(ending);
}

// "KEY=VALUE" lines; a key may come more than once.
std::multimap<std::string, std::string> ParseLog(std::string_view log) {
  std::multimap<std::string, std::string> entries;
  std::istringstream lines{std::string(log)};
  std::string line;
  while (std::getline(lines, line)) {
    // Splits at the first "=", so a value may hold more of them: "refused=a=b" gives the key
    // "refused" and the value "a=b". Lines without one are skipped.
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos)
      entries.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return entries;
}

constexpr std::size_t kNumberWidth = 6;
// The largest number that fits kNumberWidth digits. A seventh digit would make the padding length
// in FileName wrap around, and NumberOf would not read the name back.
constexpr int kLastNumber = 999999;
constexpr std::string_view kEndings[] = {".OUT", ".IN", ".LOG"};

// Upper-cased so that 000012.out is recognised as well; Load keeps the name as it is on disk for
// reading.
std::string Ending(const fs::path& file) {
  std::string ending = file.extension().string();
  for (char& c : ending)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ending;
}

// The number of one of the relay's own files, such as 000012.OUT; 0 for any other
// name, so that a stray file cannot push the numbering past what is read back.
int NumberOf(const fs::path& file) {
  const std::string stem = file.stem().string();
  if (stem.size() != kNumberWidth || stem.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const std::string ending = Ending(file);
  if (std::find(std::begin(kEndings), std::end(kEndings), ending) == std::end(kEndings))
    return 0;
  // Six digits fit an int. The name 000000 also gives 0 and is passed over like a stray file, as
  // numbering starts at 1.
  return std::stoi(stem);
}

}  // namespace

// Makes a name fit for one log line. A line feed becomes \x0a, so it cannot start a new entry, and
// the backslash itself becomes \x5c, so two different names cannot end up with the same text.
std::string LogName(std::string_view name) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && c != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += kDigits[byte >> 4];
      text += kDigits[byte & 15];
    }
  }
  return text;
}

// Returns copies in the order of recipients, so the caller may note deliveries while going through
// the result.
std::vector<std::string> CarriedRecord::Pending() const {
  std::vector<std::string> pending;
  for (const std::string& recipient : recipients) {
    if (delivered.count(recipient) == 0)
      pending.push_back(recipient);
  }
  return pending;
}

RelayHistory::RelayHistory(const fs::path& folder, WriteFaultInjector inject_fault)
    : folder_(folder), drive_(folder, folder) {
  drive_.set_write_fault_injector(std::move(inject_fault));
  // A notice (a write that took place, but whose folder could not be flushed) names
  // the history folder, as its errors do.
  drive_.set_notice_sink(FolderNotices("truv-mail", folder));
  std::error_code error;
  fs::create_directories(folder_ / kPlayersFolder, error);
  if (error)
    Refuse("cannot make the history folder " + folder_.string() + ": " + error.message());
  const fs::path lock = folder_ / "LOCK";
  lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (lock_fd_ < 0)
    Refuse("cannot open " + lock.string() + ": " + std::strerror(errno));
  // Does not wait: a second relay is turned away at once. The lock belongs to the open descriptor
  // and ends when that is closed, also when the process dies, so the LOCK file may stay behind
  // without blocking anyone.
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno. The descriptor is closed by hand because the
    // destructor does not run for a constructor that throws.
    const int error = errno;
    ::close(lock_fd_);
    lock_fd_ = -1;
    if (error == EWOULDBLOCK)
      Refuse("another relay is working with " + folder_.string() + "; try again when it is done");
    Refuse("cannot lock " + lock.string() + ": " + std::strerror(error));
  }
  // Loaded under the lock, so the numbers and records read here cannot be changed by another relay
  // meanwhile.
  InFolder(folder_, [&] { Load(); });
}

RelayHistory::~RelayHistory() {
  if (lock_fd_ >= 0)
    ::close(lock_fd_);
}

// Pads with zeros to six digits: 12 with ".OUT" gives 000012.OUT.
std::string RelayHistory::FileName(int number, std::string_view ending) const {
  std::string digits = std::to_string(number);
  digits.insert(0, kNumberWidth - digits.size(), '0');
  return digits + std::string(ending);
}

void RelayHistory::Load() {
  // Each number's files by their ending, with the names they have on disk.
  std::map<int, std::map<std::string, std::string>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
    const int number = NumberOf(entry.path());
    if (number == 0 || !entry.is_regular_file())
      continue;
    files[number][Ending(entry.path())] = entry.path().filename().string();
    // Unfinished sets count too, so their numbers are not given out again and their files are not
    // overwritten.
    last_number_ = std::max(last_number_, number);
  }
  // The map goes through the numbers in rising order, whatever order the folder listing had.
  // LastCarried depends on this to find the newest turn.
  for (const auto& [number, names] : files) {
    // Clang before 16 cannot capture a structured binding in a lambda.
    const auto& files_of_record = names;
    const auto read = [&](const std::string& ending) {
      return ReadDosFile(drive_, "\\" + files_of_record.at(ending)).value_or("");
    };
    const bool complete = names.count(".LOG") && names.count(".OUT") && names.count(".IN");
    // A log is finished once it names the record's mode letter, which every log's
    // first write holds.
    const auto log = complete ? ParseLog(read(".LOG")) : std::multimap<std::string, std::string>();
    // A missing file or an unfinished log puts the names on the unfinished list, which the relay
    // reports; nothing of the set becomes a record.
    if (log.count("flag") == 0) {
      for (const auto& [ending, name] : names)
        unfinished_.push_back(name);
      continue;
    }
    CarriedRecord record;
    record.number = number;
    record.out_record = RecordPrefix(read(".OUT"), kOutRecordSize);
    record.in_record = RecordPrefix(read(".IN"), kInRecordSize);
    const auto value = [&](const std::string& key) {
      const auto found = log.find(key);
      return found == log.end() ? std::string() : found->second;
    };
    record.from = value("from");
    const std::string flag = value("flag");
    record.mode_flag = flag.empty() ? ' ' : flag[0];
    record.reported = value("reported");
    record.refused = value("refused");
    // Entries with the same key keep the order of their lines, so the recipients come back as they
    // were written.
    for (auto [it, end] = log.equal_range("recipient"); it != end; ++it)
      record.recipients.push_back(it->second);
    for (auto [it, end] = log.equal_range("delivered"); it != end; ++it)
      record.delivered.insert(it->second);
    records_.push_back(std::move(record));
  }
}

// Cancels are passed over, so a later cancel with the same bytes as an earlier one is still kept
// as a record of its own.
const CarriedRecord* RelayHistory::FindTaken(std::string_view out_record) const {
  for (const CarriedRecord& record : records_) {
    if (record.mode_flag != 'C' && record.out_record == out_record)
      return &record;
  }
  return nullptr;
}

const CarriedRecord* RelayHistory::LastCarried(std::string_view game_text) const {
  const CarriedRecord* last = nullptr;
  for (const CarriedRecord& record : records_) {
    // Refused records have their recipients cleared and reported ones have none, so neither can
    // become the turn that the next one must follow.
    const bool carried = record.refused.empty() && !record.recipients.empty();
    if (carried && SameGame(OutGameText(record.out_record), game_text))
      last = &record;
  }
  return last;
}

// Looks at the disk itself, because Load skips entries that are not regular files: a folder named
// 000013.OUT would otherwise get in the way of record 13.
bool RelayHistory::NumberTaken(int number) const {
  std::error_code error;
  for (const std::string_view ending : kEndings) {
    if (fs::exists(drive_.Resolve("\\" + FileName(number, ending)), error))
      return true;
  }
  return false;
}

CarriedRecord& RelayHistory::Keep(CarriedRecord record, std::string_view from_drive) {
  // With last_number_ at 12 the first try is 13, and names already in use are stepped over. The
  // limit is tested before each step, so the number cannot pass six digits.
  do {
    if (last_number_ >= kLastNumber)
      Refuse("the history folder " + folder_.string() + " holds record " +
             std::to_string(kLastNumber) + ", the last it can number; give the relay a new one");
    ++last_number_;
  } while (NumberTaken(last_number_));
  record.number = last_number_;
  const auto store = [&](std::string_view ending, std::string_view bytes) {
    InFolder(folder_,
             [&] { StoreSafely(drive_, "\\" + FileName(record.number, ending), 0, bytes); });
  };
  // The log has to come last: Load accepts a record by its finished log, and by then both record
  // files must be in place.
  store(".OUT", record.out_record);
  store(".IN", record.in_record);
  std::string log = "from=" + record.from + "\n";
  log += "drive=" + LogName(from_drive) + "\n";
  log += "taken=" + Now() + "\n";
  log += "flag=" + LogName(std::string_view(&record.mode_flag, 1)) + "\n";
  for (const std::string& recipient : record.recipients)
    log += "recipient=" + recipient + "\n";
  if (!record.reported.empty())
    log += "reported=" + record.reported + "\n";
  if (!record.refused.empty())
    log += "refused=" + record.refused + "\n";
  store(".LOG", log);
  // Added to the list after the three stores, so a failed write leaves no record in memory that
  // the disk lacks.
  records_.push_back(std::move(record));
  return records_.back();
}

void RelayHistory::AppendLog(const CarriedRecord& record, const std::string& lines) {
  const std::string path = "\\" + FileName(record.number, ".LOG");
  InFolder(folder_, [&] {
    // Read for its length, which is the offset where the new lines go; the earlier entries stay as
    // they are.
    const std::string old = ReadDosFile(drive_, path).value_or("");
    StoreSafely(drive_, path, old.size(), lines);
  });
}

void RelayHistory::NoteDelivered(CarriedRecord& record, const std::string& recipient,
                                 const fs::path& drive) {
  // The log is written before the set in memory changes. If the write throws, the recipient stays
  // pending here as well as on disk.
  AppendLog(record, "delivered=" + recipient + "\ndelivered-drive=" + LogName(drive.string()) +
                        "\ndelivered-at=" + Now() + "\n");
  record.delivered.insert(recipient);
}

// Gives no value when the player has no file yet, which compares unequal to any record, so a first
// record counts as new.
std::optional<std::string> RelayHistory::LastSeen(std::string_view player) const {
  return InFolder(folder_, [&] { return ReadDosFile(drive_, PlayerPath(player, ".SEEN")); });
}

void RelayHistory::SetLastSeen(std::string_view player, std::string_view out_record) {
  InFolder(folder_, [&] { StoreSafely(drive_, PlayerPath(player, ".SEEN"), 0, out_record); });
}

}  // namespace truv::tools
