/*
 * Turns textures, sprites, meshes and audio clips into flat byte strings and rebuilds them, the
 * kind string choosing the routine both ways. Encoding appends fields to one Writer; decoding
 * pulls them from one Reader in the same order, as the bytes carry no field names or tags. The two
 * halves of a kind must therefore change together. A decoder may read on after a failure, getting
 * zeros and empty lists, because the Reader remembers the failure and decode() checks for it last.
 */
#include "runtime/scene/asset_codec.h"

#include "platform/media/audio.h"
#include "platform/media/mesh.h"
#include "platform/media/texture.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace sh::assetcodec {
namespace {

// Far above anything a generator makes; a count past it is a damaged file, not a big asset.
constexpr std::uint64_t maxCount = std::uint64_t(1) << 31;

// Appends values in their memory form, so only trivially copyable types fit; strings and lists are
// preceded by a 64-bit count. The text "abc" takes 11 bytes: 8 for the count and 3 for the
// letters.
class Writer {
public:
    template <class T>
    void raw(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        out_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void text(const std::string& s) {
        raw<std::uint64_t>(s.size());
        out_.append(s);
    }
    template <class T>
    void list(const std::vector<T>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        raw<std::uint64_t>(v.size());
        out_.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    template <class T>
    void list(std::span<const T> v) {
        raw<std::uint64_t>(v.size());
        out_.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Every read checks the bytes left, so a short or lying file gives `ok() == false`, never a
// read past the end.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <class T>
    T raw() {
        static_assert(std::is_trivially_copyable_v<T>);
        T v{};
        // take() has already moved at_ past the value, so the copy starts sizeof v before it. On
        // failure the caller gets the zeroed value. The bytes may sit at any alignment, hence
        // memcpy rather than a cast.
        if (!take(sizeof v)) return v;
        std::memcpy(&v, in_.data() + at_ - sizeof v, sizeof v);
        return v;
    }
    std::string text() {
        const auto n = count(1);
        if (!take(n)) return {};
        return std::string(in_.substr(at_ - n, n));
    }
    template <class T>
    std::vector<T> list() {
        const auto n = count(sizeof(T));
        // The vector gets its size only once take() has agreed, so a lying count cannot ask for
        // more memory than the input could fill.
        std::vector<T> v(take(n * sizeof(T)) ? n : 0);
        if (!v.empty()) std::memcpy(v.data(), in_.data() + at_ - n * sizeof(T), n * sizeof(T));
        return v;
    }
    bool ok() const { return ok_; }
    bool done() const { return ok_ && at_ == in_.size(); }
    // For values that were read in full but make no sense; the failure then sticks just as a short
    // read does.
    void fail() { ok_ = false; }

private:
    std::size_t count(std::size_t itemSize) {
        const auto n = raw<std::uint64_t>();
        // The limit is tested first, which keeps n * itemSize from wrapping round. Five 4-byte
        // indices need 20 bytes: with 19 left the count is refused and 0 comes back.
        if (n > maxCount || n * itemSize > in_.size() - at_) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    // The one place where at_ moves, by all n bytes or not at all, so it never passes the end and
    // the subtraction cannot wrap. After a failure even n == 0 is refused.
    bool take(std::size_t n) {
        if (!ok_ || n > in_.size() - at_) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }
    std::string_view in_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void writeTexture(Writer& w, const Texture& t) {
    w.text(t.name());
    w.raw<std::int32_t>(t.width());
    w.raw<std::int32_t>(t.height());
    w.raw<std::uint8_t>(static_cast<std::uint8_t>(t.wrap));
    w.raw<std::uint8_t>(static_cast<std::uint8_t>(t.filter));
    w.raw<std::uint8_t>(t.mipmaps);
    w.list(t.pixels());
}

std::shared_ptr<Texture> readTexture(Reader& r) {
    std::string name = r.text();
    const auto width = r.raw<std::int32_t>(), height = r.raw<std::int32_t>();
    const auto wrap = r.raw<std::uint8_t>(), filter = r.raw<std::uint8_t>(), mipmaps = r.raw<std::uint8_t>();
    auto pixels = r.list<std::uint8_t>();
    // The flags are checked before they are cast to enums, and the sizes before they become
    // size_t, where a negative one would turn huge. Pixels are four bytes each: a 2 by 3 picture
    // must bring exactly 24.
    if (!r.ok() || width <= 0 || height <= 0 || wrap > 1 || filter > 1 || mipmaps > 1 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        r.fail();
        return nullptr;
    }
    auto t = std::make_shared<Texture>(std::move(name), width, height);
    t->pixels() = std::move(pixels);
    t->wrap = static_cast<TextureWrap>(wrap);
    t->filter = static_cast<TextureFilter>(filter);
    t->mipmaps = mipmaps != 0;
    return t;
}

std::string encodeSprite(const Sprite& s) {
    Writer w;
    w.text(s.name);
    // A sprite may have no texture, so one byte says whether one follows. The texture is written
    // in full, so each decoded sprite owns a separate copy.
    w.raw<std::uint8_t>(s.texture != nullptr);
    if (s.texture) writeTexture(w, *s.texture);
    w.raw(s.rect);
    w.raw(s.border);
    w.raw(s.pixelsPerUnit);
    return w.take();
}

std::shared_ptr<void> decodeSprite(Reader& r) {
    auto s = std::make_shared<Sprite>();
    s->name = r.text();
    const auto hasTexture = r.raw<std::uint8_t>();
    if (hasTexture > 1) return nullptr;
    if (hasTexture && !(s->texture = readTexture(r))) return nullptr;
    // These reads go unchecked here: a sprite cut short in its rect is still returned, and
    // decode() drops it because done() is false.
    s->rect = r.raw<Vector4>();
    s->border = r.raw<Vector4>();
    s->pixelsPerUnit = r.raw<float>();
    return s;
}

std::string encodeMesh(const Mesh& m) {
    Writer w;
    w.text(m.name);
    w.list(m.positions);
    w.list(m.normals);
    w.list(m.uvs);
    w.list(m.colors);
    w.raw<std::uint64_t>(m.submeshes.size());
    for (const auto& s : m.submeshes) w.list(s);
    return w.take();
}

std::shared_ptr<void> decodeMesh(Reader& r) {
    auto m = std::make_shared<Mesh>();
    m->name = r.text();
    m->positions = r.list<Vector3>();
    m->normals = r.list<Vector3>();
    m->uvs = r.list<Vector2>();
    m->colors = r.list<Color>();
    const auto submeshes = r.raw<std::uint64_t>();
    // Tested before the loop, so a count from damaged bytes cannot drive it.
    if (!r.ok() || submeshes > 4096) return nullptr;
    const std::size_t n = m->positions.size();
    // Normals, uvs and colors are each absent or one per position: with 4 positions, 0 or 4
    // normals pass and 3 do not.
    auto perVertex = [n](std::size_t size) { return size == 0 || size == n; };
    if (!perVertex(m->normals.size()) || !perVertex(m->uvs.size()) || !perVertex(m->colors.size())) return nullptr;
    for (std::uint64_t i = 0; i < submeshes && r.ok(); ++i) {
        auto& s = m->submeshes.emplace_back(r.list<std::uint32_t>());
        // An index past the vertices would have the renderer read outside its buffers.
        if (s.size() % 3 != 0) return nullptr;
        for (std::uint32_t index : s)
            if (index >= n) return nullptr;
    }
    return r.ok() ? m : nullptr;
}

std::string encodeClip(const AudioClip& c) {
    Writer w;
    w.text(c.name());
    w.raw<std::int32_t>(c.channels());
    w.raw<std::int32_t>(c.frequency());
    // Tells decodeClip() whether 16-bit or float samples follow, and so how wide each item is.
    w.raw<std::uint8_t>(c.format() == SampleFormat::Pcm16);
    if (c.format() == SampleFormat::Pcm16)
        w.list(c.pcm16Samples());
    else
        w.list(c.floatSamples());
    return w.take();
}

std::shared_ptr<void> decodeClip(Reader& r) {
    std::string name = r.text();
    const auto channels = r.raw<std::int32_t>(), rate = r.raw<std::int32_t>();
    const auto pcm16 = r.raw<std::uint8_t>();
    if (!r.ok() || channels < 1 || channels > 2 || rate < 1 || pcm16 > 1) return nullptr;
    if (pcm16) {
        auto samples = r.list<std::int16_t>();
        return r.ok() ? std::make_shared<AudioClip>(std::move(name), channels, rate, std::move(samples)) : nullptr;
    }
    auto samples = r.list<float>();
    return r.ok() ? std::make_shared<AudioClip>(std::move(name), channels, rate, std::move(samples)) : nullptr;
}

} // namespace

// Has to name the same kinds as encode() and decode(): the disk cache asks here first, so a kind
// added only to those two would not be cached.
bool handles(std::string_view kind) {
    return kind == Texture::assetKind || kind == Sprite::assetKind || kind == Mesh::assetKind ||
           kind == AudioClip::assetKind;
}

std::string encode(std::string_view kind, const void* asset) {
    // The casts below go by the kind alone, so the pointer must really point to that kind's type.
    if (!asset) return {};
    if (kind == Texture::assetKind) {
        Writer w;
        writeTexture(w, *static_cast<const Texture*>(asset));
        return w.take();
    }
    if (kind == Sprite::assetKind) return encodeSprite(*static_cast<const Sprite*>(asset));
    if (kind == Mesh::assetKind) return encodeMesh(*static_cast<const Mesh*>(asset));
    if (kind == AudioClip::assetKind) return encodeClip(*static_cast<const AudioClip*>(asset));
    return {};
}

std::shared_ptr<void> decode(std::string_view kind, std::string_view bytes) {
    Reader r(bytes);
    // Stays null for a kind without a decoder, so the result is null even if the input is empty
    // and done() holds.
    std::shared_ptr<void> asset;
    if (kind == Texture::assetKind)
        asset = readTexture(r);
    else if (kind == Sprite::assetKind)
        asset = decodeSprite(r);
    else if (kind == Mesh::assetKind)
        asset = decodeMesh(r);
    else if (kind == AudioClip::assetKind)
        asset = decodeClip(r);
    // Bytes left over mean the file is not what it claims to be either.
    return r.done() ? asset : nullptr;
}

} // namespace sh::assetcodec
