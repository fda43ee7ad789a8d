/*
 * Duplicates an object tree in two passes that share one map from originals to copies. The first
 * pass walks the tree, builds dormant objects and copies field values as they are, so references
 * still name the originals. The second pass visits the fields of the copied components and
 * redirects references that the map knows. It has to run last, because a field may name an object
 * that is copied later in the walk.
 */
#include "runtime/scene/object_clone.h"

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "runtime/scene/engine_access.h"

#include <unordered_map>
#include <vector>

namespace sh {
namespace {

// Kept from the first pass so the second can reach the copy's fields without looking its type up
// again.
struct CopiedComponent {
    Component* copy;
    const TypeInfo* info;
};

// Meant for one clone each: the map and the list are filled by copyTree and not cleared
// afterwards.
class Cloner {
public:
    std::unique_ptr<GameObject> copyTree(const GameObject& from) {
        auto to = EngineAccess::createDormant(from.name());
        to->setTag(from.tag());
        to->setLayer(from.layer());
        EngineAccess::setActiveSelfDormant(*to, from.activeSelf());
        const Transform& ft = from.transform();
        Transform& tt = to->transform();
        tt.setLocalPosition(ft.localPosition());
        tt.setLocalRotation(ft.localRotation());
        tt.setLocalScale(ft.localScale());
        copies_[&from] = to.get();
        // The Transform needs its own entry, since the component loop skips it and a field may
        // refer to it directly.
        copies_[&ft] = &tt;

        for (const auto& owned : from.components()) {
            Component* c = owned.get();
            if (c == &ft) continue;
            const TypeInfo* info = c->type();
            if (!info || !info->addTo || !info->self) {
                Log::error("cannot copy a component of \"" + from.name() + "\" (" +
                           (info ? "type \"" + info->name + "\" cannot be created"
                                 : std::string("its type is not registered")) +
                           "); the copy is made without it");
                // A null entry is not the same as no entry: remap writes null for the first and
                // leaves the reference alone for the second.
                copies_[c] = nullptr;
                continue;
            }
            Component* copy = info->addTo(*to); // dormant: no lifecycle call
            void* dst = info->self(copy);
            void* src = info->self(c);
            for (const FieldInfo& f : info->fields) f.type->copy(f.address(dst), f.address(src));
            if (auto* b = componentAs<Behaviour>(c)) componentAs<Behaviour>(copy)->setEnabled(b->enabled());
            copies_[c] = copy;
            components_.push_back({copy, info});
        }
        for (const auto& child : from.children()) EngineAccess::addChildDormant(*to, copyTree(*child));
        return to;
    }

    // Once the whole tree is copied, so a reference may point anywhere inside it.
    void remapReferences() {
        for (const CopiedComponent& c : components_) {
            void* self = c.info->self(c.copy);
            for (const FieldInfo& f : c.info->fields) remap(f.address(self), *f.type);
        }
    }

private:
    static bool mayHoldReferences(const TypeDesc& type) {
        switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        // A record answers yes without a look inside; remap then walks its fields and finds out.
        case FieldKind::Record:
            return true;
        case FieldKind::Array:
            return mayHoldReferences(*type.element);
        default:
            return false;
        }
    }

    void remap(void* at, const TypeDesc& type) {
        switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* target = type.refGet(at);
            auto it = target ? copies_.find(target) : copies_.end();
            // If A has a child B and both are copied, a field naming B now names B's copy. A field
            // naming an object outside the tree finds no entry and keeps its target.
            if (it != copies_.end()) type.refSet(at, it->second);
            return;
        }
        case FieldKind::Record:
            if (const TypeInfo* record = type.record ? type.record() : nullptr)
                for (const FieldInfo& f : record->fields) remap(f.address(at), *f.type);
            return;
        case FieldKind::Array:
            // One check spares a walk over, say, ten thousand floats.
            if (!mayHoldReferences(*type.element)) return;
            for (std::size_t i = 0, n = type.arraySize(at); i < n; ++i) remap(type.arrayAt(at, i), *type.element);
            return;
        default:
            return;
        }
    }

    std::unordered_map<const Object*, Object*> copies_; // original -> copy (null: left out)
    std::vector<CopiedComponent> components_;
};

} // namespace

std::unique_ptr<GameObject> cloneDormant(const GameObject& original) {
    Cloner cloner;
    auto copy = cloner.copyTree(original);
    cloner.remapReferences();
    return copy;
}

} // namespace sh
