// Generated assets kept on disk between runs: a warm folder is read instead of built, and a
// file that is damaged, foreign or out of date is never trusted.
#include "platform/engine.h"
#include "platform/media/audio.h"
#include "platform/media/mesh.h"
#include "platform/media/texture.h"
#include "runtime/core/log_setup.h"
#include "runtime/scene/asset_disk_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace sh {
namespace {

namespace fs = std::filesystem;

// Counts how often a provider really ran. A load answered from memory or from disk leaves it
// alone, so the tests read it to tell a build from a read.
std::atomic<int> generations{0};
std::atomic<int> shade{0}; // what the pictures' version paints; a new generator paints otherwise

// A picture that is a pure function of its recipe (and of the generator in use).
std::shared_ptr<Texture> paint(const AssetRecipe& r) {
    // The height is one more than the width, so swapped dimensions can't go unnoticed: size=6
    // gives a picture of 6 by 7, and no size gives 4 by 5.
    const int size = static_cast<int>(r.number("size", 4));
    auto t = std::make_shared<Texture>(r.text, size, size + 1);
    // Each byte depends on its index, the length of the name and the shade, cut to eight bits. For
    // "wall" the first two are 52 and 59; "floor" starts at 65, and "wall" under shade 1 at 153.
    // Two names of equal length would get equal pixels.
    for (std::size_t i = 0; i < t->pixels().size(); ++i)
        t->pixels()[i] = static_cast<std::uint8_t>(i * 7 + r.name.size() * 13 + shade * 101);
    t->wrap = TextureWrap::Clamp;
    t->mipmaps = false;
    return t;
}

// Registering the same kind and scheme again replaces the earlier provider, which is how a test
// swaps generators midway. The version is the cache's only hint that the generator changed, since
// it can't see the shade.
void useCountedPictures(int version) {
    Assets::registerProvider(
        Texture::assetKind, "counted",
        [](const AssetRecipe& r, std::string&) -> std::shared_ptr<void> {
            ++generations;
            return paint(r);
        },
        version);
}

void expectSamePicture(const Texture& a, const Texture& b) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_EQ(a.wrap, b.wrap);
    EXPECT_EQ(a.filter, b.filter);
    EXPECT_EQ(a.mipmaps, b.mipmaps);
    // Compared as one truth value, so a mismatch doesn't print both pixel buffers.
    EXPECT_TRUE(a.pixels() == b.pixels());
}

// Binary mode keeps every byte as stored. A file that can't be opened reads as an empty string.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The stream is a temporary, so the file is flushed and closed before this returns and the next
// load sees all of the bytes.
void spill(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test an empty folder, an open disk cache inside it and version 1 of the counted
// pictures. Tests then clear the memory cache to imitate a new run, while the folder carries over.
class AssetDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("shatterhouse-cache-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process may have had the same id and died before its TearDown, so leftovers
        // go first.
        fs::remove_all(root);
        fs::create_directories(root);
        shade = 0;
        useCountedPictures(1);
        // If this fails the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(AssetDiskCache::open(root / "cache"));
        Assets::clearCache();
        generations = 0;
    }
    void TearDown() override {
        // The cache is closed before its folder is deleted below, so nothing is still using it.
        AssetDiskCache::close();
        Assets::clearCache();
        fs::remove_all(root);
    }
    // A load as a fresh run makes it: nothing built in memory yet.
    std::shared_ptr<Texture> loadFresh(const std::string& recipe) {
        // Without this the registry would hand back the copy in memory, and neither the disk nor
        // the provider would be asked.
        Assets::clearCache();
        std::string why;
        auto t = Assets::load<Texture>(recipe, why);
        EXPECT_TRUE(t) << why;
        return t;
    }
    // The expected picture, painted without the registry, the disk or the counter. It uses the
    // shade of the moment, so call it after the shade is set.
    static Texture madeDirectly(const std::string& text) {
        AssetRecipe r;
        std::string why;
        EXPECT_TRUE(AssetRecipe::parse(text, r, why));
        return *paint(r);
    }

    fs::path root;
};

TEST_F(AssetDiskCacheTest, AWarmFolderIsReadInsteadOfBuilt) {
    const std::string recipe = "counted:wall?size=6";
    auto first = loadFresh(recipe);
    EXPECT_EQ(generations, 1);
    EXPECT_TRUE(fs::is_regular_file(AssetDiskCache::fileFor(Texture::assetKind, recipe)));
    for (int run = 0; run < 3; ++run) {
        auto again = loadFresh(recipe);
        ASSERT_TRUE(again);
        expectSamePicture(*again, madeDirectly(recipe));
    }
    // Still the one build from before the loop: all three later loads came from the file.
    EXPECT_EQ(generations, 1);
    // Nothing but finished files is left behind.
    for (const auto& entry : fs::directory_iterator(root / "cache"))
        EXPECT_EQ(entry.path().extension(), ".asset") << entry.path();
}

TEST_F(AssetDiskCacheTest, AChangedRecipeOrGeneratorIsBuiltAfresh) {
    // One parameter differs, then the name, so three separate files are due and no load may be
    // answered by another's.
    loadFresh("counted:wall?size=6");
    loadFresh("counted:wall?size=7");
    loadFresh("counted:floor?size=6");
    EXPECT_EQ(generations, 3);

    // A new generator paints differently; the old one's file must not stand in for it.
    shade = 1;
    // With the version left at 1, the file from the first load would still match and bring back a
    // first byte of 52 where 153 is now expected.
    useCountedPictures(2);
    auto redone = loadFresh("counted:wall?size=6");
    EXPECT_EQ(generations, 4);
    expectSamePicture(*redone, madeDirectly("counted:wall?size=6"));
    loadFresh("counted:wall?size=6");
    // The second load reads what version 2 wrote, so the count stays at 4.
    EXPECT_EQ(generations, 4);
}

TEST_F(AssetDiskCacheTest, ADamagedFileIsBuiltAfreshAndNeverTrusted) {
    const std::string recipe = "counted:wall?size=6";
    const std::string other = "counted:floor?size=6";
    struct Case {
        const char* what;
        // Gets the path of the recipe's own good file and of a second recipe's good file; only the
        // swapped-recipe case uses the second.
        std::function<void(const fs::path& file, const fs::path& otherFile)> damage;
        bool rewritable = true; // whether a good file can take its place
    };
    const Case cases[] = {
        {"empty", [](const fs::path& f, const fs::path&) { spill(f, ""); }},
        {"cut to its header", [](const fs::path& f, const fs::path&) { spill(f, slurp(f).substr(0, 20)); }},
        {"cut short by one byte",
         [](const fs::path& f, const fs::path&) {
             std::string b = slurp(f);
             // Every remaining byte is still right, so only the missing length can give this one
             // away.
             spill(f, b.substr(0, b.size() - 1));
         }},
        {"one more byte", [](const fs::path& f, const fs::path&) { spill(f, slurp(f) + "x"); }},
        {"a pixel byte flipped",
         [](const fs::path& f, const fs::path&) {
             std::string b = slurp(f);
             // One bit changes and the length stays the same, so a size check alone would let this
             // file through.
             b[b.size() - 5] ^= 0x10;
             spill(f, b);
         }},
        {"another layout's file",
         [](const fs::path& f, const fs::path&) {
             std::string b = slurp(f);
             // Byte 8 comes right after the eight characters "SHASSET\n" that the half-written
             // test below also starts its file with.
             b[8] ^= 0x01;
             spill(f, b);
         }},
        {"another generator version's file",
         [](const fs::path& f, const fs::path&) {
             std::string b = slurp(f);
             b[12] ^= 0x02;
             spill(f, b);
         }},
        {"another recipe's file",
         [](const fs::path& f, const fs::path& o) { fs::copy_file(o, f, fs::copy_options::overwrite_existing); }},
        {"not a cached asset at all", [](const fs::path& f, const fs::path&) { spill(f, std::string(200, 'S')); }},
        {"a folder in its place",
         [](const fs::path& f, const fs::path&) {
             fs::remove(f);
             // The inner folder keeps this one from being empty, so a plain remove can't clear the
             // way for a new file.
             fs::create_directories(f / "inside");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so damage or a repair from the case before can't
        // affect it.
        fs::remove_all(root / "cache");
        ASSERT_TRUE(AssetDiskCache::open(root / "cache"));
        // Loaded only to put a second valid file on disk for the case that copies it over the
        // first.
        loadFresh(other);
        loadFresh(recipe);
        const fs::path file = AssetDiskCache::fileFor(Texture::assetKind, recipe);
        ASSERT_TRUE(fs::is_regular_file(file));
        c.damage(file, AssetDiskCache::fileFor(Texture::assetKind, other));
        // Forgets the two builds that filled the folder; from here on only rebuilding after the
        // damage counts.
        generations = 0;

        auto redone = loadFresh(recipe);
        ASSERT_TRUE(redone);
        EXPECT_EQ(generations, 1);
        expectSamePicture(*redone, madeDirectly(recipe));
        // The good file written in its place is the one read next time.
        loadFresh(recipe);
        // After a repair the second load reads the new file, so the count stays at 1. With a
        // folder in the way nothing can be saved, so both loads build and it reaches 2.
        EXPECT_EQ(generations, c.rewritable ? 1 : 2);
    }
}

TEST_F(AssetDiskCacheTest, AFileLeftHalfWrittenByAKilledRunIsIgnored) {
    const std::string recipe = "counted:wall?size=6";
    const fs::path file = AssetDiskCache::fileFor(Texture::assetKind, recipe);
    // What a run killed mid-write leaves: its temporary file beside the real one, no real file.
    spill(fs::path(file) += ".999999-0.tmp", "SHASSET\nhalf");
    auto made = loadFresh(recipe);
    // One build shows that the temporary file wasn't taken for the asset; the same count after the
    // next load shows that a finished file was written despite it.
    EXPECT_EQ(generations, 1);
    expectSamePicture(*made, madeDirectly(recipe));
    loadFresh(recipe);
    EXPECT_EQ(generations, 1);
}

TEST_F(AssetDiskCacheTest, AFolderThatCannotBeUsedMeansNoCacheAndOneLine) {
    AssetDiskCache::close();
    spill(root / "plain-file", "not a folder");
    // The first path is itself a file; the second would need a folder created beneath a file,
    // which the file system refuses.
    const fs::path folders[] = {root / "plain-file", root / "plain-file" / "cache"};
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        LogCapture log;
        EXPECT_FALSE(AssetDiskCache::open(folder));
        EXPECT_FALSE(AssetDiskCache::isOpen());
        // Fatal on purpose, because the checks after it index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find("asset cache off: " + folder.string()), std::string::npos)
            << log.lines()[0].text;

        generations = 0;
        for (int run = 0; run < 2; ++run) {
            auto made = loadFresh("counted:wall?size=3");
            ASSERT_TRUE(made);
            expectSamePicture(*made, madeDirectly("counted:wall?size=3"));
        }
        // With no cache each load builds, and the failed open is not reported again by the loads.
        EXPECT_EQ(generations, 2);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(AssetDiskCacheTest, ProvidersWithoutAVersionAreNeverKept) {
    // No version is passed here, unlike in useCountedPictures, and that alone keeps its pictures
    // off the disk.
    Assets::registerProvider(Texture::assetKind, "unkept",
                             [](const AssetRecipe& r, std::string&) -> std::shared_ptr<void> {
                                 ++generations;
                                 return paint(r);
                             });
    loadFresh("unkept:wall");
    loadFresh("unkept:wall");
    EXPECT_EQ(generations, 2);
    EXPECT_FALSE(fs::exists(AssetDiskCache::fileFor(Texture::assetKind, "unkept:wall")));
}

// The game's own generators: what comes back from disk is what they made.
TEST_F(AssetDiskCacheTest, GeneratedArtAndSoundsComeBackAsMade) {
    // Closes the disk cache first, so the result comes straight from the generator. The shared
    // pointer keeps it alive when kept() clears the memory cache.
    auto fresh = [](std::string_view kind, const std::string& recipe) {
        AssetDiskCache::close();
        Assets::clearCache();
        std::string why;
        auto a = Assets::loadRaw(kind, recipe, why);
        EXPECT_TRUE(a) << recipe << ": " << why;
        return a;
    };
    // Loads twice with the memory cleared between: the first load leaves the file, the second
    // finds it. These generators have no counter, so the file is checked for instead.
    auto kept = [&](std::string_view kind, const std::string& recipe) {
        EXPECT_TRUE(AssetDiskCache::open(root / "cache"));
        Assets::clearCache();
        std::string why;
        Assets::loadRaw(kind, recipe, why);
        EXPECT_TRUE(fs::is_regular_file(AssetDiskCache::fileFor(kind, recipe))) << recipe;
        Assets::clearCache();
        auto a = Assets::loadRaw(kind, recipe, why);
        EXPECT_TRUE(a) << recipe << ": " << why;
        return a;
    };
    for (const char* recipe : {"gen:metal", "gen:tile"}) {
        SCOPED_TRACE(recipe);
        auto a = std::static_pointer_cast<Texture>(fresh(Texture::assetKind, recipe));
        auto b = std::static_pointer_cast<Texture>(kept(Texture::assetKind, recipe));
        ASSERT_TRUE(a && b);
        expectSamePicture(*a, *b);
    }
    {
        auto a = std::static_pointer_cast<Sprite>(fresh(Sprite::assetKind, "gen:crosshair"));
        auto b = std::static_pointer_cast<Sprite>(kept(Sprite::assetKind, "gen:crosshair"));
        ASSERT_TRUE(a && b && a->texture && b->texture);
        EXPECT_EQ(a->name, b->name);
        expectSamePicture(*a->texture, *b->texture);
        EXPECT_EQ(a->rect, b->rect);
        EXPECT_EQ(a->border, b->border);
        EXPECT_EQ(a->pixelsPerUnit, b->pixelsPerUnit);
    }
    for (const char* recipe : {"gen:box?x=1&y=2&z=3&bevel=0.1", "gen:bottle", "gen:cup?chunks=1"}) {
        SCOPED_TRACE(recipe);
        auto a = std::static_pointer_cast<Mesh>(fresh(Mesh::assetKind, recipe));
        auto b = std::static_pointer_cast<Mesh>(kept(Mesh::assetKind, recipe));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->name, b->name);
        // Exact equality with no tolerance: floats must come back from disk unchanged.
        EXPECT_TRUE(a->positions == b->positions);
        EXPECT_TRUE(a->normals == b->normals);
        EXPECT_TRUE(a->uvs == b->uvs);
        EXPECT_EQ(a->colors.size(), b->colors.size());
        EXPECT_TRUE(a->submeshes == b->submeshes);
    }
    for (const char* recipe : {"synth:glass_break", "synth:shot_rifle?variant=2&pitch=0.9"}) {
        SCOPED_TRACE(recipe);
        auto a = std::static_pointer_cast<AudioClip>(fresh(AudioClip::assetKind, recipe));
        auto b = std::static_pointer_cast<AudioClip>(kept(AudioClip::assetKind, recipe));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->name(), b->name());
        EXPECT_EQ(a->channels(), b->channels());
        EXPECT_EQ(a->frequency(), b->frequency());
        EXPECT_EQ(a->format(), b->format());
        // Given both ends, std::equal returns false for different lengths instead of reading past
        // the shorter clip.
        EXPECT_TRUE(std::equal(a->floatSamples().begin(), a->floatSamples().end(), b->floatSamples().begin(),
                               b->floatSamples().end()));
    }
}

} // namespace
} // namespace sh
