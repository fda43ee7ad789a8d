// Scene and template files: what a good file builds, the one exact message each kind of
// broken file gives, and that a failed load leaves no trace.
#include "runtime/scene/scene_build.h"
#include "tests/scene/loader_fixture.h"

#include <glm/gtc/epsilon.hpp>

namespace sh::testing {
namespace {

using SceneFiles = LoaderWorld;

// A scene holding one object "d" with a LoaderDoor whose fields are `fields`.
std::string doorWith(const std::string& fields) {
    // The caller's `fields` text goes in as it stands, braces included, so a case can pass a value
    // of any JSON kind. The object's id is "d", which lets a case refer to the object itself as
    // "@d".
    return R"({"objects": [{"id": "d", "components": [{"type": "LoaderDoor", "fields": )" + fields + "}]}]}";
}
// Both indexes are 0 because doorWith writes one object with one component. If doorWith gains
// another object or component ahead of the door, this prefix has to change with it.
const std::string doorFields = "bad.json: /objects/0/components/0/fields";

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a `to` that contains `from` still ends:
    // replacing "a" by "aa" in "aba" finds matches at 0 and 3 and gives "aabaa". `from` must not
    // be empty, since an empty string is found at every position and the loop would never stop.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// One row of the table: a whole document and the complete error text it must give. Both are
// compared as written, so rewording a message in the loader means changing its row here.
struct Broken {
    std::string text;
    std::string message; // "{res}" stands for the fixture resources folder
};

// Syntax errors are located by line and column counted from 1, everything else by a path whose
// array indexes count from 0. In the first case the stray brace is the 14th character, hence
// column 14; in the hinge case the string "2" is the second element, hence /hinge/1.
TEST_F(SceneFiles, EachBrokenDocumentGivesItsOneExactMessage) {
    const Broken cases[] = {
        // The text itself.
        {R"({"objects": [})",
         "bad.json: invalid JSON: line 1, column 14: syntax error while parsing value - unexpected '}'; expected '[', "
         "'{', or a literal"},
        {"{\n  \"objects\": [\n    {\"name\": \"a\", \"name\": \"b\"}\n  ]\n}",
         "bad.json: /objects/0: key \"name\" appears twice"},
        {"{\"objects\": [\n  {\"layer\": 1e999}\n]}",
         "bad.json: invalid JSON: line 2, column 13: number overflow parsing '1e999'"},
        {std::string(300, '['), "bad.json: invalid JSON: nested deeper than 256 levels"},
        // The document's shape.
        {"[1]", R"(bad.json: expected {"objects": [...]} or {"template": {...}}, found an array)"},
        {R"({"objects": {}})", "bad.json: /objects: expected an array of objects, found an object"},
        {R"({"objects": [], "scene": 1})", R"(bad.json: unknown key "scene" (expected objects or template))"},
        {R"({"objects": [7]})", "bad.json: /objects/0: expected an object, found a number"},
        {R"({"objects": [{"nmae": "Door"}]})",
         R"(bad.json: /objects/0: unknown key "nmae" (expected id, name, tag, layer, active, transform, components or children))"},
        {R"({"objects": [{"name": 3}]})", "bad.json: /objects/0/name: expected a string, found a number"},
        {R"({"objects": [{"layer": 32}]})", "bad.json: /objects/0/layer: expected a layer 0..31, found 32"},
        {R"({"objects": [{"children": [{"active": "yes"}]}]})",
         "bad.json: /objects/0/children/0/active: expected true or false, found a string"},
        {R"({"objects": [{"transform": {"rotation": [0, 0, 0, 0]}}]})",
         "bad.json: /objects/0/transform/rotation: a rotation quaternion needs a length above 0"},
        {R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
         R"(bad.json: /objects/1/children/0/id: id "a" is already used at /objects/0/id)"},
        // Components.
        {R"({"objects": [{}, {}, {"components": [{"type": "Doorr"}]}]})",
         R"(bad.json: /objects/2/components/0/type: unknown component type "Doorr")"},
        {R"({"objects": [{"components": [{"type": "LoaderWave"}]}]})",
         R"(bad.json: /objects/0/components/0/type: "LoaderWave" is a record type, not a component)"},
        {R"({"objects": [{"components": [{"type": "LoaderProbe", "enabled": false}]}]})",
         R"(bad.json: /objects/0/components/0/enabled: "LoaderProbe" is not a behaviour and cannot be disabled)"},
        {R"({"objects": [{"components": [{"type": "LoaderLamp"}, {"type": "LoaderDoor", "fields": {"speed": "fast"}}]}]})",
         "bad.json: /objects/0/components/1/fields/speed: expected a number, found a string"},
        {doorWith(R"({"sped": 1})"), doorFields + R"(: LoaderDoor has no field "sped")"},
        // Field values, kind by kind.
        {doorWith(R"({"locked": 1})"), doorFields + "/locked: expected true or false, found a number"},
        {doorWith(R"({"code": 1.5})"), doorFields + "/code: expected an integer, found 1.5"},
        {doorWith(R"({"code": 3000000000})"), doorFields + "/code: 3000000000 is out of range for an int"},
        {doorWith(R"({"speed": 1e300})"), doorFields + "/speed: 1e+300 is out of range for a float"},
        {doorWith(R"({"label": null})"), doorFields + "/label: expected a string, found null"},
        {doorWith(R"({"hinge": [1, 2]})"), doorFields + "/hinge: expected [x, y, z], found an array of 2"},
        {doorWith(R"({"hinge": [1, "2", 3]})"), doorFields + "/hinge/1: expected a number, found a string"},
        {doorWith(R"({"swing": {"x": 1}})"),
         doorFields + "/swing: expected [x, y, z, w] or euler degrees [x, y, z], found an object"},
        {doorWith(R"({"tint": "#12345g"})"),
         doorFields + R"(/tint: expected a color "#rrggbb" or "#rrggbbaa", found "#12345g")"},
        {doorWith(R"({"mode": "Run"})"), doorFields + R"(/mode: unknown value "Run" (one of: Idle, Patrol, Chase))"},
        {doorWith(R"({"mode": 3})"),
         doorFields + "/mode: 3 is not a value of this enum (Idle = 0, Patrol = 1, Chase = 2)"},
        {doorWith(R"({"waves": [{"count": 1}, {"cnt": 2}]})"),
         doorFields + R"(/waves/1: LoaderWave has no field "cnt")"},
        {doorWith(R"({"waves": {"count": 1}})"), doorFields + "/waves: expected an array, found an object"},
        // References.
        {doorWith(R"({"target": "@ghost"})"), doorFields + R"(/target: no object or component has id "ghost")"},
        {doorWith(R"({"target": "d"})"), doorFields + R"(/target: expected a reference "@id" or null, found "d")"},
        {doorWith(R"({"target": "@d#LoaderDoor"})"),
         doorFields + R"(/target: an object reference is "@id", without "#Type")"},
        {doorWith(R"({"lamp": "@d"})"), doorFields + R"(/lamp: "@d" has no LoaderLamp)"},
        {doorWith(R"({"lamp": "@d#LoaderDoor"})"),
         doorFields + R"(/lamp: "@d#LoaderDoor" is a LoaderDoor, not a LoaderLamp)"},
        {doorWith(R"({"lamp": "@d#Lampp"})"), doorFields + R"(/lamp: unknown component type "Lampp")"},
        {doorWith(R"({"waves": [{"spawn": "@nobody"}]})"),
         doorFields + R"(/waves/0/spawn: no object or component has id "nobody")"},
        // Assets.
        {doorWith(R"({"mesh": "gen:box"})"), doorFields + R"(/mesh: no provider for loadermesh recipes "gen:...")"},
        {doorWith(R"({"mesh": "loader:"})"),
         doorFields + R"(/mesh: malformed recipe "loader:": no name after "loader:")"},
        {doorWith(R"({"mesh": "loader:fail"})"), doorFields + R"(/mesh: the loader provider cannot make "fail")"},
        // Templates.
        {doorWith(R"({"prefab": "Loader/Nope"})"),
         doorFields + R"(/prefab: no template "Loader/Nope" ({res}/Loader/Nope.json does not exist))"},
        {R"({"objects": [{"template": "../Loader/Chest"}]})",
         R"(bad.json: /objects/0/template: template path "../Loader/Chest" may not hold "." or ".." segments)"},
        {R"({"objects": [{"template": "Loader/Broken"}]})",
         "bad.json: /objects/0/template: {res}/Loader/Broken.json: invalid JSON: line 1, column 25: syntax error while "
         "parsing value - unexpected '}'; expected '[', '{', or a literal"},
        {R"({"objects": [{"template": "Loader/LoopA"}]})",
         R"({res}/Loader/LoopB.json: /template/children/0/template: template "Loader/LoopA" includes itself)"},
        {R"({"objects": [{"template": "Loader/Chest", "children": []}]})",
         R"(bad.json: /objects/0: unknown key "children" (expected template, id, name, active, transform, overrides or components))"},
        {R"({"objects": [{"template": "Loader/Chest", "components": [{"type": "Doorr"}]}]})",
         R"(bad.json: /objects/0/components/0/type: unknown component type "Doorr")"},
        {R"({"objects": [{"template": "Loader/Chest", "overrides": {"Nope#LoaderLamp": {}}}]})",
         R"(bad.json: /objects/0/overrides: template "Loader/Chest" has no object "Nope")"},
        {R"({"objects": [{"template": "Loader/Chest", "overrides": {"Lid#LoaderDoor": {}}}]})",
         R"(bad.json: /objects/0/overrides: "Lid" of template "Loader/Chest" has no LoaderDoor)"},
        {R"({"objects": [{"template": "Loader/Chest", "overrides": {"LoaderDoor": {}}}]})",
         R"(bad.json: /objects/0/overrides: override key "LoaderDoor" is neither "Child/Path#Type" nor "#Type")"},
        {R"({"objects": [{"template": "Loader/Chest", "overrides": {"Lid#LoaderLamp": {"intensity": "max"}}}]})",
         "bad.json: /objects/0/overrides/Lid#LoaderLamp/intensity: expected a number, found a string"},
        // Override values use the ids of the document that holds the instance, not the template's.
        {R"({"objects": [{"template": "Loader/Chest", "overrides": {"#LoaderDoor": {"target": "@lid"}}}]})",
         R"(bad.json: /objects/0/overrides/#LoaderDoor/target: no object or component has id "lid")"},
    };
    for (const Broken& c : cases) {
        // The cut keeps traces readable for long inputs such as the 300 brackets. A text shorter
        // than 120 characters is shown whole, because substr stops at the end of the string.
        SCOPED_TRACE(c.text.substr(0, 120));
        // Even text that is not JSON yields a build object. The failure shows up through finish()
        // and error(), so there is no null result to test for here.
        auto build = SceneBuild::fromText("bad.json", c.text);
        EXPECT_FALSE(build->finish());
        // Messages about template files carry the file's path under the resources folder, which
        // the table cannot spell out, so it is put in here. Messages without the mark pass through
        // unchanged.
        EXPECT_EQ(build->error(), replaceAll(c.message, "{res}", resources()));
        // A failed build also counts as finished work, so a caller that watches progress sees it
        // reach the end rather than stall at the point of failure.
        EXPECT_FLOAT_EQ(build->progress(), 1.0f);
        // After a failure no partial tree is handed over, not even the objects that came before
        // the faulty one.
        EXPECT_TRUE(build->takeRoots().empty());
    }
    // Checked after the whole table has run, so a probe left behind by any of the cases is caught
    // here. An entry turns false once its probe is gone.
    for (const auto& probe : LoaderProbe::made()) EXPECT_FALSE(probe) << "a failed build frees what it made";
    // Objects must not wake while their build can still fail, because waking could run game code
    // that a later error has no way to undo.
    EXPECT_EQ(LoaderProbe::awakes(), 0);
}

TEST_F(SceneFiles, GoodSceneBuildsEverythingItDescribes) {
    ASSERT_TRUE(SceneManager::loadScene("good"));
    // Roots keep the order they have in the file, and the rest of the test relies on it by picking
    // them out by index.
    const auto& roots = SceneManager::activeScene()->roots();
    std::vector<std::string> rootNames;
    for (const auto& r : roots) rootNames.push_back(r->name());
    EXPECT_EQ(rootNames, (std::vector<std::string>{"Hall", "LampPost", "SceneChest", "Crate"}));

    GameObject& hall = *roots[0];
    GameObject& post = *roots[1];
    GameObject& chest = *roots[2];
    EXPECT_EQ(hall.tag(), "Room");
    EXPECT_EQ(hall.layer(), 3);
    // The comparison works axis by axis and glm::all joins the three answers, so one axis outside
    // the tolerance fails the check.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hall.transform().localPosition(), Vector3(1, 2, 3), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hall.transform().localEulerAngles(), Vector3(0, 90, 0), 1e-3f)));
    EXPECT_EQ(hall.transform().localScale(), Vector3(2, 2, 2));
    // This has to stop the test on a mismatch, since the next lines read children 0 to 2 without
    // checking that they exist.
    ASSERT_EQ(hall.transform().childCount(), 3);
    EXPECT_EQ(hall.transform().child(0)->name(), "First");
    EXPECT_EQ(hall.transform().child(1)->name(), "Second");
    EXPECT_EQ(hall.transform().child(2)->name(), "Third");
    // The path is walked by child name, one level for each slash. It passes through "Second",
    // which is inactive, so being inactive must not hide an object from this lookup.
    ASSERT_NE(hall.transform().find("Second/Deep"), nullptr);
    EXPECT_FALSE(hall.transform().child(1)->gameObject().activeSelf());
    // Stronger than activeSelf: it also needs every ancestor to be active, so it covers Hall as
    // well as "Third".
    EXPECT_TRUE(hall.transform().child(2)->gameObject().activeInHierarchy());

    auto* door = hall.getComponent<LoaderDoor>();
    ASSERT_NE(door, nullptr);
    // Two lamps on one object are what make the reference checks below meaningful: with a single
    // lamp, picking the first and picking by component id would give the same answer.
    std::vector<LoaderLamp*> postLamps = post.getComponents<LoaderLamp>();
    ASSERT_EQ(postLamps.size(), 2u);
    EXPECT_TRUE(door->locked);
    EXPECT_EQ(door->code, 42);
    EXPECT_EQ(door->speed, 2.0f);
    EXPECT_EQ(door->label, "front");
    EXPECT_EQ(door->size, Vector2(1, 2));
    EXPECT_EQ(door->hinge, Vector3(0, 1, 0));
    EXPECT_EQ(door->extra, Vector4(1, 2, 3, 4));
    // The constructor takes w first, as glm's quaternions do, so this is z = 1 and w = 0, a half
    // turn about z. In the file's order that is [0, 0, 1, 0]; reading the numbers in the wrong
    // order would give a different rotation.
    EXPECT_EQ(door->swing, Quaternion(0, 0, 0, 1)) << "[x, y, z, w] in the file";
    // Each pair of hex digits becomes a channel divided by 255. A color written "#ff800080" gives
    // these values: ff is 255 and so 1, 80 is 128, and the last pair is alpha.
    EXPECT_EQ(door->tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(door->mode, LoaderMode::Chase);
    // Hall stands before LampPost in the file, so its references can be settled only when the
    // later objects exist too.
    EXPECT_EQ(door->target.get(), &post) << "a reference forwards";
    EXPECT_EQ(door->lamp.get(), postLamps[0]) << "an object id names its first component of the field's type";
    // A field that holds a transform is filled from an object's id as well, and gets that object's
    // own transform.
    EXPECT_EQ(door->pivot.get(), &post.transform());
    EXPECT_EQ(door->prefab.path(), "Loader/Chest");
    EXPECT_TRUE(door->prefab);
    // The mesh is dereferenced just below, so a missing one must end the test here.
    ASSERT_TRUE(door->mesh);
    // The handle keeps the full recipe text, parameters included, and the next line shows that
    // size=2 also reached the provider that made the mesh.
    EXPECT_EQ(door->mesh.recipe, "loader:box?size=2");
    EXPECT_EQ(door->mesh->size, 2.0f);
    ASSERT_EQ(door->waves.size(), 2u);
    EXPECT_EQ(door->waves[0].count, 3);
    EXPECT_EQ(door->waves[0].spawn.get(), &hall) << "an object may name itself";
    EXPECT_EQ(door->waves[1].spawn.get(), &chest) << "an instance's id names its root";
    ASSERT_EQ(door->lamps.size(), 2u);
    EXPECT_EQ(door->lamps[1].get(), postLamps[1]) << "a component id names that component";

    auto* postDoor = post.getComponent<LoaderDoor>();
    EXPECT_EQ(postDoor->target.get(), &hall) << "a reference backwards";
    // The numbers are those listed in the enum's error message, where Patrol is 1.
    EXPECT_EQ(postDoor->mode, LoaderMode::Patrol) << "an enum by number";
    EXPECT_EQ(postDoor->lamp.get(), postLamps[1]);
    // Compares the pointers, not the contents: two equal meshes built separately would fail.
    // Sharing keeps a scene from building the same recipe once per user.
    EXPECT_EQ(postDoor->mesh.value, door->mesh.value) << "one recipe, one shared asset";
    EXPECT_FALSE(postDoor->prefab);
    EXPECT_FALSE(postLamps[1]->enabled());
    EXPECT_EQ(postLamps[0]->tint, (Color{1, 0, 0, 1}));

    // The instance's own keys and overrides win over the template; the template's internal
    // references point inside this instance.
    GameObject* lid = &chest.transform().find("Lid")->gameObject();
    auto* chestDoor = chest.getComponent<LoaderDoor>();
    EXPECT_EQ(chest.transform().localPosition(), Vector3(5, 0, 0));
    // The position is relative to the chest, so moving the instance to (5, 0, 0) leaves the lid's
    // own offset as it was.
    EXPECT_EQ(lid->transform().localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(chestDoor->label, "overridden");
    EXPECT_EQ(chestDoor->target.get(), &hall) << "override values use the scene's ids";
    // The target and the lamp sit on the same component but were looked up in different documents:
    // the override's id in the scene, the template's own id inside this one instance.
    EXPECT_EQ(chestDoor->lamp.get(), lid->getComponent<LoaderLamp>());
    EXPECT_EQ(lid->getComponent<LoaderLamp>()->intensity, 7.0f);

    // Nested templates: the scene's override beats the crate's, which beats the chest's own.
    GameObject* inner = &roots[3]->transform().find("Inner")->gameObject();
    auto* innerDoor = inner->getComponent<LoaderDoor>();
    EXPECT_EQ(innerDoor->label, "from scene");
    EXPECT_EQ(innerDoor->code, 5);
    // The scene also holds another chest with its own "Lid". Each instance must resolve ids within
    // itself, or this door would point at the other chest's lid.
    EXPECT_EQ(innerDoor->target.get(), &inner->transform().find("Lid")->gameObject());
}

TEST_F(SceneFiles, AFailedLoadLeavesNoTraceAndTheOldSceneUntouched) {
    // The keeper lives in the scene that is active before the load and refers to itself, so both
    // the object and a reference inside it can be checked afterwards.
    GameObject* keeper = GameObject::create("Keeper");
    auto* keeperDoor = keeper->addComponent<LoaderDoor>();
    keeperDoor->target = keeper;
    Ref<LoaderDoor> keptDoor = keeperDoor;
    // Emptied so that the count below covers this load alone.
    LoaderProbe::made().clear();
    Scene* before = SceneManager::activeScene();

    // Must exist before the load starts, or the error would be logged with nothing capturing it.
    LogCapture log;
    SceneManager::loadScene("broken"); // fails at its last step, building the mesh
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{scenes() + "/broken.json: /objects/1/components/0/fields/mesh: "
                                                  "the loader provider cannot make \"fail\""});
    // Compares addresses, so a fresh scene of the same name would not pass.
    EXPECT_EQ(SceneManager::activeScene(), before);
    EXPECT_EQ(GameObject::find("Ghost"), nullptr);
    EXPECT_EQ(GameObject::find("Chest"), nullptr);
    // Shows that the load really had created objects before it failed. Without this count the loop
    // below would also pass on an empty list and prove nothing.
    ASSERT_EQ(LoaderProbe::made().size(), 2u) << "the scene's probe and the chest template's";
    for (const auto& probe : LoaderProbe::made()) EXPECT_FALSE(probe);
    EXPECT_EQ(LoaderProbe::awakes(), 0);
    // The reference was taken before the load and would be empty had the door been destroyed, so
    // it is tested before it is followed.
    ASSERT_TRUE(keptDoor);
    EXPECT_EQ(keptDoor->target.get(), keeper);
    EXPECT_EQ(GameObject::find("Keeper"), keeper);
}

TEST_F(SceneFiles, ProgressRisesWithEverySliceUntilDone) {
    // A bushy tree, so each slice uncovers more objects than it creates, with template
    // instances whose insides are only known once they are expanded.
    auto object = [](const std::string& children) {
        // An empty `children` gives "children": [], which is still valid, so the same helper
        // serves for leaves and for parents.
        return R"({"components": [{"type": "LoaderDoor", "fields": {"mesh": "loader:m"}}], "children": [)" + children +
               "]}";
    };
    std::string leaves, middles, roots;
    // Six pairs of a plain object and a chest instance make 12 children. With 6 middles under each
    // of 4 roots, that is 4 + 24 + 288 = 316 entries before any chest is expanded.
    for (int i = 0; i < 6; ++i) leaves += std::string(i ? "," : "") + object("") + R"(, {"template": "Loader/Chest"})";
    for (int i = 0; i < 6; ++i) middles += std::string(i ? "," : "") + object(leaves);
    for (int i = 0; i < 4; ++i) roots += std::string(i ? "," : "") + object(middles);
    auto build = SceneBuild::fromText("slices.json", R"({"objects": [)" + roots + "]}");
    // The first reading is taken before any step, which is why it must be exactly 0.
    std::vector<float> seen{build->progress()};
    while (!build->step(8)) seen.push_back(build->progress());
    // The step that finishes the build ends the loop without running its body, so the last value
    // has to be recorded here.
    seen.push_back(build->progress());
    EXPECT_FALSE(build->failed()) << build->error();
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    // Strictly greater, so neither a stall nor a drop passes. Since the last value is 1, it also
    // means that progress may not show 1 while work remains.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "slice " << i;
    // Counts top-level objects alone; the hundreds below them come along as their children.
    EXPECT_EQ(build->takeRoots().size(), 4u);
}

TEST_F(SceneFiles, TemplateRootDocumentsBuildOneObject) {
    // A template may itself be an instance of another with changes: a variant.
    auto build = SceneBuild::fromText(
        "variant.json",
        R"({"template": {"template": "Loader/Chest", "name": "Variant", "overrides": {"#LoaderDoor": {"code": 9}}}})");
    ASSERT_TRUE(build->finish()) << build->error();
    auto roots = build->takeRoots();
    // A "template" document yields its single object through the same takeRoots() as a scene, so
    // callers need no separate path for it.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "Variant");
    EXPECT_EQ(roots[0]->getComponent<LoaderDoor>()->code, 9);
    // Finishing a build does not place its objects in the active scene. Whoever takes the roots
    // holds them and decides what happens next.
    EXPECT_TRUE(EngineAccess::isDormant(*roots[0])) << "nothing is adopted by the build";
}

} // namespace
} // namespace sh::testing
