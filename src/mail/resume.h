#pragma once

namespace truv {

struct Run;

// MailMode: reads the incoming game (or starts a new one) and plays the run's one turn.
// Never returns.
[[noreturn]] void ResumeMailGame(Run& run);

// The steps of resuming, on the split GameRecord.
void ReadPlayerBlock(Run& run);       // PlayerTable from the player section
void FindLocalPlayer(Run& run);       // CurrentPlayer and MailPlayerCount
void ShowReceivedMessages(Run& run);  // the message screen; Esc writes a cancel record
void RestoreBoard(Run& run);          // Board and CounterCount from the board section, drawn
void MarkLastMove(Run& run);          // the marks of the last move

}  // namespace truv
