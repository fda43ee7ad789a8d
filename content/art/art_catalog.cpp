/*
 * Turns a kind and a recipe into a finished asset by looking the name up in the recipe tables of
 * the art sources. A request enters through build, which wraps the recipe in ArtParams, finds the
 * matching maker, lets it read its parameters and then calls finish on them before handing the
 * asset back. Models take a longer path that can also break them into pieces, and a mesh can be
 * made by flattening a model. Failures come back as null with the reason in why. The lookup tables
 * are function-local statics, built on first use.
 */
#include "content/art/art_catalog.h"

#include "content/art/model_kit.h"

#include <algorithm>
#include <map>

namespace sh::art {
namespace {

// Maps names to pointers into the recipe tables, so those tables must outlive the map. emplace
// keeps the first entry, so when two groups share a name the earlier group wins. The transparent
// comparator lets find take a string_view without making a string.
const std::map<std::string, const ModelRecipe*, std::less<>>& models() {
    static const auto table = [] {
        std::map<std::string, const ModelRecipe*, std::less<>> t;
        for (auto group : {itemModels(), weaponModels(), characterModels(), furnitureModels(), roomModels(),
                           flatModels(), officeModels(), villaModels(), warehouseModels()})
            for (const ModelRecipe& r : group) t.emplace(r.name, &r);
        return t;
    }();
    return table;
}

std::span<const std::span<const MaterialRecipe>> materialGroups() {
    static const std::span<const MaterialRecipe> groups[] = {surfaceMaterials(), flatMaterials(), officeMaterials(),
                                                             villaMaterials(), warehouseMaterials()};
    return groups;
}

const MaterialRecipe* findMaterial(std::string_view name) {
    for (auto group : materialGroups())
        for (const MaterialRecipe& r : group)
            if (name == r.name) return &r;
    return nullptr;
}

// The argument must already be a std::span: a template parameter is not deduced through a
// conversion, so a vector would not compile here.
template <class R>
const R* find(std::span<const R> table, std::string_view name) {
    for (const R& r : table)
        if (name == r.name) return &r;
    return nullptr;
}

// Builds a model whole, in chunks or shattered. A break flag is asked for only when the recipe
// supports that form. The parameters are read before p.finish, and a failure there is reported
// ahead of a model that could not be made.
std::shared_ptr<Model> buildModel(const ModelRecipe& r, ArtParams& p, std::string& why) {
    const bool chunks = (r.breakage & Chunks) && p.flag("chunks");
    const bool fractured = (r.breakage & Shards) && p.flag("fractured");
    // Breakable recipes read this even when built whole. The default is 20 pieces when fractured
    // and 6 otherwise; a recipe that cannot break gets 0 and never asks for the parameter.
    const int pieces = (r.breakage & (Chunks | Shards)) ? p.whole("pieces", fractured ? 20 : 6, 2, 64) : 0;
    const unsigned seed = p.seed();
    auto model = r.make(p);
    if (!p.finish(why)) return nullptr;
    if (!model) {
        why = "gen:" + p.name() + ": could not be built";
        return nullptr;
    }
    if (chunks && fractured) {
        why = "gen:" + p.name() + ": chunks and fractured are two different broken forms; ask for one";
        return nullptr;
    }
    std::shared_ptr<Material> inside = r.inside ? material(r.inside) : nullptr;
    if (chunks) return chunked(*model, pieces, seed, inside);
    if (fractured) return shattered(*model, pieces, seed, inside);
    return model;
}

} // namespace

const std::vector<std::string>& ArtCatalog::kinds() {
    static const std::vector<std::string> all{"mesh", "texture", "material", "sprite", "model"};
    return all;
}

// Model names are listed under mesh too, because build can flatten a model into one. The texture
// list holds surfaces only, although build also accepts a sprite's name there. An unknown kind
// gives an empty list.
std::vector<std::string> ArtCatalog::names(std::string_view kind) {
    std::vector<std::string> out;
    auto add = [&](auto table) {
        for (const auto& r : table) out.emplace_back(r.name);
    };
    if (kind == "model" || kind == "mesh")
        for (const auto& [name, r] : models()) out.push_back(name);
    if (kind == "mesh") add(primitiveMeshes());
    if (kind == "texture") add(surfaceTextures());
    if (kind == "material")
        for (auto group : materialGroups()) add(group);
    if (kind == "sprite") add(uiSprites());
    std::sort(out.begin(), out.end());
    return out;
}

const ModelRecipe* ArtCatalog::model(std::string_view name) {
    auto it = models().find(name);
    return it == models().end() ? nullptr : it->second;
}

// The result has lost its type, so the caller must cast it back to the type that goes with kind. A
// recipe that is found returns from inside its branch, with an asset or with null and its own
// reason; only an unknown name or kind reaches the message at the end.
std::shared_ptr<void> ArtCatalog::build(std::string_view kind, const AssetRecipe& recipe, std::string& why) {
    ArtParams p(recipe);
    // Must run after the maker has read its parameters, which holds because r->make(p) is
    // evaluated as its argument. A finish failure keeps its own message, and the generic one is
    // used only for a null asset.
    auto finished = [&](auto asset) -> std::shared_ptr<void> {
        if (!p.finish(why)) return nullptr;
        if (!asset) why = "gen:" + recipe.name + ": could not be built";
        return asset;
    };
    if (kind == "model" || kind == "mesh") {
        // Primitive meshes are tried first, so one hides a model of the same name.
        if (kind == "mesh")
            if (const MeshRecipe* r = find(primitiveMeshes(), recipe.name)) return finished(r->make(p));
        if (const ModelRecipe* r = model(recipe.name)) {
            auto m = buildModel(*r, p, why);
            if (!m || kind == "model") return m;
            // The model is flattened after any breaking, so a mesh asked for with chunks or
            // fractured holds all the pieces in one.
            auto mesh = std::make_shared<Mesh>(flatten(m->root).mesh);
            mesh->name = recipe.name;
            return mesh;
        }
    } else if (kind == "texture") {
        if (const TextureRecipe* r = find(surfaceTextures(), recipe.name)) return finished(r->make(p));
        // A sprite's picture is a texture too, for materials and UI images that want one.
        if (const SpriteRecipe* r = find(uiSprites(), recipe.name)) {
            auto s = r->make(p);
            return finished(s ? s->texture : nullptr);
        }
    } else if (kind == "material") {
        if (const MaterialRecipe* r = findMaterial(recipe.name)) return finished(r->make(p));
    } else if (kind == "sprite") {
        if (const SpriteRecipe* r = find(uiSprites(), recipe.name)) return finished(r->make(p));
    }
    why = "no " + std::string(kind) + " named \"" + recipe.name + "\" (gen:" + recipe.name + ")";
    return nullptr;
}

} // namespace sh::art
