#include "app/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/Frustum.h"

namespace app {

namespace {
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // Rotation times scale: dividing by the squared axis scales gives the inverse transpose.
    vec3 s2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz), dot(iModel[2].xyz, iModel[2].xyz));
    vNormal = mat3(iModel) * (aNormal / max(s2, vec3(1e-8)));
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = iColor;
    vWorld = world.xyz;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uCamera;
uniform float uFogDistance;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uSunDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uSunColor * diffuse);
    // Far things fade into the horizon colour, so the edge of the drawn world is soft.
    float fog = clamp((distance(vWorld, uCamera) - uFogDistance * 0.5) / (uFogDistance * 0.5), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog * fog), base.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle covering the screen, from the vertex number alone.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float e = dir.y;
    vec3 c = e >= 0.0 ? mix(uHorizon, uTop, pow(e, 0.6)) : mix(uHorizon, uBottom, min(-e * 4.0, 1.0));
    float sun = smoothstep(0.9985, 0.9995, dot(dir, uSunDirection));
    fragColor = vec4(c + uSunColor * sun, 1.0);
}
)";

const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr std::uint32_t kTranslucent = 1u << 31;
constexpr std::uint32_t kCoarse = 1u << 30;
// Farther than this many times its own radius, a round mesh is drawn in its coarse form.
constexpr float kCoarseDistance = 40;
// Past this distance the fog has swallowed everything, so nothing there is drawn at all:
// what keeps a large map fluid even on a software renderer.
constexpr float kDrawDistance = 160;

std::uint32_t BatchKey(const DrawItem& item, bool coarse) {
    return (item.color.a < 0.999f ? kTranslucent : 0u) | (coarse ? kCoarse : 0u) | (std::uint32_t(item.mesh) << 24) |
           (item.texture & 0xFFFFFF);
}

float MaxAxisScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}
}  // namespace

Renderer::Renderer(TextureLibrary& textures)
    : _textures(textures),
      _lit(kLitVertex, kLitFragment),
      _sky(kSkyVertex, kSkyFragment),
      _lines(kLineVertex, kLineFragment) {
    for (std::size_t i = 0; i < _meshes.size(); ++i) {
        const MeshData data = BuildPrimitive(Primitive(i));
        _meshes[i] = std::make_unique<GpuMesh>(data);
        _coarseMeshes[i] = std::make_unique<GpuMesh>(BuildPrimitive(Primitive(i), Detail::Coarse));
        _meshCentre[i] = data.BoundsCentre();
        _meshRadius[i] = data.BoundsRadius();
    }
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_lineBuffer);
    glGenVertexArrays(1, &_lineVao);
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), (void*)(3 * sizeof(float)));
    glGenVertexArrays(1, &_emptyVao);
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_lineVao);
    glDeleteBuffers(1, &_lineBuffer);
    glDeleteBuffers(1, &_instanceBuffer);
}

void Renderer::Render(const FrameScene& scene, glm::ivec2 viewport) {
    _stats = {};
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    const glm::mat4 viewProjection = scene.camera.Projection(aspect) * scene.camera.View();
    DrawSky(scene, viewProjection);
    DrawItems(scene, viewProjection);
    DrawLines(scene.lines, viewProjection);
}

void Renderer::DrawSky(const FrameScene& scene, const glm::mat4& viewProjection) {
    const Lighting& l = scene.lighting;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _sky.Use();
    glUniformMatrix4fv(_sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(_sky.Uniform("uTop"), 1, glm::value_ptr(l.skyTop));
    glUniform3fv(_sky.Uniform("uHorizon"), 1, glm::value_ptr(l.skyHorizon));
    glUniform3fv(_sky.Uniform("uBottom"), 1, glm::value_ptr(l.skyBottom));
    glUniform3fv(_sky.Uniform("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
    glUniform3fv(_sky.Uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

Renderer::Batch& Renderer::BatchFor(std::uint32_t key) {
    auto [it, added] = _batchIndex.try_emplace(key, _batches.size());
    if (added) _batches.push_back({key, {}});
    return _batches[it->second];
}

void Renderer::DrawItems(const FrameScene& scene, const glm::mat4& viewProjection) {
    const Frustum frustum(viewProjection);
    const float drawDistance = std::min(scene.camera.farPlane, kDrawDistance);
    const glm::vec3 eye = scene.camera.position;
    for (Batch& b : _batches) b.instances.clear();
    _stats.items = scene.items.size();
    for (const DrawItem& item : scene.items) {
        const auto mesh = std::size_t(item.mesh);
        const glm::vec3 centre = glm::vec3(item.model * glm::vec4(_meshCentre[mesh], 1.0f));
        const float radius = _meshRadius[mesh] * MaxAxisScale(item.model);
        const float distance = glm::distance(centre, eye);
        if (distance - radius > drawDistance || !frustum.Intersects(centre, radius)) continue;
        ++_stats.drawn;
        std::vector<float>& out = BatchFor(BatchKey(item, distance > radius * kCoarseDistance)).instances;
        const std::size_t at = out.size();
        out.resize(at + 24);
        std::memcpy(&out[at], glm::value_ptr(item.model), 16 * sizeof(float));
        std::memcpy(&out[at + 16], glm::value_ptr(item.color), 4 * sizeof(float));
        out[at + 20] = item.textureOffset.x;
        out[at + 21] = item.textureOffset.y;
        out[at + 22] = item.textureScale.x;
        out[at + 23] = item.textureScale.y;
    }
    // Opaque batches first (the translucent bit is the key's top bit), so blending sees
    // what lies behind.
    _order.resize(_batches.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    std::sort(_order.begin(), _order.end(), [&](std::size_t a, std::size_t b) { return _batches[a].key < _batches[b].key; });

    const Lighting& l = scene.lighting;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // Meshes wind outward by the right-hand rule; in this left-handed world those faces
    // reach the screen clockwise.
    glFrontFace(GL_CW);
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_lit.Uniform("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
    glUniform3fv(_lit.Uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
    glUniform3fv(_lit.Uniform("uAmbient"), 1, glm::value_ptr(l.ambientColor));
    glUniform3fv(_lit.Uniform("uFogColor"), 1, glm::value_ptr(l.skyHorizon));
    glUniform3fv(_lit.Uniform("uCamera"), 1, glm::value_ptr(scene.camera.position));
    glUniform1f(_lit.Uniform("uFogDistance"), drawDistance);
    glUniform1i(_lit.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i : _order) {
        const Batch& b = _batches[i];
        if (b.instances.empty()) continue;
        const bool translucent = b.key & kTranslucent;
        glDepthMask(translucent ? GL_FALSE : GL_TRUE);
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, _textures.Handle(b.key & 0xFFFFFF));
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.instances.size() * sizeof(float)), b.instances.data(), GL_STREAM_DRAW);
        const auto meshIndex = (b.key >> 24) & 0x3F;
        const GpuMesh& mesh = (b.key & kCoarse) ? *_coarseMeshes[meshIndex] : *_meshes[meshIndex];
        mesh.BindInstances(_instanceBuffer);
        mesh.DrawInstanced(GLsizei(b.instances.size() / 24));
        ++_stats.batches;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void Renderer::DrawLines(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection) {
    if (lines.empty()) return;
    _lineData.clear();
    for (const DebugLine& line : lines)
        for (const glm::vec3& p : {line.from, line.to})
            _lineData.insert(_lineData.end(), {p.x, p.y, p.z, line.color.r, line.color.g, line.color.b, line.color.a});
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    _lines.Use();
    glUniformMatrix4fv(_lines.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_lineData.size() * sizeof(float)), _lineData.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, GLsizei(lines.size() * 2));
    glDisable(GL_BLEND);
}

}  // namespace app
