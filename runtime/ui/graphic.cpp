/*
 * Registers the fields of graphics and images for reflection and works out the colour a graphic
 * draws with. crossFadeAlpha starts a fade and update advances it in a separate factor, so color
 * keeps its own value throughout.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <array>

namespace sh {

namespace {
// Spans over these arrays are handed out, so they must have static storage.
constexpr std::array<EnumEntry, 3> imageTypes{{{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}}};
constexpr std::array<EnumEntry, 3> fillMethods{{{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}};
} // namespace

// The pointer only selects the overload by type; it is never read.
std::span<const EnumEntry> enumEntries(ImageType*) { return imageTypes; }
std::span<const EnumEntry> enumEntries(FillMethod*) { return fillMethods; }

void Graphic::reflect(Reflection<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}
SH_REFLECT(Graphic);

void Image::reflect(Reflection<Image>& r) {
    r.field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillCenter", &Image::fillCenter);
}
SH_REFLECT(Image);

void RawImage::reflect(Reflection<RawImage>& r) {
    r.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}
SH_REFLECT(RawImage);

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Sets the value at once and drops a running fade; it also keeps a zero duration out of the
    // division in update.
    if (duration <= 0) {
        fadeAlpha_ = alpha;
        fading_ = false;
        return;
    }
    // Starts from the alpha reached so far: a fade interrupted at 0.6 goes on from 0.6 without a
    // jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeRealTime_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::update() {
    if (!fading_) return;
    fadeElapsed_ += fadeRealTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Capped at 1, so a long frame lands on the target rather than past it.
    const float t = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1) fading_ = false;
}

Color Graphic::drawColor() const {
    // The three alphas multiply: 0.5 each gives 0.125.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * fadeAlpha_};
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

} // namespace sh
