#pragma once
// Shows a model in the scene: on waking, builds one child object per model part (named as
// the part, posed as the part) with a MeshFilter and MeshRenderer where the part has a mesh.
// Parts without a mesh (a muzzle, a case ejection port) become empty marker objects, so game
// code finds them by path like any child.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/media/model.h"

namespace sh {

class ModelInstance final : public Behaviour {
public:
    Asset<Model> model;

    // Builds the parts now (awake does it once); false, with an error line, without a model.
    bool build();
    bool built() const { return built_; }

    void awake() override { build(); }
    static void reflect(Reflection<ModelInstance>& r);

private:
    bool built_ = false;
};

} // namespace sh
