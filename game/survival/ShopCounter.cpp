/*
 * Fills a list with one button per good that has a buy price and turns each press into a one-unit
 * purchase through Buy. Open rebuilds the buttons on each call, and Close hides the screen and
 * removes them. A button remembers a position in goods rather than an item, so BuyGood looks the
 * good up again at press time.
 */
#include "game/survival/ShopCounter.h"

#include "engine/scene/Host.h"
#include "engine/ui/UiButton.h"
#include "game/items/SimItemDefinition.h"
#include "game/survival/Trade.h"
#include "game/ui/TitledButton.h"
#include "platform/inventory/PlayerInventory.h"

namespace Sim {

void ShopCounter::Declare(engine::Declaration<ShopCounter>& d) {
    d.Field("screen", &ShopCounter::screen)
        .Field("list", &ShopCounter::list)
        .Field("buttonTemplate", &ShopCounter::buttonTemplate)
        .Field("inventory", &ShopCounter::inventory)
        .Field("goods", &ShopCounter::goods)
        .State("_open", [](const ShopCounter& s) { return engine::Json(s.IsOpen()); })
        .Operation("Open", &ShopCounter::Open)
        .Operation("Close", &ShopCounter::Close)
        .Operation("BuyGood", &ShopCounter::BuyGood);
}

void ShopCounter::OnStart() {
    // Goods the shop cannot sell are data faults, named once at the start.
    for (const auto& good : goods) {
        // The cast gives null both for an unset reference and for a definition of another type, so
        // one test covers both.
        const auto* d = dynamic_cast<const SimItemDefinition*>(good.Get());
        if (!d || d->buyPrice <= 0)
            GetLog().Line(GetHost().Describe(*this) + ": goods \"" + good.Name() + "\" has no buy price; the shop leaves it out");
    }
}

bool ShopCounter::IsOpen() const {
    const engine::GameObject* shown = screen.Get();
    return shown && shown->ActiveSelf();
}

void ShopCounter::Open() {
    engine::GameObject& shown = engine::Require(screen, "screen");
    engine::GameObject& where = engine::Require(list, "list");
    ClearButtons();
    shown.SetActive(true);
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const auto* d = dynamic_cast<const SimItemDefinition*>(goods[i].Get());
        if (!d || d->buyPrice <= 0) continue;
        engine::UiButton* press =
            MakeTitledButton(GetHost(), buttonTemplate, where, d->DisplayName() + "   " + std::to_string(d->buyPrice) + " coins");
        if (!press) continue;
        // The listener resolves a reference at press time instead of holding a bare this. Skipped
        // goods still count in i: when goods[0] has no price, the first button buys index 1.
        press->AddListener([self = engine::RefTo(*this), i] {
            if (ShopCounter* shop = self.Get()) shop->BuyGood(int(i));
        });
    }
}

void ShopCounter::Close() {
    if (engine::GameObject* shown = screen.Get()) shown->SetActive(false);
    ClearButtons();
}

void ShopCounter::ClearButtons() {
    engine::GameObject* where = list.Get();
    if (!where) return;
    // Counting down keeps the remaining indices valid if a destroyed child leaves the list at
    // once.
    for (std::size_t i = where->ChildCount(); i-- > 0;) GetHost().Destroy(where->Child(i));
}

void ShopCounter::BuyGood(int index) {
    if (index < 0 || std::size_t(index) >= goods.size()) return;
    const auto* d = dynamic_cast<const SimItemDefinition*>(goods[std::size_t(index)].Get());
    if (d) Buy(GetHost(), InventoryOr(GetHost(), inventory.Get()), *d);
}

}  // namespace Sim
