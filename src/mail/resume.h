#pragma once

namespace truv {

class Display;
struct Game;
struct MailRun;
struct MailState;

// MailMode: reads the incoming game (or starts a new one) and plays the run's one turn.
// Never returns.
[[noreturn]] void ResumeMailGame(MailRun& run);

// The steps of resuming, on the split GameRecord.
void ReadPlayerBlock(Game& game, const MailState& mail);  // PlayerTable from the player section
void FindLocalPlayer(MailRun& run);                       // CurrentPlayer and MailPlayerCount
void ShowReceivedMessages(MailRun& run);  // the message screen; Esc writes a cancel record
// Board and CounterCount from the board section, drawn.
void RestoreBoard(Display& display, Game& game, const MailState& mail);
void MarkLastMove(Display& display, const MailState& mail);  // the marks of the last move

}  // namespace truv
