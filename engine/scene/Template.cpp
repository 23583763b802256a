/*
 * Turns template names into prototype trees and copies of them. Get answers from the loaded
 * templates, then from those still being built, and only then reads and builds the file; Copy
 * works from the prototype that a finished build leaves behind. A failed Get keeps nothing, so the
 * next one reads the file again.
 */
#include "engine/scene/Template.h"


#include "engine/scene/Host.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonText.h"
#include "engine/io/PlainFile.h"
#include "engine/scene/ObjectKeyList.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

const std::string& TemplateRef::Name() const {
    static const std::string none;
    return _template ? _template->name : none;
}

bool TemplateLibrary::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    std::size_t start = 0;
    // The <= gives a trailing slash its empty word: for "a/", start becomes 2, equal to the size,
    // and the name is refused.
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
    // Names in this map have already passed the check below.
    if (auto it = _loaded.find(name); it != _loaded.end()) return TemplateRef(it->second);
    if (!IsValidName(name)) {
        error = "\"" + name + "\" is not a template name";
        return {};
    }
    if (auto it = _loading.find(name); it != _loading.end()) return TemplateRef(it->second);
    const auto path = _host.GetAssets().Directory() / "templates" / (name + ".json");
    const FileRead read = ReadAsset(path, "templates/" + name + ".json");
    if (read.status != FileRead::Status::Read) {
        error = read.status == FileRead::Status::Missing ? "no template \"" + name + "\"" : read.error;
        return {};
    }
    std::string why;
    const Json j = ParseJsonText(read.text, &why);
    const std::string label = "templates/" + name + ".json";
    // Tested before the general case, which would also match and hide the parser's reason.
    if (j.is_discarded() && why.starts_with(kNumberOutOfRange)) {
        error = label + ": " + why;
        return {};
    }
    if (j.is_discarded() || !j.is_object()) {
        error = label + " is not a JSON object";
        return {};
    }
    auto t = std::make_shared<Template>();
    t->name = name;
    // Entered before the build, so that a reference back to this name finds the template instead
    // of building it again without end.
    _loading.emplace(name, t);
    SceneLoader loader(_host, label);
    GameObject* root = loader.BuildOne(j);
    _loading.erase(name);
    if (!root) {
        error = label + " holds no object";
        return {};
    }
    t->prototype = root->Ref();
    _loaded.emplace(name, t);
    return TemplateRef(t);
}

GameObject& TemplateLibrary::Copy(const Template& t) {
    const GameObject* prototype = t.prototype.Get();
    // Also reached for a template still being built, as its prototype is set only after BuildOne
    // returns.
    if (!prototype) throw Error("template \"" + t.name + "\" has lost its prototype");
    if (!t.plan) t.plan = std::make_unique<const CopyPlan>(*prototype);
    return t.plan->Copy(_host.GetObjects());
}

}  // namespace engine
