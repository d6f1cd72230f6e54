/*
 * Converts the states of a list of items to JSON text and back, matching them purely by position.
 */
#include "game/economy/inventory_item.h"

#include "game/core/analytics.h"
#include "game/core/json_binding.h"

namespace game {
namespace {

struct ItemStateList {
    // Optional, so that SetList can tell a missing list from an empty one and leave the items as
    // they are.
    std::optional<std::vector<ItemState>> States;

    static constexpr auto JsonMembers() { return std::tuple{json::Member{"States", &ItemStateList::States}}; }
};

}  // namespace

std::string ItemList::GetJson() const {
    std::vector<ItemState> states;
    states.reserve(Items.size());
    for (const auto& item : Items) states.push_back(item->State);
    return json::Write(ItemStateList{std::move(states)});
}

void ItemList::SetList(std::string_view json) {
    ReportFailure([&] {
        const auto stored = json::Read<ItemStateList>(json);
        if (!stored || !stored->States) return;
        const std::vector<ItemState>& states = *stored->States;
        // With two stored states and three items, the third item keeps its state; surplus states
        // are ignored.
        for (std::size_t i = 0; i < std::min(states.size(), Items.size()); ++i) Items[i]->State = states[i];
    });
}

}  // namespace game
