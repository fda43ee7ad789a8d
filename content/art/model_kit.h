#pragma once
// Small helpers every model family uses: shared materials by name, parts and points, and a
// model flattened into one mesh with a material per submesh.
#include "platform/media/model.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sh::art {

// The shared material "gen:<name>" (one of surfaceMaterials()).
std::shared_ptr<Material> material(std::string_view name);

ModelPart part(std::string name, const Mesh& mesh, std::string_view materialName, Vector3 position = Vector3(0),
               Quaternion rotation = Quaternion(1, 0, 0, 0));
// A part with no mesh of its own, holding others.
ModelPart group(std::string name);
// A named place with no mesh: a muzzle, a case ejection port, a projectile's seat.
ModelPart point(std::string name, Vector3 position, Quaternion rotation = Quaternion(1, 0, 0, 0));
std::shared_ptr<Model> modelOf(ModelPart root);

struct FlatModel {
    Mesh mesh;                                        // in the root's space
    std::vector<std::shared_ptr<Material>> materials; // one per submesh
};
FlatModel flatten(const ModelPart& root);

// Pieces of the model (`pieces` seeded cuts) as children "chunk0".. of a new root, each mesh
// centred on its own middle and placed so together they make the whole. Cut faces get
// `inside`, or a plain copy of the model's first material.
std::shared_ptr<Model> chunked(const Model& whole, int pieces, unsigned seed,
                               std::shared_ptr<Material> inside = nullptr);
// The same cut finely into shards; only the part named "screen" when the model has one.
std::shared_ptr<Model> shattered(const Model& whole, int pieces, unsigned seed,
                                 std::shared_ptr<Material> inside = nullptr);

} // namespace sh::art
