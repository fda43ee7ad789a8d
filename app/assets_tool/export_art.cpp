/*
 * Writes the generated art to disk as OBJ, MTL and PNG files. exportArt takes the recipes from
 * artModelRecipes, loads each through Assets under a "gen:" name and passes the model's root part
 * to a fresh ObjWriter, which walks the part tree and writes geometry and materials as it goes.
 * Vertex numbering and material names therefore start again with each model. Textures and sprites
 * follow in folders of their own. A recipe that fails is logged and counted while the rest go on;
 * only a folder that cannot be made ends the export at once.
 */
#include "app/assets_tool/export_art.h"

#include "app/assets_tool/png_file.h"
#include "content/art/art_catalog.h"
#include "content/art/model_kit.h"
#include "platform/engine/log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <fstream>
#include <iostream>
#include <map>

namespace sh {
namespace {

// Turns the recipe's punctuation into underscores, some of it being forbidden in Windows file
// names: "bottle?chunks=1" becomes "bottle_chunks_1".
std::string fileNameOf(std::string recipe) {
    for (char& c : recipe)
        if (c == '?' || c == '&' || c == '=' || c == ':') c = '_';
    return recipe;
}

// Judged by the error code, because create_directories also returns false when the folder is
// already there.
bool makeDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::error(dir.string() + ": cannot create the folder: " + ec.message());
    return !ec;
}

// Holds the state of one model's file pair. exportArt fills it by position, so the order of the
// members matters.
struct ObjWriter {
    std::ofstream obj, mtl;
    // Keyed by address, so two materials with the same name stay apart. The model has to outlive
    // the writer.
    std::map<const Material*, std::string> materials;
    // Vertices written by the meshes before the current one, which is the offset for its face
    // indices.
    std::size_t vertices = 0;
    // A reference, so the path given must outlive the writer.
    const std::filesystem::path& dir;
    int failures = 0;

    std::string materialName(const std::shared_ptr<Material>& m) {
        if (!m) return "default";
        // The number is the map's size before the insert, which makes names unique within the
        // file: two materials called "glass" that come first become "glass_0" and "glass_1". A
        // material met again returns its first name and writes nothing.
        auto [it, added] = materials.try_emplace(m.get(), m->name + "_" + std::to_string(materials.size()));
        if (!added) return it->second;
        const Color c = m->color, e = m->emission;
        // Roughness is turned round into a shininess exponent: 0 gives 500, 0.2 gives 400 and 1
        // gives 0.
        mtl << "newmtl " << it->second << "\nKd " << c.r << ' ' << c.g << ' ' << c.b << "\nKe " << e.r << ' ' << e.g
            << ' ' << e.b << "\nd " << c.a << "\nNs " << (1 - m->roughness) * 500 << "\n";
        if (m->texture) {
            const std::string png = fileNameOf(m->texture->name()) + ".png";
            std::string why;
            // A picture already in the folder is left as it is, so a texture shared by several
            // models is written once.
            if (!std::filesystem::exists(dir / png) && !writePng(dir / png, *m->texture, why)) {
                Log::error(why);
                ++failures;
            }
            mtl << "map_Kd " << png << "\n";
        }
        mtl << "\n";
        return it->second;
    }

    // OBJ has no part hierarchy, so each part's transform is multiplied into its parent's and
    // baked into the vertices. Scale applies first, then rotation, then position.
    void part(const ModelPart& p, const Matrix4& parent) {
        const Matrix4 here = parent * glm::translate(Matrix4(1), p.position) * glm::mat4_cast(p.rotation) *
                             glm::scale(Matrix4(1), p.scale);
        // Shadow-only meshes are left out, but the children of such a part are still visited
        // below.
        if (p.mesh && !p.mesh->positions.empty() && p.shadow != PartShadow::CastsOnly) {
            const Mesh& m = *p.mesh;
            // The inverse transpose keeps normals perpendicular to their surface when a part is
            // scaled unevenly.
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(here)));
            obj << "o " << p.name << "\n";
            for (Vector3 v : m.positions) {
                v = Vector3(here * Vector4(v, 1));
                obj << "v " << v.x << ' ' << v.y << ' ' << v.z << "\n";
            }
            // Missing uvs and normals are filled in, so positions, uvs and normals have equal
            // counts and one index can serve all three in a face.
            for (std::size_t i = 0; i < m.positions.size(); ++i) {
                Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2(0);
                obj << "vt " << uv.x << ' ' << uv.y << "\n";
            }
            for (std::size_t i = 0; i < m.positions.size(); ++i) {
                Vector3 n = i < m.normals.size() ? glm::normalize(nm * m.normals[i]) : Vector3(0, 1, 0);
                obj << "vn " << n.x << ' ' << n.y << ' ' << n.z << "\n";
            }
            for (std::size_t s = 0; s < m.submeshes.size(); ++s) {
                obj << "usemtl " << materialName(s < p.materials.size() ? p.materials[s] : nullptr) << "\n";
                const auto& sub = m.submeshes[s];
                for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
                    obj << 'f';
                    for (int k = 0; k < 3; ++k) {
                        // OBJ indices start at 1 and run through the whole file: after a mesh of
                        // 24 vertices, index 0 of the next one is written as 25.
                        const std::size_t v = vertices + sub[i + k] + 1;
                        obj << ' ' << v << '/' << v << '/' << v;
                    }
                    obj << "\n";
                }
            }
            // Moved on only after the faces, which still need the old offset.
            vertices += m.positions.size();
        } else if (!p.mesh && p.children.empty()) {
            // A childless part without a mesh only marks a place; its origin is kept as a comment
            // line, which OBJ readers skip.
            const Vector3 at(here * Vector4(0, 0, 0, 1));
            obj << "# point " << p.name << ' ' << at.x << ' ' << at.y << ' ' << at.z << "\n";
        }
        for (const ModelPart& c : p.children) part(c, here);
    }
};

} // namespace

// previewModels walks this list too, so a variant added here appears in both outputs.
std::vector<std::string> artModelRecipes() {
    std::vector<std::string> out;
    for (const std::string& name : art::ArtCatalog::names("model")) {
        const art::ModelRecipe* r = art::ArtCatalog::model(name);
        out.push_back(name);
        if (name == "ceilingBulb" || name == "deskLamp") out.push_back(name + "?broken=1");
        // The breakage flags are bits and tested separately: a model with both gets its plain
        // name, "?chunks=1" and "?fractured=1".
        if (r->breakage & art::Chunks) out.push_back(name + "?chunks=1");
        if (r->breakage & art::Shards) out.push_back(name + "?fractured=1");
        if (name == "character") out.push_back(name + "?look=friendly");
        if (name == "room") out.push_back(name + "?door=front&window=left");
    }
    return out;
}

int exportArt(const std::filesystem::path& dir) {
    if (!makeDir(dir) || !makeDir(dir / "textures") || !makeDir(dir / "sprites")) return 1;
    int failures = 0, written = 0;
    for (const std::string& recipe : artModelRecipes()) {
        std::string why;
        auto model = Assets::load<Model>("gen:" + recipe, why);
        if (!model) {
            Log::error(why);
            ++failures;
            continue;
        }
        const std::string base = fileNameOf(recipe);
        ObjWriter w{std::ofstream(dir / (base + ".obj")), std::ofstream(dir / (base + ".mtl")), {}, 0, dir};
        if (!w.obj || !w.mtl) {
            Log::error((dir / (base + ".obj")).string() + ": cannot write the model");
            ++failures;
            continue;
        }
        w.obj << "# gen:" << recipe << " (metres, Y up, +Z forward)\nmtllib " << base << ".mtl\n";
        w.part(model->root, Matrix4(1));
        failures += w.failures;
        ++written;
    }
    // Handles both kinds of picture; a sprite is loaded as a Sprite and then reduced to its
    // texture.
    auto pictures = [&](const char* kind, const std::filesystem::path& folder) {
        for (const std::string& name : art::ArtCatalog::names(kind)) {
            std::string why;
            std::shared_ptr<Texture> t;
            // Compared as a string_view, since == on two char pointers would compare addresses.
            if (std::string_view(kind) == "sprite") {
                auto s = Assets::load<Sprite>("gen:" + name, why);
                t = s ? s->texture : nullptr;
            } else {
                t = Assets::load<Texture>("gen:" + name, why);
            }
            if (!t || !writePng(folder / (name + ".png"), *t, why)) {
                Log::error(why);
                ++failures;
            }
        }
    };
    pictures("texture", dir / "textures");
    pictures("sprite", dir / "sprites");
    // The empty star is the one sprite that is a parameter away from its name.
    std::string why;
    if (auto s = Assets::load<Sprite>("gen:star?filled=0", why);
        !s || !writePng(dir / "sprites" / "starEmpty.png", *s->texture, why)) {
        Log::error(why);
        ++failures;
    }
    Log::info("wrote " + std::to_string(written) + " models, their textures and every sprite to " + dir.string());
    // Folded to 0 or 1 because main ORs the results of several exports into its exit status.
    return failures ? 1 : 0;
}

void listArt() {
    for (const std::string& kind : art::ArtCatalog::kinds())
        for (const std::string& name : art::ArtCatalog::names(kind)) std::cout << kind << ' ' << name << '\n';
}

} // namespace sh
