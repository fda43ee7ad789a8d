/*
 * Shows one purchase question at a time in the current world and passes the answer to a callback.
 * ask() builds the overlay if needed and stores the callback; a button, or tick() when there is no
 * window, then leads to decide(), which hides the dialog and runs it. A non-empty decided_ means a
 * question is open.
 */
#include "runtime/services/sandbox_store_dialog.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"
#include "runtime/services/overlay_ui.h"
#include "runtime/services/service_clock.h"

#include <utility>

namespace sh {

using namespace overlay_ui;

namespace {

SandboxStoreDialog* current(bool create) {
    World* world = World::current();
    if (!world) return nullptr;
    // Only ask() creates the module; showing() and answer() just look for it, so checking has no
    // side effect.
    return create ? &world->module<SandboxStoreDialog>() : world->findModule<SandboxStoreDialog>();
}

} // namespace

SandboxStoreDialog::SandboxStoreDialog(World& world) {
    const RenderSystem* render = world.findModule<RenderSystem>();
    autoAnswer_ = !render || !render->hasWindow();
}

void SandboxStoreDialog::build() {
    if (root_) return;
    GameObject* root = canvas("SandboxStore");
    root_ = root;
    root->addComponent<ServiceClock>()->onTick = [this](float dt) { tick(dt); };
    GameObject* shadeObject = panel(root, "Shade", fill(), {0, 0, 0, 0.7f});
    GameObject* card =
        panel(shadeObject, "Card", centred({0, 0}, {700, 380}), {0.1f, 0.12f, 0.16f, 0.96f}, "gen:panel");
    label(card, "Title", {{0, 1}, {1, 1}, {0, -44}, {0, 50}}, "沙盒商店", 36, {0.94f, 0.69f, 0.19f, 1});
    question_ = label(card, "Question", centred({0, 20}, {640, 120}), "", 30);
    // The buttons go through the static answer(), so they capture nothing and find the dialog
    // through the current world.
    button(card, "Buy", centred({-130, -120}, {220, 70}), "购买", [] { answer(true); }, {0.2f, 0.6f, 0.3f, 1});
    button(card, "Cancel", centred({130, -120}, {220, 70}), "取消", [] { answer(false); }, {0.5f, 0.5f, 0.55f, 1});
    root->setActive(false);
}

bool SandboxStoreDialog::ask(const std::string& product, float headlessSeconds, bool headlessApproves,
                             std::function<void(bool)> decided) {
    SandboxStoreDialog* self = current(true);
    if (!self) return false;
    self->build();
    self->decided_ = std::move(decided);
    self->left_ = headlessSeconds;
    self->headlessApproves_ = headlessApproves;
    if (self->question_) self->question_->setPattern("购买 {0}？（沙盒，不会扣费）", {product});
    self->root_->setActive(true);
    return true;
}

bool SandboxStoreDialog::showing() {
    SandboxStoreDialog* self = current(false);
    return self && self->root_ && self->root_->activeSelf();
}

bool SandboxStoreDialog::answer(bool approve) {
    SandboxStoreDialog* self = current(false);
    if (!self || !self->decided_) return false;
    self->decide(approve);
    return true;
}

void SandboxStoreDialog::decide(bool approve) {
    // Callers must make sure decided_ is set, since calling an empty std::function throws. It is
    // emptied and the dialog hidden before the call, so a second answer finds nothing and the
    // callback may ask a new question.
    auto decided = std::move(decided_);
    decided_ = nullptr;
    if (root_) root_->setActive(false);
    decided(approve);
}

void SandboxStoreDialog::tick(float dt) {
    if (!autoAnswer_ || !decided_) return;
    // A wait of 0 is answered on the first tick, not inside ask(). With 3 s and ticks of 0.5 s the
    // sixth one decides.
    if ((left_ -= dt) <= 0) decide(headlessApproves_);
}

} // namespace sh
