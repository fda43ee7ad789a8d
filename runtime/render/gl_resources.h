#pragma once
// GPU copies of meshes and textures, made once per object and kept while it lives. Entries
// hold the object weakly: when the last owner lets go, its buffers are freed at the next sweep,
// and a new object at a reused address is never mistaken for the old one.
#include "platform/media/mesh.h"
#include "platform/media/texture.h"
#include "runtime/render/gl_api.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace sh {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    struct Range {
        std::size_t offset = 0; // bytes into the index buffer
        GLsizei count = 0;
    };
    std::vector<Range> submeshes;
    GLenum indexType = GL_UNSIGNED_INT;
};

class GpuMeshCache {
public:
    explicit GpuMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Uploads on first sight; counts uploads into `uploads`.
    const GpuMesh& get(const std::shared_ptr<Mesh>& mesh, int& uploads);
    void sweep(); // frees entries whose mesh has gone

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        GpuMesh gpu;
    };
    void upload(const Mesh& mesh, GpuMesh& out);
    static void release(GpuMesh& gpu);
    GLuint instanceBuffer_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // `srgb`: material textures are decoded to linear light when sampled; UI ones are not.
    // A texture written since it went up (Texture::revision) has the changed box sent into the
    // same GL texture, counted into `refreshes`; new textures are counted into `uploads`.
    GLuint get(const std::shared_ptr<const Texture>& texture, bool srgb, int& uploads, int& refreshes);
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        GLuint id = 0;
        std::uint64_t revision = 0;
    };
    static void refresh(const Texture& texture, Entry& e);
    std::unordered_map<const Texture*, Entry> entries_[2];
};

} // namespace sh
