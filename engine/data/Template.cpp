/*
 * Builds each template once from its JSON file as a prototype object tree, then makes copies of
 * that tree. Get checks the name, loads the file and caches the result; Copy duplicates the
 * prototype's objects, then their components, then the field values, carrying one CopyMap through
 * so that references inside the tree lead to the copies.
 */
#include "engine/data/Template.h"

#include <fstream>
#include <sstream>

#include "engine/core/Host.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonText.h"
#include "engine/data/SceneLoader.h"

namespace engine {

const std::string& TemplateRef::Name() const {
    static const std::string none;
    return _template ? _template->name : none;
}

// Accepts words of letters, digits, _ and - joined by slashes. A dot is refused, so ".." cannot
// enter the path that Get builds from the name.
bool TemplateLibrary::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    std::size_t start = 0;
    // The <= gives a trailing slash one more pass: for "a/" start becomes 2, equal to the size,
    // and the empty word there is refused. For "a" start becomes 2, past the size of 1, and the
    // loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view word = name.substr(start, end - start);
        if (word.empty()) return false;
        for (char c : word)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
                return false;
        start = end + 1;
    }
    return true;
}

TemplateRef TemplateLibrary::Get(const std::string& name, std::string& error) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return TemplateRef(it->second);
    if (!IsValidName(name)) {
        error = "\"" + name + "\" is not a template name";
        return {};
    }
    // A name stays in this set while its tree is being built, so a nested Get for it fails here
    // instead of recursing without end.
    if (_loading.contains(name)) {
        error = "template \"" + name + "\" contains itself";
        return {};
    }
    const auto path = _host.GetAssets().Directory() / "templates" / (name + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no template \"" + name + "\"";
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const Json j = ParseJsonText(text.str(), &why);
    const std::string label = "templates/" + name + ".json";
    if (j.is_discarded() && why.starts_with(kNumberOutOfRange)) {
        error = label + ": " + why;
        return {};
    }
    if (j.is_discarded() || !j.is_object()) {
        error = label + " is not a JSON object";
        return {};
    }
    _loading.insert(name);
    SceneLoader loader(_host, label);
    GameObject* root = loader.BuildOne(j);
    _loading.erase(name);
    if (!root) {
        error = label + " holds no object";
        return {};
    }
    auto t = std::make_shared<Template>();
    t->name = name;
    t->prototype = root->Ref();
    _loaded.emplace(name, t);
    return TemplateRef(t);
}

namespace {
class CopyMap : public CopyContext {
public:
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // A reference to an object outside the copied tree, or to none, comes back unchanged.
    ObjectRef Map(const ObjectRef& ref) const override {
        const GameObject* o = ref.Get();
        for (const auto& [from, to] : pairs)
            if (from == o) return to->Ref();
        return ref;
    }
};

GameObject& CopyObject(ObjectPool& pool, const GameObject& from, CopyMap& map) {
    GameObject& to = pool.Create();
    to.CopyOwnKeys(from);
    map.pairs.emplace_back(&from, &to);
    for (const ObjectRef& child : from.Children())
        if (const GameObject* c = child.Get()) CopyObject(pool, *c, map).SetParent(&to, false);
    return to;
}
}  // namespace

GameObject& TemplateLibrary::Copy(const Template& t) {
    const GameObject* prototype = t.prototype.Get();
    if (!prototype) throw Error("template \"" + t.name + "\" has lost its prototype");
    CopyMap map;
    GameObject& root = CopyObject(_host.Objects(), *prototype, map);
    // Objects and components all exist before the first field is copied, so a reference to an
    // object later in the tree already finds its pair.
    for (const auto& [from, to] : map.pairs)
        for (std::size_t i = 0; i < from->ComponentCount(); ++i) to->AddComponent(from->ComponentAt(i).Type().create());
    for (const auto& [from, to] : map.pairs)
        for (std::size_t i = 0; i < from->ComponentCount(); ++i) {
            // Source and copy are matched by index alone, which relies on the components having
            // been added in the source's order.
            const Component& source = from->ComponentAt(i);
            for (const FieldInfo& field : source.Type().fields)
                if (!field.stateOnly) field.copy(to->ComponentAt(i), source, map);
        }
    return root;
}

}  // namespace engine
