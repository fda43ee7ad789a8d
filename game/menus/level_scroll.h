#pragma once
// An arrow beside the level map: while it is held the list creeps toward its end, a small
// step every frame.
#include "platform/engine.h"
#include "platform/ui.h"

#include <span>

namespace sh {

class LevelScroll final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class ScrollType { Left = 0, Right = 1 };
    static constexpr float stepPerFrame = 0.001f;

    ScrollType scrollType = ScrollType::Left;
    Ref<ScrollRect> scrollObject;

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void update() override;
    bool held() const { return runScroll; }

    static void reflect(Reflection<LevelScroll>& r);

private:
    bool runScroll = false;
};

std::span<const EnumEntry> enumEntries(LevelScroll::ScrollType*);

} // namespace sh
