#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace truv::tools {

// The e-mail settings of one game directory, from a file of their own beside the
// game's files: the player's address and account, the servers, the address book.
struct EmailConfig {
  std::filesystem::path file;
  std::string address;   // the player's own address, the sender of every turn
  std::string smtp_url;  // smtps://HOST:PORT, or smtp://HOST:PORT with STARTTLS
  std::string imap_url;  // imaps://HOST:PORT, or imap://HOST:PORT with STARTTLS
  std::string login;     // the account name at both servers
  std::optional<std::filesystem::path> password_file;
  std::optional<std::string> password_variable;
  std::optional<std::filesystem::path> ca_file;     // else the system's certificates
  std::string folder = "TRUV";                      // where fetch files the turns it took
  std::map<std::string, std::string> address_book;  // player name to address

  // The address of the player, or nothing when the book does not list them.
  std::optional<std::string> AddressOf(const std::string& player) const;
  // The player the address belongs to, compared without regard to case.
  std::optional<std::string> PlayerAt(const std::string& address) const;
};

constexpr char kEmailConfigName[] = "truv-email.conf";

// Reads and checks the settings; refuses with the line that is wrong.
EmailConfig ReadEmailConfig(const std::filesystem::path& file);

// The password, from the variable when it is set, else from the file, which must be
// a regular file that only its owner may read or write. Never shown anywhere.
std::string ReadPassword(const EmailConfig& config);

}  // namespace truv::tools
