// Named messages up and down the hierarchy, with and without a required receiver.
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

// Writes down each call with its object's name, so a test can tell who received a message and in
// which order.
class Target : public Behaviour {
public:
    std::vector<std::string> got;
    // The cast drops the fraction, so an amount of 2.9 is recorded as 2.
    void Damage(float amount) { got.push_back(name() + " damage " + std::to_string(static_cast<int>(amount))); }
    void Ping() { got.push_back(name() + " ping"); }
    void Label(std::string text) { got.push_back(name() + " " + text); }
    static void reflect(Reflection<Target>& r) {
        // Messages find a method by the string given here, so a method missing from this list
        // cannot be reached by name.
        r.method("Damage", &Target::Damage).method("Ping", &Target::Ping).method("Label", &Target::Label);
    }
};
SH_REFLECT(Target);

// Inherits Target's methods through the registry and adds one of its own.
class Boss : public Target {
public:
    using ReflectBase = Target;
    int rage = 0;
    void Enrage(int amount) { rage += amount; }
    static void reflect(Reflection<Boss>& r) { r.method("Enrage", &Boss::Enrage); }
};
SH_REFLECT(Boss);

// Root and Leaf have a receiver and Middle has none, so the tests can see whether a message gets
// past a level that does not answer.
class Messages : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        root = GameObject::create("Root");
        middle = GameObject::create("Middle", root);
        leaf = GameObject::create("Leaf", middle);
        rootT = root->addComponent<Target>();
        leafT = leaf->addComponent<Target>();
    }
    GameObject *root = nullptr, *middle = nullptr, *leaf = nullptr;
    Target *rootT = nullptr, *leafT = nullptr;
};

TEST_F(Messages, UpwardsReachesTheHitObjectsAncestors) {
    // Starts at Leaf itself and climbs on past Middle to Root: finding a receiver on the way does
    // not end the climb.
    leaf->sendMessageUpwards("Damage", 30);
    EXPECT_EQ(leafT->got, std::vector<std::string>{"Leaf damage 30"});
    EXPECT_EQ(rootT->got, std::vector<std::string>{"Root damage 30"});
}

TEST_F(Messages, BroadcastReachesActiveDescendants) {
    // Off sits beside Leaf under the same parent with the same component, so being inactive is
    // what keeps it from receiving the broadcast.
    GameObject* off = GameObject::create("Off", middle);
    auto* offT = off->addComponent<Target>();
    off->setActive(false);
    root->broadcastMessage("Label", std::string("hello"));
    EXPECT_EQ(rootT->got, std::vector<std::string>{"Root hello"});
    EXPECT_EQ(leafT->got, std::vector<std::string>{"Leaf hello"});
    EXPECT_TRUE(offT->got.empty());
}

TEST_F(Messages, SendMessageStaysOnTheObject) {
    // The last argument waives the need for a receiver. Middle has none, and the message must not
    // spill over to Root or Leaf.
    middle->sendMessage("Ping", {}, false);
    leaf->sendMessage("Ping");
    EXPECT_TRUE(rootT->got.empty());
    EXPECT_EQ(leafT->got, std::vector<std::string>{"Leaf ping"});
}

TEST_F(Messages, MissingRequiredReceiverIsLoggedNotFatal) {
    LogCapture log;
    middle->sendMessage("Ping");
    // This call leaves no line because its receiver is optional, so three calls give two errors.
    middle->sendMessage("Ping", {}, false);
    root->broadcastMessage("Nope");
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{
                                              "message \"Ping\" has no receiver on \"Middle\"",
                                              "broadcast \"Nope\" has no receiver on \"Root\"",
                                          }));
}

TEST_F(Messages, ArgumentsConvertOrFailLoudly) {
    LogCapture log;
    leaf->sendMessage("Damage", 2.9f);
    leaf->sendMessage("Damage", 4); // an int reaches a float parameter
    // Ping takes no parameter, so the extra argument is dropped and the call still goes through.
    leaf->sendMessage("Ping", std::string("ignored"));
    // A string does not convert to float, so the method is not called: four messages leave three
    // entries and one error.
    leaf->sendMessage("Damage", std::string("lots"));
    EXPECT_EQ(leafT->got, (std::vector<std::string>{"Leaf damage 2", "Leaf damage 4", "Leaf ping"}));
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"method \"Damage\" of \"Target\" on \"Leaf\" takes float, not string"});
}

TEST_F(Messages, DerivedTypesAnswerTheirBasesMethods) {
    auto* boss = GameObject::create("Boss")->addComponent<Boss>();
    // Boss lists only Enrage itself; Damage is found through ReflectBase and runs on the same
    // object.
    boss->gameObject().sendMessage("Damage", 5);
    boss->gameObject().sendMessage("Enrage", 3);
    EXPECT_EQ(boss->got, std::vector<std::string>{"Boss damage 5"});
    EXPECT_EQ(boss->rage, 3);
    // Asserted first, because two null results would compare equal below.
    ASSERT_NE(TypeRegistry::get<Boss>(), nullptr);
    EXPECT_EQ(TypeRegistry::find("Boss"), TypeRegistry::get<Boss>());
}

} // namespace
} // namespace sh::testing
