/*
 * Keeps an object's place in the hierarchy, its activation and its transform consistent, and
 * reports changes to the host. World placement is computed on each request by walking up the
 * parents, while activation is cached in every object and pushed down the children when it
 * changes. Setters store the new state first and notify afterwards: live objects through the
 * host's change notes, watched ones through a queue they enter once.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/Host.h"

namespace engine {

GameObject::GameObject(Host& host, ObjectRef self) : _host(host), _self(self), _tag(host.GetUntagged()) {}
GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    if (name == Name()) return;
    // The old name stays alive through the host's update of its name index.
    const SharedString old = std::exchange(_name, _host.GetStrings().Intern(name));
    if (_live) _host.NameChanged(*this, old.Text());
}

void GameObject::ShareName(const GameObject& from) {
    // This path does not call NameChanged, so the host's name index would miss the change on a
    // live object.
    if (_live) throw Error("a live object's name is set through SetName");
    _name = from._name;
}

void GameObject::ShareTag(const GameObject& from) {
    if (_live) throw Error("a live object's tag is set through SetTag");
    _tag = from._tag;
}

void GameObject::SetTag(std::string tag) {
    if (tag != Tag()) _tag = _host.GetStrings().Intern(tag);
}

void GameObject::SetLayer(int layer) {
    // Checked before the narrowing below, which would turn 256 into 0.
    if (layer < 0 || layer > 31) throw Error("layer " + std::to_string(layer) + " is not in 0 to 31");
    _layer = std::uint8_t(layer);
    Changed();
}

void GameObject::QueueChange() {
    // Changed() skips an object while this flag is set, so repeated changes do not queue it again.
    _changeQueued = true;
    _host.WatchedObjectChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    _activeSelf = active;
    Changed();
    const GameObject* parent = Parent();
    const bool before = _activeInHierarchy;
    // Switching on a child of an inactive parent changes only _activeSelf: the hierarchy state
    // stays false, so neither activation notice below is sent.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    if (_live && _activeInHierarchy && !before) _host.ActivationChanged(*this);
    if (_live && _activeInHierarchy != before) NoteChange(SceneChanges::kActivation);
}

void GameObject::NoteChange(std::uint8_t kinds) const { _host.GetChanges().Note(*this, kinds); }

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // A child that is switched off itself stays inactive here, and so does everything below it.
    _activeInHierarchy = parentActive && _activeSelf;
    for (const ObjectRef& child : _children)
        if (GameObject* c = child.Get()) c->RefreshActiveInHierarchy(_activeInHierarchy);
}

GameObject& GameObject::Child(std::size_t i) const {
    // A bad index throws from at(); a handle whose object is gone throws below.
    GameObject* c = _children.at(i).Get();
    if (!c) throw Error("child object is gone");
    return *c;
}

// An object does not count as its own descendant, so SetParent tests that case separately.
bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* p = Parent(); p; p = p->Parent())
        if (p == &other) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == Parent()) return;
    if (parent == this || (parent && parent->IsDescendantOf(*this)))
        throw Error("object \"" + Name() + "\" cannot become a child of its own descendant");
    // Only a move that keeps the world placement needs it (a template's copy is built without).
    const glm::vec3 worldPosition = keepWorld ? Position() : glm::vec3(0);
    // Read before the links change, because world values are derived through the current parent.
    const glm::quat worldRotation = keepWorld ? Rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 worldScale = keepWorld ? LossyScale() : glm::vec3(1);

    const ObjectRef self = Ref();
    // Only live roots are in the host's list; an object leaves its old place before _parent
    // changes and enters the new one after.
    if (GameObject* old = Parent()) std::erase(old->_children, self);
    else if (_live) _host.RemoveRoot(*this);
    _parent = parent ? parent->Ref() : ObjectRef();
    Changed();
    if (parent) parent->_children.push_back(self);
    else if (_live) _host.AddRoot(*this);

    if (keepWorld) {
        // Needs the new _parent in place, since the setters convert world values through it.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        // Divides per axis and restores the sign: world 6 under parent -2 gives 6 / 2 * -1 = -3. A
        // zero parent axis gives 0, as the floor prevents a division by zero and the sign is 0.
        _localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
    }
    const bool before = _activeInHierarchy;
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    if (_live && _activeInHierarchy && !before) _host.ActivationChanged(*this);
    if (_live) NoteChange(SceneChanges::kMoved | SceneChanges::kActivation);
}

namespace {
glm::mat4 LocalMatrix(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    // Read right to left: scale, then rotate, then translate.
    return glm::translate(glm::mat4(1), p) * glm::mat4_cast(r) * glm::scale(glm::mat4(1), s);
}

glm::mat4 WorldMatrix(const GameObject& o) {
    glm::mat4 m = LocalMatrix(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
    // Each ancestor multiplies from the left, so the root's matrix is applied last. Nothing is
    // cached; the cost grows with depth.
    for (const GameObject* p = o.Parent(); p; p = p->Parent())
        m = LocalMatrix(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}
}  // namespace

glm::vec3 GameObject::Position() const {
    const GameObject* p = Parent();
    // The object's own rotation and scale do not affect where its origin lies, so only the
    // parent's matrix is used.
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void GameObject::SetPosition(const glm::vec3& world) {
    const GameObject* p = Parent();
    _localPosition = p ? p->InverseTransformPoint(world) : world;
    Moved();
}

glm::quat GameObject::Rotation() const {
    const GameObject* p = Parent();
    return p ? p->Rotation() * _localRotation : _localRotation;
}

void GameObject::SetRotation(const glm::quat& world) {
    const GameObject* p = Parent();
    // World is parent * local, so local is inverse(parent) * world; normalizing keeps rounding
    // errors from building up.
    _localRotation = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
    Moved();
}

glm::vec3 GameObject::LossyScale() const {
    const GameObject* p = Parent();
    // A per-axis product that ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
    // degrees about z still reports 2 on x, though its x axis lies along the parent's unscaled y.
    return p ? p->LossyScale() * _localScale : _localScale;
}

glm::vec3 GameObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix(*this) * glm::vec4(local, 1));
}

glm::vec3 GameObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix(*this)) * glm::vec4(world, 1));
}

void GameObject::Translate(const glm::vec3& delta, Space space) {
    // The delta is rotated for Self but never scaled, so its length is in world units.
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void GameObject::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - Position();
    // A squared length, so targets nearer than 1e-6 leave the rotation alone.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Slots are 16 bits wide; the last one given out is 65534.
    if (_components.Size() >= 0xffff) throw Error("object \"" + Name() + "\" cannot take more components");
    // Owner and slot are set before the host hears of the component. The reference c outlives the
    // move, which passes on the pointer and not the object.
    c._object = this;
    c._slot = std::uint16_t(_components.Size());
    _components.Add(std::move(component));
    if (_live) _host.ComponentAdded(c);
    return c;
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-12f || lt < 1e-12f) return glm::quat(1, 0, 0, 0);
    // glm::rotation expects unit vectors, hence the divisions and the zero-length check before
    // them.
    return glm::rotation(from / lf, to / lt);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / length;
    // With up parallel to forward there is no single answer: take the rotation that turns
    // +z onto forward the shortest way.
    if (glm::length(glm::cross(f, up)) < 1e-6f) return FromToRotation({0, 0, 1}, f);
    // Left-handed: +x right, +y up, +z forward, as in the scene data.
    const glm::vec3 right = glm::normalize(glm::cross(up, f));
    // Already unit length, as f and right are perpendicular units. Forward +z with up +y gives
    // right +x and trueUp +y, the identity.
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat EulerDegrees(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: with (0, 90, 90), z turns +x to +y and y then leaves it
    // there; the reverse order would end at -z.
    return qy * qx * qz;
}

}  // namespace engine
