#pragma once
// Clips as 16-bit PCM WAV files (RIFF, one "fmt " and one "data" chunk), for listening to
// and checking the synthesised sounds outside the game.
#include "platform/media/audio.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sh {

// The whole file: 44 bytes of header, then the samples, little-endian, clamped to full scale.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);
// Writes encodeWav(clip) to `path`; false, with what went wrong and where, otherwise.
bool writeWav(const std::filesystem::path& path, const AudioClip& clip, std::string& why);

} // namespace sh
