#pragma once
// How a surface looks: base colour and texture, emission, roughness and metalness, and
// whether it is see-through. Shared between renderers; changing one changes them all.
#include "platform/math.h"
#include "platform/media/texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace sh {

enum class BlendMode { Opaque, Cutout, Transparent, Additive };

class Material {
public:
    static constexpr std::string_view assetKind = "material";

    std::string name;
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture; // multiplied with `color`; null for plain colour
    Vector2 textureScale{1, 1};
    Color emission{0, 0, 0, 1}; // added light, not lit by anything
    float roughness = 0.8f;
    float metallic = 0.0f;
    BlendMode blend = BlendMode::Opaque;
    float alphaCutoff = 0.5f; // Cutout only
    bool doubleSided = false;
    bool castShadows = true;
};

} // namespace sh
