#pragma once
// A control the player can use: interactable (and every canvas group above it interactable),
// with a colour transition on its target graphic (the Graphic on its own object unless set).
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

#include <cstdint>
#include <vector>

namespace sh {

class CanvasGroup;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    static void reflect(Reflection<ColorBlock>& r);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Own flag, enabled and active, and no canvas group above says no.
    bool isInteractable() const;
    SelectionState state() const;
    // Keyboard or controller focus with its highlight showing: drawn as Highlighted.
    void setFocused(bool on) { focused_ = on; }
    bool focused() const { return focused_; }

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onPointerEnter(PointerEventData& event) override;
    void onPointerExit(PointerEventData& event) override;

    void awake() override;
    void onDisable() override;
    void lateUpdate() override; // applies the colour transition

    static void reflect(Reflection<Selectable>& r);

private:
    // The canvas groups on this object and above it, gathered again only after the tree has
    // changed (every lateUpdate asks); their flags are read as they stand each time.
    const std::vector<Ref<CanvasGroup>>& groupsAbove() const;

    int presses_ = 0;
    int hovers_ = 0;
    bool focused_ = false;
    mutable std::vector<Ref<CanvasGroup>> groups_;
    mutable std::uint64_t groupsAt_ = 0; // the tree's change count when gathered; 0: not yet
};

} // namespace sh
