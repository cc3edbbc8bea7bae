// A whole MailMode turn in-process: the incoming game resumed, its messages
// shown on the message screen, a move, no message sent, the outgoing turn written.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "headless_run.h"
#include "mail/mail_fixture.h"
#include "platform/headless/script_keyboard.h"

namespace truv::bench {
namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    throw std::runtime_error("cannot write " + path.string());
  std::fclose(file);
}

// BORIS's move to ANNA, with a message to her, on ANNA's drive.
void WriteIncomingGame(const std::filesystem::path& drive) {
  test::GameTextParts parts;
  parts.blocks = {{"ALL", "GOOD LUCK"}, {"ANNA", "YOUR MOVE, ANNA"}};
  WriteBytes(drive / "TRUV" / "TRUV-IN.DAT",
             test::InRecordBytes("", parts.sender, test::TextOf(parts)));
  const std::string local = PadRight("A" + PadRight("ANNA", 25), 80);
  const std::string sound = PadRight("O" + PadRight("ON", 25), 80);
  WriteBytes(drive / "TRUV" / "TRUV-CFG.DAT", local + sound);
}

void BM_MailTurn(benchmark::State& state) {
  const PictureDrive drive;
  WriteIncomingGame(drive.path());
  const std::vector<std::string> keys =
      *ParseKeyScript("Enter Space Down Down Right Right Right Right Enter Space N");
  for (auto _ : state) {
    auto headless = std::make_unique<HeadlessRun>(drive.path(), keys, "C:\\");
    const RunEnd end = PlayRun(headless->run);
    if (end.exit_code() != 0 || headless->keyboard.keys_left() != 0)
      state.SkipWithError(("the turn did not go as planned: " + end.message()).c_str());
    benchmark::DoNotOptimize(headless->text_log.lines().size());
  }
}
BENCHMARK(BM_MailTurn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace truv::bench
