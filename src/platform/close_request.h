#pragma once

#include <string>

namespace truv {

// A request from outside the game to end the run: the window closed, SIGTERM,
// or the web page asking for another run.
// From then on every wait for a key gets Esc, so the run ends wherever Esc would
// end it, with Esc's effect on the way (the message screen's cancel record, a
// field left as typed). Where Esc only leaves a field that then asks again (a
// name field that wants a name), the run ends after many Escs, writing nothing.
class CloseRequest {
 public:
  void Request() { requested_ = true; }
  bool requested() const { return requested_; }
  // Esc for the wait; ends the run (exit code 0) once Esc has not ended it.
  std::string EscForWait();

 private:
  // Far more than the longest run of Escs that ends a run: a message's three
  // lines and the question after them.
  static constexpr int kMostEscs = 20;

  bool requested_ = false;
  int escs_ = 0;
};

}  // namespace truv
