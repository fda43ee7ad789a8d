// The villa's own furniture and surfaces, real sizes in metres, fronts to +Z, standing on y = 0.
// Things that hang (chandelier, roses, spot tracks, tube lights) hang from y = 0 downwards;
// things that go on a wall (pictures, the front door, the garage door) have their back at z = 0.
#include "content/art/furniture/furniture_kit.h"
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/seeded.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"
#include "content/art/surfaces/look.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sh::art {
namespace {

constexpr float pi = 3.14159265f;

// clang-format off
constexpr Look looks[] = {
    // Rooms: a cream lounge over white marble, an oxblood dining room on dark parquet, a white
    // gallery on grey marble, a green study, a bare concrete garage.
    {"villaMarbleFloor", {0.93f, 0.91f, 0.86f, 1}, "tile", 0.42f, 0.18f},
    {"villaGreyMarble", {0.72f, 0.73f, 0.74f, 1}, "tile", 0.42f, 0.2f},
    {"villaParquet", {0.52f, 0.34f, 0.21f, 1}, "wood", 1.2f, 0.45f},
    {"villaLoungeWall", {0.93f, 0.86f, 0.74f, 1}, "plaster", 0.5f, 0.95f},
    {"villaDiningWall", {0.55f, 0.16f, 0.14f, 1}, "plaster", 0.5f, 0.9f},
    {"villaGalleryWall", {0.96f, 0.95f, 0.93f, 1}, "plaster", 0.5f, 0.95f},
    {"villaStudyWall", {0.2f, 0.33f, 0.26f, 1}, "plaster", 0.5f, 0.9f},
    {"villaCeiling", {0.98f, 0.97f, 0.94f, 1}, "plaster", 0.5f, 1},
    {"villaConcrete", {0.62f, 0.62f, 0.6f, 1}, "plaster", 0.3f, 0.95f},
    {"villaConcreteFloor", {0.5f, 0.5f, 0.49f, 1}, "plaster", 0.2f, 0.8f},
    {"villaWainscot", {0.36f, 0.22f, 0.13f, 1}, "wood", 1.5f, 0.5f},
    // Furniture and fittings.
    {"villaWalnut", {0.42f, 0.27f, 0.17f, 1}, "wood", 2, 0.45f},
    {"villaMarbleTop", {0.95f, 0.94f, 0.91f, 1}, "plaster", 3, 0.2f},
    {"villaBlackMarble", {0.12f, 0.12f, 0.13f, 1}, "plaster", 3, 0.2f},
    {"villaGilt", {0.9f, 0.7f, 0.32f, 1}, "metal", 3, 0.35f, 0.55f},
    {"villaLeather", {0.36f, 0.17f, 0.09f, 1}, "fabric", 3, 0.45f},
    {"villaDeskLeather", {0.12f, 0.3f, 0.2f, 1}, "fabric", 3, 0.5f},
    {"villaVelvet", {0.12f, 0.3f, 0.24f, 1}, "fabric", 2, 1},
    {"villaSeatRed", {0.5f, 0.1f, 0.12f, 1}, "fabric", 2, 1},
    {"villaCandle", {1, 0.93f, 0.75f, 1}, nullptr, 1, 0.3f, 0, BlendMode::Opaque, {1, 0.8f, 0.45f, 1}},
    {"villaCrystal", {0.92f, 0.96f, 1, 0.5f}, "glass", 1, 0.02f, 0, BlendMode::Transparent},
    {"villaShadeLit", {0.96f, 0.86f, 0.66f, 1}, "fabric", 2, 0.9f, 0, BlendMode::Opaque, {0.55f, 0.4f, 0.2f, 1}, true},
    {"villaEmbers", {0.3f, 0.08f, 0.02f, 1}, nullptr, 1, 1, 0, BlendMode::Opaque, {0.9f, 0.32f, 0.06f, 1}},
    {"villaSteel", {0.36f, 0.38f, 0.4f, 1}, "metal", 2, 0.45f, 1},
    {"villaToolRed", {0.72f, 0.1f, 0.08f, 1}, "metal", 2, 0.4f, 0.5f},
    {"villaGarageDoor", {0.88f, 0.88f, 0.86f, 1}, "metal", 1, 0.5f, 0.3f},
    {"villaTube", {0.95f, 0.98f, 1, 1}, nullptr, 1, 0.2f, 0, BlendMode::Opaque, {0.9f, 0.95f, 1, 1}},
    {"villaCarPaint", {0.1f, 0.16f, 0.3f, 1}, nullptr, 1, 0.2f, 0.7f},
    {"villaCarGlass", {0.12f, 0.16f, 0.2f, 1}, nullptr, 1, 0.05f, 0.4f}, // tinted: reads as glass from outside
    {"villaTyre", {0.06f, 0.06f, 0.06f, 1}, nullptr, 1, 0.9f},
    {"villaHeadlight", {1, 1, 0.95f, 1}, nullptr, 1, 0.1f, 0, BlendMode::Opaque, {0.6f, 0.6f, 0.55f, 1}},
    {"villaTaillight", {0.7f, 0.05f, 0.05f, 1}, nullptr, 1, 0.2f, 0, BlendMode::Opaque, {0.5f, 0.02f, 0.02f, 1}},
};
// clang-format on
constexpr auto materials = lookRecipes<looks>();

Matrix4 turned(Vector3 at, float x, float y, float z) { return transformOf(at, rotationDegrees(x, y, z)); }

// A turned leg: foot, swelling baluster, square-ish collar under the top.
Mesh turnedLeg(float height, float r) {
    return lathe({{0, 0},
                  {r * 0.8f, 0},
                  {r * 0.7f, height * 0.08f},
                  {r * 0.55f, height * 0.2f},
                  {r * 1.1f, height * 0.45f},
                  {r * 0.6f, height * 0.7f},
                  {r * 0.9f, height * 0.85f},
                  {r, height},
                  {0, height}},
                 12, 50);
}

std::shared_ptr<Model> villaDiningTable(ArtParams&) {
    // Seats eight: 2.8 x 1.1, top at 0.76.
    const float w = 2.8f, d = 1.1f, h = 0.76f;
    Piece s("villaDiningTable");
    s.box("villaWalnut", {w, 0.05f, d}, {0, h - 0.025f, 0}, 0.012f);
    s.box("villaWalnut", {w - 0.16f, 0.1f, d - 0.16f}, {0, h - 0.1f, 0}, 0.005f);
    for (float x : {-w / 2 + 0.12f, 0.0f, w / 2 - 0.12f})
        for (float z : {-d / 2 + 0.12f, d / 2 - 0.12f})
            s.mesh("villaWalnut", turnedLeg(h - 0.05f, 0.05f), transformOf({x, 0, z}));
    return s.model();
}

std::shared_ptr<Model> villaDiningChair(ArtParams&) {
    Piece s("villaDiningChair");
    s.legs("villaWalnut", 0.46f, 0.46f, 0.44f, 0.045f, 0.03f);
    s.box("villaSeatRed", {0.48f, 0.08f, 0.48f}, {0, 0.48f, 0}, 0.025f);
    s.box("villaWalnut", {0.05f, 0.66f, 0.05f}, {0.2f, 0.8f, -0.21f}, 0.008f);
    s.box("villaWalnut", {0.05f, 0.66f, 0.05f}, {-0.2f, 0.8f, -0.21f}, 0.008f);
    s.box("villaSeatRed", {0.36f, 0.5f, 0.05f}, {0, 0.84f, -0.21f}, 0.02f);
    s.box("villaWalnut", {0.46f, 0.06f, 0.06f}, {0, 1.13f, -0.21f}, 0.01f);
    return s.model();
}

std::shared_ptr<Model> villaSideboard(ArtParams& p) {
    // Top at 0.88, 0.5 deep; doors along the front, a marble top for the silver and the vases.
    const float w = p.number("width", 2.0f, 0.8f, 3.0f), h = 0.88f, d = 0.5f;
    Piece s("villaSideboard");
    s.box("villaWalnut", {w - 0.04f, 0.1f, d - 0.06f}, {0, 0.05f, -0.01f}, 0.004f);
    s.box("villaWalnut", {w, h - 0.13f, d - 0.02f}, {0, 0.1f + (h - 0.13f) / 2, -0.01f}, 0.006f);
    s.box("villaMarbleTop", {w + 0.03f, 0.03f, d + 0.02f}, {0, h - 0.015f, 0}, 0.006f);
    const int doors = std::max(2, static_cast<int>(w / 0.5f));
    const float dw = (w - 0.06f) / doors;
    for (int i = 0; i < doors; ++i) {
        float x = -w / 2 + 0.03f + dw * (i + 0.5f);
        s.box("villaWainscot", {dw - 0.03f, h - 0.22f, 0.02f}, {x, 0.1f + (h - 0.13f) / 2, d / 2 - 0.01f}, 0.004f);
        s.mesh("villaGilt", sphere(0.014f, 10, 6), transformOf({x + (i % 2 ? -1 : 1) * (dw / 2 - 0.06f), 0.5f, d / 2 + 0.01f}));
    }
    return s.model();
}

std::shared_ptr<Model> villaPlinth(ArtParams& p) {
    // A marble pedestal for one piece: base, shaft, a cap whose top is at `height`.
    const float h = p.number("height", 1.0f, 0.4f, 1.4f);
    Piece s("villaPlinth");
    s.box("villaMarbleTop", {0.5f, 0.08f, 0.5f}, {0, 0.04f, 0}, 0.01f);
    s.box("villaMarbleTop", {0.4f, h - 0.15f, 0.4f}, {0, 0.08f + (h - 0.15f) / 2, 0}, 0.004f);
    s.box("villaBlackMarble", {0.48f, 0.07f, 0.48f}, {0, h - 0.035f, 0}, 0.01f);
    return s.model();
}

// A flat canvas facing +Z, cut into cells so each can take its own colour from `colourAt`
// (a box has too few corners to carry a picture in its vertex colours).
Mesh canvasGrid(float w, float h, int columns, int rows, const std::function<Color(float, float)>& colourAt) {
    Mesh m;
    m.submeshes.emplace_back();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float x0 = -w / 2 + w * i / columns, x1 = -w / 2 + w * (i + 1) / columns;
            const float y0 = -h / 2 + h * j / rows, y1 = -h / 2 + h * (j + 1) / rows;
            const Color c = colourAt((x0 + x1) / 2 / w, (y0 + y1) / 2 / h);
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            for (Vector2 v : {Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1), Vector2(x0, y1)}) {
                m.positions.push_back({v.x, v.y, 0});
                m.normals.push_back({0, 0, 1});
                m.uvs.push_back(v);
                m.colors.push_back(c);
            }
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.submeshes[0].push_back(base + k);
        }
    return m;
}

std::shared_ptr<Model> villaFrame(ArtParams& p) {
    // An oil painting in a gilt frame, hung by its centre; the seed picks the picture: a
    // landscape, a portrait or fields of colour.
    const float w = p.number("width", 1.0f, 0.3f, 3.0f), h = p.number("height", 0.8f, 0.3f, 2.5f);
    Seeded random(p.seed());
    Piece s("villaFrame");
    const float b = 0.07f, depth = 0.05f;
    s.box("villaGilt", {w, b, depth}, {0, h / 2 - b / 2, depth / 2}, 0.01f);
    s.box("villaGilt", {w, b, depth}, {0, -h / 2 + b / 2, depth / 2}, 0.01f);
    s.box("villaGilt", {b, h - 2 * b, depth}, {w / 2 - b / 2, 0, depth / 2}, 0.01f);
    s.box("villaGilt", {b, h - 2 * b, depth}, {-w / 2 + b / 2, 0, depth / 2}, 0.01f);
    s.box("villaWalnut", {w - 2 * b, h - 2 * b, 0.01f}, {0, 0, 0.005f}, 0);
    const Color skies[] = {{0.45f, 0.62f, 0.85f, 1}, {0.9f, 0.62f, 0.38f, 1}, {0.3f, 0.32f, 0.52f, 1},
                           {0.7f, 0.78f, 0.72f, 1}};
    const Color lands[] = {{0.28f, 0.45f, 0.18f, 1}, {0.55f, 0.42f, 0.2f, 1}, {0.16f, 0.26f, 0.2f, 1},
                           {0.62f, 0.52f, 0.28f, 1}};
    const Color fields[] = {{0.75f, 0.2f, 0.12f, 1}, {0.95f, 0.7f, 0.2f, 1}, {0.15f, 0.25f, 0.55f, 1},
                            {0.2f, 0.45f, 0.35f, 1}, {0.9f, 0.88f, 0.8f, 1}};
    const int kind = static_cast<int>(random.next() % 3);
    const Color sky = skies[random.next() % 4], land = lands[random.next() % 4];
    const Color top = fields[random.next() % 5], bottom = fields[random.next() % 5];
    const float horizon = random.range(-0.2f, 0.1f), sunX = random.range(-0.3f, 0.3f),
                sunY = random.range(0.18f, 0.32f), hill = random.range(0.06f, 0.14f), phase = random.range(0, 6);
    auto picture = [=](float u, float v) -> Color { // u, v from -0.5 to 0.5 across the canvas
        if (kind == 0) {
            const float ground = horizon + hill * std::sin(u * 2 * pi * 1.3f + phase);
            if (v < ground) {
                const float shade = 0.75f + 0.5f * (v - ground + 0.5f);
                return {land.r * shade, land.g * shade, land.b * shade, 1};
            }
            if (std::hypot((u - sunX) * w / h, v - sunY) < 0.07f) return {1, 0.95f, 0.78f, 1};
            const float t = (v - ground) / (0.5f - ground);
            return {sky.r + 0.25f * (1 - t), sky.g + 0.15f * (1 - t), sky.b + 0.05f * (1 - t), 1};
        }
        if (kind == 1) {
            // A sitter in dark clothes against a brown ground, the face lit from the left.
            const float x = u * w / h;
            if (std::hypot(x / 0.13f, (v - 0.12f) / 0.17f) < 1) return {0.86f - x, 0.68f - x * 0.8f, 0.55f - x, 1};
            if (v < -0.05f && std::abs(x) < 0.3f - v * 0.4f) return {0.1f, 0.09f, 0.12f, 1};
            return {0.3f + 0.1f * v, 0.2f + 0.05f * v, 0.12f, 1};
        }
        const Color c = v > 0.05f ? top : bottom;
        const float edge = std::min({0.5f - std::abs(u), 0.5f - std::abs(v), std::abs(v - 0.05f)});
        const float k = edge < 0.05f ? 0.85f : 1.0f;
        return {c.r * k, c.g * k, c.b * k, 1};
    };
    s.mesh("painted", canvasGrid(w - 2 * b, h - 2 * b, 24, 18, picture), transformOf({0, 0, 0.012f}));
    return s.model();
}

std::shared_ptr<Model> villaStudyDesk(ArtParams&) {
    // A partners' desk, 1.8 x 0.85, top at 0.76 with a leather writing surface; its drawers face +Z.
    const float w = 1.8f, d = 0.85f, h = 0.76f;
    Piece s("villaStudyDesk");
    s.box("villaWalnut", {w, 0.04f, d}, {0, h - 0.02f, 0}, 0.01f);
    s.box("villaDeskLeather", {w - 0.2f, 0.004f, d - 0.2f}, {0, h + 0.001f, 0}, 0);
    for (float x : {-w / 2 + 0.25f, w / 2 - 0.25f}) {
        s.box("villaWalnut", {0.46f, h - 0.06f, d - 0.06f}, {x, (h - 0.04f) / 2, 0}, 0.006f);
        for (int i = 0; i < 3; ++i)
            s.box("villaGilt", {0.1f, 0.014f, 0.02f}, {x, 0.62f - i * 0.22f, (d - 0.06f) / 2 + 0.01f}, 0.004f);
    }
    s.box("villaWalnut", {w - 0.96f, 0.12f, d - 0.1f}, {0, h - 0.1f, 0}, 0.004f);
    return s.model();
}

std::shared_ptr<Model> villaLeatherArmchair(ArtParams&) {
    // A buttoned club chair: low seat, rolled arms, a back the height of the arms and a bit.
    Piece s("villaLeatherArmchair");
    s.legs("villaWalnut", 0.84f, 0.84f, 0.08f, 0.06f, 0.06f);
    s.box("villaLeather", {0.9f, 0.32f, 0.88f}, {0, 0.24f, 0}, 0.05f);
    s.box("villaLeather", {0.9f, 0.48f, 0.2f}, {0, 0.64f, -0.34f}, 0.07f);
    for (float x : {-0.37f, 0.37f}) {
        s.box("villaLeather", {0.16f, 0.22f, 0.84f}, {x, 0.5f, 0.02f}, 0.05f);
        s.mesh("villaLeather", cylinder(0.1f, 0.84f, 14), turned({x, 0.62f, -0.42f}, 90, 0, 0));
    }
    s.box("villaLeather", {0.58f, 0.12f, 0.64f}, {0, 0.46f, 0.08f}, 0.05f);
    return s.model();
}

std::shared_ptr<Model> villaSofa(ArtParams& p) {
    // A deep green velvet sofa with rolled arms.
    const float w = p.number("width", 2.2f, 1.4f, 3.2f);
    Piece s("villaSofa");
    s.legs("villaWalnut", w - 0.1f, 0.86f, 0.1f, 0.06f, 0.06f);
    s.box("villaVelvet", {w, 0.28f, 0.9f}, {0, 0.24f, 0}, 0.05f);
    s.box("villaVelvet", {w, 0.52f, 0.2f}, {0, 0.6f, -0.35f}, 0.08f);
    for (float x : {-w / 2 + 0.09f, w / 2 - 0.09f}) {
        s.box("villaVelvet", {0.18f, 0.24f, 0.88f}, {x, 0.5f, 0}, 0.05f);
        s.mesh("villaVelvet", cylinder(0.11f, 0.88f, 14), turned({x, 0.64f, -0.44f}, 90, 0, 0));
    }
    const int seats = 3;
    const float cw = (w - 0.36f) / seats;
    for (int i = 0; i < seats; ++i)
        s.box("villaVelvet", {cw - 0.01f, 0.14f, 0.64f}, {-w / 2 + 0.18f + cw * (i + 0.5f), 0.45f, 0.08f}, 0.05f);
    return s.model();
}

std::shared_ptr<Model> villaChandelier(ArtParams&) {
    // Hangs from the ceiling at y = 0: a chain, a brass column and eight candle arms with drops.
    Piece s("villaChandelier");
    s.mesh("villaGilt", cylinder(0.09f, 0.03f, 16), transformOf({0, -0.03f, 0}));
    s.mesh("villaGilt", cylinder(0.012f, 0.5f, 6), transformOf({0, -0.53f, 0}));
    s.mesh("villaGilt",
           lathe({{0, -1.0f}, {0.05f, -0.98f}, {0.09f, -0.88f}, {0.05f, -0.78f}, {0.03f, -0.6f}, {0.05f, -0.53f},
                  {0, -0.53f}},
                 16),
           Matrix4(1));
    s.mesh("villaGilt", torus(0.42f, 0.015f, 32, 8), transformOf({0, -0.86f, 0}));
    for (int i = 0; i < 8; ++i) {
        const float a = i * 2 * pi / 8, x = std::cos(a) * 0.42f, z = std::sin(a) * 0.42f;
        s.mesh("villaGilt", rod({0, -0.86f, 0}, {x, -0.86f, z}, 0.01f), Matrix4(1));
        s.mesh("villaGilt", cylinder(0.03f, 0.03f, 10), transformOf({x, -0.86f, z}));
        s.mesh("villaCandle", cylinder(0.012f, 0.1f, 8), transformOf({x, -0.83f, z}));
        s.mesh("villaCandle", sphere(0.022f, 10, 6), transformOf({x, -0.71f, z}));
        s.mesh("villaCrystal", sphere(0.02f, 8, 5), transformOf({x * 0.75f, -0.93f, z * 0.75f}));
    }
    return s.model();
}

std::shared_ptr<Model> villaRose(ArtParams&) {
    // A plaster ceiling medallion with a brass boss: where a bare bulb hangs.
    Piece s("villaRose");
    s.mesh("villaCeiling", lathe({{0, -0.03f}, {0.2f, -0.025f}, {0.26f, -0.01f}, {0.28f, 0}, {0, 0}}, 24),
           Matrix4(1));
    s.mesh("villaGilt", cylinder(0.06f, 0.02f, 16), transformOf({0, -0.05f, 0}));
    return s.model();
}

std::shared_ptr<Model> villaFireplace(ArtParams&) {
    // A marble chimneypiece 1.8 wide with its mantel shelf at 1.25 and embers in the grate.
    Piece s("villaFireplace");
    s.box("villaBlackMarble", {2.0f, 0.04f, 0.6f}, {0, 0.02f, 0.12f}, 0.006f); // hearth
    for (float x : {-0.72f, 0.72f}) s.box("villaMarbleTop", {0.36f, 1.12f, 0.32f}, {x, 0.6f, 0}, 0.01f);
    s.box("villaMarbleTop", {1.8f, 0.22f, 0.32f}, {0, 1.05f, 0}, 0.01f);
    s.box("villaMarbleTop", {1.96f, 0.06f, 0.4f}, {0, 1.22f, 0.02f}, 0.012f); // mantel
    s.box("plasticBlack", {1.08f, 0.94f, 0.28f}, {0, 0.51f, -0.03f}, 0.004f);  // firebox
    s.box("villaSteel", {0.7f, 0.04f, 0.2f}, {0, 0.12f, 0.0f}, 0.004f);       // grate
    for (int i = 0; i < 5; ++i)
        s.mesh("villaEmbers", sphere(0.05f + 0.01f * (i % 2), 10, 6), transformOf({-0.24f + i * 0.12f, 0.17f, 0.01f}));
    s.box("villaWalnut", {0.6f, 0.12f, 0.12f}, {0, 0.24f, 0.0f}, 0.03f); // a log
    return s.model();
}

std::shared_ptr<Model> villaConsole(ArtParams&) {
    // A hall table under a mirror: 1.2 x 0.38, top at 0.82.
    Piece s("villaConsole");
    s.box("villaWalnut", {1.2f, 0.04f, 0.38f}, {0, 0.8f, 0}, 0.008f);
    s.box("villaWalnut", {1.08f, 0.08f, 0.3f}, {0, 0.74f, 0}, 0.004f);
    s.box("villaWalnut", {1.08f, 0.025f, 0.3f}, {0, 0.18f, 0}, 0.004f);
    for (float x : {-0.54f, 0.54f})
        for (float z : {-0.14f, 0.14f}) s.mesh("villaWalnut", turnedLeg(0.78f, 0.03f), transformOf({x, 0, z}));
    return s.model();
}

std::shared_ptr<Model> villaSideTable(ArtParams&) {
    // A round wine table on a pedestal, top at 0.6.
    Piece s("villaSideTable");
    s.mesh("villaWalnut", cylinder(0.3f, 0.03f, 28), transformOf({0, 0.57f, 0}));
    s.mesh("villaWalnut", turnedLeg(0.57f, 0.05f), Matrix4(1));
    s.mesh("villaWalnut", cylinder(0.2f, 0.03f, 20), Matrix4(1));
    return s.model();
}

std::shared_ptr<Model> villaFloorLamp(ArtParams&) {
    Piece s("villaFloorLamp");
    s.mesh("villaGilt", cylinder(0.16f, 0.03f, 20), Matrix4(1));
    s.mesh("villaGilt", cylinder(0.012f, 1.42f, 8), transformOf({0, 0.03f, 0}));
    s.mesh("villaShadeLit",
           lathe({{0.24f, 1.3f}, {0.15f, 1.62f}, {0.14f, 1.62f}, {0.23f, 1.3f}, {0.24f, 1.3f}}, 24), Matrix4(1));
    s.mesh("villaCandle", sphere(0.04f, 10, 6), transformOf({0, 1.42f, 0}));
    return s.model();
}

std::shared_ptr<Model> villaBench(ArtParams&) {
    // A gallery bench, leather on a steel frame: 1.6 x 0.45, seat at 0.45.
    Piece s("villaBench");
    s.box("villaLeather", {1.6f, 0.1f, 0.45f}, {0, 0.4f, 0}, 0.03f);
    for (float x : {-0.7f, 0.7f}) {
        s.box("villaSteel", {0.04f, 0.35f, 0.4f}, {x, 0.175f, 0}, 0.004f);
    }
    s.box("villaSteel", {1.4f, 0.03f, 0.04f}, {0, 0.12f, 0}, 0.004f);
    return s.model();
}

std::shared_ptr<Model> villaBookcase(ArtParams& p) {
    // A tall library case, 1.2 x 2.4 x 0.38, shelves full of books.
    Seeded random(p.seed());
    Piece s("villaBookcase");
    const float w = 1.2f, h = 2.4f, d = 0.38f;
    s.box("villaWalnut", {0.04f, h, d}, {w / 2 - 0.02f, h / 2, 0});
    s.box("villaWalnut", {0.04f, h, d}, {-w / 2 + 0.02f, h / 2, 0});
    s.box("villaWalnut", {w, h, 0.02f}, {0, h / 2, -d / 2 + 0.01f});
    s.box("villaWalnut", {w + 0.06f, 0.08f, d + 0.04f}, {0, h - 0.04f, 0.01f}, 0.01f);
    s.box("villaWalnut", {w, 0.12f, d}, {0, 0.06f, 0});
    const int shelves = 6;
    const float pitch = (h - 0.2f) / shelves;
    for (int i = 1; i < shelves; ++i) s.box("villaWalnut", {w - 0.08f, 0.025f, d - 0.02f}, {0, 0.12f + i * pitch, 0.01f});
    for (int i = 0; i < shelves; ++i)
        s.books(random, -w / 2 + 0.05f, w / 2 - 0.05f, 0.12f + i * pitch + 0.0125f, pitch - 0.05f, d / 2 - 0.02f);
    return s.model();
}

std::shared_ptr<Model> villaFrontDoor(ArtParams&) {
    // The pair of front doors under a fanlight, seen from inside; flat on the wall.
    Piece s("villaFrontDoor");
    s.box("villaMarbleTop", {1.9f, 0.12f, 0.08f}, {0, 2.66f, 0.04f}, 0.01f);
    for (float x : {-0.9f, 0.9f}) s.box("villaMarbleTop", {0.1f, 2.6f, 0.08f}, {x, 1.3f, 0.04f}, 0.01f);
    for (float x : {-0.42f, 0.42f}) {
        s.box("villaWalnut", {0.82f, 2.2f, 0.05f}, {x, 1.1f, 0.025f}, 0.006f);
        for (float y : {0.55f, 1.5f}) s.box("villaWainscot", {0.6f, 0.7f, 0.02f}, {x, y, 0.055f}, 0.01f);
        s.mesh("villaGilt", sphere(0.03f, 10, 6), transformOf({x + (x < 0 ? 0.33f : -0.33f), 1.05f, 0.08f}));
    }
    s.box("villaCrystal", {1.7f, 0.36f, 0.02f}, {0, 2.4f, 0.02f}, 0.002f);
    s.box("daylight", {1.7f, 0.36f, 0.005f}, {0, 2.4f, 0.005f}, 0);
    return s.model();
}

std::shared_ptr<Model> villaWorkbench(ArtParams&) {
    // A garage bench: steel frame, a thick beech top at 0.9, a vice, a pegboard with tools.
    const float w = 2.0f, d = 0.7f;
    Piece s("villaWorkbench");
    s.legs("villaSteel", w, d, 0.86f, 0.05f, 0.05f);
    s.box("lightWood", {w, 0.05f, d}, {0, 0.875f, 0}, 0.006f);
    s.box("villaSteel", {w - 0.1f, 0.03f, d - 0.1f}, {0, 0.2f, 0}, 0.004f);
    s.box("villaSteel", {0.12f, 0.1f, 0.16f}, {w / 2 - 0.15f, 0.95f, d / 2 - 0.1f}, 0.01f); // vice
    s.box("villaSteel", {0.02f, 0.02f, 0.2f}, {w / 2 - 0.15f, 0.96f, d / 2 + 0.04f}, 0.005f);
    s.box("cardboard", {w, 1.0f, 0.02f}, {0, 1.45f, -d / 2 + 0.01f}, 0.004f); // pegboard
    s.box("villaToolRed", {0.05f, 0.3f, 0.03f}, {-0.7f, 1.5f, -d / 2 + 0.04f}, 0.01f);
    s.box("villaSteel", {0.25f, 0.04f, 0.02f}, {-0.4f, 1.6f, -d / 2 + 0.04f}, 0.01f);
    s.box("villaToolRed", {0.04f, 0.2f, 0.03f}, {-0.1f, 1.45f, -d / 2 + 0.04f}, 0.01f);
    s.box("villaSteel", {0.03f, 0.35f, 0.02f}, {0.2f, 1.5f, -d / 2 + 0.04f}, 0.008f);
    s.box("villaToolRed", {0.3f, 0.12f, 0.16f}, {0.5f, 0.97f, -0.1f}, 0.02f); // a toolbox
    return s.model();
}

std::shared_ptr<Model> villaToolRack(ArtParams& p) {
    // Steel shelving, 1.6 x 1.9 x 0.5, with paint tins and boxes.
    Seeded random(p.seed());
    const float w = 1.6f, h = 1.9f, d = 0.5f;
    Piece s("villaToolRack");
    for (float x : {-w / 2 + 0.02f, w / 2 - 0.02f})
        for (float z : {-d / 2 + 0.02f, d / 2 - 0.02f}) s.box("villaSteel", {0.035f, h, 0.035f}, {x, h / 2, z}, 0.004f);
    for (int i = 0; i < 4; ++i) {
        const float y = 0.12f + i * 0.56f;
        s.box("villaSteel", {w, 0.025f, d}, {0, y, 0}, 0.003f);
        float x = -w / 2 + 0.1f;
        while (x < w / 2 - 0.25f) {
            if (random.value() < 0.5f) {
                float r = random.range(0.08f, 0.12f);
                s.mesh(random.value() < 0.5f ? "villaToolRed" : "aluminium", cylinder(r, r * 1.6f, 14),
                       transformOf({x + r, y + 0.0125f, random.range(-0.08f, 0.08f)}));
                x += 2 * r + 0.05f;
            } else {
                float bw = random.range(0.2f, 0.36f), bh = random.range(0.15f, 0.35f);
                s.box("cardboard", {bw, bh, 0.36f}, {x + bw / 2, y + 0.0125f + bh / 2, 0}, 0.01f);
                x += bw + 0.04f;
            }
        }
    }
    return s.model();
}

std::shared_ptr<Model> villaCar(ArtParams&) {
    // A saloon, 4.5 long along Z (bonnet to +Z), 1.8 wide, 1.42 high.
    Piece s("villaCar");
    s.box("villaCarPaint", {1.8f, 0.55f, 4.5f}, {0, 0.58f, 0}, 0.14f);
    s.box("villaCarPaint", {1.7f, 0.12f, 2.3f}, {0, 0.89f, -0.3f}, 0.05f);
    s.box("villaCarGlass", {1.56f, 0.42f, 2.1f}, {0, 1.13f, -0.3f}, 0.08f);
    s.box("villaCarPaint", {1.5f, 0.06f, 1.7f}, {0, 1.37f, -0.35f}, 0.03f);
    // Pillars from the waist to the roof, so the glasshouse reads as a cabin.
    for (float x : {-0.74f, 0.74f})
        for (float z : {-1.3f, -0.3f, 0.62f}) s.box("villaCarPaint", {0.07f, 0.46f, 0.08f}, {x, 1.14f, z}, 0.02f);
    for (float x : {-0.74f, 0.74f})
        for (float z : {-1.45f, 1.4f}) {
            // Turned about Z a cylinder runs towards -X from where it is put.
            const float outer = x < 0 ? -0.68f : 0.92f, cap = x < 0 ? -0.92f : 0.94f;
            s.mesh("villaTyre", cylinder(0.34f, 0.24f, 20), turned({outer, 0.34f, z}, 0, 0, 90));
            s.mesh("aluminium", cylinder(0.2f, 0.02f, 16), turned({cap, 0.34f, z}, 0, 0, 90));
        }
    for (float x : {-0.62f, 0.62f}) {
        s.box("villaHeadlight", {0.36f, 0.1f, 0.04f}, {x, 0.7f, 2.24f}, 0.02f);
        s.box("villaTaillight", {0.36f, 0.1f, 0.04f}, {x, 0.74f, -2.24f}, 0.02f);
    }
    s.box("chrome", {1.7f, 0.1f, 0.08f}, {0, 0.38f, 2.25f}, 0.03f);
    s.box("chrome", {1.7f, 0.1f, 0.08f}, {0, 0.38f, -2.25f}, 0.03f);
    return s.model();
}

std::shared_ptr<Model> villaGarageDoor(ArtParams&) {
    // A sectional up-and-over door, 2.6 x 2.3, seen from inside; flat on the wall.
    Piece s("villaGarageDoor");
    for (int i = 0; i < 5; ++i) s.box("villaGarageDoor", {2.6f, 0.45f, 0.05f}, {0, 0.23f + i * 0.46f, 0.03f}, 0.015f);
    for (float x : {-1.36f, 1.36f}) s.box("villaSteel", {0.08f, 2.4f, 0.1f}, {x, 1.2f, 0.05f}, 0.005f);
    s.box("villaSteel", {0.3f, 0.03f, 0.05f}, {0, 1.0f, 0.08f}, 0.01f);
    return s.model();
}

std::shared_ptr<Model> villaTubeLight(ArtParams&) {
    // A fluorescent batten, 1.5 long, hanging at y = 0.
    Piece s("villaTubeLight");
    s.box("appliance", {0.12f, 0.06f, 1.5f}, {0, -0.03f, 0}, 0.01f);
    s.mesh("villaTube", cylinder(0.018f, 1.42f, 10), turned({0, -0.075f, -0.71f}, 90, 0, 0));
    return s.model();
}

std::shared_ptr<Model> villaSpotTrack(ArtParams&) {
    // A gallery track with three spots aimed down and out, hanging at y = 0.
    Piece s("villaSpotTrack");
    s.box("plasticBlack", {0.05f, 0.04f, 2.0f}, {0, -0.02f, 0}, 0.006f);
    for (float z : {-0.7f, 0.0f, 0.7f}) {
        s.mesh("plasticBlack", cylinder(0.008f, 0.12f, 6), transformOf({0, -0.16f, z}));
        // Tilted 30 degrees about Z, a can rises up and back towards the stem from its lens.
        s.mesh("plasticBlack", cylinder(0.05f, 0.16f, 14), turned({0.08f, -0.31f, z}, 0, 0, 30));
        s.mesh("villaCandle", cylinder(0.04f, 0.006f, 14), turned({0.083f, -0.317f, z}, 0, 0, 30));
    }
    return s.model();
}

const ModelRecipe models[] = {
    {"villaDiningTable", villaDiningTable},
    {"villaDiningChair", villaDiningChair},
    {"villaSideboard", villaSideboard},
    {"villaPlinth", villaPlinth},
    {"villaFrame", villaFrame},
    {"villaStudyDesk", villaStudyDesk},
    {"villaLeatherArmchair", villaLeatherArmchair},
    {"villaSofa", villaSofa},
    {"villaChandelier", villaChandelier},
    {"villaRose", villaRose},
    {"villaFireplace", villaFireplace},
    {"villaConsole", villaConsole},
    {"villaSideTable", villaSideTable},
    {"villaFloorLamp", villaFloorLamp},
    {"villaBench", villaBench},
    {"villaBookcase", villaBookcase},
    {"villaFrontDoor", villaFrontDoor},
    {"villaWorkbench", villaWorkbench},
    {"villaToolRack", villaToolRack},
    {"villaCar", villaCar},
    {"villaGarageDoor", villaGarageDoor},
    {"villaTubeLight", villaTubeLight},
    {"villaSpotTrack", villaSpotTrack},
};

} // namespace

std::span<const ModelRecipe> villaModels() { return models; }
std::span<const MaterialRecipe> villaMaterials() { return materials; }

} // namespace sh::art
