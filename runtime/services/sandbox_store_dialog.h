#pragma once
// The sandbox store's confirmation dialog: "buy this?" with Buy and Cancel, above every scene.
// When nobody can answer (no window) it answers itself after its wait, as configured.
#include "platform/engine/object.h"
#include "runtime/scene/world_module.h"

#include <functional>
#include <string>

namespace sh {

class GameObject;
class Text;
class World;

class SandboxStoreDialog : public WorldModule {
public:
    explicit SandboxStoreDialog(World& world);

    // Asks about `product`; `decided` runs once, with the answer. False without a world.
    static bool ask(const std::string& product, float headlessSeconds, bool headlessApproves,
                    std::function<void(bool approve)> decided);
    static bool showing();
    // What the buttons do. False when nothing is being asked.
    static bool answer(bool approve);

private:
    void build();
    void tick(float dt);
    void decide(bool approve);

    bool autoAnswer_ = false;
    Ref<GameObject> root_;
    Ref<Text> question_;
    std::function<void(bool)> decided_;
    float left_ = 0;
    bool headlessApproves_ = false;
};

} // namespace sh
