// The ambient tracks: each is a clean, repeatable stereo loop of tens of seconds at a sane
// level, whose end runs into its start without a click, served and kept like any sound.
#include "content/sounds/sound_bank.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "runtime/scene/asset_disk_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace sh {
namespace {

// Each track once for the whole suite: they take a while to make.
const AudioClip& track(const std::string& name) {
    // The map lives until the process ends and its nodes do not move when others are added, so a
    // reference handed out stays good for later tests.
    static std::map<std::string, std::shared_ptr<AudioClip>> made;
    // The lookup inserts a null pointer on first use, and `clip` refers to that slot: assigning it
    // below is what fills the cache.
    auto& clip = made[name];
    if (!clip) {
        AssetRecipe recipe;
        std::string why;
        EXPECT_TRUE(AssetRecipe::parse("synth:" + name, recipe, why)) << why;
        clip = SoundBank::build(recipe, why);
        EXPECT_NE(clip, nullptr) << why;
        // A failed build still needs something to refer to. The empty stereo clip takes its place
        // in the map, so the failure is reported here and the build is not tried again.
        if (!clip) clip = std::make_shared<AudioClip>(name, 2, 44100, std::vector<std::int16_t>{});
    }
    return *clip;
}

// The floor keeps log10 away from zero: full scale 1.0 gives 0 dB, and digital silence gives -180
// dB instead of minus infinity.
float dB(double level) { return static_cast<float>(20 * std::log10(std::max(level, 1e-9))); }

struct Levels {
    float peak = 0;
    double rms = 0;
};

// Peak and RMS run over the interleaved samples of both channels together. The divisor is at least
// 1, so an empty clip measures 0 and not 0/0.
Levels levels(const AudioClip& clip) {
    Levels l;
    double sum = 0;
    for (std::size_t i = 0; i < clip.sampleCount(); ++i) {
        const float s = clip.sample(i);
        l.peak = std::max(l.peak, std::abs(s));
        sum += double(s) * s;
    }
    l.rms = std::sqrt(sum / std::max<std::size_t>(clip.sampleCount(), 1));
    return l;
}

TEST(MusicTracks, ThereIsOneForTheMenusAndOneForEachInterior) {
    const std::vector<std::string> expected{"music_flat", "music_menu", "music_office", "music_villa",
                                            "music_warehouse"};
    EXPECT_EQ(SoundBank::musicNames(), expected);
    // begin() and end() come from two separate calls, which relies on names() handing out one
    // lasting container and not a fresh copy each time.
    for (const std::string& name : expected)
        EXPECT_EQ(std::count(SoundBank::names().begin(), SoundBank::names().end(), name), 0)
            << name << " is music, not a sound effect";
}

TEST(MusicTracks, EachIsAStereoLoopOfTensOfSecondsAtASaneLevel) {
    for (const std::string& name : SoundBank::musicNames()) {
        SCOPED_TRACE(name);
        const AudioClip& clip = track(name);
        EXPECT_EQ(clip.name(), name);
        EXPECT_EQ(clip.channels(), 2);
        EXPECT_EQ(clip.frequency(), 44100);
        EXPECT_GE(clip.length(), 20.0f);
        EXPECT_LE(clip.length(), 60.0f);
        const Levels l = levels(clip);
        EXPECT_LT(l.peak, 0.95f) << "no clipping";
        EXPECT_GT(l.peak, 0.8f) << "made full, like the other sounds";
        // As plain levels the two RMS bounds are about 0.05 (-26 dB) and 0.35 (-9 dB) of full
        // scale.
        EXPECT_GT(dB(l.rms), -26.0f) << "a track that is mostly silence";
        EXPECT_LT(dB(l.rms), -9.0f) << "a wall of sound, not an ambient track";
        // The whole loop plays: no stretch of silence of a second or more.
        std::size_t quiet = 0, longestQuiet = 0;
        // Frame f holds its left sample at 2f and its right at 2f + 1. Both must be under 0.001
        // (-60 dB) to count as quiet, and one louder frame starts the run again from 0.
        for (std::size_t f = 0; f < clip.frames(); ++f) {
            const bool silent = std::abs(clip.sample(2 * f)) < 1e-3f && std::abs(clip.sample(2 * f + 1)) < 1e-3f;
            quiet = silent ? quiet + 1 : 0;
            longestQuiet = std::max(longestQuiet, quiet);
        }
        EXPECT_LT(longestQuiet, static_cast<std::size_t>(clip.frequency()));
    }
}

// The step from the last frame back to the first, against the steps between neighbours
// everywhere else in the track: a seam that clicks stands far out of them.
TEST(MusicTracks, TheEndOfEachLoopRunsIntoItsStartWithoutAClick) {
    for (const std::string& name : SoundBank::musicNames()) {
        SCOPED_TRACE(name);
        const AudioClip& clip = track(name);
        const std::size_t frames = clip.frames();
        ASSERT_GT(frames, 4u);
        for (int ch = 0; ch < 2; ++ch) {
            auto at = [&](std::size_t f) { return clip.sample(2 * (f % frames) + ch); };
            std::vector<float> steps;
            // Stops one short of the end, so the step over the seam is not part of the yardstick
            // it is measured by.
            for (std::size_t f = 0; f + 1 < frames; ++f) steps.push_back(std::abs(at(f + 1) - at(f)));
            std::sort(steps.begin(), steps.end());
            // The 99th percentile, not the maximum, so a few sharp attacks inside the track cannot
            // excuse a click: of 1000 sorted steps this takes index 990.
            const float typical = steps[steps.size() * 99 / 100];
            const float seam = std::abs(at(0) - at(frames - 1));
            // And the bend: the seam's second difference, against the same measure inside.
            const float bend = std::abs(at(0) - 2 * at(frames - 1) + at(frames - 2));
            EXPECT_LE(seam, typical) << "channel " << ch;
            // The bend is the difference between two neighbouring steps, the seam and the one
            // before it. If neither is larger than `typical`, it cannot exceed twice that.
            EXPECT_LE(bend, 2 * typical) << "channel " << ch;
        }
    }
}

TEST(MusicTracks, TheSameRecipeGivesTheSameSamples) {
    for (const std::string& name : {std::string("music_menu"), std::string("music_warehouse")}) {
        SCOPED_TRACE(name);
        AssetRecipe recipe;
        std::string why;
        ASSERT_TRUE(AssetRecipe::parse("synth:" + name, recipe, why));
        // Built directly and not through track(), which would return the kept clip and compare it
        // with itself.
        auto again = SoundBank::build(recipe, why);
        ASSERT_NE(again, nullptr) << why;
        const AudioClip& first = track(name);
        EXPECT_TRUE(std::equal(first.pcm16Samples().begin(), first.pcm16Samples().end(),
                               again->pcm16Samples().begin(), again->pcm16Samples().end()));
    }
}

TEST(MusicTracks, ATrackIsKeptOnDiskAndReadBackWhole) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("shatterhouse-music-" + std::to_string(::getpid()));
    ASSERT_TRUE(AssetDiskCache::open(folder));
    std::string why;
    Assets::clearCache();
    auto made = Assets::load<AudioClip>("synth:music_office", why);
    ASSERT_NE(made, nullptr) << why;
    EXPECT_TRUE(std::filesystem::exists(AssetDiskCache::fileFor(AudioClip::assetKind, "synth:music_office")));
    // Empties the registry so that the second load has to go to the disk. `made` still holds the
    // first clip, so its address cannot be reused and the pointer comparison below means
    // something.
    Assets::clearCache();
    auto read = Assets::load<AudioClip>("synth:music_office", why);
    // The cache is closed and the folder removed before the result is checked, so a failed read
    // leaves neither behind for later tests.
    AssetDiskCache::close();
    Assets::clearCache();
    std::filesystem::remove_all(folder);
    ASSERT_NE(read, nullptr) << why;
    EXPECT_NE(read, made) << "read from the disk, not the registry";
    EXPECT_EQ(read->channels(), 2);
    EXPECT_TRUE(std::equal(made->pcm16Samples().begin(), made->pcm16Samples().end(), read->pcm16Samples().begin(),
                           read->pcm16Samples().end()));
}

} // namespace
} // namespace sh
