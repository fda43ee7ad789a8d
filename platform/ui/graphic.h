#pragma once
// Something the UI draws, and (with raycastTarget) something pointers can hit.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"

namespace sh {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Fades the drawn alpha (a factor on top of color) to `alpha` over `duration` seconds of
    // game time, or of real time when ignoreTimeScale is set.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Tints the drawn colour; selectables use it for their colour transitions.
    void crossFadeColor(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    float fadeAlpha() const { return fadeAlpha_; }
    // color x tint x fade, before canvas groups.
    Color drawColor() const;

    RectTransform* rectTransform() const;

    void update() override;

    static void reflect(Reflection<Graphic>& r);

private:
    Color tint_{1, 1, 1, 1};
    float fadeAlpha_ = 1;
    float fadeFrom_ = 1, fadeTo_ = 1, fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fading_ = false, fadeRealTime_ = false;
};

} // namespace sh
