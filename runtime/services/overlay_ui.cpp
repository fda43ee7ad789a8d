/*
 * Builds overlay objects in code, each by creating a GameObject, placing it and adding its
 * component. A button is put together from the other builders: a panel for its face and a label
 * filling it.
 */
#include "runtime/services/overlay_ui.h"

#include "platform/media/texture.h"

namespace sh::overlay_ui {

namespace {

// With fill() the anchors span the parent and the size adds nothing; with centred() both anchors
// are at 0.5 and the size is the whole extent.
RectTransform* place(GameObject* object, const Place& p) {
    auto* rt = object->addComponent<RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    rt->pivot = p.pivot;
    return rt;
}

} // namespace

GameObject* canvas(const std::string& name) {
    GameObject* root = GameObject::create(name);
    place(root, fill());
    auto* c = root->addComponent<Canvas>();
    c->sortingOrder = serviceSortingOrder;
    // Halfway between 0 and 1, so width and height count equally in the scaling.
    c->matchWidthOrHeight = 0.5f;
    Object::dontDestroyOnLoad(root);
    return root;
}

GameObject* panel(GameObject* parent, const std::string& name, const Place& p, Color color, const std::string& sprite,
                  bool blocking) {
    GameObject* object = GameObject::create(name, parent);
    place(object, p);
    auto* image = object->addComponent<Image>();
    image->color = color;
    image->raycastTarget = blocking;
    if (!sprite.empty()) {
        // Without the art generators (a bare runtime) the panel stays a plain rectangle.
        std::string why;
        // A sprite that fails to load is no error here: `why` is dropped and the colour remains.
        if (auto built = Assets::load<Sprite>(sprite, why)) {
            image->sprite = {sprite, std::move(built)};
            image->type = ImageType::Sliced;
        }
    }
    return object;
}

Text* label(GameObject* parent, const std::string& name, const Place& p, const std::string& text, int fontSize,
            Color color) {
    GameObject* object = GameObject::create(name, parent);
    place(object, p);
    auto* t = object->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // Text takes no pointers, so a click on a button's caption reaches the button beneath it.
    t->raycastTarget = false;
    return t;
}

Button* button(GameObject* parent, const std::string& name, const Place& p, const std::string& text,
               std::function<void()> onClick, Color color) {
    // The panel is left blocking by default, which a button needs to receive clicks.
    GameObject* object = panel(parent, name, p, color, "gen:button");
    auto* b = object->addComponent<Button>();
    b->addListener(std::move(onClick));
    label(object, "Label", fill(), text, 28);
    return b;
}

} // namespace sh::overlay_ui
