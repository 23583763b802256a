#pragma once
#include <string>

#include "platform/inventory/Guid.h"

namespace platform {

// What every item definition of the database has: its identifier, the name shown to the
// player, its icon and how many units one slot can stack. Games derive their own
// definitions from it and register how their kind is read (see DefinitionKinds).
class ItemDefinition {
public:
    ItemDefinition() = default;
    ItemDefinition(const ItemDefinition&) = delete;
    ItemDefinition& operator=(const ItemDefinition&) = delete;
    virtual ~ItemDefinition() = default;

    const Guid& ID() const { return _id; }
    // The definition's name in its database file, unique there; scene data names it so.
    const std::string& Name() const { return _name; }
    const std::string& DisplayName() const { return _displayName; }
    // A picture name under assets/ (e.g. "icons/axe"); drawing comes with the screens.
    const std::string& Icon() const { return _icon; }
    int MaxStack() const { return _maxStack; }

    // Set by the database loader, or by code that builds definitions itself (tests).
    void SetIdentity(Guid id, std::string name, std::string displayName, std::string icon, int maxStack);

private:
    Guid _id;
    std::string _name;
    std::string _displayName;
    std::string _icon;
    int _maxStack = 1;
};

}  // namespace platform
