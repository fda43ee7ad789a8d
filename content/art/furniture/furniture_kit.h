#pragma once
// Furniture is mostly boxes: a piece collects its shapes per material and becomes a model with
// one part per material, named after it. Pieces stand on y = 0 with their front to +Z.
//
// A box rounded finely (a book, a board, a slat) costs nine times the triangles of a sharp one,
// and the shadow map, a few centimetres to its texel, cannot tell the two apart. A piece with
// such boxes casts through one more part, "shadow": every casting shape as it is, the finely
// rounded boxes sharp, drawn into the shadow map only; the parts that are seen cast nothing.
#include "platform/media/model.h"

#include <map>
#include <memory>
#include <string>

namespace sh::art {

class Seeded;

class Piece {
public:
    explicit Piece(std::string name) : name_(std::move(name)) {}
    // A box of `size` centred at `at`, its edges rounded by `bevel` as finely as they show.
    Piece& box(const char* material, Vector3 size, Vector3 at, float bevel = 0.005f);
    Piece& mesh(const char* material, const Mesh& m, const Matrix4& transform);
    // Four legs under a top of `width` x `depth`, `inset` in from its corners.
    Piece& legs(const char* material, float width, float depth, float height, float thickness, float inset = 0.04f);
    // A shelf's row of books of random thickness, height and colour, a gap here and there,
    // standing on `floorY` between `left` and `right` with their spines `front` of the shelf
    // at most `space` tall. The same seed gives the same books.
    Piece& books(Seeded& random, float left, float right, float floorY, float space, float front);
    std::shared_ptr<Model> model() const;

    static Mesh boxMesh(Vector3 size, float bevel);
    // Bevels up to this are rounded in one step, and cast as sharp boxes.
    static constexpr float fineBevel = 0.005f;

private:
    // `plainer`, when given, casts in the shape's place.
    Piece& shape(const char* material, const Mesh& seen, const Matrix4& transform, const Mesh* plainer = nullptr);

    std::string name_;
    std::map<std::string, Mesh> meshes_;
    Mesh shadow_;                // what the casting shapes put into the shadow map
    std::string shadowMaterial_; // the first casting material, for the stand-in's one slot
    bool standIn_ = false;       // a finely rounded box casts: the stand-in is worth its part
};

} // namespace sh::art
