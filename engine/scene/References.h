#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/ObjectRef.h"
#include "engine/data/Json.h"

namespace engine {

struct Template;

// A reference to an object template (assets/templates/NAME.json) in scene data.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> t) : _template(std::move(t)) {}
    const Template* Get() const { return _template.get(); }
    explicit operator bool() const { return _template != nullptr; }
    const std::string& Name() const;
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a._template == b._template; }

private:
    std::shared_ptr<const Template> _template;
};

// A reference by name to an asset that some library provides (an item definition, a
// texture). The asset outlives every scene that refers to it.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string name, const T* asset) : _name(std::move(name)), _asset(asset) {}
    const T* Get() const { return _asset; }
    explicit operator bool() const { return _asset != nullptr; }
    const T* operator->() const { return _asset; }
    const std::string& Name() const { return _name; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a._asset == b._asset; }

private:
    std::string _name;
    const T* _asset = nullptr;
};

// What reading a field needs from the loader: the objects of the file being read, the
// templates and the assets. Errors come back as text; the loader adds the place.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual ObjectRef ResolveObject(const Json& ref, std::string& error) = 0;
    virtual TemplateRef ResolveTemplate(const std::string& name, std::string& error) = 0;
    virtual const void* ResolveAsset(std::type_index type, const std::string& name, std::string& error) = 0;
};

// What copying a template's prototype needs: references among the prototype's own objects
// turn into references among the copy's objects; others stay as they are.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual ObjectRef Map(const ObjectRef& prototypeObject) const = 0;
};

}  // namespace engine
