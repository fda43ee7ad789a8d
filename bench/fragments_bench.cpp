// One physics step with the shards of the five fractured props in flight: the bottle, cup,
// plate, small vase and vase copies are put down above a floor with a table under some of them,
// and every 25 steps their pieces are thrown up again from where they started, so they are
// always tumbling onto the floor and the table rather than asleep (shards are on the Debris
// layer, which does not collide with itself). Counters: the pieces and the points their hull
// colliders hold. The figure that matters is the median cost of a step; run pinned to one
// core (taskset -c 3).
#include "platform/physics.h"
#include "runtime/physics/shapes.h"
#include "runtime/scene/world.h"

#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>
#include <vector>

namespace {

using namespace sh;

void staticBox(const Vector3& at, const Vector3& size) {
    GameObject* o = GameObject::create("Room");
    o->transform().setPosition(at);
    o->addComponent<BoxCollider>()->setSize(size);
}

struct Piece {
    Rigidbody* body;
    Vector3 position;
    Quaternion rotation;
};

void BM_FragmentsStep(benchmark::State& state) {
    WorldConfig config;
    config.fixedFrameTime = 0.02;
    config.seed = 7;
    config.buildList = {"Bench"};
    World world(config);
    staticBox({0, -0.5f, 0}, {20, 1, 20});
    staticBox({-0.4f, 0.375f, 0.3f}, {0.8f, 0.75f, 0.8f}); // a table under some of them
    const char* props[] = {"Bottle", "Cup", "Plate", "SmallVase", "Vase"};
    float x = -0.7f;
    for (const char* name : props) {
        instantiate(Resources::load(std::string("Template/Props/Fractured/") + name), {x, 1.1f, 0.3f},
                    Quaternion(1, 0, 0, 0));
        x += 0.35f;
    }
    world.frame(); // the copies wake and build their pieces

    std::vector<Piece> pieces;
    long hullPoints = 0;
    for (Rigidbody* r : findObjectsOfType<Rigidbody>()) {
        pieces.push_back({r, r->transform().position(), r->transform().rotation()});
        if (auto* mesh = r->getComponent<MeshCollider>()) {
            ShapeSet set;
            Vector3 center;
            if (auto* hull = dynamic_cast<btConvexHullShape*>(
                    buildShape(*mesh, mesh->transform().lossyScale(), true, set, center)))
                hullPoints += hull->getNumPoints();
        }
    }
    auto relaunch = [&] {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            float a = float(i) * 0.9f;
            pieces[i].body->transform().setPosition(pieces[i].position);
            pieces[i].body->transform().setRotation(pieces[i].rotation);
            pieces[i].body->setVelocity({std::cos(a) * 1.5f, 1 + float(i % 4) * 0.5f, std::sin(a) * 1.5f});
            pieces[i].body->setAngularVelocity({float(i % 3), float(i % 5), 1});
        }
    };
    relaunch();
    world.frame();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 25 == 0) {
            state.PauseTiming();
            relaunch();
            state.ResumeTiming();
        }
        world.frame(); // one fixed step: the frame is otherwise empty
    }
    state.counters["pieces"] = double(pieces.size());
    state.counters["hullPoints"] = double(hullPoints);
}

} // namespace

BENCHMARK(BM_FragmentsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
