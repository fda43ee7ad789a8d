#pragma once
// Loose physical pieces of a model: one child object per meshed part (a chunk, a shard), with
// its mesh, materials, a convex collider and a rigid body, so a prop can throw them when it
// breaks. Built once, when the object first wakes or when a prop asks for them earlier.
#include "platform/engine.h"
#include "platform/media/model.h"
#include "platform/physics/layers.h"

#include <vector>

namespace sh {

class ModelPieces final : public Behaviour {
public:
    Asset<Model> model;        // "gen:metalBarrel?chunks=1", "gen:bottle?fractured=1"
    float pieceMass = 0.5f;    // kilograms, each piece
    int pieceLayer = Layers::Debris; // pieces hit the room but not each other or the player
    bool piecesActive = false; // chunks wait hidden for the break; a fractured copy shows at once
    // Turn each piece so its back faces away from the middle: a push along its own -z then
    // throws it outwards, and the mesh is turned the other way so it looks the same.
    bool faceOutward = true;
    // Pieces lose their bodies a few seconds after a break; one that has stopped should not
    // spend most of that awake waiting to sleep. Nothing rests on a piece, so none is left
    // hanging when one sleeps early.
    static constexpr float pieceStillBeforeSleep = 0.5f; // seconds

    // The pieces in part order (built now if they are not yet); empty, with an error line,
    // without a model.
    const std::vector<Ref<GameObject>>& build();
    const std::vector<Ref<GameObject>>& pieces() const { return pieces_; }

    void awake() override { build(); }
    static void reflect(Reflection<ModelPieces>& r);

private:
    bool built_ = false;
    std::vector<Ref<GameObject>> pieces_;
};

// Chunk lists name pieces directly or name an object holding ModelPieces; the second stands
// for all of its pieces, in order.
std::vector<Ref<GameObject>> expandPieces(const std::vector<Ref<GameObject>>& chunks);

} // namespace sh
