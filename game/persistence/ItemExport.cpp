/*
 * Converts inventory records to and from JSON. Writing copies the four members as they are, while
 * reading checks each one and throws a runtime_error naming what is wrong. The three numbers share
 * one checked reader.
 */
#include "game/persistence/ItemExport.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Sim {

namespace {
std::int32_t WholeNumber(const engine::Json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer())
        throw std::runtime_error(std::string("\"") + name + "\" must be a whole number");
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min(), highest = std::numeric_limits<std::int32_t>::max();
    // JSON keeps unsigned and signed integers apart, so each is compared in its own type:
    // 3000000000 is held unsigned and exceeds 2147483647, so it is refused before the cast below
    // could wrap it. A number written as 3.0 has already failed the integer test above.
    const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= std::uint64_t(highest)
                                                  : it->get<std::int64_t>() >= lowest && it->get<std::int64_t>() <= highest;
    if (!inRange) throw std::runtime_error(std::string("\"") + name + "\" is out of range");
    return std::int32_t(it->get<std::int64_t>());
}
}  // namespace

void to_json(engine::Json& j, const ItemExport& record) {
    j = engine::Json{{"Id", record.Id.ToString()},
                     {"Amount", record.Amount},
                     {"Slot", record.Slot},
                     {"CollectionIndex", record.CollectionIndex}};
}

void from_json(const engine::Json& j, ItemExport& record) {
    if (!j.is_object()) throw std::runtime_error("a record must be an object");
    const auto id = j.find("Id");
    if (id == j.end() || !id->is_string()) throw std::runtime_error("\"Id\" must be a GUID text");
    const auto guid = platform::Guid::Parse(id->get<std::string>());
    if (!guid) throw std::runtime_error("\"Id\" is not a GUID: \"" + id->get<std::string>() + "\"");
    // Members are filled as they pass, so a throw on a later one leaves the record partly
    // overwritten.
    record.Id = *guid;
    record.Amount = WholeNumber(j, "Amount");
    record.Slot = WholeNumber(j, "Slot");
    record.CollectionIndex = WholeNumber(j, "CollectionIndex");
}

}  // namespace Sim
