/*
 * Turns two constant tables into item lists and looks up display names in the same tables. Append
 * makes the parts that skins and themes share, and the two list functions then fill in the sprites
 * of their own kind through the reference it returns. Art paths are built from the ids, so
 * changing an id also changes the files that are asked for.
 */
#include "scenes/menus/wardrobe.h"

#include <array>

namespace scenes {
namespace {

using engine::Color;
using engine::Sprite;

struct Entry {
    const char* id;
    const char* name;
    // Skins leave this at its default; Append passes it on to the item either way.
    Color color{};
};

constexpr std::array kSkins{
    Entry{"skin_1", "Wisp"},    Entry{"skin_2", "Hexie"},  Entry{"skin_3", "Lily"},
    Entry{"skin_4", "Captain"}, Entry{"skin_5", "Cinder"}, Entry{"skin_6", "Mittens"},
};

constexpr std::array kThemes{
    Entry{"theme_1", "Moonlit Mire", Color::Rgb(0x2C6068)},   Entry{"theme_2", "Willow Hollow", Color::Rgb(0x466C34)},
    Entry{"theme_3", "Glowcap Grotto", Color::Rgb(0x4E4274)}, Entry{"theme_4", "Sunken Chapel", Color::Rgb(0x744458)},
    Entry{"theme_5", "Ember Fen", Color::Rgb(0x744C24)},      Entry{"theme_6", "Frost Marsh", Color::Rgb(0x446474)},
};

/// Adds an item whose pictures are the files that begin with `art`.
game::InventoryItem& Append(game::ItemList& list, const Entry& entry, game::ItemType type, const std::string& art) {
    // Must be worked out before the item is added: only the first one finds the list empty and is
    // put in use.
    const auto state = list.Items.empty() ? game::ItemState::INUSE : game::ItemState::OWNED;
    return *list.Items.emplace_back(std::make_shared<game::InventoryItem>(game::InventoryItem{
        .Id = entry.id, .Type = type, .Icon = Sprite::Asset(art + "_icon"), .Color = entry.color, .State = state}));
}

}  // namespace

game::ItemList AuthoredSkins() {
    game::ItemList list;
    for (const Entry& skin : kSkins) {
        const std::string art = std::string("skins/") + skin.id;
        Append(list, skin, game::ItemType::SKIN, art).SkinAnimationSprites = {
            Sprite::Asset(art + "_happy"), Sprite::Asset(art + "_normal"), Sprite::Asset(art + "_sad"),
            Sprite::Asset(art + "_irritated")};
    }
    return list;
}

game::ItemList AuthoredThemes() {
    game::ItemList list;
    for (const Entry& theme : kThemes) {
        const std::string art = std::string("themes/") + theme.id;
        Append(list, theme, game::ItemType::THEME, art).ThemeSprites = {Sprite::Asset(art + "_level"),
                                                                        Sprite::Asset(art + "_menu")};
    }
    return list;
}

std::string NameOfItem(const std::string& id) {
    // Both tables must have the same length, as they share one braced list and so need one array
    // type. With seven skins and six themes this line would not compile.
    for (const auto& entries : {kSkins, kThemes}) {
        for (const Entry& entry : entries) {
            if (entry.id == id) return entry.name;
        }
    }
    return id;
}

}  // namespace scenes
