/*
 * Checks how stored and authored item states are merged, how an equip is announced and when it is
 * saved. List builds numbered items whose frame count equals their number, so the size of the
 * current sprites tells which skin is equipped. The manager keeps the first lists it is given, and
 * a test that needs new ones calls Restart before Initialize.
 */
#include "economy_fixture.h"
#include "game/economy/inventory_manager.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum ItemState;

/// Item n is named "skin_n" or "theme_n", and has n frames.
ItemList List(ItemType type, const std::vector<ItemState>& states) {
    ItemList list;
    for (const ItemState state : states) {
        // Taken before the push, so numbering starts at 1.
        const std::size_t number = list.Items.size() + 1;
        list.Items.push_back(std::make_shared<InventoryItem>(
            InventoryItem{.Id = (type == ItemType::SKIN ? "skin_" : "theme_") + std::to_string(number),
                          .Type = type,
                          .SkinAnimationSprites = std::vector<engine::Sprite>(number),
                          .State = state}));
    }
    return list;
}

struct Inventory : support::EconomyTest {
    static InventoryManager& Manager() { return InventoryManager::Instance(); }

    static void Initialize(const std::vector<ItemState>& skins = {INUSE, OWNED, OWNED},
                           const std::vector<ItemState>& themes = {INUSE, OWNED}) {
        Manager().Initialize(List(ItemType::SKIN, skins), List(ItemType::THEME, themes));
    }

    std::string StoredSkins() const { return preferences.GetString("IapSkins", ""); }

    // A null item is noted as "none", which is what a callback gets while nothing is selected.
    InventoryManager::ItemCallback Note(const std::string& name) {
        return [this, name](const SharedItem& item) { calls.push_back(name + " " + (item ? item->Id : "none")); };
    }

    std::vector<std::string> calls;
};

TEST_F(Inventory, WhateverIsStoredOneItemEndsInUseAndTheRestOwned) {
    struct Case {
        std::vector<ItemState> authored;
        std::string stored;
        std::string states;
        int reports = 0;
    };
    // In the expected text 2 is the item in use and 1 an owned one. The first item in use wins,
    // else the first owned one, else the first of all. Stored states beyond the list are ignored
    // and missing ones stay as authored. In [7,-1,1] only the third value is a usable state, so
    // that item is put in use. Text that cannot be read is reported and none of it is applied, not
    // even the 2 before 1e99.
    const std::vector<Case> cases{
        {{LOCKED, OWNED, LOCKED}, "", "1,2,1"},
        {{LOCKED, LOCKED, LOCKED}, "", "2,1,1"},
        {{INUSE, OWNED, OWNED}, R"({"States":[1,2]})", "1,2,1"},
        {{INUSE, OWNED, OWNED}, R"({ "States": [0, 1, 1, 2] })", "1,2,1"},
        {{INUSE, OWNED, OWNED}, R"({"States":[7,-1,1]})", "1,1,2"},
        {{INUSE, OWNED, OWNED}, R"({"States":[1,2,2]})", "1,2,1"},
        {{OWNED, INUSE, OWNED}, "{}", "1,2,1"},
        {{OWNED, INUSE, OWNED}, "not json", "1,2,1", 1},
        {{OWNED, INUSE, OWNED}, R"({"States":[2,1e99]})", "1,2,1", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.stored);
        // Comes before SetString, because a restart goes back to the flushed values and would lose
        // the new text.
        Restart();
        backend.reports.clear();
        preferences.SetString("IapSkins", test.stored);
        Initialize(test.authored);
        EXPECT_EQ(StoredSkins(), R"({"States":[)" + test.states + "]}");
        EXPECT_THAT(backend.reports, SizeIs(test.reports));
    }
}

TEST_F(Inventory, AChoiceReachesTheDiskWithTheNextFlushAndSurvivesARestart) {
    Initialize();
    Manager().SelectItem(Manager().GetSkinItems()[2]);
    Manager().SelectItem(Manager().GetThemeItems()[1]);
    // Selecting changes the stored values but leaves the flushing to someone else.
    EXPECT_NE(preferences.flushed, preferences.values);
    preferences.Flush();
    Restart();
    Initialize();
    EXPECT_THAT(Manager().GetCurrentSkinSprites(), SizeIs(3));
    EXPECT_EQ(Manager().GetSelectedThemeItem()->Id, "theme_2");
}

// Registering a callback calls it at once with the current item, and a later one takes the place
// of the earlier. An empty callback is ignored, so "theme" still hears of theme_1.
TEST_F(Inventory, AnEquipRefreshesThenAnnouncesItsOwnTypeOnly) {
    Manager().OnThemeChanged(Note("replaced"));
    Manager().OnThemeChanged(Note("theme"));
    Manager().OnThemeChanged({});
    Initialize();
    EXPECT_THAT(calls, ElementsAre("replaced none", "theme none", "theme theme_1"));

    Manager().OnSkinChanged(Note("skin"));
    Manager().SetButtonUICallbacks([this] { calls.emplace_back("skin buttons"); },
                                   [this] { calls.emplace_back("theme buttons"); });
    // Drops the calls made on registering. The second press on the same skin must then add
    // nothing, and the buttons are refreshed before the skin is announced.
    calls.clear();
    for (int press = 0; press < 2; ++press) Manager().SelectItem(Manager().GetSkinItems()[1]);
    EXPECT_THAT(calls, ElementsAre("skin buttons", "skin skin_2"));
    EXPECT_EQ(StoredSkins(), R"({"States":[1,2,1]})");
}

TEST_F(Inventory, ALockedItemIsReportedAndNotEquipped) {
    Initialize();
    const SharedItem item = Manager().GetSkinItems()[1];
    // The list shares its items with the manager, so this locks the manager's own skin_2.
    item->State = LOCKED;
    Manager().SelectItem(item);
    EXPECT_THAT(backend.reports, ElementsAre("Invalid item state, while selecting item skin_2..."));
    EXPECT_THAT(Manager().GetCurrentSkinSprites(), SizeIs(1));
}

TEST_F(Inventory, BeforeInitializationThereIsNoSkinOrTheme) {
    device.info.isDebugBuild = true;
    EXPECT_THAT(Manager().GetCurrentSkinSprites(), IsEmpty());
    EXPECT_EQ(log.Count("No skin selected or in use!"), 1);
    EXPECT_EQ(Manager().GetSelectedThemeItem(), nullptr);
}

// The second Initialize is ignored, so one skin remains. An empty theme list must not pass for a
// complete one, although there is no item in it that is not owned.
TEST_F(Inventory, TheFirstListsStayAndAnEmptyOneEarnsNoAchievement) {
    games.signedIn = true;
    Initialize({OWNED}, {});
    Initialize();
    EXPECT_EQ(Manager().GetSkinsCount(), 1);
    EXPECT_EQ(Manager().GetSelectedThemeItem(), nullptr);
    EXPECT_THAT(games.unlocked, IsEmpty());

    Restart();
    games.signedIn = true;
    Initialize();
    EXPECT_THAT(games.unlocked, testing::Contains("ml_wardrobe_000all"));
}

}  // namespace
}  // namespace game
