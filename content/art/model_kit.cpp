/*
 * Builds part trees for models and turns finished models into broken ones. flatten() walks a tree
 * and bakes it into one mesh with a submesh slot per distinct material; chunked() and shattered()
 * pass that mesh to slice() and wrap the pieces as parts again. Cut faces go into one extra slot
 * after the model's own, which receives the inside material. Flattening leaves out the root's own
 * transform, so whoever uses the result must put that transform on the new parent, or the pieces
 * land in the wrong place.
 */
#include "content/art/model_kit.h"

#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/slicer.h"
#include "platform/engine/assets.h"
#include "platform/engine/log.h"

#include <algorithm>

namespace sh::art {

// Never returns null: a failed load is logged and gives a new grey material on each call.
std::shared_ptr<Material> material(std::string_view name) {
    std::string why;
    auto m = Assets::load<Material>("gen:" + std::string(name), why);
    if (m) return m;
    // Only a misspelt name in a recipe gets here; a grey surface shows it without crashing.
    Log::error(why);
    auto grey = std::make_shared<Material>();
    grey->name = std::string(name);
    grey->color = {0.5f, 0.5f, 0.5f, 1};
    return grey;
}

ModelPart part(std::string name, const Mesh& mesh, std::string_view materialName, Vector3 position,
               Quaternion rotation) {
    ModelPart p;
    p.name = std::move(name);
    // The mesh is copied, so naming it here leaves the caller's mesh alone and one mesh can serve
    // several parts.
    p.mesh = std::make_shared<Mesh>(mesh);
    p.mesh->name = p.name;
    // A mesh without submeshes still gets one material, so the list is never empty.
    p.materials.assign(std::max<std::size_t>(mesh.submeshes.size(), 1), material(materialName));
    p.position = position;
    p.rotation = rotation;
    return p;
}

ModelPart group(std::string name) {
    ModelPart p;
    p.name = std::move(name);
    return p;
}

ModelPart point(std::string name, Vector3 position, Quaternion rotation) {
    ModelPart p;
    p.name = std::move(name);
    p.position = position;
    p.rotation = rotation;
    return p;
}

std::shared_ptr<Model> modelOf(ModelPart root) {
    auto m = std::make_shared<Model>();
    m->root = std::move(root);
    return m;
}

namespace {

void flattenInto(const ModelPart& p, const Matrix4& parent, bool isRoot, FlatModel& out) {
    const Matrix4 here = isRoot ? parent : parent * transformOf(p.position, p.rotation, p.scale);
    // A shadow stand-in is never seen: one mesh of the model shows and casts as its seen parts do.
    if (p.mesh && p.shadow != PartShadow::CastsOnly) {
        for (std::size_t s = 0; s < p.mesh->submeshes.size(); ++s) {
            std::shared_ptr<Material> mat = s < p.materials.size() ? p.materials[s] : nullptr;
            // A submesh beyond the end of the list takes the last material: with three submeshes
            // and two materials, the third uses the second. With no materials it stays null but
            // still gets a slot.
            if (!mat && !p.materials.empty()) mat = p.materials.back();
            auto it = std::find(out.materials.begin(), out.materials.end(), mat);
            // Materials are matched by pointer, not by name. The slot is worked out before
            // push_back, which can invalidate the iterator.
            const auto slot = static_cast<std::size_t>(it - out.materials.begin());
            if (it == out.materials.end()) out.materials.push_back(mat);
            Mesh one = *p.mesh;
            one.submeshes = {p.mesh->submeshes[s]};
            append(out.mesh, one, here, slot);
        }
    }
    // Children are visited even when this part's own mesh was skipped.
    for (const ModelPart& c : p.children) flattenInto(c, here, false, out);
}

// Chunk parts from cut pieces: each centred on itself, empty material slots dropped.
std::vector<ModelPart> piecesOf(const FlatModel& flat, const char* prefix, int pieces, unsigned seed,
                                const std::shared_ptr<Material>& inside) {
    std::vector<ModelPart> parts;
    const std::size_t capSlot = flat.materials.size();
    int index = 0;
    for (Mesh& piece : slice(flat.mesh, pieces, seed, capSlot)) {
        ModelPart p;
        p.name = prefix + std::to_string(index++);
        // The centre moves from the vertices into the part's position, so the piece stays in place
        // but turns about its own middle. Vertices from x = 0.1 to 0.3 become -0.1 to 0.1 at
        // position 0.2.
        const Vector3 centre = piece.bounds().center();
        for (Vector3& v : piece.positions) v -= centre;
        p.position = centre;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = p.name;
        mesh->positions = std::move(piece.positions);
        mesh->normals = std::move(piece.normals);
        mesh->uvs = std::move(piece.uvs);
        mesh->colors = std::move(piece.colors);
        for (std::size_t s = 0; s < piece.submeshes.size(); ++s) {
            // Submesh and material are skipped or added together, so their indices keep matching.
            if (piece.submeshes[s].empty()) continue;
            mesh->submeshes.push_back(std::move(piece.submeshes[s]));
            p.materials.push_back(s < capSlot ? flat.materials[s] : inside);
        }
        p.mesh = std::move(mesh);
        parts.push_back(std::move(p));
    }
    return parts;
}

ModelPart* findMutable(ModelPart& p, std::string_view name) {
    if (p.name == name) return &p;
    for (ModelPart& c : p.children)
        if (ModelPart* f = findMutable(c, name)) return f;
    return nullptr;
}

std::shared_ptr<Material> insideOf(const Model& whole) {
    // The inside of a cut looks like the part's main material, a shade lighter and plain.
    FlatModel flat = flatten(whole.root);
    auto m = std::make_shared<Material>();
    m->name = "inside";
    // The material is copied before its texture is dropped, so the model's shared one keeps its
    // texture.
    if (!flat.materials.empty() && flat.materials.front()) {
        *m = *flat.materials.front();
        m->name = flat.materials.front()->name + "Inside";
        m->texture = nullptr;
    }
    return m;
}

} // namespace

FlatModel flatten(const ModelPart& root) {
    FlatModel out;
    flattenInto(root, Matrix4(1), true, out);
    return out;
}

std::shared_ptr<Model> chunked(const Model& whole, int pieces, unsigned seed, std::shared_ptr<Material> inside) {
    if (!inside) inside = insideOf(whole);
    ModelPart root;
    root.name = whole.root.name + "Chunks";
    root.position = whole.root.position;
    root.rotation = whole.root.rotation;
    root.scale = whole.root.scale;
    root.children = piecesOf(flatten(whole.root), "chunk", pieces, seed, inside);
    return modelOf(std::move(root));
}

std::shared_ptr<Model> shattered(const Model& whole, int pieces, unsigned seed, std::shared_ptr<Material> inside) {
    auto out = std::make_shared<Model>(whole);
    if (ModelPart* screen = findMutable(out->root, "screen")) {
        // This has to be read before the screen part is overwritten below.
        if (!inside) inside = screen->materials.empty() ? insideOf(whole) : screen->materials.front();
        ModelPart group;
        group.name = screen->name;
        // The group takes over the screen's transform because flatten() left it out of the shards.
        group.position = screen->position;
        group.rotation = screen->rotation;
        group.scale = screen->scale;
        group.children = piecesOf(flatten(*screen), "shard", pieces, seed, inside);
        *screen = std::move(group);
        out->root.name += "Shattered";
        return out;
    }
    if (!inside) inside = insideOf(whole);
    out->root.children = piecesOf(flatten(whole.root), "shard", pieces, seed, inside);
    // The root's own mesh is already in the shards; left here, it would show unbroken among them.
    out->root.mesh = nullptr;
    out->root.materials.clear();
    out->root.name += "Shards";
    return out;
}

} // namespace sh::art
