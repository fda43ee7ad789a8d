// UI sprites, drawn white or in their own colours so the UI can tint them: "gen:star?filled=0",
// "gen:button" (nine-slice borders set), "gen:scope" (black with a clear circle).
#include "content/art/recipes.h"
#include "content/art/sprites/painter.h"

#include <cmath>

namespace sh::art {
namespace {

using namespace sdf;

constexpr Color white{1, 1, 1, 1};
constexpr Color black{0, 0, 0, 1};
// Translucent black, used mostly grown by 3 pixels beneath a shape so the icon stands out on a
// bright background.
constexpr Color shadow{0, 0, 0, 0.55f};

// The default zero border leaves the sprite without nine-slice margins. The texture is made from
// the painter's current state, so all fills must come before this call.
std::shared_ptr<Sprite> spriteOf(const Painter& p, const std::string& name, Vector4 border = Vector4(0)) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = p.texture(name);
    s->border = border;
    return s;
}

// Alternates outer tips with inner notches every 36 degrees. The start at -90 degrees puts the
// first tip at the top, since y grows downwards: for the star below it is (64, 10).
std::vector<Vector2> starPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> v;
    for (int i = 0; i < 10; ++i) {
        float a = 3.14159265f * i / 5 - 3.14159265f / 2, r = i % 2 ? inner : outer;
        v.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

std::shared_ptr<Sprite> star(ArtParams& a) {
    const bool filled = a.whole("filled", 1, 0, 1) == 1;
    Painter p(128, 128);
    // The centre sits below the canvas middle because the lower tips reach down only about 47
    // pixels while the top one reaches up 58. The star then spans y 10 to about 115.
    Shape s = polygon(starPoints({64, 68}, 58, 24));
    if (filled) {
        // The grown shape goes first, so the star painted over it leaves a 4-pixel brown rim.
        p.fill(grow(s, 4), {0.6f, 0.3f, 0.0f, 1});
        p.fill(s, [](Vector2 q) { return Color{1, 0.85f - q.y / 128 * 0.25f, 0.15f, 1}; });
    } else {
        p.fill(s, {0, 0, 0, 0.35f});
        p.fill(ring(s, 3), {0.75f, 0.75f, 0.75f, 1});
    }
    return spriteOf(p, filled ? "starFilled" : "starEmpty");
}

std::shared_ptr<Sprite> lock(ArtParams&) {
    Painter p(128, 128);
    // The lambda is a half-plane, negative where y is under 50, so the intersection keeps the
    // upper half of the ring.
    Shape arc = intersect(ring(circle({64, 50}, 26), 7), [](Vector2 q) { return q.y - 50; });
    // The legs continue the arc at x 38 and 90, which is 64 minus and plus the ring's radius of
    // 26. Their ends run below y 58, where the body painted later hides them.
    Shape shackle = unite(arc, unite(segment({38, 50}, {38, 64}, 7), segment({90, 50}, {90, 64}, 7)));
    Shape body = roundedBox({64, 88}, {40, 30}, 8);
    // One shadow for the joined outline; separate translucent shadows would darken where they
    // overlap.
    p.fill(grow(unite(shackle, body), 3), shadow);
    p.fill(shackle, {0.8f, 0.8f, 0.82f, 1});
    p.fill(body, [](Vector2 q) { return Color{0.95f, 0.75f - (q.y - 58) / 60 * 0.2f, 0.2f, 1}; });
    p.fill(unite(circle({64, 82}, 8), roundedBox({64, 96}, {3.5f, 10}, 2)), {0.3f, 0.2f, 0.05f, 1});
    return spriteOf(p, "lock");
}

// Nine-slice: 24 px corners stay put, edges and middle stretch.
std::shared_ptr<Sprite> button(ArtParams&) {
    // The corner radius of 18 and the 2-pixel margin end at pixel 20, inside the 24-pixel border,
    // so stretching leaves the curves alone. The dark shape lies 3 pixels lower and shows as a lip
    // under the face.
    Painter p(64, 64);
    p.fill(roundedBox({32, 34}, {30, 29}, 18), {0, 0, 0, 0.4f});
    p.fill(roundedBox({32, 31}, {30, 29}, 18), [](Vector2 q) {
        float k = 1 - q.y / 64 * 0.18f;
        return Color{k, k, k, 1};
    });
    p.fill(ring(roundedBox({32, 31}, {29, 28}, 17), 1), {1, 1, 1, 0.8f});
    return spriteOf(p, "button", {24, 24, 24, 24});
}

// A dialog's card; `alpha` is how much of what is behind it it hides (a prompt that stands
// in front of another dialog hides it all).
std::shared_ptr<Sprite> panel(ArtParams& params) {
    // Applies to the card's fill alone; the outline keeps its own 0.35 even when this is 0.
    const float alpha = params.number("alpha", 0.85f, 0, 1);
    Painter p(64, 64);
    p.fill(roundedBox({32, 32}, {31, 31}, 14), {0.08f, 0.09f, 0.12f, alpha});
    // Inset by 1.5 pixels with the radius reduced to match, so the line runs parallel to the
    // card's edge and stays within it.
    p.fill(ring(roundedBox({32, 32}, {29.5f, 29.5f}, 12.5f), 1.2f), {1, 1, 1, 0.35f});
    return spriteOf(p, "panel", {20, 20, 20, 20});
}

std::shared_ptr<Sprite> joystickBase(ArtParams&) {
    Painter p(256, 256);
    p.fill(circle({128, 128}, 124), {0, 0, 0, 0.25f});
    p.fill(ring(circle({128, 128}, 118), 4), {1, 1, 1, 0.6f});
    // Four arrowheads, a quarter turn apart: d points outwards and n across. The first has its tip
    // at (236, 128) and its base corners at (222, 138) and (222, 118).
    for (int i = 0; i < 4; ++i) {
        float a = 3.14159265f / 2 * i;
        Vector2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        Vector2 tip = Vector2(128) + d * 108.0f;
        p.fill(polygon({tip, tip - d * 14.0f + n * 10.0f, tip - d * 14.0f - n * 10.0f}), {1, 1, 1, 0.5f});
    }
    return spriteOf(p, "joystickBase");
}

std::shared_ptr<Sprite> joystickKnob(ArtParams&) {
    Painter p(128, 128);
    p.fill(circle({64, 67}, 58), shadow);
    p.fill(circle({64, 64}, 58), [](Vector2 q) {
        // Brightness falls with distance from a highlight up and left of the middle, from 0.95
        // there to about 0.25 at the farthest rim.
        float k = 0.95f - glm::distance(q, Vector2(48, 44)) / 120;
        return Color{k, k, k, 0.9f};
    });
    p.fill(ring(circle({64, 64}, 57), 1.5f), {1, 1, 1, 0.9f});
    return spriteOf(p, "joystickKnob");
}

std::shared_ptr<Sprite> crosshair(ArtParams&) {
    Painter p(64, 64);
    // The ticks stop 10 pixels short of the centre, before their rounded ends, leaving a clear gap
    // around the dot.
    Shape ticks = unite(unite(segment({32, 6}, {32, 22}, 1.5f), segment({32, 42}, {32, 58}, 1.5f)),
                        unite(segment({6, 32}, {22, 32}, 1.5f), segment({42, 32}, {58, 32}, 1.5f)));
    Shape all = unite(ticks, circle({32, 32}, 2));
    p.fill(grow(all, 1.5f), {0, 0, 0, 0.7f});
    p.fill(all, white);
    return spriteOf(p, "crosshair");
}

// Black everywhere but the lens; a fine reticle with range marks inside it.
std::shared_ptr<Sprite> scope(ArtParams&) {
    Painter p(512, 512);
    const Vector2 c(256);
    const float r = 236;
    // The constant -1000 counts as inside everywhere, so subtracting the lens leaves the rest of
    // the canvas. A corner gives about -126 and is filled; the centre gives 236 and stays clear.
    p.fill(subtract([](Vector2) { return -1e3f; }, circle(c, r)), black);
    p.fill(ring(circle(c, r + 2), 5), {0.05f, 0.05f, 0.05f, 1});
    Shape lines = unite(segment({256, 20}, {256, 492}, 0.8f), segment({20, 256}, {492, 256}, 0.8f));
    Shape posts = unite(unite(segment({256, 20}, {256, 200}, 3), segment({256, 312}, {256, 492}, 3)),
                        unite(segment({20, 256}, {200, 256}, 3), segment({312, 256}, {492, 256}, 3)));
    // The lines end on the lens's edge, so their rounded ends would stick out past it; the
    // intersection trims them.
    p.fill(intersect(unite(lines, posts), circle(c, r)), black);
    // Marks step down from the centre by 22 pixels, at y 278, 300, 322 and 344.
    for (int i = 1; i <= 4; ++i) p.fill(circle({256, 256 + i * 22.0f}, 2.5f), black);
    return spriteOf(p, "scope");
}

std::shared_ptr<Sprite> iconCash(ArtParams&) {
    Painter p(128, 128);
    Shape note = roundedBox({64, 64}, {58, 34}, 6);
    p.fill(grow(note, 3), shadow);
    p.fill(note, {0.3f, 0.7f, 0.35f, 1});
    p.fill(ring(roundedBox({64, 64}, {50, 26}, 4), 1.5f), {0.85f, 1, 0.85f, 1});
    p.fill(circle({64, 64}, 16), {0.85f, 1, 0.85f, 1});
    // The smaller disc in the note's colour turns the pale one into a 5-pixel ring.
    p.fill(circle({64, 64}, 11), {0.3f, 0.7f, 0.35f, 1});
    for (Vector2 q : {Vector2(24, 44), Vector2(104, 84)}) p.fill(circle(q, 5), {0.85f, 1, 0.85f, 1});
    return spriteOf(p, "iconCash");
}

std::shared_ptr<Sprite> iconGrenade(ArtParams&) {
    Painter p(128, 128);
    Shape body = roundedBox({60, 78}, {30, 38}, 28);
    Shape top = unite(roundedBox({60, 36}, {14, 10}, 3), segment({66, 30}, {96, 62}, 5));
    p.fill(grow(unite(body, top), 3), shadow);
    p.fill(body, {0.35f, 0.42f, 0.22f, 1});
    // The grooves are drawn wider than the body and cut to its outline, so they follow its curved
    // sides.
    for (float y : {62.0f, 82.0f, 102.0f})
        p.fill(intersect(segment({20, y}, {100, y}, 1.5f), body), {0.2f, 0.25f, 0.12f, 1});
    p.fill(top, {0.55f, 0.55f, 0.58f, 1});
    p.fill(ring(circle({42, 28}, 10), 2.5f), {0.8f, 0.8f, 0.82f, 1});
    return spriteOf(p, "iconGrenade");
}

std::shared_ptr<Sprite> iconPause(ArtParams&) {
    Painter p(128, 128);
    // The bars are 12 pixels apart, so their 3-pixel shadows leave a 6-pixel gap between them.
    Shape bars = unite(roundedBox({44, 64}, {14, 44}, 5), roundedBox({84, 64}, {14, 44}, 5));
    p.fill(grow(bars, 3), shadow);
    p.fill(bars, white);
    return spriteOf(p, "iconPause");
}

std::shared_ptr<Sprite> iconBack(ArtParams&) {
    Painter p(128, 128);
    // The shaft begins at x 44, inside the head that ends at x 60, so the two join without a seam.
    Shape arrow = unite(polygon({{14, 64}, {60, 20}, {60, 108}}), roundedBox({80, 64}, {36, 14}, 4));
    p.fill(grow(arrow, 3), shadow);
    p.fill(arrow, white);
    return spriteOf(p, "iconBack");
}

std::shared_ptr<Sprite> iconGun(ArtParams&) {
    Painter p(128, 128);
    // A pistol in profile, muzzle to the right.
    Shape gun = unite(roundedBox({70, 44}, {50, 12}, 3), polygon({{28, 52}, {56, 52}, {50, 104}, {22, 104}}));
    // The hole is cut from the guard before it joins the gun. Cutting it afterwards would notch
    // the barrel, whose lower edge at y 56 lies below the hole's top at 53.
    gun = unite(gun, subtract(roundedBox({62, 64}, {12, 12}, 8), roundedBox({64, 60}, {7, 7}, 5)));
    p.fill(grow(gun, 3), shadow);
    p.fill(gun, white);
    return spriteOf(p, "iconGun");
}

// The names are the lookup keys and the functions take the same parameter type, even where they
// ignore it.
const SpriteRecipe recipes[] = {
    {"star", star},
    {"lock", lock},
    {"button", button},
    {"panel", panel},
    {"joystickBase", joystickBase},
    {"joystickKnob", joystickKnob},
    {"crosshair", crosshair},
    {"scope", scope},
    {"iconCash", iconCash},
    {"iconGrenade", iconGrenade},
    {"iconPause", iconPause},
    {"iconBack", iconBack},
    {"iconGun", iconGun},
};

} // namespace

std::span<const SpriteRecipe> uiSprites() { return recipes; }

} // namespace sh::art
