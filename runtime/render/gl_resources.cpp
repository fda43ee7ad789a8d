#include "runtime/render/gl_resources.h"
#include "runtime/render/mip_chain.h"

#include "platform/math.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sh {
namespace {

// Normals and colours as half floats: 36 bytes a vertex instead of 48, for the memory every
// mesh takes on the GPU (on a software renderer, the same memory as the game's) and for every
// vertex fetched. Half floats keep colours past 1 and are finer than the 8 bits shown.
struct Vertex {
    Vector3 position;
    Vector2 uv;
    std::uint16_t normal[4]; // the fourth is padding, to keep the colour on four bytes
    std::uint16_t color[4];
};

void half(std::uint16_t* out, float a, float b, float c, float d) {
    out[0] = glm::packHalf1x16(a), out[1] = glm::packHalf1x16(b), out[2] = glm::packHalf1x16(c),
    out[3] = glm::packHalf1x16(d);
}

// Every submesh's triangles, one after another, with each submesh's range noted in `ranges`.
// Indices past the end would read outside the buffer on some drivers: those triangles are dropped.
template <class Index>
std::vector<Index> packedIndices(const Mesh& mesh, std::size_t count, std::vector<GpuMesh::Range>& ranges) {
    std::vector<Index> indices;
    for (const auto& sub : mesh.submeshes) {
        GpuMesh::Range range{indices.size() * sizeof(Index), 0};
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            if (sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count) continue;
            indices.insert(indices.end(),
                           {static_cast<Index>(sub[i]), static_cast<Index>(sub[i + 1]), static_cast<Index>(sub[i + 2])});
            range.count += 3;
        }
        ranges.push_back(range);
    }
    return indices;
}

template <class Index> void uploadIndices(const Mesh& mesh, std::size_t count, GpuMesh& out) {
    const std::vector<Index> indices = packedIndices<Index>(mesh, count, out.submeshes);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)), indices.data(),
                 GL_STATIC_DRAW);
}

// Meshes without normals get smooth ones from their faces. Front faces wind clockwise as the
// camera sees them, so in our left-handed world the outward normal is (b - a) x (c - a).
std::vector<Vector3> faceNormals(const Mesh& mesh) {
    std::vector<Vector3> n(mesh.positions.size(), Vector3(0));
    for (const auto& sub : mesh.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            const auto a = sub[i], b = sub[i + 1], c = sub[i + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            const Vector3 face =
                glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
            n[a] += face, n[b] += face, n[c] += face;
        }
    for (Vector3& v : n) v = glm::length(v) > 0 ? glm::normalize(v) : Vector3(0, 1, 0);
    return n;
}

} // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [_, e] : entries_) release(e.gpu);
}

void GpuMeshCache::release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    gpu = {};
}

const GpuMesh& GpuMeshCache::get(const std::shared_ptr<Mesh>& mesh, int& uploads) {
    auto it = entries_.find(mesh.get());
    if (it != entries_.end() && it->second.owner.lock() == mesh) return it->second.gpu;
    if (it == entries_.end()) it = entries_.emplace(mesh.get(), Entry{}).first;
    release(it->second.gpu);
    it->second.owner = mesh;
    upload(*mesh, it->second.gpu);
    ++uploads;
    if (mesh->gpuOnly) {
        // Its triangles stay: the draw lists look at which submeshes are empty.
        mesh->positions = {};
        mesh->normals = {};
        mesh->uvs = {};
        mesh->colors = {};
    }
    return it->second.gpu;
}

void GpuMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::upload(const Mesh& mesh, GpuMesh& out) {
    const std::size_t count = mesh.positions.size();
    std::vector<Vertex> vertices;
    if (!mesh.depthOnly) {
        const std::vector<Vector3> computed = mesh.normals.size() == count ? std::vector<Vector3>{} : faceNormals(mesh);
        const std::vector<Vector3>& normals = computed.empty() ? mesh.normals : computed;
        vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Vertex& v = vertices[i];
            v.position = mesh.positions[i];
            v.uv = mesh.uvs.size() == count ? mesh.uvs[i] : Vector2(0);
            half(v.normal, normals[i].x, normals[i].y, normals[i].z, 0);
            const Color c = mesh.colors.size() == count ? mesh.colors[i] : Color{};
            half(v.color, c.r, c.g, c.b, c.a);
        }
    }
    glGenVertexArrays(1, &out.vao);
    glBindVertexArray(out.vao);
    glGenBuffers(1, &out.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, out.vertices);
    if (mesh.depthOnly) {
        // The depth shader reads the position alone.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vector3)), mesh.positions.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        auto attrib = [](GLuint index, GLint size, GLenum type, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
        };
        attrib(0, 3, GL_FLOAT, offsetof(Vertex, position));
        attrib(1, 3, GL_HALF_FLOAT, offsetof(Vertex, normal));
        attrib(2, 2, GL_FLOAT, offsetof(Vertex, uv));
        attrib(3, 4, GL_HALF_FLOAT, offsetof(Vertex, color));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<void*>(c * sizeof(Vector4)));
        glVertexAttribDivisor(4 + c, 1);
    }
    glGenBuffers(1, &out.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.indices);
    // A mesh of up to 65536 vertices goes up with 16-bit indices, half the room.
    out.indexType = count <= 65536 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    if (out.indexType == GL_UNSIGNED_SHORT)
        uploadIndices<std::uint16_t>(mesh, count, out);
    else
        uploadIndices<std::uint32_t>(mesh, count, out);
    glBindVertexArray(0);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& map : entries_)
        for (auto& [_, e] : map) glDeleteTextures(1, &e.id);
}

namespace {

// glTexStorage2D: GL 4.2, GLES 3.0, or the extension (Mesa has it everywhere).
bool immutableStorage() {
    static const bool has = glContextIsDesktop()
                                ? glContextVersion() >= 42 || glContextHasExtension("GL_ARB_texture_storage")
                                : glContextVersion() >= 30;
    return has;
}

int mipLevelCount(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

// A box of an alpha-only picture as RGBA, white with its alpha, row after row: for a GL
// without texture swizzles (WebGL 2), where one channel cannot be read back as white.
std::vector<std::uint8_t> whiteWithAlpha(const Texture& texture, const PixelRect& box) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(box.width) * box.height * 4, 255);
    const auto& px = texture.pixels();
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
            out[(static_cast<std::size_t>(y) * box.width + x) * 4 + 3] =
                px[(static_cast<std::size_t>(box.y) + y) * texture.width() + box.x + x];
    return out;
}

} // namespace

void GpuTextureCache::refresh(const Texture& texture, Entry& e) {
    const PixelRect box = texture.changedSince(e.revision);
    e.revision = texture.revision();
    if (box.empty()) return;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.alphaOnly() && !glTextureSwizzle) {
        const std::vector<std::uint8_t> rgba = whiteWithAlpha(texture, box);
        glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        // The box is read in place, rows a whole picture's width apart.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
        const std::size_t first =
            (static_cast<std::size_t>(box.y) * texture.width() + box.x) * texture.bytesPerPixel();
        glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.width, box.height,
                        texture.alphaOnly() ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data() + first);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

GLuint GpuTextureCache::get(const std::shared_ptr<const Texture>& texture, bool srgb, int& uploads, int& refreshes) {
    auto& map = entries_[srgb ? 1 : 0];
    auto it = map.find(texture.get());
    if (it != map.end() && it->second.owner.lock() == texture) {
        Entry& e = it->second;
        if (e.revision != texture->revision()) {
            refresh(*texture, e);
            ++refreshes;
        }
        return e.id;
    }
    if (it == map.end()) it = map.emplace(texture.get(), Entry{}).first;
    Entry& e = it->second;
    // A fresh name for a fresh picture: a texture given immutable storage cannot be given
    // another size, and this slot may have held a picture of another size at this address.
    if (e.id) glDeleteTextures(1, &e.id);
    glGenTextures(1, &e.id);
    e.owner = texture;
    e.revision = texture->revision();
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->alphaOnly() && glTextureSwizzle) {
        // A quarter of the memory; sampled, it is the same white with the same alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else if (texture->alphaOnly()) {
        const std::vector<std::uint8_t> rgba = whiteWithAlpha(*texture, {0, 0, texture->width(), texture->height()});
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, texture->width(), texture->height(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else if (texture->mipmaps && immutableStorage()) {
        // Every level's room is made once: filled level by level into a texture of level 0's
        // size only, the driver grows its store as each level comes and holds two at the peak.
        const GLenum format = srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
        glTexStorage2D(GL_TEXTURE_2D, mipLevelCount(texture->width(), texture->height()), format, texture->width(),
                       texture->height());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, texture->width(), texture->height(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    }
    const bool nearest = texture->filter == TextureFilter::Nearest;
    if (texture->mipmaps && texture->alphaOnly()) {
        glGenerateMipmap(GL_TEXTURE_2D);
    } else if (texture->mipmaps) {
        // The chain is made here rather than by the driver: on the software renderer the
        // driver's way compiles a shader in the first frame.
        const bool storage = immutableStorage();
        eachMipLevel(texture->pixels().data(), texture->width(), texture->height(), srgb,
                     [&](int level, const MipLevel& l) {
                         if (storage)
                             glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, l.width, l.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                             l.rgba.data());
                         else
                             glTexImage2D(GL_TEXTURE_2D, level, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, l.width, l.height,
                                          0, GL_RGBA, GL_UNSIGNED_BYTE, l.rgba.data());
                     });
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->mipmaps ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                     : (nearest ? GL_NEAREST : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++uploads;
    return e.id;
}

void GpuTextureCache::sweep() {
    for (auto& map : entries_)
        for (auto it = map.begin(); it != map.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
}

} // namespace sh
