#pragma once
// A model: a small tree of named parts, each with an optional mesh and material and a pose
// relative to its parent, plus named points (a muzzle, a case ejection port, a head). Guns,
// characters, furniture and props are models; instantiating one gives a matching object tree.
#include "platform/math.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

// What a part gives the picture: its surfaces and their shadow, its surfaces alone, or only a
// shadow. A detailed part can leave its shadow to a plainer stand-in that is never seen, since
// the shadow map cannot tell a two-millimetre bevel from a sharp edge.
enum class PartShadow : std::uint8_t { Casts, DoesNotCast, CastsOnly };

struct ModelPart {
    std::string name;
    std::shared_ptr<Mesh> mesh;                       // null for a pure grouping node or a point
    std::vector<std::shared_ptr<Material>> materials; // one per submesh
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    PartShadow shadow = PartShadow::Casts;
    std::vector<ModelPart> children;

    const ModelPart* find(std::string_view partName) const {
        if (name == partName) return this;
        for (const auto& c : children)
            if (const ModelPart* p = c.find(partName)) return p;
        return nullptr;
    }
};

class Model {
public:
    static constexpr std::string_view assetKind = "model";
    ModelPart root;
};

} // namespace sh
