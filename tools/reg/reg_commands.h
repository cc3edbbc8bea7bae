#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace truv::tools {

// The commands of truv-reg. Each writer checks its values, writes one record with
// the crash-safe replacement, touches no other record and returns the number of
// the record it wrote.

// The lines of truv-reg list, and the command that prints them.
std::vector<std::string> RegistryListing(const DosDrive& drive);
void ListRegistry(const DosDrive& drive, std::ostream& out);

// Replace the record the game reads (first A, first O, last P) in place, keeping
// the bytes it does not read, or append one when there is none.
int SetLocalPlayer(const DosDrive& drive, std::string_view name);
int SetSoundOption(const DosDrive& drive, std::string_view text);
int SetPictureDir(const DosDrive& drive, std::string_view dir);

int AddPlayer(const DosDrive& drive, std::string_view name);
// Marks a player record deleted, as the game's player list does.
int DeletePlayer(const DosDrive& drive, int record_no);
int AddPicture(const DosDrive& drive, std::string_view name, std::string_view base);

struct BoardFields {
  char kind = 'E';
  std::string name;
  std::string format;
  std::string code;
  std::string packer;
  std::string unpacker;
  std::string description;
};
int AddBoard(const DosDrive& drive, const BoardFields& board);

// The list line of one record.
std::string DescribeRecordOnDrive(const DosDrive& drive, int record_no);

}  // namespace truv::tools
