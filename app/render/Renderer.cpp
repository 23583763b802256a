/*
 * Draws one frame of a scene with OpenGL: it packs the visible items into one sorted instance
 * buffer, then draws shadows, opaque batches, sky, translucent batches and debug lines in that
 * order. A 32-bit key per item ties the stages together: sorting by it forms the batches, puts the
 * opaque ones first, and lets the draw loops read mesh, detail and texture back out of it. Gather
 * has to run before anything draws, and the shadow pass before the lit uniforms are set, since
 * those read the light's matrix. The passes share GL state, so each sets what it relies on rather
 * than trusting the one before.
 */
#include "app/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/ViewCull.h"

namespace app {

namespace {
// The per-instance inputs are a matrix in locations 3 to 6, a colour in 7 and a texture offset and
// scale in 8: 24 floats, in the order Gather writes them. The floor of 1e-8 on the squared scales
// keeps an axis scaled to zero from dividing by zero. With a scale of 2 along x, a normal's x is
// divided by 4 and multiplied by 2, which leaves the 1/2 an inverse transpose would give.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out vec3 vLight;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // The sun's view is a parallel projection: its coordinates interpolate linearly, so the
    // shadow map's place is found here once a vertex, not once a pixel.
    vec4 light = uLightViewProjection * world;
    vLight = light.xyz / light.w * 0.5 + 0.5;
    // Rotation times scale: dividing by the squared axis scales gives the inverse transpose.
    vec3 s2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz), dot(iModel[2].xyz, iModel[2].xyz));
    vNormal = mat3(iModel) * (aNormal / max(s2, vec3(1e-8)));
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = iColor;
    vWorld = world.xyz;
}
)";

// Without TEXTURED the material's colour is all there is: an untextured material would
// sample a white pixel, and on a software renderer the sampling is most of the shader.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in vec3 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadow;
uniform float uShadowOn;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uCamera;
uniform float uFogDistance;
uniform vec3 uLightPosition[4];
uniform vec4 uLightColor[4];  // colour times intensity, and the range in w; black when unused
out vec4 fragColor;
// What the point lights near this point add, fading to nothing at their range. A fixed
// count of them, unrolled: a software renderer runs a loop of unknown length far slower.
vec3 PointLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec3 d = uLightPosition[i] - vWorld;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uLightColor[i].w, 0.0, 1.0);
        sum += uLightColor[i].rgb * fall * fall * (0.35 + 0.65 * max(dot(n, d / max(dist, 1e-3)), 0.0));
    }
    return sum;
}
// 1 where the sun reaches this point, 0 in full shadow; outside the map's square, lit.
float Sunlit() {
    if (uShadowOn < 0.5) return 1.0;
    if (any(lessThan(vLight, vec3(0.0))) || any(greaterThan(vLight, vec3(1.0)))) return 1.0;
    return texture(uShadow, vLight);
}
void main() {
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uSunDirection), 0.0);
    if (diffuse > 0.0) diffuse *= Sunlit();
#ifdef LIGHTS
    vec3 lit = base.rgb * (uAmbient + uSunColor * diffuse + PointLight(n));
#else
    vec3 lit = base.rgb * (uAmbient + uSunColor * diffuse);
#endif
    // Far things fade into the horizon colour, so the edge of the drawn world is soft.
    float fog = clamp((distance(vWorld, uCamera) - uFogDistance * 0.5) / (uFogDistance * 0.5), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog * fog), base.a);
}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a triangle that runs past
// the screen on two sides and so covers it without a diagonal seam.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
// Interpolated as any other output: every corner has w = 1, so that is already linear on the
// screen (and OpenGL ES has no noperspective).
out vec3 vDirection;
void main() {
    // One triangle covering the screen, from the vertex number alone.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    // The view ray through this point, from the near plane to the far one. It changes
    // linearly across the screen, so the corners' rays interpolate to every pixel's.
    vec4 a = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = b.xyz / b.w - a.xyz / a.w;
    // On the far plane: drawn after the opaque things, it colours only what none of them covers.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The test on e keeps pow from a negative base, which GLSL leaves undefined. Below the horizon the
// colour reaches uBottom at e = -0.25 and stays there. Stars fade out towards e = 0, so none shows
// at or below the horizon, and uNight scales stars, moon and halo together.
const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uMoonDirection;
uniform float uNight;
out vec4 fragColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec3 dir = normalize(vDirection);
    float e = dir.y;
    vec3 c = e >= 0.0 ? mix(uHorizon, uTop, pow(e, 0.6)) : mix(uHorizon, uBottom, min(-e * 4.0, 1.0));
    float sun = smoothstep(0.9985, 0.9995, dot(dir, uSunDirection));
    // By night: stars in cells of the sky's directions, brighter towards the zenith, and the moon.
    vec3 cell = floor(dir * 140.0);
    float star = step(0.985, Hash(cell)) * smoothstep(0.0, 0.3, e) * (0.5 + 0.5 * Hash(cell + 7.0));
    float moonDot = dot(dir, uMoonDirection);
    float moon = smoothstep(0.9990, 0.9994, moonDot);
    float halo = smoothstep(0.97, 1.0, moonDot) * 0.25;
    vec3 night = vec3(star) + vec3(0.92, 0.94, 1.0) * moon + vec3(0.35, 0.42, 0.6) * halo;
    fragColor = vec4(c + uSunColor * sun + night * uNight, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. The two inputs match the
// seven floats per vertex that DrawLines writes.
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

// Alpha goes through unchanged; DrawLines turns blending on to make use of it.
const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Batch key, from the top: bit 31 translucent, bit 30 coarse, bits 24 to 29 the mesh, bits 0 to 23
// the texture. The translucent flag has to stay the highest bit, because Render splits the sorted
// batches at the first key that has it.
constexpr std::uint32_t kTranslucent = 1u << 31;
constexpr std::uint32_t kCoarse = 1u << 30;
// Farther than this many times its own radius, a round mesh is drawn in its coarse form.
constexpr float kCoarseDistance = 40;
// 16 for the model matrix, 4 for the colour, 2 each for texture offset and scale. Gather's writes
// and the instance inputs of kLitVertex depend on this count.
constexpr std::size_t kFloatsPerInstance = 24;
// Four samples a pixel where a GPU draws; none on a software renderer, where they cost two
// thirds of the frame rate.
constexpr int kSamples = 4;

// Items with equal keys end up in one draw call, so whatever needs a different mesh, texture or
// blend state must show in the key. A coarse, opaque sphere (mesh 1) with texture 5 gives
// 0x41000005. Texture ids have to fit in 24 bits, as higher bits are cut off here.
std::uint32_t BatchKey(const DrawItem& item, bool coarse) {
    // Translucency is judged by the item's colour alone; the alpha of its texture plays no part in
    // the choice.
    return (item.color.a < 0.999f ? kTranslucent : 0u) | (coarse ? kCoarse : 0u) | (std::uint32_t(item.mesh) << 24) |
           (item.texture & 0xFFFFFF);
}

// How dark the night gets: the world stays readable under the moon, as it does in the
// games players remember, instead of going black once the sun is down. The moon stands
// opposite the sun and takes over as the light of the scene as the sun sets.
struct NightLight {
    // What the lit programs use: sunDirection and sunColor here have already moved towards the
    // moon's as night falls.
    Lighting lighting;
    // Unit vector from the scene towards the moon, always above the horizon.
    glm::vec3 moonDirection;
    float night;  // 0 by day, 1 once the sun is well below the horizon
};

// Depends on nothing but its argument, so Render, SetLitUniforms and DrawSky can each call it for
// the same scene and agree. The floors work per colour channel and hold by day as well; only the
// sun's direction and colour are blended by the night value.
NightLight Readable(const Lighting& day) {
    constexpr glm::vec3 kMoonlight{0.30f, 0.36f, 0.55f};
    constexpr glm::vec3 kAmbientFloor{0.22f, 0.25f, 0.36f};
    constexpr glm::vec3 kSkyTopFloor{0.04f, 0.06f, 0.15f}, kHorizonFloor{0.12f, 0.15f, 0.26f};
    // Starts as a copy of the day's lighting, so whatever is not overwritten below passes through
    // unchanged.
    NightLight out{day, {}, 0};
    const glm::vec3 sun = day.sunDirection;
    // Mirrors the sun horizontally but keeps the height at 0.7 or more before normalizing, so the
    // moon stays up whatever the sun does and the vector cannot have zero length. A sun at (0.8,
    // -0.6, 0) gives (-0.8, 0.7, 0), normalized to about (-0.75, 0.66, 0).
    out.moonDirection = glm::normalize(glm::vec3(-sun.x, std::max(std::fabs(sun.y), 0.7f), -sun.z));
    // Dusk is a ramp over the sun's height: 0 at y = 0.2 and above, 0.8 with the sun on the
    // horizon, 1 from y = -0.05 down.
    out.night = std::clamp((0.2f - sun.y) * 4.0f, 0.0f, 1.0f);
    Lighting& l = out.lighting;
    l.ambientColor = glm::max(day.ambientColor, kAmbientFloor);
    // Sun and moon are opposite horizontally, so those parts cancel somewhere along the blend; the
    // moon's height is what keeps the vector from vanishing there before it is normalized.
    l.sunDirection = glm::normalize(glm::mix(sun, out.moonDirection, out.night));
    l.sunColor = glm::mix(day.sunColor, glm::max(day.sunColor, kMoonlight), out.night);
    l.skyTop = glm::max(day.skyTop, kSkyTopFloor);
    l.skyHorizon = glm::max(day.skyHorizon, kHorizonFloor);
    l.skyBottom = glm::max(day.skyBottom, kHorizonFloor * 0.8f);
    return out;
}

// Variant i of the lit fragment shader: textured when bit 0 is set, with point lights when
// bit 1 is. Without them a frame spends nothing on lights it does not have.
std::string LitFragment(std::size_t variant) {
    // GLSL wants #version ahead of everything but comments and blank space, so kLitFragment
    // carries none and the defines are put between the two.
    return std::string("#version 330 core\n") + ((variant & 1) ? "#define TEXTURED\n" : "") +
           ((variant & 2) ? "#define LIGHTS\n" : "") + kLitFragment;
}
}  // namespace

// Needs a current GL context from the first member on, as the programs are built in the
// initializer list. The place of each program in _lit is its variant number, which DrawBatches
// computes again from the same two bits.
Renderer::Renderer(TextureLibrary& textures)
    : _textures(textures),
      _lit{ShaderProgram(kLitVertex, LitFragment(0).c_str()), ShaderProgram(kLitVertex, LitFragment(1).c_str()),
           ShaderProgram(kLitVertex, LitFragment(2).c_str()), ShaderProgram(kLitVertex, LitFragment(3).c_str())},
      _sky(kSkyVertex, kSkyFragment),
      _lines(kLineVertex, kLineFragment),
      _multisample(kSamples) {
    // Both arrays are indexed by the value of Primitive. Flat shapes get a coarse entry too, so
    // any mesh number can be looked up with the coarse bit set.
    for (std::size_t i = 0; i < _meshes.size(); ++i) {
        _meshes[i] = std::make_unique<GpuMesh>(BuildPrimitive(Primitive(i)));
        _coarseMeshes[i] = std::make_unique<GpuMesh>(BuildPrimitive(Primitive(i), Detail::Coarse));
    }
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_lineBuffer);
    glGenVertexArrays(1, &_lineVao);
    glBindVertexArray(_lineVao);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so this
    // binding has to come before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    glEnableVertexAttribArray(0);
    // A line vertex is 7 floats, 28 bytes: the position at byte 0 and the colour at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), (void*)(3 * sizeof(float)));
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, as the sky's does.
    glGenVertexArrays(1, &_emptyVao);
    glBindVertexArray(0);
}

// The context has to be current here as well, since these names are deleted through it.
Renderer::~Renderer() {
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_lineVao);
    glDeleteBuffers(1, &_lineBuffer);
    glDeleteBuffers(1, &_instanceBuffer);
}

void Renderer::Render(const FrameScene& scene, glm::ivec2 viewport, const RenderOptions& options) {
    _stats = {};
    // Begin is not called when multisampling is switched off, and End is called at the bottom only
    // if Begin returned true, so the two stay paired.
    const bool multisampled = options.multisample && _multisample.Begin(viewport);
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(options.clear.r, options.clear.g, options.clear.b, options.clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A viewport of zero height, such as a minimized window's, gets an aspect of 1 instead of a
    // division by zero.
    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    const ViewCull cull(scene.camera, aspect);
    const glm::mat4& viewProjection = cull.ViewProjection();
    Gather(scene, cull);
    // Opaque things first, then the sky where none of them is, then the translucent ones
    // blended over both.
    const auto firstTranslucent = std::find_if(_batches.begin(), _batches.end(),
                                               [](const Batch& b) { return (b.key & kTranslucent) != 0; });
    const NightLight light = Readable(scene.lighting);
    if (options.shadows) DrawShadows(scene.camera, light.lighting.sunDirection, firstTranslucent, viewport);
    SetLitUniforms(scene, cull, light.lighting, options.shadows);
    SetLitState();
    DrawBatches(_batches.begin(), firstTranslucent);
    if (options.sky) DrawSky(scene, viewProjection);
    // DrawSky has changed the program, depth function, depth writes and culling, so the lit state
    // is set up again before the translucent batches.
    SetLitState();
    DrawBatches(firstTranslucent, _batches.end());
    // Translucent batches leave depth writes off, and glClear obeys that mask: without this line
    // the next frame's depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawLines(scene.lines, viewProjection);
    if (multisampled) _multisample.End();
}

// The opaque things in view cast shadows onto a square of the world in front of the camera,
// about where the farmer stands.
void Renderer::DrawShadows(const CameraView& camera, const glm::vec3& towardLight,
                           std::vector<Batch>::const_iterator opaqueEnd, glm::ivec2 viewport) {
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
    // The centre lies 0.6 of a half extent ahead of the camera, so more of the square falls in
    // front of it than behind.
    _shadows.Begin(camera.position + forward * (ShadowMap::kHalfExtent * 0.6f), towardLight);
    // Reuses the batches and instance buffer made for the camera's view, so Gather must have run.
    // Stopping at opaqueEnd keeps translucent items from casting shadows.
    for (auto b = _batches.cbegin(); b != opaqueEnd; ++b) {
        const auto meshIndex = (b->key >> 24) & 0x3F;
        const GpuMesh& mesh = (b->key & kCoarse) ? *_coarseMeshes[meshIndex] : *_meshes[meshIndex];
        mesh.BindInstances(_instanceBuffer, b->first);
        mesh.DrawInstanced(GLsizei(b->count));
    }
    _shadows.End(viewport);
}

void Renderer::DrawSky(const FrameScene& scene, const glm::mat4& viewProjection) {
    const NightLight n = Readable(scene.lighting);
    const Lighting& l = n.lighting;
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the value the buffer was cleared to; GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The sky triangle runs counter-clockwise on screen, while SetLitState makes clockwise the
    // front, so with culling left on it would be dropped.
    glDisable(GL_CULL_FACE);
    _sky.Use();
    glUniformMatrix4fv(_sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(_sky.Uniform("uTop"), 1, glm::value_ptr(l.skyTop));
    glUniform3fv(_sky.Uniform("uHorizon"), 1, glm::value_ptr(l.skyHorizon));
    glUniform3fv(_sky.Uniform("uBottom"), 1, glm::value_ptr(l.skyBottom));
    glUniform3fv(_sky.Uniform("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
    // The sun's own disc keeps the sun's colour; the moon's light is the scene's at night.
    glUniform3fv(_sky.Uniform("uSunColor"), 1, glm::value_ptr(scene.lighting.sunColor));
    glUniform3fv(_sky.Uniform("uMoonDirection"), 1, glm::value_ptr(n.moonDirection));
    glUniform1f(_sky.Uniform("uNight"), n.night);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Turns the scene into _visible, _instances and _batches, which the draw passes then only read.
// After the sort, position n in _visible is also the instance's position in the buffer, so a batch
// needs just a start and a count.
void Renderer::Gather(const FrameScene& scene, const ViewCull& cull) {
    _visible.clear();
    _stats.items = scene.items.size() + scene.culled;
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const DrawItem& item = scene.items[i];
        const auto sphere = cull.Test(item.mesh, item.model);
        if (!sphere) continue;
        // The limit grows with the item's size: one of radius 0.5 turns coarse beyond a distance
        // of 20. The same mesh near and far therefore falls into two batches.
        _visible.push_back({BatchKey(item, sphere->distance > sphere->radius * kCoarseDistance), std::uint32_t(i)});
    }
    _stats.drawn = _visible.size();
    // By batch (opaque ones first: the translucent bit is the key's top bit), and within a
    // batch in the scene's order, which translucent items' blending shows.
    std::sort(_visible.begin(), _visible.end(),
              [](const Visible& a, const Visible& b) { return a.key != b.key ? a.key < b.key : a.item < b.item; });
    _instances.resize(_visible.size() * kFloatsPerInstance);
    _batches.clear();
    for (std::size_t n = 0; n < _visible.size(); ++n) {
        const Visible& v = _visible[n];
        // A new batch opens whenever the key changes. Sorted keys A, A, B give one batch starting
        // at 0 with a count of 2 and one starting at 2 with a count of 1.
        if (_batches.empty() || _batches.back().key != v.key) _batches.push_back({v.key, n, 0});
        ++_batches.back().count;
        const DrawItem& item = scene.items[v.item];
        float* out = &_instances[n * kFloatsPerInstance];
        std::memcpy(out, glm::value_ptr(item.model), 16 * sizeof(float));
        std::memcpy(out + 16, glm::value_ptr(item.color), 4 * sizeof(float));
        out[20] = item.textureOffset.x;
        out[21] = item.textureOffset.y;
        out[22] = item.textureScale.x;
        out[23] = item.textureScale.y;
    }
    // One upload for the frame; each batch reads its own stretch of it.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Respecifying the whole buffer lets the driver hand out new storage rather than wait for
    // draws that still read the last frame's.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(float)), _instances.data(), GL_STREAM_DRAW);
}

void Renderer::SetLitUniforms(const FrameScene& scene, const ViewCull& cull, const Lighting& l, bool shadows) {
    // Fires and windows light up the night; by day the sun drowns them, and the frame is
    // drawn without them.
    const float glow = Readable(scene.lighting).night;
    // Lights count once the sun's height drops below about 0.19, where the night value passes
    // 0.05. DrawBatches picks its shader variants by this flag.
    _withLights = glow > 0.05f && !_lights.empty();
    for (const ShaderProgram& lit : _lit) {
        const ShaderProgram* program = &lit;
        // glUniform calls write to the program in use, so each one has to be made current before
        // its values are set.
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(cull.ViewProjection()));
        glUniform3fv(program->Uniform("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
        glUniform3fv(program->Uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
        glUniform3fv(program->Uniform("uAmbient"), 1, glm::value_ptr(l.ambientColor));
        // Fog takes the sky's horizon colour, so distant things blend into what is drawn behind
        // them.
        glUniform3fv(program->Uniform("uFogColor"), 1, glm::value_ptr(l.skyHorizon));
        glUniform3fv(program->Uniform("uCamera"), 1, glm::value_ptr(scene.camera.position));
        // Fog starts at half this distance and is complete at the whole of it. With 100, a point
        // at 75 is halfway, and the shader's squaring makes that a quarter fog.
        glUniform1f(program->Uniform("uFogDistance"), cull.DrawDistance());
        glUniform1i(program->Uniform("uTexture"), 0);
        for (std::size_t i = 0; i < kMostLights; ++i) {
            // Slots without a light are filled in each frame, so none keeps a light from an
            // earlier one. Their range is 1 rather than 0 because the shader divides by it.
            const LightView light = i < _lights.size() ? _lights[i] : LightView{{0, 0, 0}, {0, 0, 0}, 1};
            const std::string at = "[" + std::to_string(i) + "]";
            glUniform3fv(program->Uniform(("uLightPosition" + at).c_str()), 1, glm::value_ptr(light.position));
            // Scaling by the night value brings the lights up gradually through dusk.
            const glm::vec3 c = light.color * glow;
            glUniform4f(program->Uniform(("uLightColor" + at).c_str()), c.r, c.g, c.b, light.range);
        }
        // Unit 1, where SetLitState binds the shadow map. It must differ from uTexture's unit, as
        // GL does not allow samplers of different types to share one.
        glUniform1i(program->Uniform("uShadow"), 1);
        glUniform1f(program->Uniform("uShadowOn"), shadows ? 1.0f : 0.0f);
        glUniformMatrix4fv(program->Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(_shadows.LightViewProjection()));
    }
}

void Renderer::SetLitState() {
    // Other passes may have switched programs, so the remembered one is forgotten and the next
    // batch calls Use again.
    _program = nullptr;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // Meshes wind outward by the right-hand rule; in this left-handed world those faces
    // reach the screen clockwise.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadows.Texture());
    // Leaves unit 0 active, because DrawBatches binds the material textures without choosing a
    // unit.
    glActiveTexture(GL_TEXTURE0);
}

// Expects SetLitUniforms to have run this frame and SetLitState just before. It serves both
// passes, reading from each key whether to blend.
void Renderer::DrawBatches(std::vector<Batch>::const_iterator from, std::vector<Batch>::const_iterator to) {
    for (auto b = from; b != to; ++b) {
        const bool translucent = b->key & kTranslucent;
        // Translucent things are still hidden by nearer opaque ones but write no depth, so they do
        // not block other translucent things drawn after them.
        glDepthMask(translucent ? GL_FALSE : GL_TRUE);
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        const std::uint32_t texture = b->key & 0xFFFFFF;
        // Bit 0 stands for a texture and bit 1 for point lights, as in LitFragment: a textured
        // batch at night with lights uses program 3. Texture 0 means untextured, and then nothing
        // is bound.
        const ShaderProgram* program = &_lit[(texture != 0 ? 1 : 0) | (_withLights ? 2 : 0)];
        if (program != _program) {
            program->Use();
            _program = program;
        }
        if (texture != 0) glBindTexture(GL_TEXTURE_2D, _textures.Handle(texture));
        const auto meshIndex = (b->key >> 24) & 0x3F;
        const GpuMesh& mesh = (b->key & kCoarse) ? *_coarseMeshes[meshIndex] : *_meshes[meshIndex];
        mesh.BindInstances(_instanceBuffer, b->first);
        mesh.DrawInstanced(GLsizei(b->count));
        ++_stats.batches;
    }
}

// Each line becomes two vertices, 14 floats in all. With no lines it returns before touching any
// GL state. The depth function is not set here, so it remains what the last pass chose.
void Renderer::DrawLines(const std::vector<DebugLine>& lines, const glm::mat4& viewProjection) {
    if (lines.empty()) return;
    // Clearing keeps the capacity, so a steady number of lines needs no new allocation.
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
