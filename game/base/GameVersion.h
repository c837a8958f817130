#pragma once

namespace pawlish {

// The version the binaries report and the settings page shows.
inline constexpr const char* GAME_VERSION = "0.9.0";

}  // namespace pawlish
