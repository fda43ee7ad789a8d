#include "platform/media/model_instance.h"

#include "platform/engine/log.h"
#include "platform/media/render.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"

namespace sh {
namespace {

// A part that leaves its shadow to a stand-in draws without one; the stand-in draws nothing but.
void applyShadow(const ModelPart& part, MeshRenderer& renderer) {
    renderer.castShadows = part.shadow != PartShadow::DoesNotCast;
    renderer.shadowOnly = part.shadow == PartShadow::CastsOnly;
}

void buildPart(const ModelPart& part, GameObject& parent) {
    GameObject* o = GameObject::create(part.name.empty() ? "Part" : part.name, &parent);
    o->setLayer(parent.layer());
    Transform& t = o->transform();
    t.setLocalPosition(part.position);
    t.setLocalRotation(part.rotation);
    t.setLocalScale(part.scale);
    if (part.mesh) {
        o->addComponent<MeshFilter>()->setMesh(part.mesh);
        auto* renderer = o->addComponent<MeshRenderer>();
        for (const auto& m : part.materials) renderer->materials.push_back({{}, m});
        applyShadow(part, *renderer);
    }
    for (const ModelPart& child : part.children) buildPart(child, *o);
}

} // namespace

bool ModelInstance::build() {
    if (built_) return true;
    if (!model) {
        Log::error("ModelInstance on \"" + name() + "\" has no model" +
                   (model.recipe.empty() ? std::string() : " (\"" + model.recipe + "\" did not build)"));
        return false;
    }
    built_ = true;
    // The root part is this object itself: its mesh (if any) and children go here.
    const ModelPart& root = model->root;
    if (root.mesh) {
        auto* filter = getComponent<MeshFilter>();
        if (!filter) filter = gameObject().addComponent<MeshFilter>();
        filter->setMesh(root.mesh);
        auto* renderer = getComponent<MeshRenderer>();
        if (!renderer) renderer = gameObject().addComponent<MeshRenderer>();
        for (const auto& m : root.materials) renderer->materials.push_back({{}, m});
        applyShadow(root, *renderer);
    }
    for (const ModelPart& child : root.children) buildPart(child, gameObject());
    // A model's parts hold still against each other unless something animates them: drawn as
    // one mesh per material until a part moves on its own.
    if (World* w = World::current()) w->module<RenderSystem>().addStaticRoot(gameObject());
    return true;
}

void ModelInstance::reflect(Reflection<ModelInstance>& r) { r.field("model", &ModelInstance::model); }
SH_REFLECT(ModelInstance);

} // namespace sh
