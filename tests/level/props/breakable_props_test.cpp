// Every counted prop kind through the one face the hit handler and the bot see: found on its
// object, broken by a hit once, and broken from then on.
#include "game/level/props/breakable_prop.h"
#include "game/weaponkit/raycast_shooter_hits.h"
#include "tests/level/props/props_world.h"

#include <functional>

namespace sh::testing {
namespace {

using BreakableProps = PropsWorld;

TEST_F(BreakableProps, AHitBreaksEachKindOnceAndItReadsBrokenFromThenOn) {
    build({{5}});
    struct Case {
        const char* name;
        ItemId kind;
        std::function<Component*()> make;
    };
    const Case cases[] = {
        {"chunk prop", ItemId::WoodenBox, [this] { return chunkProp(); }},
        {"barrel", ItemId::MetalBarrell, [this] { return barrel(); }},
        {"ceiling bulb", ItemId::ceilingBulb, [this] { return propObject("Bulb")->addComponent<CorridorLamp>(); }},
        {"desk lamp", ItemId::Desk,
         [this] {
             GameObject* o = propObject("DeskLamp");
             auto* lamp = o->addComponent<DeskLamp>();
             lamp->brokenObj = GameObject::create("Fallen", o);
             return lamp;
         }},
    };
    std::vector<Component*> made;
    for (const Case& c : cases) made.push_back(c.make());
    step();

    int targets = controller->wavesEnemy;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        GameObject& object = made[i]->gameObject();
        BreakableProp* prop = BreakableProp::on(object);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop, dynamic_cast<BreakableProp*>(made[i]));
        ASSERT_EQ(tallyCount(c.kind), 1);
        EXPECT_FALSE(prop->broken()); // the bot's target finder takes it

        EXPECT_TRUE(crushBreakable(object));
        EXPECT_TRUE(prop->broken());
        EXPECT_TRUE(crushBreakable(object)); // still a prop: the hit lands and changes nothing
        EXPECT_TRUE(prop->broken());
        EXPECT_EQ(tallyCount(c.kind), 0);
        EXPECT_EQ(controller->wavesEnemy, --targets);
    }

    GameObject* plain = propObject("Crate");
    EXPECT_EQ(BreakableProp::on(*plain), nullptr);
    EXPECT_FALSE(crushBreakable(*plain));
}

} // namespace
} // namespace sh::testing
