// Surface textures from seeded noise: "gen:wood?size=256&seed=3". Every one tiles.
#include "content/art/geometry/seeded.h"
#include "content/art/recipes.h"
#include "content/art/surfaces/noise.h"

#include <algorithm>
#include <cmath>

namespace sh::art {
namespace {

struct Canvas {
    std::shared_ptr<Texture> texture;
    int size;
    unsigned seed;
};

Canvas start(ArtParams& p, int fallbackSize = 256) {
    const std::string size =
        p.choice("size", std::to_string(fallbackSize), {"16", "32", "64", "128", "256", "512", "1024"});
    const int pixels = std::stoi(size);
    return {std::make_shared<Texture>(p.name(), pixels, pixels), pixels, p.seed()};
}

Color mix(Color a, Color b, float t) {
    // Callers may pass t above 1, as screen does well below its hill line; the clamp then holds
    // the colour at b.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Calls colourAt once per pixel with u and v at the pixel's centre, so both stay strictly between
// 0 and 1: at size 256 they run from 0.5/256 to 255.5/256. Recipes rely on this when they truncate
// v * 5 or u * 4 to an index. The Canvas is copied, but the copy points at the same texture.
template <class F>
std::shared_ptr<Texture> fill(Canvas c, F&& colourAt) {
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x) c.texture->setPixel(x, y, colourAt((x + 0.5f) / c.size, (y + 0.5f) / c.size));
    return c.texture;
}

// Planks running along u with rings bent by noise; one texture is one metre.
std::shared_ptr<Texture> wood(ArtParams& p) {
    Canvas c = start(p);
    const Color light{0.78f, 0.56f, 0.34f, 1}, dark{0.52f, 0.33f, 0.17f, 1};
    return fill(c, [&](float u, float v) {
        // Five planks across v: v = 0.5 gives 2.5, so plank 2, halfway across it.
        const int plank = static_cast<int>(v * 5);
        // One value per plank, 0 to 0.999, reused below to shift the rings and vary the brightness
        // so that planks differ.
        const float offset = hash32(static_cast<unsigned>(plank) ^ c.seed) % 1000 / 1000.0f;
        // v * 16 spans four whole periods of 4, so the warp still meets itself at the v edges.
        float warp = fractalNoise(u * 4, v * 16, 4, c.seed, 3) * 3;
        // Six rings per plank before warping. No term is negative, so fmod stays in 0 to 1.
        float rings = std::fmod((v * 5 - plank) * 6 + warp + offset * 7, 1.0f);
        float grain = fractalNoise(u * 64, v * 6, 64, c.seed + 7, 2);
        Color col = mix(light, dark, rings * 0.55f + grain * 0.35f);
        col = shade(col, 0.9f + offset * 0.2f);
        float seam = std::fmod(v * 5, 1.0f);
        if (seam < 0.012f || seam > 0.988f) col = shade(col, 0.55f);
        return col;
    });
}

std::shared_ptr<Texture> plaster(ArtParams& p) {
    Canvas c = start(p);
    return fill(c, [&](float u, float v) {
        float n = fractalNoise(u * 16, v * 16, 16, c.seed, 5, 0.6f);
        // With n in 0 to 1, k runs from 0.9 to 1.02, which keeps every channel below 1.
        float k = 0.9f + n * 0.12f;
        return Color{0.93f * k, 0.91f * k, 0.86f * k, 1};
    });
}

// Square tiles, four to a texture, with grout lines and a little variation per tile.
std::shared_ptr<Texture> tile(ArtParams& p) {
    Canvas c = start(p);
    return fill(c, [&](float u, float v) {
        float tu = u * 4, tv = v * 4;
        int ix = static_cast<int>(tu), iy = static_cast<int>(tv);
        float fu = tu - ix, fv = tv - iy;
        // Grout takes 3% from each side of a tile. At size 256 a tile is 64 pixels, so that is two
        // pixels a side and four per joint.
        if (fu < 0.03f || fv < 0.03f || fu > 0.97f || fv > 0.97f) return Color{0.55f, 0.55f, 0.52f, 1};
        // ix * 7 is at most 21, less than the step of 131 between rows, so each of the 16 tiles
        // hashes a different number.
        float k = 0.92f + (hash32(static_cast<unsigned>(ix * 7 + iy * 131) ^ c.seed) % 100) / 1000.0f +
                  fractalNoise(u * 32, v * 32, 32, c.seed, 3) * 0.06f;
        return Color{0.86f * k, 0.88f * k, 0.9f * k, 1};
    });
}

// A woven look: crossing threads and a soft mottle.
std::shared_ptr<Texture> fabric(ArtParams& p) {
    Canvas c = start(p);
    return fill(c, [&](float u, float v) {
        const float threads = 96;
        float a = std::sin(u * threads * 6.2831853f), b = std::sin(v * threads * 6.2831853f);
        // Alternates like a chessboard which thread lies on top. 96 is even and whole, so both
        // this pattern and the sines carry on across the texture's edge.
        bool over = (static_cast<int>(u * threads) + static_cast<int>(v * threads)) % 2 == 0;
        float weave = over ? a * 0.5f + 0.5f : b * 0.5f + 0.5f;
        float mottle = fractalNoise(u * 8, v * 8, 8, c.seed, 3);
        float k = 0.78f + weave * 0.14f + mottle * 0.12f;
        return Color{k, k, k, 1};
    });
}

// Brushed metal: streaks along u.
std::shared_ptr<Texture> metal(ArtParams& p) {
    Canvas c = start(p);
    return fill(c, [&](float u, float v) {
        // Two cells along u against 128 across v stretch the noise into streaks.
        float streak = fractalNoise(u * 2, v * 128, 2, c.seed, 3);
        float spot = fractalNoise(u * 8, v * 8, 8, c.seed + 3, 3);
        float k = 0.72f + streak * 0.18f + spot * 0.08f;
        return Color{k, k, k * 1.02f, 1};
    });
}

// Nearly clear with faint smears; its alpha carries the see-through.
std::shared_ptr<Texture> glass(ArtParams& p) {
    Canvas c = start(p, 128);
    return fill(c, [&](float u, float v) {
        float smear = fractalNoise(u * 6, v * 6, 6, c.seed, 4);
        // Alpha runs from 0.25 to 0.45; the colour stays white.
        return Color{1, 1, 1, 0.25f + smear * 0.2f};
    });
}

// A lit screen: a soft picture of a sky over hills, with scan lines, for emission.
std::shared_ptr<Texture> screen(ArtParams& p) {
    Canvas c = start(p);
    return fill(c, [&](float u, float v) {
        // v = 0 is the top row here, the image as it is stored.
        float hill = 0.62f + 0.08f * std::sin(u * 9 + 1) + 0.05f * fractalNoise(u * 8, 0, 8, c.seed, 2);
        // The hill line lies between 0.54 and 0.75, so dividing by it is safe from zero, and the
        // ground reaches its darkest green a third of the height below it.
        Color col = v < hill ? mix(Color{0.25f, 0.45f, 0.85f, 1}, Color{0.7f, 0.85f, 1, 1}, v / hill)
                             : mix(Color{0.25f, 0.6f, 0.25f, 1}, Color{0.12f, 0.35f, 0.12f, 1}, (v - hill) * 3);
        // v * c.size truncates back to the pixel row, so rows 0, 3, 6 and so on are dimmed.
        float scan = (static_cast<int>(v * c.size) % 3 == 0) ? 0.85f : 1.0f;
        return shade(col, scan);
    });
}

const TextureRecipe recipes[] = {{"wood", wood},   {"plaster", plaster}, {"tile", tile},    {"fabric", fabric},
                                 {"metal", metal}, {"glass", glass},     {"screen", screen}};

} // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const TextureRecipe> surfaceTextures() { return recipes; }

} // namespace sh::art
