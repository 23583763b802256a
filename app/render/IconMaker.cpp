/*
 * Turns an item's icon name into a stored PNG by rendering one of the item's templates offscreen.
 * Prepare filters the names and hands the candidates from TemplatesOf to Make, which gathers draw
 * items, compares the stored key and, unless the picture is current, frames, renders, reads back
 * and writes it. Gather flattens an object tree into placed draw items, and Frame derives a camera
 * from their bounds. Prepare acts on a name once per IconMaker, remembering it in _prepared.
 */
#include "app/render/IconMaker.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/render/Image.h"
#include "app/render/ModelLibrary.h"
#include "app/render/Renderer.h"
#include "app/render/SceneCollector.h"
#include "app/render/TextureLibrary.h"
#include "engine/core/AtomicFile.h"
#include "engine/io/PlainFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Host.h"
#include "engine/scene/Template.h"
#include "engine/render/MeshRenderer.h"
#include "game/items/SimItemDefinition.h"
#include "platform/inventory/InventorySystem.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// Raised when the look of generated icons changes, so stored ones are made again.
constexpr int kIconStyle = 1;
constexpr std::string_view kIconPrefix = "icons/";

glm::vec4 Rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Half the extent of each primitive along its own axes.
glm::vec3 HalfExtent(Primitive p) {
    // The values follow the meshes BuildPrimitive makes: a capsule's caps of radius 0.5 around y =
    // -0.5 and 0.5 reach y = -1 and 1. Change both together, or Frame will crop or shrink the
    // icons.
    switch (p) {
        case Primitive::Cylinder:
        case Primitive::Capsule: return {0.5f, 1, 0.5f};
        case Primitive::Plane: return {5, 0, 5};
        case Primitive::Quad: return {0.5f, 0.5f, 0};
        default: return glm::vec3(0.5f);
    }
}

// A wooden crate: what an item whose model cannot be drawn shows.
std::vector<DrawItem> Crate() {
    DrawItem box;
    box.color = {0.62f, 0.45f, 0.26f, 1};
    DrawItem band = box;
    band.color = {0.38f, 0.26f, 0.14f, 1};
    band.model = glm::scale(glm::mat4(1.0f), glm::vec3(1.04f, 0.18f, 1.04f));
    return {box, band};
}

// An offscreen colour and depth target of kSize squared, bound while it lives.
class IconTarget {
public:
    IconTarget() {
        // Kept so that the destructor can give the caller its framebuffer back.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previous);
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(2, _buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, _buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, IconMaker::kSize, IconMaker::kSize);
        glBindRenderbuffer(GL_RENDERBUFFER, _buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, IconMaker::kSize, IconMaker::kSize);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _buffers[1]);
    }
    ~IconTarget() {
        // Rebinding comes before deleting, because GL falls back to framebuffer 0 when the bound
        // one is deleted.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_previous));
        glDeleteRenderbuffers(2, _buffers);
        glDeleteFramebuffers(1, &_fbo);
    }
    IconTarget(const IconTarget&) = delete;
    IconTarget& operator=(const IconTarget&) = delete;

private:
    GLint _previous = 0;
    GLuint _fbo = 0, _buffers[2] = {0, 0};
};
}  // namespace

// Holds references only, so all four objects must outlive the maker.
IconMaker::IconMaker(engine::Host& host, Renderer& renderer, ModelLibrary& models, TextureLibrary& textures)
    : _host(host), _renderer(renderer), _models(models), _textures(textures) {}

fs::path IconMaker::Folder(const engine::Host& host) { return host.GetConfig().dataDir / "generated"; }

std::vector<std::string> IconMaker::TemplatesOf(engine::Host& host, std::string_view icon) {
    std::vector<std::string> out;
    auto* inventory = host.FindSystem<platform::InventorySystem>();
    const platform::ItemDatabase* items = inventory ? inventory->Database("Items") : nullptr;
    if (!items) return out;
    for (const platform::ItemDefinition* d : items->Definitions()) {
        // Several items may share one icon; each adds its templates in turn, and Make stops at the
        // first that draws something.
        if (d->Icon() != icon) continue;
        // A definition of another kind adds only its "items/" template.
        if (const auto* sim = dynamic_cast<const Sim::SimItemDefinition*>(d)) {
            if (!sim->iconModel.empty()) out.push_back(sim->iconModel);
            if (const Sim::BuildingComponent* b = sim->BuildingComponent(); b && b->model) out.push_back(b->model.Name());
        }
        out.push_back("items/" + d->Name());
    }
    return out;
}

void IconMaker::Prepare(std::string_view icon) {
    if (!icon.starts_with(kIconPrefix) || _prepared.contains(std::string(icon))) return;
    // The prefix stays in the name, so "icons/wood" becomes icons/wood.png under the assets and
    // under Folder().
    const std::string name(icon);
    // Recorded before the outcome is known, so a name that fails or is skipped below is not tried
    // again by this maker.
    _prepared.insert(name);
    if (fs::exists(_host.GetConfig().assetsDir / (name + ".png"))) return;  // drawn by hand
    const std::vector<std::string> templates = TemplatesOf(_host, icon);
    if (templates.empty()) return;  // not an item's icon: the texture library says what is missing
    Make(name, templates);
}

std::string IconMaker::KeyOf(const std::string& templateName) const {
    // Through the file layer like every asset: a plain file only, its size capped.
    const std::string text =
        engine::ReadAsset(_host.GetConfig().assetsDir / "templates" / (templateName + ".json"), templateName).text;
    // For "items/wood" the key reads "1 items/wood" and then the hash, so a new style, another
    // chosen template or an edited template text each make the stored key differ.
    return std::to_string(kIconStyle) + " " + templateName + " " + std::to_string(std::hash<std::string>{}(text));
}

void IconMaker::Make(const std::string& icon, const std::vector<std::string>& templates) {
    std::vector<DrawItem> items;
    // Stands unless a template draws something. Its "crate" prefix keeps it apart from the keys of
    // KeyOf, which start with the style number.
    std::string key = "crate " + std::to_string(kIconStyle);
    for (const std::string& t : templates) {
        std::string error;
        const engine::TemplateRef ref = _host.GetTemplates().Get(t, error);
        const engine::GameObject* root = ref ? ref.Get()->prototype.Get() : nullptr;
        if (!root) continue;
        Gather(*root, glm::mat4(1.0f), items);
        // Templates that load but draw nothing are passed over too. The loop goes on only while
        // items is empty, so two templates never mix in one icon.
        if (!items.empty()) {
            key = KeyOf(t);
            break;
        }
    }
    if (items.empty()) items = Crate();
    const fs::path png = Folder(_host) / (icon + ".png"), keyFile = Folder(_host) / (icon + ".key");
    // The cache is the data folder's, so it is read and written through the file layer.
    engine::FileSystem& files = _host.Files();
    // Both files must agree: a picture without its matching key counts as stale and is rendered
    // again.
    if (fs::exists(png) && engine::ReadPlainFile(files, keyFile, 4096, keyFile.filename().string()).text == key) return;

    FrameScene scene;
    // Frame reads the items, so it has to run before they are moved into the scene.
    scene.camera = Frame(items);
    scene.items = std::move(items);
    Image picture;
    {
        // The target must stay bound until the pixels are read; the end of this block restores the
        // caller's framebuffer.
        const IconTarget target;
        _renderer.Render(scene, {kSize, kSize}, {.sky = false, .shadows = false, .clear = {0, 0, 0, 0}});
        picture = Image::ReadFramebuffer({kSize, kSize}, true);
    }
    std::string error = engine::MakeDirectories(files, png.parent_path());
    // The key goes last because it vouches for the picture. If the PNG fails, no new key is
    // written and the next start tries again.
    if (error.empty() && picture.WritePng(png, error)) error = engine::WriteFileAtomically(files, keyFile, key);
    if (!error.empty()) _host.GetLog().Line("Icons: " + error + "; " + icon + " is drawn every start");
}

void IconMaker::Gather(const engine::GameObject& o, const glm::mat4& parent, std::vector<DrawItem>& out) {
    // An inactive object hides its whole subtree, as its children are not visited either.
    if (!o.ActiveSelf()) return;
    // Scale applies first, then rotation, then translation, then the parent's matrix.
    const glm::mat4 world = parent * glm::translate(glm::mat4(1.0f), o.LocalPosition()) * glm::mat4_cast(o.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), o.LocalScale());
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const auto* r = dynamic_cast<const engine::MeshRenderer*>(&o.ComponentAt(i));
        if (!r || !r->enabled) continue;
        DrawItem item;
        // Only the first material counts; without materials the renderer's colour is used as it
        // is.
        item.color = Rgba(r->color) * (r->materials.empty() ? glm::vec4(1) : Rgba(r->materials.front().color));
        item.color.a = 1;  // an icon shows the thing, not how faded it happens to be
        if (!r->materials.empty()) item.texture = _textures.Find(r->materials.front().mainTexture);
        if (!r->model.empty()) {
            for (const ModelPart& part : _models.Find(r->model)) {
                DrawItem p = item;
                p.mesh = part.mesh;
                p.model = world * part.local;
                // The part's alpha is replaced by 1, which keeps the opaque alpha set above.
                p.color *= glm::vec4(glm::vec3(part.color), 1);
                out.push_back(p);
            }
        } else if (const auto mesh = SceneCollector::MeshOf(r->mesh)) {
            item.mesh = *mesh;
            item.model = world;
            out.push_back(item);
        }
    }
    for (const engine::ObjectRef& child : o.Children())
        if (const engine::GameObject* c = child.Get()) Gather(*c, world, out);
}

CameraView IconMaker::Frame(const std::vector<DrawItem>& items) {
    // Inverted bounds, so the first corner replaces both. The items must not be empty; Make puts
    // in the crate before calling this.
    glm::vec3 low(1e30f), high(-1e30f);
    for (const DrawItem& item : items) {
        const glm::vec3 h = HalfExtent(item.mesh);
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of corner picks the sign on one axis: 5 is binary 101, giving +x, -y, +z.
            // Transforming all eight keeps the box right for rotated items.
            const glm::vec3 c((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z);
            const glm::vec3 p = glm::vec3(item.model * glm::vec4(c, 1));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    // Half the box's diagonal, with a floor that keeps the distance above zero for tiny models.
    const float radius = std::max(glm::length(high - low) * 0.5f, 0.05f);
    CameraView camera;
    camera.fieldOfView = 30;
    // The pitch of 25 degrees applies first and tips the view down, then the yaw of 35 degrees
    // turns it about the vertical axis.
    camera.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
    // Far enough that the bounding sphere fits the view, whose half angle is 15 degrees.
    const float distance = radius / std::sin(glm::radians(15.0f)) * 0.92f;
    camera.position = centre - camera.rotation * glm::vec3(0, 0, 1) * distance;
    // The sphere begins at distance - radius, so this leaves one more radius of room in front of
    // it.
    camera.nearPlane = std::max(distance - radius * 2, 0.01f);
    return camera;
}

}  // namespace app
