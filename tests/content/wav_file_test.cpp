// The WAV writer: header fields a player reads, samples scaled and clamped to 16 bits.
#include "content/sounds/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace sh {
namespace {

// Checks the WAV encoder byte by byte: the small readers pick little-endian numbers and
// four-letter tags out of the encoded bytes at fixed offsets, independently of the code that wrote
// them. The file test then needs no parsing, as it compares what is on disk with encodeWav's
// result for the same clip.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}
// Reads the same 16 bits as two's complement: bytes 01 80 are 0x8001, which becomes -32767.
std::int16_t s16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::int16_t>(u16(b, at)); }
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavFile, HeaderAndSamplesRoundTrip) {
    struct Case {
        const char* what;
        AudioClip clip;
        std::vector<std::int16_t> expected;
    };
    // Floats scale by 32767 and round, so 0.5 gives 16383.5 and then 16384, and 1.7 is clamped to
    // 32767. The float case bottoms out at -32767, while stored 16-bit samples pass unchanged,
    // -32768 included.
    const Case cases[] = {
        {"stereo float, clamped",
         AudioClip("f", 2, 22050, std::vector<float>{0, 0.5f, -1, 1, 1.7f, -2.5f}),
         {0, 16384, -32767, 32767, 32767, -32767}},
        {"mono 16-bit, as stored",
         AudioClip("p", 1, 44100, std::vector<std::int16_t>{-32768, -1, 0, 12345, 32767}),
         {-32768, -1, 0, 12345, 32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = encodeWav(c.clip);
        const std::uint32_t channels = c.clip.channels(), rate = c.clip.frequency();
        // A 44-byte header and two bytes per sample: six samples make 56 bytes. Asserted, because
        // the reads below index without a bounds check.
        ASSERT_EQ(b.size(), 44 + 2 * c.expected.size());
        EXPECT_EQ(tag(b, 0), "RIFF");
        EXPECT_EQ(u32(b, 4), b.size() - 8);
        EXPECT_EQ(tag(b, 8), "WAVE");
        EXPECT_EQ(tag(b, 12), "fmt ");
        EXPECT_EQ(u32(b, 16), 16u);
        EXPECT_EQ(u16(b, 20), 1u);
        EXPECT_EQ(u16(b, 22), channels);
        EXPECT_EQ(u32(b, 24), rate);
        // Bytes per second, here 22050 * 2 * 2 = 88200 for the stereo case; the next field is the
        // size of one frame, 4 bytes.
        EXPECT_EQ(u32(b, 28), rate * channels * 2);
        EXPECT_EQ(u16(b, 32), channels * 2);
        EXPECT_EQ(u16(b, 34), 16u);
        EXPECT_EQ(tag(b, 36), "data");
        EXPECT_EQ(u32(b, 40), 2 * c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(s16(b, 44 + 2 * i), c.expected[i]) << i;
    }
}

TEST(WavFile, WritesTheFileOrSaysWhereItCouldNot) {
    const auto dir = std::filesystem::temp_directory_path() / ("sh-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AudioClip clip("c", 1, 8000, std::vector<float>{0.25f, -0.25f});
    std::string why;
    ASSERT_TRUE(writeWav(dir / "c.wav", clip, why)) << why;
    std::ifstream in(dir / "c.wav", std::ios::binary);
    // The empty braces are the end-of-stream iterator. A streambuf iterator skips no whitespace,
    // so every byte of the file arrives.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, encodeWav(clip));

    // The parent folder does not exist, and the writer is expected to report that and not create
    // it.
    const auto missing = dir / "no-such-folder" / "c.wav";
    EXPECT_FALSE(writeWav(missing, clip, why));
    EXPECT_EQ(why, missing.string() + ": cannot write: No such file or directory");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace sh
