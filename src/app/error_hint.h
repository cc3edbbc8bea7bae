#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace truv {

// What the player can do about the error that ended a run ("truv: PATH: reason"),
// or nothing where no hint is known. missing_drive names the TRUV_DRIVE folder
// when it does not exist: then that is the cause whatever file failed.
std::optional<std::string> ErrorHint(std::string_view message,
                                     const std::optional<std::string>& missing_drive);

}  // namespace truv
