#pragma once

namespace Sim {

// A change to what a tick reads of a plant or a tree (its GrowthTick or TreeTick): the state
// may be written while the edit lasts, and when it ends, by an exception too, the growth
// registry's copy is brought up to date. The only way to change that state:
//   plant.EditGrowth()->currentAge = 3;
template <class Owner>
class GrowthEdit {
public:
    explicit GrowthEdit(Owner& owner) : _owner(owner) {}
    GrowthEdit(const GrowthEdit&) = delete;
    GrowthEdit& operator=(const GrowthEdit&) = delete;
    ~GrowthEdit() { _owner.Publish(); }

    auto* operator->() const { return &_owner._tick; }
    auto& operator*() const { return _owner._tick; }

private:
    Owner& _owner;
};

}  // namespace Sim
