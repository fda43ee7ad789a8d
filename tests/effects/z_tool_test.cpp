// The toolbox: the clipboard, calendar windows on a pinned local clock, chance bounds, random
// picks, the directory helper, transform setters and the canvas point under the camera.
#include "game/effects/z_tool.h"
#include "platform/device.h"
#include "platform/media/render.h"
#include "platform/ui/canvas.h"
#include "tests/support/test_world.h"

#include <filesystem>

namespace sh::testing {
namespace {

// Runs the ZTool helpers against TestWorld and checks both their results and the error lines they
// log. Calendar tests pin LocalClock to a chosen moment, so they do not depend on the day they
// run; the fixture clears the pin afterwards. Where a helper is given something it cannot use, a
// LogCapture opened beforehand shows the exact complaint next to the fallback value it returns.
class ZToolTest : public TestWorld {
protected:
    // The pinned clock is global and would otherwise carry over into later tests. It is cleared
    // before the base fixture takes its world down.
    void TearDown() override {
        LocalClock::set(std::nullopt);
        TestWorld::TearDown();
    }
};

// 2026-12-23 is a Wednesday, the 26th a Saturday, the 27th a Sunday.
LocalDateTime at(int day, int dayOfWeek, int hour, int minute, int second = 0) {
    // Days of the week count from Sunday as 0. Nothing here derives the weekday from the date, so
    // callers must pass a matching pair.
    return {2026, 12, day, hour, minute, second, dayOfWeek};
}

// The window opens at 9:00:00 and its last second is 18:59:59, on Monday to Friday only.
TEST_F(ZToolTest, ShieldTimeIsWeekdayOfficeHours) {
    struct Case {
        LocalDateTime now;
        bool shielded;
    };
    // The rows sit on both sides of each edge. The 25th is a Friday and counts as an ordinary
    // weekday, holiday or not.
    const Case cases[] = {
        {at(23, 3, 8, 59, 59), false}, {at(23, 3, 9, 0), true},  {at(23, 3, 18, 59, 59), true},
        {at(23, 3, 19, 0), false},     {at(23, 3, 0, 0), false}, {at(26, 6, 12, 0), false},
        {at(27, 0, 12, 0), false},     {at(25, 5, 12, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.now.day) + " " + std::to_string(c.now.hour) + ":" +
                     std::to_string(c.now.minute));
        LocalClock::set(c.now);
        EXPECT_EQ(ZTool::InShieldTime(), c.shielded);
    }
}

TEST_F(ZToolTest, TimeRangeIsStrictlyAheadAndImpossibleMomentsAreRefused) {
    LocalClock::set(at(23, 3, 12, 30, 15));
    EXPECT_TRUE(ZTool::InTimeRange(2026, 12, 23, 12, 31, 15)); // a minute ahead
    // Month, day and hour are all smaller than the pinned ones, yet the moment is ahead. The
    // fields must be compared as one date, not one by one.
    EXPECT_TRUE(ZTool::InTimeRange(2027, 1, 1, 0, 0, 0));
    EXPECT_FALSE(ZTool::InTimeRange(2026, 12, 23, 12, 30, 15)); // this very second
    EXPECT_FALSE(ZTool::InTimeRange(2026, 12, 23, 12, 30, 14));
    EXPECT_FALSE(ZTool::InTimeRange(2025, 12, 31, 23, 59, 59));

    // Five of the six calls below name impossible moments and log one line each; the valid leap
    // day in 2028 logs nothing.
    LogCapture log;
    EXPECT_FALSE(ZTool::InTimeRange(2027, 13, 1, 0, 0, 0));
    EXPECT_FALSE(ZTool::InTimeRange(2027, 4, 31, 0, 0, 0));
    EXPECT_FALSE(ZTool::InTimeRange(2027, 2, 29, 0, 0, 0)); // 2027 is not a leap year
    EXPECT_TRUE(ZTool::InTimeRange(2028, 2, 29, 0, 0, 0));
    EXPECT_FALSE(ZTool::InTimeRange(2027, 1, 1, 24, 0, 0));
    EXPECT_FALSE(ZTool::InTimeRange(2027, 1, 1, 0, -1, 0));
    // The numbers are printed as they were passed, with no leading zeros, and a negative one keeps
    // its sign.
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{
                                              "ZTool.InTimeRange: no such local time 2027-13-1 0:0:0",
                                              "ZTool.InTimeRange: no such local time 2027-4-31 0:0:0",
                                              "ZTool.InTimeRange: no such local time 2027-2-29 0:0:0",
                                              "ZTool.InTimeRange: no such local time 2027-1-1 24:0:0",
                                              "ZTool.InTimeRange: no such local time 2027-1-1 0:-1:0",
                                          }));
}

TEST_F(ZToolTest, ChanceBoundsAndRandomPicks) {
    int hits30 = 0;
    for (int i = 0; i < 2000; ++i) {
        // A chance of 0 must miss and a chance of 100 must hit on every draw, so both are tried in
        // each round, not just once.
        EXPECT_FALSE(ZTool::IsInRange(0, 0, 100));
        EXPECT_TRUE(ZTool::IsInRange(100, 0, 100));
        hits30 += ZTool::IsInRange(30, 0, 100);
    }
    // With 2000 draws the standard deviation is about 0.01, so 0.05 leaves roughly five of them
    // and chance alone hardly ever fails the test.
    EXPECT_NEAR(hits30 / 2000.0, 0.3, 0.05);

    std::vector<int> items{7, 8, 9};
    bool seen[3] = {};
    for (int i = 0; i < 200; ++i) {
        int* pick = ZTool::GetRandomFrom(items);
        ASSERT_NE(pick, nullptr);
        // The pick points into the vector itself, so subtracting data() gives its index. Missing
        // one of three items in 200 draws is practically impossible.
        seen[pick - items.data()] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

    LogCapture log;
    std::vector<std::string> none;
    // An empty list has nothing to point at, so callers must be ready for null.
    EXPECT_EQ(ZTool::GetRandomFrom(none), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"ZTool.GetRandomFrom: the array is empty"}));
}

TEST_F(ZToolTest, CopiedTextIsWhatTheClipboardHoldsAndNullCopiesTheEmptyText) {
    struct Case {
        const char* copied;
        std::string held;
    };
    // Each copy follows a non-empty one, so an empty result shows the old text was replaced.
    const Case cases[] = {{"invite code 7Q2X", "invite code 7Q2X"}, {nullptr, ""}, {"", ""}, {"дверь 扉", "дверь 扉"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copied ? c.copied : "(null)");
        ZTool::CopyText(std::string("before"));
        ASSERT_EQ(Clipboard::getText(), "before");
        // Passed as a C string, so the null row really hands over a null pointer.
        ZTool::CopyText(c.copied);
        EXPECT_EQ(Clipboard::getText(), c.held);
    }
}

TEST_F(ZToolTest, DirectoryIsMadeOnceAndAnExistingOneIsLeftAlone) {
    // Neither level is made beforehand here, so the helper has to create the parent as well.
    std::string path = (dataDir / "a" / "b").string();
    EXPECT_EQ(ZTool::CheckAndCreateDirectory(path), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Something inside the directory would be lost if the second call made it anew.
    std::filesystem::path marker = std::filesystem::path(path) / "kept";
    std::filesystem::create_directory(marker);
    EXPECT_EQ(ZTool::CheckAndCreateDirectory(path), path);
    EXPECT_TRUE(std::filesystem::exists(marker));

    LogCapture log;
    std::string blocked = (marker / "x").string();
    // The folder gives way to a plain file of the same name, so nothing can be created beneath it.
    std::filesystem::remove(marker);
    std::fclose(std::fopen(marker.c_str(), "w")); // a file where a folder should go
    // The path comes back even when creating it failed; only the log tells the two outcomes apart.
    EXPECT_EQ(ZTool::CheckAndCreateDirectory(blocked), blocked);
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    // rfind with position 0 tests for a prefix. The reason after the path is left open, as its
    // wording comes from elsewhere.
    EXPECT_EQ(log.texts(LogLevel::Error)[0].rfind("ZTool.CheckAndCreateDirectory: " + blocked + ": ", 0), 0u);
}

TEST_F(ZToolTest, TransformSettersKeepTheOtherAxes) {
    GameObject* parent = GameObject::create("Parent");
    parent->transform().setPosition({10, 0, 0});
    GameObject* o = GameObject::create("Thing");
    Transform& t = o->transform();
    t.setLocalPosition({1, 2, 3});
    // From (1, 2, 3) this gives (5, 2, 3), and the next call (5, 6, 7).
    ZTool::SetLocalPosX(t, 5);
    ZTool::SetLocalPosYZ(t, 6, 7);
    EXPECT_EQ(t.localPosition(), Vector3(5, 6, 7));
    // Leaves y at 6, giving (0, 6, 1), until the next call makes it (0, 4, 1).
    ZTool::SetLocalPosXZ(t, 0, 1);
    ZTool::SetLocalPosY(t, 4);
    EXPECT_EQ(t.localPosition(), Vector3(0, 4, 1));

    ZTool::AddChild(parent->transform(), t);
    EXPECT_EQ(t.parent(), &parent->transform());
    // Adding the child keeps its place in the world, so under a parent at x = 10 its local x
    // becomes -10.
    EXPECT_NEAR(glm::distance(t.position(), Vector3(0, 4, 1)), 0, 1e-5f);
    // Scale and rotation are moved off their defaults so that Identity has something to reset.
    t.setLocalScale(Vector3(3));
    t.setLocalEulerAngles({0, 45, 0});
    ZTool::Identity(t);
    // Identity clears the local values, which puts the child exactly on its parent. The identity
    // quaternion below is written with w first.
    EXPECT_EQ(t.position(), Vector3(10, 0, 0));
    EXPECT_EQ(t.localScale(), Vector3(1));
    EXPECT_EQ(t.localRotation(), Quaternion(1, 0, 0, 0));
}

TEST_F(ZToolTest, WorldPointOnTheCanvasIsMeasuredFromItsPivot) {
    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    LogCapture log;
    // Zero is also the right answer for a point straight ahead, so the error line is what marks
    // the missing camera.
    EXPECT_EQ(ZTool::WorldToScreenPoint(*canvas, {0, 0, 5}), Vector2(0));
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"ZTool.WorldToScreenPoint: no camera to look through"}));

    GameObject::create("Camera")->addComponent<Camera>();
    // The new camera sits at the origin looking along +z, so this point is straight ahead and
    // lands on the canvas's pivot.
    Vector2 centre = ZTool::WorldToScreenPoint(*canvas, {0, 0, 5});
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    // Up and to the right of the line of sight is up and right on the canvas.
    Vector2 corner = ZTool::WorldToScreenPoint(*canvas, {1, 1, 5});
    EXPECT_GT(corner.x, 0);
    EXPECT_GT(corner.y, 0);
    // Equal offsets to the right and up must stay equal on the canvas, so the view is not
    // stretched along one axis.
    EXPECT_NEAR(corner.x, corner.y, 1e-3f);
}

} // namespace
} // namespace sh::testing
