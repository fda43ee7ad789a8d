// The synthesised sound bank: every recipe builds a clean, repeatable sound, sounds that
// should differ do, and bad recipes say what is wrong through the asset registry.
#include "content/sounds/sound_bank.h"
#include "platform/engine.h"
#include "platform/media.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sh {
namespace {

// Measures the sounds a recipe text yields. Most tests go through build(), which parses the text
// and calls the bank directly, past the asset registry, so two calls with one recipe are two
// separate builds that can be compared. It records a failure without ending the test and may
// return null. rms() and brightness() boil a clip down to one number each, for telling sound from
// near silence and one sound from another. The last test loads through Assets instead, where
// sharing and error messages show.
std::shared_ptr<AudioClip> build(const std::string& recipeText) {
    AssetRecipe recipe;
    std::string why;
    EXPECT_TRUE(AssetRecipe::parse(recipeText, recipe, why)) << why;
    auto clip = SoundBank::build(recipe, why);
    EXPECT_NE(clip, nullptr) << why;
    return clip;
}

// Sums in double, since tens of thousands of small squares would lose precision in a float. The
// divisor of at least 1 gives an empty clip 0.
float rms(const AudioClip& clip) {
    double sum = 0;
    for (float s : clip.floatSamples()) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(clip.sampleCount(), 1)));
}

// How bright a sound is: the RMS of its slope over the RMS of its level rises with frequency
// (2*pi*f/rate for a pure tone), so it stands in for the spectral centroid.
float brightness(const AudioClip& clip) {
    auto s = clip.floatSamples();
    double slope = 0, level = 0;
    // Starts at 1 because a slope needs the sample before it; the level skips sample 0 too, so
    // both sums cover the same positions.
    for (std::size_t i = 1; i < s.size(); ++i) {
        slope += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        level += double(s[i]) * s[i];
    }
    // Solves the formula above for f. A 1000 Hz tone at 44100 has a ratio near 0.142, and 0.142 *
    // 44100 / 6.283 gives back about 1000 Hz. A silent clip gives 0/0, a NaN, which fails any
    // greater-than check.
    return static_cast<float>(std::sqrt(slope / level) * clip.frequency() / (2 * 3.14159265));
}

TEST(SynthSounds, EveryRecipeBuildsACleanSoundAndTheSameOneTwice) {
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(SoundBank::names().empty());
    for (const std::string& name : SoundBank::names()) {
        SCOPED_TRACE(name);
        auto a = build("synth:" + name);
        auto b = build("synth:" + name);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->name(), name);
        EXPECT_EQ(a->channels(), 1);
        EXPECT_EQ(a->frequency(), 44100);
        EXPECT_GT(a->length(), 0.05f);
        EXPECT_LT(a->length(), 4.0f);
        // Counted rather than checked one by one, so a broken sound gives one failure and not
        // thousands. isfinite is needed because a NaN compares false with 1.0.
        std::size_t bad = 0;
        for (float s : a->floatSamples())
            if (!std::isfinite(s) || std::abs(s) > 1.0f) ++bad;
        EXPECT_EQ(bad, 0u) << "samples that are not numbers or beyond full scale";
        EXPECT_GT(rms(*a), 0.02f) << "next to silent";
        EXPECT_TRUE(std::equal(a->floatSamples().begin(), a->floatSamples().end(), b->floatSamples().begin(),
                               b->floatSamples().end()));
    }
}

TEST(SynthSounds, LoopsJoinWithoutAJump) {
    for (const std::string& name : SoundBank::names()) {
        if (!name.ends_with("_loop")) continue;
        SCOPED_TRACE(name);
        auto clip = build("synth:" + name);
        auto s = clip->floatSamples();
        // When the clip repeats, its last sample is followed by its first, so this difference is
        // the jump a listener would hear.
        EXPECT_LT(std::abs(s.back() - s.front()), 0.05f);
    }
}

TEST(SynthSounds, SoundsThatShouldDifferDo) {
    struct Case {
        const char *brighter, *darker;
    };
    const Case cases[] = {
        {"glass_break", "wood_break"},   {"glass_break", "ceramic_break"}, {"shot_sniper", "shot_rifle"},
        {"shot_pistol", "shot_shotgun"}, {"metal_impact", "drop_box"},     {"explosion_grenade", "explosion_barrel"},
        {"pain_cry", "pain_groan"},      {"ui_click", "door_close"},       {"drop_bottle", "drop_wood"},
        {"run_loop", "crouch_loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.brighter) + " over " + c.darker);
        auto bright = build(std::string("synth:") + c.brighter), dark = build(std::string("synth:") + c.darker);
        ASSERT_TRUE(bright && dark);
        // A margin of 20 percent keeps a near tie from passing: against a darker sound of 1000 Hz
        // the brighter one must measure above 1200 Hz.
        EXPECT_GT(brightness(*bright), 1.2f * brightness(*dark))
            << brightness(*bright) << " Hz against " << brightness(*dark) << " Hz";
    }
}

TEST(SynthSounds, VariantsAndPitchMakeOtherTakesOfTheSameSound) {
    auto base = build("synth:shot_rifle");
    auto other = build("synth:shot_rifle?variant=2");
    auto high = build("synth:metal_impact?pitch=2");
    auto metal = build("synth:metal_impact");
    ASSERT_TRUE(base && other && high && metal);
    EXPECT_EQ(other->name(), "shot_rifle?variant=2");
    // The equal count matters to the next check too, where std::equal is given no end for `other`.
    EXPECT_EQ(other->sampleCount(), base->sampleCount());
    EXPECT_FALSE(std::equal(base->floatSamples().begin(), base->floatSamples().end(), other->floatSamples().begin()));
    // Doubling the pitch of a pure tone would double this measure; 1.5 leaves room for sounds that
    // are not pure tones.
    EXPECT_GT(brightness(*high), 1.5f * brightness(*metal));
}

TEST(SynthSounds, TheClipProviderServesSceneFieldsAndReportsBadRecipes) {
    std::string why;
    auto clip = Assets::load<AudioClip>("synth:glass_break", why);
    ASSERT_NE(clip, nullptr) << why;
    EXPECT_EQ(Assets::load<AudioClip>("synth:glass_break", why), clip) << "built once, then shared";

    // Whole messages are compared, so a change of wording or of a permitted range has to be made
    // here as well.
    const std::pair<std::string, std::string> bad[] = {
        {"synth:glass_brake", R"(no sound named "glass_brake" (synth:glass_brake))"},
        {"synth:shot_rifle?loud=1", R"(synth:shot_rifle: unknown parameter "loud" (known: variant, pitch))"},
        {"synth:shot_rifle?variant=1.5", R"(synth:shot_rifle: variant must be a whole number 0..1000, found "1.5")"},
        {"synth:shot_rifle?variant=two", R"(synth:shot_rifle: variant must be a whole number 0..1000, found "two")"},
        {"synth:shot_rifle?pitch=9", R"(synth:shot_rifle: pitch must be a number 0.25..4, found "9")"},
    };
    for (const auto& [recipe, message] : bad) {
        SCOPED_TRACE(recipe);
        // `why` is shared by the cases; emptied first, it can hold only what this load wrote.
        why.clear();
        EXPECT_EQ(Assets::loadRaw(AudioClip::assetKind, recipe, why), nullptr);
        EXPECT_EQ(why, message);
    }
}

} // namespace
} // namespace sh
