#pragma once
// A whole texture (or the part uvRect picks) over the element's rectangle.
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"

namespace sh {

class RawImage final : public Graphic {
public:
    using ReflectBase = Graphic;

    Asset<Texture> texture;
    Vector4 uvRect{0, 0, 1, 1}; // x, y, width, height in texture coordinates, (0,0) top-left

    static void reflect(Reflection<RawImage>& r);
};

} // namespace sh
