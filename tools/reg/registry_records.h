#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry.h"

namespace truv::tools {

// The registry file's bytes, counted into records as the game counts them.
class RegistryBytes {
 public:
  explicit RegistryBytes(std::string contents);

  std::uint64_t length() const { return contents_.size(); }
  int count() const { return count_; }
  // Record n, 1 to count(): the missing bytes of a final partial record blank.
  std::string Record(int record_no) const;
  // How many of record n's bytes the file holds.
  std::size_t StoredBytes(int record_no) const;
  char TypeOf(int record_no) const;
  int FirstOfType(char type) const;  // 0 when there is none
  int LastOfType(char type) const;

 private:
  std::string contents_;
  int count_ = 0;
};

std::uint64_t RecordOffset(int record_no);

// One line per record: its number, its type and what the game makes of it.
std::vector<std::string> DescribeRegistry(const RegistryBytes& registry);

// A record of the type, blank to its end.
std::string NewRecord(char type);

}  // namespace truv::tools
