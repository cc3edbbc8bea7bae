// A whole MailMode turn in-process: the incoming game resumed, its messages
// shown on the message screen, a move, no message sent, the outgoing turn written.
// Each iteration is a new run, as each turn is a new process.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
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

// BORIS's move to ANNA, with a message to her, on ANNA's drive; the registry
// runs on with records of a type the game ignores, padding_mb megabytes of them.
void WriteIncomingGame(const std::filesystem::path& drive, std::int64_t padding_mb) {
  test::GameTextParts parts;
  parts.blocks = {{"ALL", "GOOD LUCK"}, {"ANNA", "YOUR MOVE, ANNA"}};
  WriteBytes(drive / "TRUV" / "TRUV-IN.DAT",
             test::InRecordBytes("", parts.sender, test::TextOf(parts)));
  const std::string local = PadRight("A" + PadRight("ANNA", 25), 80);
  const std::string sound = PadRight("O" + PadRight("ON", 25), 80);
  const std::string filler = PadRight("XFILLER", 80);
  std::string registry = local + sound;
  for (std::int64_t n = 0; n < padding_mb * 1000 * 1000 / 80; ++n)
    registry += filler;
  WriteBytes(drive / "TRUV" / "TRUV-CFG.DAT", registry);
}

// Arg: megabytes of registry records past the ones the game looks for.
void PlayMailTurn(benchmark::State& state, const std::filesystem::path& parent) {
  const PictureDrive drive(parent);
  WriteIncomingGame(drive.path(), state.range(0));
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

// On the disk of the temporary folder: the outgoing record's flushes wait for the device.
void BM_MailTurn(benchmark::State& state) {
  PlayMailTurn(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_MailTurn)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// On a drive in memory, where a flush costs nothing: the game's own work.
void BM_MailTurnInMemory(benchmark::State& state) {
  if (!std::filesystem::is_directory("/dev/shm")) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  PlayMailTurn(state, "/dev/shm");
}
BENCHMARK(BM_MailTurnInMemory)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace truv::bench
