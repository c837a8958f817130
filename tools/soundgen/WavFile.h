#pragma once
#include <filesystem>
#include <vector>

#include "tools/soundgen/Signal.h"

namespace pawlish {

// Writes 16-bit PCM at SAMPLE_RATE, channels interleaved (all the same length).  Returns false
// when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<Signal>& channels);

}  // namespace pawlish
