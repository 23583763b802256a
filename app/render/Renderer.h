#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/render/FrameScene.h"
#include "app/render/GpuMesh.h"
#include "app/render/MultisampleTarget.h"
#include "app/render/ShadowMap.h"
#include "app/render/ShaderProgram.h"
#include "app/render/TextureLibrary.h"
#include "app/render/ViewCull.h"

namespace app {

struct RenderStats {
    std::size_t items = 0;    // handed in, with those the collector left out as out of view
    std::size_t drawn = 0;    // left after culling
    std::size_t batches = 0;  // instanced draw calls
};

// How one picture is drawn: the game's view has the sky behind everything; an icon has
// nothing behind the thing it shows.
struct RenderOptions {
    bool sky = true;
    bool shadows = true;
    bool multisample = true;
    glm::vec4 clear{0, 0, 0, 1};
};

// A point light as drawing sees it: where, what colour (times its intensity), how far.
struct LightView {
    glm::vec3 position{0};
    glm::vec3 color{1};
    float range = 0;
};

// Draws a FrameScene: every item that survives culling against the camera, grouped into one
// instanced draw per mesh and texture: the opaque ones, the sky gradient where none of them
// is, the translucent ones blended over it; then the debug lines. Needs a current GL 3.3
// context.
class Renderer {
public:
    explicit Renderer(TextureLibrary& textures);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the framebuffer bound at the call.
    void Render(const FrameScene& scene, glm::ivec2 viewport, const RenderOptions& options = {});
    const RenderStats& Stats() const { return _stats; }
    // The point lights of the next pictures, nearest first; only the first kMostLights shine.
    static constexpr std::size_t kMostLights = 4;
    void SetLights(std::vector<LightView> lights) { _lights = std::move(lights); }

private:
    // An item that survived culling: its batch key (mesh, texture, translucency and detail,
    // packed for sorting) and its place in the scene.
    struct Visible {
        std::uint32_t key;
        std::uint32_t item;
    };
    // One instanced draw: a stretch of the frame's instance buffer sharing a key.
    struct Batch {
        std::uint32_t key;
        std::size_t first, count;
    };
    void Gather(const FrameScene& scene, const ViewCull& cull);
    // Both lit programs' uniforms, once a frame; the GL state they draw with, before each pass.
    void SetLitUniforms(const FrameScene& scene, const ViewCull& cull, const Lighting& light, bool shadows);
    void DrawShadows(const CameraView& camera, const glm::vec3& towardLight, std::vector<Batch>::const_iterator opaqueEnd,
                     glm::ivec2 viewport);
    void SetLitState();
    void DrawBatches(std::vector<Batch>::const_iterator from, std::vector<Batch>::const_iterator to);
    void DrawSky(const FrameScene& scene, const glm::mat4& viewProjection);
    void DrawLines(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection);

    TextureLibrary& _textures;
    // The lit programs: plain and textured, each without and with point lights.
    std::array<ShaderProgram, 4> _lit;
    ShaderProgram _sky, _lines;
    bool _withLights = false;  // this frame's
    const ShaderProgram* _program = nullptr;      // the lit program in use
    MultisampleTarget _multisample;
    ShadowMap _shadows;
    std::array<std::unique_ptr<GpuMesh>, std::size_t(Primitive::Count)> _meshes, _coarseMeshes;
    GLuint _instanceBuffer = 0, _lineVao = 0, _lineBuffer = 0, _emptyVao = 0;
    // Kept across frames so their storage is reused.
    std::vector<Visible> _visible;
    std::vector<Batch> _batches;
    std::vector<float> _instances;
    std::vector<float> _lineData;
    std::vector<LightView> _lights;
    RenderStats _stats;
};

}  // namespace app
