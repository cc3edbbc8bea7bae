#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/mail/email_config.h"

namespace truv::tools {

// A server that could not be reached or refused: the message says which and why.
class MailServerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sends one message through the SMTP server of the settings, always over TLS.
void SendMail(const EmailConfig& config, const std::string& password,
              const std::vector<std::string>& recipients, const std::string& message);

// The IMAP mailbox of the settings, always over TLS, for one fetch.
class Mailbox {
 public:
  Mailbox(const EmailConfig& config, std::string password);
  ~Mailbox();
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;

  // The identifiers of the inbox's messages whose subject holds the text, oldest first.
  std::vector<std::uint32_t> FindInInbox(const std::string& subject_text);
  // The whole message; nothing past the limit is kept (the message is then too long).
  std::string Fetch(std::uint32_t uid, std::size_t limit, bool& too_long);
  // Moves the message from the inbox into the folder, making the folder when missing.
  void MoveToFolder(std::uint32_t uid, const std::string& folder);

 private:
  std::string Command(const std::string& mailbox, const std::string& command,
                      const std::string& what);
  void Perform(const std::string& what);

  const EmailConfig& config_;
  std::string password_;
  void* curl_ = nullptr;
  std::string reply_;
  std::size_t limit_ = 0;
  bool too_long_ = false;
  bool folder_checked_ = false;
};

}  // namespace truv::tools
