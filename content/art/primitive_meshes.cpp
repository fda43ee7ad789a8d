// Plain shapes as mesh recipes, for colliders and quick scenery: "gen:box?x=1&y=0.5&z=2&bevel=0.02".
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/recipes.h"

namespace sh::art {
namespace {

// Gives the mesh the name held by the parameters before moving it into shared storage. The five
// shape recipes all return through here, so a new one that skips it would hand back a mesh without
// that name.
std::shared_ptr<Mesh> named(ArtParams& p, Mesh m) {
    m.name = p.name();
    return std::make_shared<Mesh>(std::move(m));
}

// The numbers after a parameter's name are its default, then its lower and upper bounds. The lower
// bound of 0.001 keeps a side from collapsing to zero, while a bevel may be 0.
std::shared_ptr<Mesh> boxMesh(ArtParams& p) {
    Vector3 size(p.number("x", 1, 0.001f, 1000), p.number("y", 1, 0.001f, 1000), p.number("z", 1, 0.001f, 1000));
    return named(p, box(size, p.number("bevel", 0, 0, 100)));
}

// Three is the fewest segments that can enclose a volume, hence the lower bound.
std::shared_ptr<Mesh> cylinderMesh(ArtParams& p) {
    return named(p, cylinder(p.number("radius", 0.5f, 0.001f, 1000), p.number("height", 1, 0.001f, 1000),
                             p.whole("segments", 24, 3, 256)));
}

std::shared_ptr<Mesh> coneMesh(ArtParams& p) {
    return named(p, cone(p.number("radius", 0.5f, 0.001f, 1000), p.number("height", 1, 0.001f, 1000),
                         p.whole("segments", 24, 3, 256)));
}

std::shared_ptr<Mesh> sphereMesh(ArtParams& p) {
    return named(p, sphere(p.number("radius", 0.5f, 0.001f, 1000), p.whole("segments", 24, 3, 256),
                           p.whole("rings", 12, 2, 128)));
}

std::shared_ptr<Mesh> torusMesh(ArtParams& p) {
    return named(p, torus(p.number("radius", 0.5f, 0.001f, 1000), p.number("thickness", 0.1f, 0.001f, 1000),
                          p.whole("segments", 24, 3, 256), p.whole("sides", 10, 3, 128)));
}

// Static storage keeps the span returned by primitiveMeshes() valid.
const MeshRecipe recipes[] = {
    {"box", boxMesh}, {"cylinder", cylinderMesh}, {"cone", coneMesh}, {"sphere", sphereMesh}, {"torus", torusMesh}};

} // namespace

std::span<const MeshRecipe> primitiveMeshes() { return recipes; }

} // namespace sh::art
