/*
 * Breaks a model into separate physical child objects, once per holder. The part tree is first
 * flattened into meshes in the holder's space; each mesh is then recentred, optionally turned to
 * face outwards, and given a renderer, collider and body. Chunk lists are expanded through the
 * same build, so a prop may ask for pieces before the holder wakes and gets the same ones later.
 */
#include "game/level/props/model_pieces.h"

#include "platform/media/render.h"
#include "platform/physics.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>

namespace sh {
namespace {

struct Baked {
    // Points into the model's own part tree, so it is valid only while the model is held.
    const ModelPart* part;
    Mesh mesh; // in the holder's space
};

Matrix4 poseOf(const ModelPart& p) {
    // Read from right to left: a point is scaled, then rotated, then moved.
    return glm::translate(Matrix4(1), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Matrix4(1), p.scale);
}

// Adds a part before its children, which fixes the order of the finished pieces.
void bake(const ModelPart& part, const Matrix4& parent, std::vector<Baked>& out) {
    const Matrix4 m = parent * poseOf(part);
    // A part that only casts shadows gives no piece, but its children are still visited.
    if (part.mesh && !part.mesh->positions.empty() && part.shadow != PartShadow::CastsOnly) {
        Mesh mesh = *part.mesh;
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale
        // (2,1,1), edge (1,1,0) becomes (2,1,0) and normal (1,-1,0) becomes (0.5,-1,0), whose dot
        // product is still 0.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
        for (Vector3& p : mesh.positions) p = Vector3(m * Vector4(p, 1));
        for (Vector3& n : mesh.normals) n = glm::normalize(normalMatrix * n);
        out.push_back({&part, std::move(mesh)});
    }
    for (const ModelPart& child : part.children) bake(child, m, out);
}

// The shortest turn taking direction a onto direction b (both unit length).
Quaternion turnBetween(const Vector3& a, const Vector3& b) {
    const float c = glm::dot(a, b);
    // For nearly opposite directions the cross product and s both approach zero, so a half turn is
    // given directly. Up works as the axis because the caller's start direction is world forward,
    // at right angles to it.
    if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), worldUp);
    const Vector3 axis = glm::cross(a, b);
    // For perpendicular directions c is 0, so s is about 1.414 and both the scalar part and the
    // axis length are about 0.707: a quarter turn.
    const float s = std::sqrt((1 + c) * 2);
    return glm::normalize(Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

} // namespace

const std::vector<Ref<GameObject>>& ModelPieces::build() {
    if (built_) return pieces_;
    // Set before the model check, so a holder without a model logs its error once and then keeps
    // returning the empty list.
    built_ = true;
    if (!model) {
        Log::error(gameObject().name() + ": ModelPieces has no model to break into pieces");
        return pieces_;
    }

    std::vector<Baked> baked;
    bake(model->root, Matrix4(1), baked);
    // The middle is the average of the parts' bounds centres, so a small part weighs as much as a
    // large one.
    Vector3 middle{0};
    for (const Baked& b : baked) middle += b.mesh.bounds().center();
    if (!baked.empty()) middle /= static_cast<float>(baked.size());

    for (Baked& b : baked) {
        const Vector3 centre = b.mesh.bounds().center();
        Quaternion turn{1, 0, 0, 0};
        if (faceOutward) {
            const Vector3 away = centre - middle;
            // A piece at the middle, such as the only one, has no outward direction; it takes up
            // instead of normalising a zero vector.
            const Vector3 out = glm::length(away) > 1e-4f ? glm::normalize(away) : worldUp;
            // If out is (1,0,0), the piece's forward becomes (-1,0,0), and the backward push in
            // burstChunks sends it along +x.
            turn = turnBetween(worldForward, -out);
        }
        const Quaternion back = glm::inverse(turn);
        // The vertices take the opposite turn about the centre, so the piece's own pose puts them
        // back where they were.
        for (Vector3& p : b.mesh.positions) p = back * (p - centre);
        for (Vector3& n : b.mesh.normals) n = back * n;

        GameObject* piece = GameObject::create(b.part->name, &gameObject());
        piece->setActive(false); // fully built before the body joins the simulation
        piece->setLayer(pieceLayer);
        piece->transform().setLocalPosition(centre);
        piece->transform().setLocalRotation(turn);

        // Positions and indices are copied here because the mesh is moved into the filter below.
        std::vector<Vector3> hull = b.mesh.positions;
        std::vector<int> indices;
        for (const auto& sub : b.mesh.submeshes)
            for (std::uint32_t i : sub) indices.push_back(static_cast<int>(i));

        auto* filter = piece->addComponent<MeshFilter>();
        filter->setMesh(std::make_shared<Mesh>(std::move(b.mesh)));
        auto* renderer = piece->addComponent<MeshRenderer>();
        for (const auto& m : b.part->materials) renderer->materials.push_back({"", m});
        auto* collider = piece->addComponent<MeshCollider>();
        collider->setConvex(true);
        collider->setMesh(std::move(hull), std::move(indices));
        auto* body = piece->addComponent<Rigidbody>();
        body->setMass(pieceMass);
        body->setCollisionDetection(CollisionDetectionMode::Continuous);
        body->setStillBeforeSleep(pieceStillBeforeSleep);

        piece->setActive(piecesActive);
        pieces_.push_back(piece);
    }
    return pieces_;
}

void ModelPieces::reflect(Reflection<ModelPieces>& r) {
    r.field("model", &ModelPieces::model)
        .field("pieceMass", &ModelPieces::pieceMass)
        .field("pieceLayer", &ModelPieces::pieceLayer)
        .field("piecesActive", &ModelPieces::piecesActive)
        .field("faceOutward", &ModelPieces::faceOutward);
}
SH_REFLECT(ModelPieces);

// Returns a new list, so a caller may assign it over the one it passed. Null entries are dropped,
// and a holder whose build fails adds nothing.
std::vector<Ref<GameObject>> expandPieces(const std::vector<Ref<GameObject>>& chunks) {
    std::vector<Ref<GameObject>> out;
    for (const Ref<GameObject>& chunk : chunks) {
        if (!chunk) continue;
        if (auto* pieces = chunk->getComponent<ModelPieces>()) {
            const auto& built = pieces->build();
            out.insert(out.end(), built.begin(), built.end());
        } else {
            out.push_back(chunk);
        }
    }
    return out;
}

} // namespace sh
