// The interior's holder: one door record per kind, the scene's own kept.
#include "game/interior/quennels_house.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

using InteriorHouse = TestWorld;

// The two authored records are both for the garage door and disagree. The first must win, with its
// open state and its key, while the kinds nobody authored are filled in closed and without a key.
TEST_F(InteriorHouse, BuildsOneDoorRecordPerKindKeepingTheAuthoredOnes) {
    GameObject* key = GameObject::create("GarageKey");
    GameObject* o = GameObject::create("House");
    // Switched off before the component is added, so its start-up code waits for setActive(true)
    // and sees the sounds and doors set in between.
    o->setActive(false);
    auto* h = o->addComponent<QuennelsHouse>();
    // Three is the least the component accepts without an error, which the empty error log at the
    // end depends on.
    for (int i = 0; i < 3; ++i) h->dropSounds.push_back({});
    h->doors = {DoorStateChecker(DoorType::GarageDoor, true, key),
                DoorStateChecker(DoorType::GarageDoor, false, nullptr)};
    LogCapture log;
    o->setActive(true);

    ASSERT_EQ(h->doors.size(), static_cast<std::size_t>(doorTypeCount));
    // Each record sits at the index of its own kind.
    for (int kind = 0; kind < doorTypeCount; ++kind) EXPECT_EQ(h->doors[kind].doorType, static_cast<DoorType>(kind));
    const DoorStateChecker* garage = h->door(DoorType::GarageDoor);
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->doorState);
    EXPECT_EQ(garage->doorKey.get(), key);
    EXPECT_FALSE(h->door(DoorType::MainDoor)->doorState);
    EXPECT_FALSE(h->door(DoorType::MainDoor)->doorKey);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(InteriorHouse, TooFewDropSoundsIsReported) {
    LogCapture log;
    GameObject* o = GameObject::create("House");
    o->setActive(false);
    o->addComponent<QuennelsHouse>()->dropSounds.push_back({});
    o->setActive(true);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{
                  "House: QuennelsHouse has 1 drop sounds; landing objects need at least 3 and stay silent"});
}

} // namespace
} // namespace sh::testing
