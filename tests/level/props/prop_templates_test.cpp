// The prop templates levels place: each loads, stands on the breakable layer with the
// reporting component of its kind, registers, breaks through the hit handler's call and
// throws real chunks, without an error line.
#include "game/level/props/destructible.h"
#include "game/level/props/model_pieces.h"
#include "game/level/props/pickupable.h"
#include "tests/level/props/props_world.h"

namespace sh::testing {
namespace {

// Instantiates the prop templates by name and checks them against a table of kinds and components.
// The main test goes over that table in three passes with a step between them: create and
// identify, check the registration and send the break, then check the tally and the thrown chunks.
// One LogCapture spans all three, so an error at any stage fails the test. The second test only
// loads the loose objects and their fractured copies and looks at their components.
class PropTemplates : public PropsWorld {
protected:
    // The kind of the one reporting component on `o`, and its type's name.
    static std::pair<ItemId, std::string> reporting(GameObject& o, int& found) {
        // Counts every match instead of stopping at the first, so an object with two of these
        // components fails the caller's check for 1. With no match the kind still reads as bottle,
        // and only `found` and the empty type name tell that apart from a real bottle.
        found = 0;
        std::pair<ItemId, std::string> out{ItemId::bottle, ""};
        if (auto* p = o.getComponent<destruction>()) ++found, out = {p->itemsId, "destruction"};
        if (auto* p = o.getComponent<MetalBarrel>()) ++found, out = {p->itemid, "MetalBarrel"};
        if (auto* p = o.getComponent<CorridorLamp>()) ++found, out = {p->itemid, "CorridorLamp"};
        if (auto* p = o.getComponent<DeskLamp>()) ++found, out = {p->itemid, "DeskLamp"};
        return out;
    }
    // Hides the base class's chunksOf, which creates chunks; this one only reads those the
    // template brought. Both lamp types give an empty list, so loops over the result skip them.
    static std::vector<Ref<GameObject>> chunksOf(GameObject& o) {
        if (auto* p = o.getComponent<destruction>()) return p->Chunks;
        if (auto* p = o.getComponent<MetalBarrel>()) return p->Chunks;
        return {};
    }
};

TEST_F(PropTemplates, EveryKindLoadsStandsOnTheBreakableLayerAndBreaks) {
    const struct {
        const char* name;
        ItemId kind;
        const char* component;
    } cases[] = {
        {"Bottle", ItemId::bottle, "destruction"},
        {"CeilingBulb", ItemId::ceilingBulb, "CorridorLamp"},
        {"Cup", ItemId::cup, "destruction"},
        {"DeskLamp", ItemId::Desk, "DeskLamp"},
        {"Laptop", ItemId::Laptop, "destruction"},
        {"Melon", ItemId::Melon, "destruction"},
        {"Watermelon", ItemId::Watermelon, "destruction"},
        {"WoodenTray", ItemId::Pallet, "destruction"},
        {"MetalBarrel", ItemId::MetalBarrell, "MetalBarrel"},
        {"WoodenBarrel", ItemId::woodenBarrel, "destruction"},
        {"Plate", ItemId::plate, "destruction"},
        {"Plant", ItemId::Plant, "destruction"},
        {"RabbitStatue", ItemId::Rabbit, "destruction"},
        {"GirlStatue", ItemId::girl, "destruction"},
        {"Television", ItemId::TV, "destruction"},
        {"Monitor", ItemId::LCD, "destruction"},
        {"Vase", ItemId::Vase, "destruction"},
        {"WoodenBox", ItemId::WoodenBox, "destruction"},
        {"SmallVase", ItemId::smallVase, "destruction"},
    };
    // Ties the table's length to itemIdCount, so a change to one without the other stops the
    // build.
    static_assert(std::size(cases) == itemIdCount);
    // One target more than there are props: breaking all 19 leaves 20 - 19 = 1, so the wave is not
    // cleared in the middle of the checks.
    build({{itemIdCount + 1}});
    GameObject* floor = GameObject::create("Floor", waveRoots[0]);
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->setSize({60, 1, 60});

    LogCapture log;
    std::vector<GameObject*> props;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        GameObject* o = instantiate(Resources::load(std::string("Template/Props/") + cases[i].name),
                                    {2.0f * static_cast<float>(i), 1.2f, 0}, {1, 0, 0, 0}, waveRoots[0]);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->layer(), 13);
        int found = 0;
        const auto [kind, type] = reporting(*o, found);
        EXPECT_EQ(found, 1);
        EXPECT_EQ(type, cases[i].component);
        EXPECT_EQ(kind, cases[i].kind);
        props.push_back(o);
    }
    step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(tallyCount(cases[i].kind), 1);
        const auto chunks = chunksOf(*props[i]);
        // The std::string makes this compare text; two plain char pointers would be compared by
        // address.
        if (cases[i].component == std::string("destruction") || cases[i].component == std::string("MetalBarrel")) {
            EXPECT_GE(chunks.size(), 4u);
            for (const auto& c : chunks) EXPECT_FALSE(c->activeSelf());
        }
        // Sent by method name, so the same call serves all four component types.
        props[i]->sendMessage("Crushing");
    }
    step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(tallyCount(cases[i].kind), 0);
        // The props are held by plain pointers, so this pass has to run while they still exist,
        // right after the break and before the longer wait below.
        for (const auto& c : chunksOf(*props[i])) {
            // Stricter than activeSelf: a chunk that is switched on under a hidden parent would
            // fail.
            ASSERT_TRUE(c->activeInHierarchy());
            ASSERT_NE(c->getComponent<Rigidbody>(), nullptr);
            EXPECT_GT(glm::length(c->getComponent<Rigidbody>()->velocity()), 0.1f);
        }
    }
    EXPECT_EQ(controller->wavesEnemy, 1);
    // Gives errors that come only some time after the break a chance to reach the log.
    stepSeconds(2);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(PropTemplates, LooseShatterablesAndTheirFracturedCopiesLoad) {
    LogCapture log;
    // Nothing is stepped in this test, so the whole object and its copy can be created in the same
    // place without colliding.
    for (const char* name : {"Bottle", "Cup", "Plate", "Vase", "SmallVase"}) {
        SCOPED_TRACE(name);
        GameObject* whole = instantiate(Resources::load(std::string("Template/Props/Loose/") + name));
        ASSERT_NE(whole, nullptr);
        EXPECT_NE(whole->getComponent<Destructible>(), nullptr);
        EXPECT_NE(whole->getComponent<Pickupable>(), nullptr);
        GameObject* copy = instantiate(Resources::load(std::string("Template/Props/Fractured/") + name));
        ASSERT_NE(copy, nullptr);
        EXPECT_GE(copy->getComponentsInChildren<Rigidbody>().size(), 15u);
    }
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
}

} // namespace
} // namespace sh::testing
