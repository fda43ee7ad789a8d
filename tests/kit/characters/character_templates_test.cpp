// The templates levels place: each builds its model, with the head box on the model's head.
#include "tests/kit/characters/characters_world.h"

namespace sh::testing {
namespace {

using CharacterTemplates = CharactersWorld;

// Both templates are placed at the same origin in turn, so each pass must remove its character
// before the next one begins.
TEST_F(CharacterTemplates, BuildABodyABrainAndAHeadBoxOnTheModelsHead) {
    struct Case {
        const char* path;
        bool friendly;
    };
    for (const Case c : {Case{"Template/Characters/Enemy", false}, Case{"Template/Characters/Friendly", true}}) {
        SCOPED_TRACE(c.path);
        Template t = Resources::load(c.path);
        ASSERT_TRUE(t);
        GameObject* character = instantiate(t, Vector3(0), Quaternion(1, 0, 0, 0));
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->layer(), enemyLayer);
        auto* body = character->getComponent<CharacterBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->friendly, c.friendly);
        // With the next check this demands exactly one brain of the right kind: a template
        // carrying both, or neither, fails.
        EXPECT_EQ(character->getComponent<FriendlyBrain>() != nullptr, c.friendly);
        EXPECT_EQ(character->getComponent<EnemyBrain>() != nullptr, !c.friendly);
        // The path starts below the character's root and matches the parts spawnCharacter builds
        // by hand.
        Transform* head = character->transform().find("torso/head");
        ASSERT_NE(head, nullptr);
        EXPECT_NE(head->gameObject().getComponent<HeadHitbox>(), nullptr);
        EXPECT_NE(head->gameObject().getComponent<BoxCollider>(), nullptr);
        EXPECT_EQ(head->gameObject().layer(), enemyLayer);
        // The root was placed at y = 0, so a capsule that holds it up or lets it sink by over 0.05
        // shows here.
        stepSeconds(0.5);
        EXPECT_NEAR(character->transform().position().y, 0.0f, 0.05f) << "stands on the floor";
        Object::destroy(character);
        step();
    }
}

} // namespace
} // namespace sh::testing
