#pragma once
// A sprite (or a plain colour when there is none) stretched over the element's rectangle,
// nine-sliced by the sprite's borders, or partly filled for bars and cooldown dials.
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"

#include <span>

namespace sh {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
std::span<const EnumEntry> enumEntries(ImageType*);
std::span<const EnumEntry> enumEntries(FillMethod*);

class Image final : public Graphic {
public:
    using ReflectBase = Graphic;

    Asset<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1; // 0..1
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    // the top. Radial360 always starts at the top.
    int fillOrigin = 0;
    bool fillClockwise = true; // Radial360
    bool fillCenter = true;    // Sliced: false leaves the middle out (frames)

    static void reflect(Reflection<Image>& r);
};

} // namespace sh
