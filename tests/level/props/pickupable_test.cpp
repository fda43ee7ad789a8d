// Drop sounds of loose objects, from the interior's holder.
#include "game/level/props/pickupable.h"
#include "game/interior/quennels_house.h"
#include "platform/physics.h"
#include "tests/audio/audio_fixture.h"

#include <set>

namespace sh::testing {
namespace {

// Feeds a Pickupable empty collisions and reads from the recorder which of the holder's dropSounds
// were played. house() supplies the holder with clips named drop0, drop1 and so on, and pickup()
// the object that lands. Tests that want a holder create it before the pickup, and time has to
// pass before land() can be heard.
class DropSounds : public AudioWorld {
protected:
    QuennelsHouse* house(int clips) {
        GameObject* o = GameObject::create("House");
        o->setActive(false); // the house checks its sounds when it wakes
        auto* h = o->addComponent<QuennelsHouse>();
        for (int i = 0; i < clips; ++i) h->dropSounds.push_back({"", toneClip("drop" + std::to_string(i), 0.1f)});
        o->setActive(true);
        return h;
    }
    Pickupable* pickup(bool trigger = false) {
        GameObject* o = GameObject::create("Cup");
        o->addComponent<BoxCollider>()->setTrigger(trigger);
        return o->addComponent<Pickupable>();
    }
    std::set<std::string> played() const {
        std::set<std::string> names;
        for (const auto& p : recorder->plays()) names.insert(p.clip);
        return names;
    }
    static void land(Pickupable* p, int times = 1) {
        for (int i = 0; i < times; ++i) p->onCollisionEnter(Collision{});
    }
};

TEST_F(DropSounds, QuietWhileWarmingUpThenOnlyAllButTheLastTwoClips) {
    house(5);
    Pickupable* p = pickup();
    step();
    stepSeconds(1.9);
    land(p, 5);
    EXPECT_TRUE(recorder->plays().empty());

    // Takes the total from about 1.9 s to about 2.1 s, across the end of the warm-up.
    stepSeconds(0.2);
    // Enough landings for each clip that may play to turn up: with 5 clips that is 5 - 2 = 3, so
    // drop3 and drop4 must be missing.
    land(p, 200);
    EXPECT_EQ(recorder->plays().size(), 200u);
    EXPECT_EQ(played(), (std::set<std::string>{"drop0", "drop1", "drop2"}));
}

TEST_F(DropSounds, AHolderWithFewerThanThreeClipsStaysSilent) {
    // Leaving out the last two clips leaves nothing to choose from here, even with 2 clips.
    for (int clips : {0, 1, 2}) {
        SCOPED_TRACE(clips);
        QuennelsHouse* h = house(clips);
        Pickupable* p = pickup();
        stepSeconds(2.1);
        land(p, 20);
        EXPECT_TRUE(recorder->plays().empty());
        // Both objects go before the next round, so that its pickup cannot find this holder.
        Object::destroy(&h->gameObject());
        Object::destroy(&p->gameObject());
        step();
    }
}

TEST_F(DropSounds, WithoutAHolderItSaysSoAndGoesOn) {
    LogCapture log;
    Pickupable* p = pickup();
    stepSeconds(2.1);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"Quennels house class not found for Pickupable class!"});
    land(p, 3);
    EXPECT_TRUE(recorder->plays().empty());
}

TEST_F(DropSounds, ATriggerSaysItWillMakeNoSound) {
    house(3);
    // Capturing starts before the pickup exists, so a line logged while it is being created is
    // caught too.
    LogCapture log;
    pickup(true);
    step();
    EXPECT_TRUE(log.contains(LogLevel::Info, "This instance won't make sound because it's a trigger collider"));
}

} // namespace
} // namespace sh::testing
