/*
 * Reads the e-mail settings from lines of the form NAME = VALUE, and fetches the password that
 * they point to. ReadEmailConfig gives each line to a ConfigReader, which checks the value and
 * stores it; what is required is tested only after the last line, because settings may come in any
 * order. ReadPassword works on the finished settings and relies on at least one password source
 * being named, which ReadEmailConfig has made sure of. Whatever is wrong ends in Refuse, so no
 * half-filled settings are returned.
 */
#include "tools/mail/email_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "tools/common/tool_cli.h"

namespace truv::tools {

namespace {

// The longest password file that is read: a password, not a file of anything else.
constexpr std::size_t kPasswordFileLimit = 4096;

// The carriage return is stripped too, since getline leaves it at the end of each line of a file
// with CRLF endings. A text of nothing but such characters gives an empty string.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of a shorter text, which then simply compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

void CheckServerUrl(const std::string& where, const std::string& url, std::string_view secure,
                    std::string_view starttls) {
  const bool known = StartsWith(url, std::string(secure) + "://") ||
                     StartsWith(url, std::string(starttls) + "://");
  if (!known)
    Refuse(where + ": the server must be " + std::string(secure) + "://HOST:PORT or " +
           std::string(starttls) + "://HOST:PORT (with STARTTLS), not '" + url + "'");
}

// Built anew for each line, so that where names the line at hand, while the reference lets all
// lines fill the same settings. A setting given twice keeps its last value.
struct ConfigReader {
  EmailConfig& config;
  std::string where;

  void Set(const std::string& key, const std::string& value) {
    if (value.empty())
      Refuse(where + ": " + key + " has no value");
    if (key == "address") {
      config.address = value;
    } else if (key == "smtp") {
      CheckServerUrl(where, value, "smtps", "smtp");
      config.smtp_url = value;
    } else if (key == "imap") {
      CheckServerUrl(where, value, "imaps", "imap");
      config.imap_url = value;
    } else if (key == "login") {
      config.login = value;
    } else if (key == "password-file") {
      config.password_file = Relative(value);
    } else if (key == "password-variable") {
      config.password_variable = value;
    } else if (key == "ca-file") {
      config.ca_file = Relative(value);
    } else if (key == "folder") {
      config.folder = value;
    } else if (key == "player" || StartsWith(key, "player ")) {
      // "player" has six characters: "player ANN LEE" gives the name "ANN LEE", and a bare
      // "player" gives an empty one, refused below.
      const std::string name = Trimmed(key.substr(6));
      if (name.empty())
        Refuse(where + ": 'player' needs a name: player NAME = ADDRESS");
      config.address_book[name] = value;
    } else {
      Refuse(where + ": unknown setting '" + key + "'");
    }
  }

  // Relative paths start at the settings file's own folder, not at the current directory: "pw" in
  // "/g/truv-email.conf" means "/g/pw". This needs config.file to be set before the first line is
  // read.
  std::filesystem::path Relative(const std::string& value) const {
    const std::filesystem::path path = value;
    return path.is_absolute() ? path : config.file.parent_path() / path;
  }
};

void RequireSet(const EmailConfig& config, const std::string& value, const char* key) {
  if (value.empty())
    Refuse(config.file.string() + " does not say " + key + " (" + key + " = ...)");
}

}  // namespace

std::optional<std::string> EmailConfig::AddressOf(const std::string& player) const {
  // Names must match exactly, capitals included, unlike the addresses in PlayerAt.
  const auto found = address_book.find(player);
  if (found == address_book.end())
    return std::nullopt;
  return found->second;
}

std::optional<std::string> EmailConfig::PlayerAt(const std::string& wanted) const {
  // The map runs in the order of names, so when two players share an address the first name in
  // that order is returned.
  for (const auto& [name, book_address] : address_book) {
    if (Lower(book_address) == Lower(wanted))
      return name;
  }
  return std::nullopt;
}

EmailConfig ReadEmailConfig(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in)
    Refuse("cannot read the e-mail settings " + file.string() +
           " (truv-mail help email shows what they hold)");
  EmailConfig config;
  config.file = file;
  std::string line;
  // Blank lines and remarks are counted too, so the number in a refusal is the line's true place
  // in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == '#')
      continue;
    ConfigReader reader{config, file.string() + " line " + std::to_string(number)};
    // Only the first equals sign divides the line; a value may hold more of them, a setting's name
    // cannot.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
      Refuse(reader.where + ": a setting is NAME = VALUE");
    reader.Set(Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1)));
  }
  RequireSet(config, config.address, "address");
  RequireSet(config, config.smtp_url, "smtp");
  RequireSet(config, config.imap_url, "imap");
  RequireSet(config, config.login, "login");
  if (!config.password_file && !config.password_variable)
    Refuse(file.string() + " names no password-file and no password-variable");
  return config;
}

std::string ReadPassword(const EmailConfig& config) {
  // The variable goes before the file. If it is unset or empty, the file is tried, and only when
  // no file is named does this refuse; past this block password_file is therefore set.
  if (config.password_variable) {
    if (const char* value = std::getenv(config.password_variable->c_str()); value && *value)
      return value;
    if (!config.password_file)
      Refuse("the variable " + *config.password_variable + " that should hold the password is " +
             "not set");
  }
  const std::string path = config.password_file->string();
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the test
  // for a regular file then turns away. O_CLOEXEC keeps the descriptor from programs started
  // later.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    Refuse("cannot open the password file " + path + ": " + std::strerror(errno));
  struct stat status {};
  // The tests look at the open descriptor, not at the path, so they hold for the very file that is
  // read below.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    Refuse("the password file " + path + " is not a regular file");
  }
  // The mask covers all rights of group and others: mode 0640 leaves 040 and is refused, 0600
  // leaves 0 and passes.
  if ((status.st_mode & 077) != 0) {
    ::close(fd);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    Refuse("the password file " + path + " may be read by others (mode " + mode +
           "): allow only its owner (chmod 600 " + path + ")");
  }
  // One byte more than the limit is asked for, so that a longer file shows itself: 4096 bytes
  // pass, 4097 are refused.
  std::string password(kPasswordFileLimit + 1, '\0');
  const ssize_t got = ::read(fd, password.data(), password.size());
  ::close(fd);
  if (got < 0)
    Refuse("cannot read the password file " + path + ": " + std::strerror(errno));
  password.resize(static_cast<std::size_t>(got));
  if (password.size() > kPasswordFileLimit)
    Refuse("the password file " + path + " holds more than a password");
  // Only the first line counts, without its line end; blanks around the password are kept. A file
  // that begins with a line break therefore counts as empty.
  const std::size_t end = password.find_first_of("\r\n");
  if (end != std::string::npos)
    password.resize(end);
  if (password.empty())
    Refuse("the password file " + path + " is empty");
  return password;
}

}  // namespace truv::tools
