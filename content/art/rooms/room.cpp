// Room shells: "gen:room?width=6&depth=5&height=2.8&door=front&window=left". The floor's
// middle is the origin, y up; "front" is the +Z wall, "back" -Z, "left" -X, "right" +X. Walls
// stand outside the floor area, their inner faces on its edges, with real openings cut
// through them (and the reveals faced), UVs in metres.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"

#include <algorithm>

namespace sh::art {
namespace {

// A rectangular hole in the wall's own frame, so x0 is often negative. A y0 of 0 means the hole
// reaches the floor, which room() later uses to tell a door from a window. In the default front
// wall the door is x -0.45 to 0.45, y 0 to 2.05.
struct Opening {
    float x0, x1, y0, y1; // along the wall from its middle, and up from the floor
};

// Appends four vertices of its own rather than sharing any, so neighbouring faces keep hard edges
// and separate UVs. The corners must go round the outline in order, either way, because the two
// triangles share the diagonal from a to c.
void quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Vector2 ua, Vector2 ub, Vector2 uc,
          Vector2 ud) {
    // Taken before the corners are added, so the indices point at this quad's vertices and not at
    // earlier ones.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, {b, ub}, {c, uc}, {d, ud}}) {
        m.positions.push_back(p);
        m.normals.push_back(normal);
        m.uvs.push_back(uv);
        m.colors.push_back(Color{});
    }
    if (m.submeshes.empty()) m.submeshes.emplace_back();
    // Wound so the front faces along `normal`, whatever order the corners came in.
    const bool flip = glm::dot(glm::cross(b - a, c - a), normal) < 0;
    // Swapping the last two indices of a triangle reverses its winding. The default floor's first
    // three corners give a cross product of (0, -30, 0) against the normal (0, 1, 0), so that quad
    // is flipped.
    if (flip)
        m.submeshes[0].insert(m.submeshes[0].end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else
        m.submeshes[0].insert(m.submeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A wall in its own frame: x along it (centred), y up, the room side facing +Z at z = 0.
Mesh wall(float length, float height, float thickness, const std::vector<Opening>& holes) {
    Mesh m;
    std::vector<float> xs{-length / 2, length / 2}, ys{0, height};
    // The edges of the holes become grid lines next to the wall's own borders, so a grid cell lies
    // either wholly inside a hole or wholly outside it and no polygon clipping is needed.
    for (const Opening& h : holes) xs.insert(xs.end(), {h.x0, h.x1}), ys.insert(ys.end(), {h.y0, h.y1});
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // unique drops only adjacent equals, so the sort must come first. A door's y0 of 0 repeats the
    // wall's bottom edge, and without this step the repeat would make a row of cells with no
    // height.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const float t = thickness;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1], cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            // Testing the cell's centre avoids comparisons on shared edges. With the default door,
            // the middle cell spans x -0.45 to 0.45 and y 0 to 2.05, its centre (0, 1.025) is
            // inside the hole, and it is skipped; the cell above it is built.
            bool open = std::any_of(holes.begin(), holes.end(),
                                    [&](const Opening& h) { return cx > h.x0 && cx < h.x1 && cy > h.y0 && cy < h.y1; });
            if (open) continue;
            quad(m, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {0, 0, 1}, {x0, y0}, {x1, y0}, {x1, y1},
                 {x0, y1});
            // The outer face negates U because its viewer sees x running the other way, so the
            // texture isn't mirrored.
            quad(m, {x0, y0, -t}, {x1, y0, -t}, {x1, y1, -t}, {x0, y1, -t}, {0, 0, -1}, {-x0, y0}, {-x1, y0}, {-x1, y1},
                 {-x0, y1});
        }
    // Line the cut through the wall's thickness, with normals pointing into the opening. U or V
    // runs from 0 to t across the depth, which keeps the texture at the same scale as on the wall.
    for (const Opening& h : holes) {
        quad(m, {h.x0, h.y0, 0}, {h.x0, h.y1, 0}, {h.x0, h.y1, -t}, {h.x0, h.y0, -t}, {1, 0, 0}, {0, h.y0}, {0, h.y1},
             {t, h.y1}, {t, h.y0});
        quad(m, {h.x1, h.y0, 0}, {h.x1, h.y1, 0}, {h.x1, h.y1, -t}, {h.x1, h.y0, -t}, {-1, 0, 0}, {0, h.y0}, {0, h.y1},
             {t, h.y1}, {t, h.y0});
        quad(m, {h.x0, h.y1, 0}, {h.x1, h.y1, 0}, {h.x1, h.y1, -t}, {h.x0, h.y1, -t}, {0, -1, 0}, {h.x0, 0}, {h.x1, 0},
             {h.x1, t}, {h.x0, t});
        // A hole that starts at the floor gets no bottom face, so a door has no sill.
        if (h.y0 > 0)
            quad(m, {h.x0, h.y0, 0}, {h.x1, h.y0, 0}, {h.x1, h.y0, -t}, {h.x0, h.y0, -t}, {0, 1, 0}, {h.x0, 0},
                 {h.x1, 0}, {h.x1, t}, {h.x0, t});
    }
    // The top edge, seen over a low wall or from a gap at the ceiling.
    quad(m, {-length / 2, height, 0}, {length / 2, height, 0}, {length / 2, height, -t}, {-length / 2, height, -t},
         {0, 1, 0}, {-length / 2, 0}, {length / 2, 0}, {length / 2, t}, {-length / 2, t});
    return m;
}

std::shared_ptr<Model> room(ArtParams& p) {
    const float w = p.number("width", 6, 1.5f, 30), d = p.number("depth", 5, 1.5f, 30),
                h = p.number("height", 2.8f, 2.1f, 6);
    const std::string door = p.choice("door", "front", {"none", "front", "back", "left", "right"});
    const std::string window = p.choice("window", "none", {"none", "front", "back", "left", "right"});
    const std::string floor = p.choice("floor", "wood", {"wood", "tile"});
    const float t = p.number("wall", 0.12f, 0.02f, 1);
    // The heights give way under a low ceiling so that some wall stays above the opening: at a
    // height of 2.1 the window top drops from 2.1 to 2.0.
    const float doorWidth = 0.9f, doorHeight = std::min(2.05f, h - 0.05f);
    const float windowWidth = 1.2f, sill = 0.9f, windowTop = std::min(2.1f, h - 0.1f);

    struct Side {
        const char* name;
        float length;
        Vector3 at;
        float yaw;
    };
    // The yaw turns each wall's +Z side towards the middle of the room, so seen from inside,
    // negative x along the wall is on the left. The front and back walls are longer by two
    // thicknesses to cover the ends of the side walls and close the corners.
    const Side sides[] = {{"front", w + 2 * t, {0, 0, d / 2}, 180},
                          {"back", w + 2 * t, {0, 0, -d / 2}, 0},
                          {"left", d, {-w / 2, 0, 0}, 90},
                          {"right", d, {w / 2, 0, 0}, -90}};
    ModelPart root;
    root.name = "room";
    Mesh floorMesh, ceiling;
    quad(floorMesh, {-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {w / 2, 0, d / 2}, {-w / 2, 0, d / 2}, {0, 1, 0},
         {-w / 2, d / 2}, {w / 2, d / 2}, {w / 2, -d / 2}, {-w / 2, -d / 2});
    quad(ceiling, {-w / 2, h, -d / 2}, {w / 2, h, -d / 2}, {w / 2, h, d / 2}, {-w / 2, h, d / 2}, {0, -1, 0},
         {-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, d / 2}, {-w / 2, d / 2});
    root.children.push_back(part("floor", floorMesh, floor == "wood" ? "floorWood" : "kitchenTile"));
    root.children.push_back(part("ceiling", ceiling, "ceilingPlaster"));
    for (const Side& s : sides) {
        std::vector<Opening> holes;
        // Openings sit off-centre when both share a wall, door to the left of the window.
        const bool both = door == s.name && window == s.name;
        // The farthest an opening's outer edge may lie from the wall's middle when two share it.
        // The default front wall is 6.24 long, giving 2.8; the door's centre is then -min(2.35,
        // 1.56) = -1.56 and the window's is 1.56.
        const float room = s.length / 2 - t - 0.2f;
        if (door == s.name) {
            float cx = both ? -std::min(room - doorWidth / 2, s.length / 4) : 0;
            holes.push_back({cx - doorWidth / 2, cx + doorWidth / 2, 0, doorHeight});
        }
        if (window == s.name) {
            float cx = both ? std::min(room - windowWidth / 2, s.length / 4) : 0;
            holes.push_back({cx - windowWidth / 2, cx + windowWidth / 2, sill, windowTop});
        }
        // The wall's vertices are moved into room space here, so its part keeps the default
        // position and rotation. Points and panes carry theirs on the part instead.
        const Matrix4 place = transformOf(s.at, rotationDegrees(0, s.yaw, 0));
        // Turns "front" into "wallFront". The letter arithmetic relies on the side names starting
        // with a lower-case ASCII letter.
        std::string name = std::string("wall") + static_cast<char>(s.name[0] - 'a' + 'A') + (s.name + 1);
        root.children.push_back(part(name, transformed(wall(s.length, h, t, holes), place), "wallPlaster"));
        for (const Opening& o : holes) {
            // The middle of the opening, halfway through the wall's thickness. The default front
            // door's (0, 1.025, -0.06) becomes (0, 1.025, 2.56) in the room.
            const Vector3 mid = Vector3(place * Vector4((o.x0 + o.x1) / 2, (o.y0 + o.y1) / 2, -t / 2, 1));
            const Quaternion facing = rotationDegrees(0, s.yaw, 0);
            if (o.y0 <= 0) {
                root.children.push_back(point("door", mid, facing));
            } else {
                root.children.push_back(point("window", mid, facing));
                Mesh pane = box({o.x1 - o.x0, o.y1 - o.y0, 0.01f});
                root.children.push_back(part("windowPane", pane, "glass", mid, facing));
            }
        }
    }
    return modelOf(std::move(root));
}

const ModelRecipe recipes[] = {{"room", room}};

} // namespace

std::span<const ModelRecipe> roomModels() { return recipes; }

} // namespace sh::art
