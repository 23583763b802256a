#pragma once
#include <cstdint>

#include "engine/data/Json.h"
#include "platform/inventory/Guid.h"

namespace Sim {

// The saved record of one occupied inventory slot. It names the slot item's definition, not
// the instance: an instance's own GUID and any state beyond its amount are not kept.
struct ItemExport {
    platform::Guid Id;
    std::int32_t Amount = 0;
    std::int32_t Slot = 0;
    std::int32_t CollectionIndex = 0;
};

// The save file's form: {"Id": "8-4-4-4-12 hex", "Amount", "Slot", "CollectionIndex"}. Reading
// is strict (every member present, whole numbers in range, a well-formed GUID) and throws
// otherwise, so that a damaged file fails its load as a whole.
void to_json(engine::Json& j, const ItemExport& record);
void from_json(const engine::Json& j, ItemExport& record);

}  // namespace Sim
