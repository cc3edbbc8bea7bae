#pragma once

namespace truv {

// SDL's video and event subsystems for the life of the object. Audio is opened
// apart, when a tune first plays, so it never delays the first frame.
class SdlSession {
 public:
  SdlSession();  // throws std::runtime_error when SDL cannot start
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace truv
