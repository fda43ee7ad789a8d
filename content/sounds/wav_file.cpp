/*
 * Builds the complete WAV image in memory, then writes it to disk in a single call. encodeWav
 * appends each field through the small put helpers, so the order of its calls is the layout of the
 * file. writeWav adds only the file handling and the error text, so the encoding can be checked
 * without a disk.
 */
#include "content/sounds/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace sh {
namespace {

// Shifts pick the bytes, so the low byte comes first whatever the host's byte order: 0x1234 is
// stored as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// The tag must have at least four characters; its terminator is not written.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.frequency());
    // Two bytes per sample, matching the one put16 per sample in the loop below.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.sampleCount() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // RIFF does not count its own first 8 bytes, hence 36 rather than 44: with 100 samples this
    // holds 236 and the file is 244 bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16); // chunk size
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);                      // bytes per second
    put16(out, static_cast<std::uint16_t>(channels * 2)); // block align
    put16(out, 16);                                       // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::size_t i = 0; i < clip.sampleCount(); ++i) {
        // Clamped before scaling, because 1.5 would become about 49150 and not fit in 16 bits.
        const float s = std::clamp(clip.sample(i), -1.0f, 1.0f);
        // Samples already held as 16-bit are copied as they are, with no rounding through float.
        const auto v = clip.format() == SampleFormat::Pcm16 ? clip.pcm16Samples()[i]
                                                            : static_cast<std::int16_t>(std::lround(s * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool writeWav(const std::filesystem::path& path, const AudioClip& clip, std::string& why) {
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        why = path.string() + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace sh
