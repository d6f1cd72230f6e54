/*
 * Feeds randomly damaged texts to the places where the game reads stored or fetched data, and
 * checks that it stays playable and keeps what it should. `ForEachMutation` seeds the dice,
 * `Mutate` spoils a sound text, and a fresh player starts on the result. Where a test expects a
 * report, `IsMalformed` or the level parser tells damage that must be reported from damage that
 * only has to be survived. The last test leaves the data sound and fills the disk instead.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "desktop/files.h"
#include "desktop/preferences_file.h"
#include "desktop/temp_folder.h"
#include "engine/widgets.h"
#include "game/core/constants.h"
#include "game/economy/energy_manager.h"
#include "game/economy/inventory_manager.h"
#include "game/progress/progress_document.h"
#include "scenes/build_list.h"
#include "scenes/playfield/level_file.h"
#include "support/player.h"
#include "whole_game/soak.h"

namespace soak {
namespace {

using game::Constants;
using Json = nlohmann::ordered_json;
using Keys = Constants::PrefsKey;
using support::Player;
using support::Save;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Won by a shot straight up, within a second.
constexpr auto kEasyLevel = R"({"idea": "Near.", "ghost": [0, -1], "goal": [0, 1]})";

/// Calls `test` with fresh dice for a fifth of the mutations, which is one kind of data's share.
template <class Test>
void ForEachMutation(Test test) {
    // The default of 500 gives 100 rounds. The first failure ends the loop, and the round number
    // in the trace is the seed that repeats it.
    const int rounds = Setting("MIRE_MUTATIONS", 500) / 5;
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        Dice dice(round);
        test(dice);
    }
}

std::string NastyValue(Dice& dice) {
    constexpr std::size_t kDepth = 20000;
    // Nesting this deep strains code that recurses once per level.
    if (dice.OneIn(20)) return std::string(kDepth, '[') + std::string(kDepth, ']');
    return dice.Pick({"null", "0", "1", "-1", "2", "0.001", "2.5", "-2147483648", "2147483647", "9223372036854775807",
                      "1e38", "-1e300", "true", R"("")", R"("x")", R"("AD")", R"("\u0000<link=")", "[]", "{}"});
}

/// Replaces or removes a value somewhere in a document. Shallow ones are hit as often as deep ones.
std::string MutateValue(const std::string& text, Dice& dice) {
    // The nasty value goes in as text after the dump, so its spelling survives and deep nesting
    // needn't be parsed here. The marker holds its place: {"a":1} becomes {"a":"mutated"}, then
    // for instance {"a":-1}. It must not occur in the document itself.
    const std::string marker = "\"mutated\"";
    Json root = Json::parse(text);
    Json* parent = nullptr;
    Json::iterator chosen;
    // Walks down one child at a time. From the second step on it stops with a chance of one in
    // seven, or where there is nothing to descend into. The root must be a container with
    // something in it, or there is no parent to change.
    for (Json* node = &root; node->is_structured() && !node->empty() && !(parent && dice.OneIn(7)); node = &*chosen) {
        parent = node;
        chosen = std::next(node->begin(), static_cast<std::ptrdiff_t>(dice.OneIn(3) ? 0 : dice.Index(node->size())));
    }
    if (dice.OneIn(5)) {
        parent->erase(chosen);
        return root.dump();
    }
    *chosen = Json::parse(marker);
    std::string mutated = root.dump();
    return mutated.replace(mutated.find(marker), marker.size(), NastyValue(dice));
}

std::string Mutate(std::string text, Dice& dice) {
    // The text must not be empty. Four of the twelve cases cut, overwrite, shorten or replace the
    // raw text. The other eight keep valid JSON around one changed or missing value, so that the
    // damage gets past the parser.
    const std::size_t at = dice.Index(text.size());
    switch (dice.Below(12)) {
        case 0:
            return text.substr(0, at);
        case 1:
            text[at] = static_cast<char>(dice.Below(256));
            return text;
        case 2:
            return text.erase(at, dice.Index(40));
        case 3:
            return NastyValue(dice);
        default:
            return MutateValue(text, dice);
    }
}

bool IsMalformed(const std::string& text) {
    // Blank text isn't malformed here: a lone space gives false, "{" gives true and "{}" gives
    // false.
    return text.find_first_not_of(" \t\r\n") != std::string::npos && !Json::accept(text);
}

void Hurry(Player& player) {
    player.framesPerSecond = 20;
    player.everyLevelFile = kEasyLevel;
}

/// Loads level 1 whatever the lives, and shoots at the lantern.
void PlayLevelOne(Player& player) {
    player.App().scenes.Load(Constants::LevelIds::AA);
    player.Frames(2);
    // A level that couldn't be read has no ghost to shoot. The wait below may run out without an
    // error, so callers look at the outcome themselves.
    if (player.Sees("Ghost")) player.Shoot(90);
    player.WaitUntil([&] { return player.Sees("Winner") || player.Sees("GameOver"); }, 2);
    player.Frames(2);
}

/// Whatever the data, no exception leaves a callback, an attempt ends, and the wallet stays sane.
void ExpectPlayable(Player& player) {
    for (const char* button : {"Lives For Ad", "Lives For Coins", "Coins For Ad"}) {
        if (!player.Sees("Shop")) player.Tap("OpenShop");
        // Raised directly, so the purchase is tried even when the button is covered or out of
        // reach.
        player.Require(button).GetInChildren<engine::Button>()->onClick.Raise();
        player.Frames(2);
        for (const char* answer : {"Ad/Finish", "ConfirmPurchase/Yes", "NotEnoughCoins/OK"}) {
            if (player.Sees(answer)) player.Tap(answer);
        }
    }
    PlayLevelOne(player);
    EXPECT_TRUE(player.Sees("Winner") || player.Sees("GameOver"));
    EXPECT_GE(player.Coins(), 0);
    EXPECT_GE(game::EnergyManager::Instance().CurrentEnergies(), 0);
}

TEST(DamagedData, ARemoteDocumentNeverCostsTheStoredOne) {
    using Remote = Constants::RemoteConfigKey;
    const std::map<std::string, const char*> storedUnder{{Remote::GAME_DATA_KEY, Keys::GAME_DATA_KEY},
                                                         {Remote::ADS_CONFIG_DATA_KEY, Keys::ADS_CONFIG_DATA_KEY},
                                                         {Remote::BOUNCE_INTRO_KEY, Keys::BOUNCE_INTRO_KEY}};
    const auto builtIn = scenes::BuiltInRemoteValues();
    ForEachMutation([&](Dice& dice) {
        // Two rounds in three damage the game data. The third picks among all the documents, game
        // data included.
        const std::string key = dice.OneIn(3) ? dice.Pick(builtIn).first : Remote::GAME_DATA_KEY;
        const std::string text = Mutate(builtIn.at(key), dice);
        Save save = Save{}.Lives(3).Coins(500);
        // Sound copies are stored beforehand, so that a malformed download can be seen to leave
        // them alone.
        for (const auto& [remoteKey, storedKey] : storedUnder) save.Set(storedKey, builtIn.at(remoteKey));
        Player player(save, [&](Player& starting) {
            Hurry(starting);
            starting.backend.values[key] = text;
        });
        if (IsMalformed(text)) {
            EXPECT_THAT(player.backend.reports, Not(IsEmpty()));
            if (storedUnder.contains(key)) {
                EXPECT_EQ(player.preferences.GetString(storedUnder.at(key), ""), builtIn.at(key));
            }
        }
        // The lives settings are only read at the next start.
        ExpectPlayable(player.Restart());
    });
}

TEST(DamagedData, AProgressDocumentNeverCostsAWin) {
    constexpr auto kKey = Keys::ALLGameDataKeys::ALL_GAME_PROGRESS_DATA_KEY;
    ForEachMutation([&](Dice& dice) {
        const std::string text = Mutate(game::progress::DefaultGameData::AllDefaultGameValue(), dice);
        Player player(Save{}.Set(kKey, text), Hurry);
        player.Tap("Achievements");
        player.EnterLevel(1).Shoot(90);
        player.Await("Winner");
        EXPECT_EQ(player.Stars(1), 3);
        EXPECT_EQ(player.Coins(), 45);
        // Compared with the exact text, so even a harmless rewrite of a malformed document fails.
        if (IsMalformed(text)) {
            EXPECT_THAT(player.backend.reports, Not(IsEmpty()));
            EXPECT_EQ(player.preferences.GetString(kKey, ""), text) << "a damaged document is kept, not repaired";
        }
    });
}

TEST(DamagedData, InventoryTextsLeaveOneSkinAndOneThemeInUse) {
    ForEachMutation([&](Dice& dice) {
        const std::string stored = R"({"States":[1,1,2,1,1,1]})";
        const Player player(
            Save{}.Set(Keys::SKINS_KEY, Mutate(stored, dice)).Set(Keys::THEMES_KEY, Mutate(stored, dice)), Hurry);
        for (const char* key : {Keys::SKINS_KEY, Keys::THEMES_KEY}) {
            const auto states = Json::parse(player.preferences.GetString(key, "")).at("States").get<std::vector<int>>();
            // Six entries with a single 2, at any place: the damage may move the item in use, but
            // not lose or double it.
            EXPECT_THAT(states, testing::UnorderedElementsAre(2, 1, 1, 1, 1, 1));
        }
        EXPECT_EQ(game::InventoryManager::Instance().GetCurrentSkinSprites().size(), 4);
    });
}

TEST(DamagedData, APreferencesFileIsReadOrSetAside) {
    const Json sound{{"CurrentEnergies", 3},
                     {"EnergyRegenerationDuration", 12.5},
                     {"HasUnlimitedEnergy", 1},
                     {"CollectedCoins", 500},
                     {"UnlimitedEnergyCountdownTimer", 1.5},
                     {"GameExitTime", "1772323000"},
                     {"Levell_aa", 2},
                     {"SoundVolume", 0.5},
                     {"MusicVolume", 0.5},
                     {"IsSoundOn", 1},
                     {"levelData", R"({"levelNumber":[2]})"}};
    ForEachMutation([&](Dice& dice) {
        // Declared first, so the folder outlives the writer and the file that use it.
        const desktop::TempFolder folder;
        const std::string text = Mutate(sound.dump(), dice);
        support::FakeLog log;
        desktop::DiskWriter writer;
        const desktop::PreferencesFile file(folder.Write("preferences.json", text), writer, log);
        // Two outcomes are allowed. Either the file is logged once and kept byte for byte under
        // another name, or nothing is logged and its values go on to a player.
        if (!log.entries.empty() || !Json::accept(text)) {
            EXPECT_EQ(log.Count("set aside"), 1);
            EXPECT_EQ(desktop::ReadFile(folder / "preferences.json.damaged-1"), text);
            return;
        }

        // A key reads as its fall-back for every type but its own.
        Save save;
        // Asking twice with different fall-backs tells the type: 500 coins read as 500 both times
        // as an int, but as "0" and then "1" as a string. A key that the damage removed matches no
        // type and stays unset.
        for (const auto& [key, value] : sound.items()) {
            if (file.GetInt(key, 0) == file.GetInt(key, 1)) save.Set(key, file.GetInt(key, 0));
            if (file.GetFloat(key, 0) == file.GetFloat(key, 1)) save.Set(key, file.GetFloat(key, 0));
            if (file.GetString(key, "0") == file.GetString(key, "1")) save.Set(key, file.GetString(key, ""));
        }
        Player player(save, Hurry);
        ExpectPlayable(player);
    });
}

TEST(DamagedData, ALevelFilePlaysOrSaysWhatIsWrong) {
    const auto levels = scenes::LevelsInFolder(support::AssetsFolder() / "levels");
    ForEachMutation([&](Dice& dice) {
        const std::string text =
            Mutate(levels(Constants::LevelIds::Of(1 + dice.Below(Constants::LevelIds::COUNT))), dice);
        Player player(Save{}, Hurry);
        player.everyLevelFile.clear();
        player.levelFiles[1] = text;
        PlayLevelOne(player);
        // The parser decides what to expect. A text it accepts must play without reports. One it
        // rejects must be reported under the file's name and leave a button that leads out.
        // Another kind of exception fails the test.
        try {
            scenes::ParseLevel(text, "level");
            EXPECT_THAT(player.backend.reports, IsEmpty());
            if (const engine::Object* ghost = player.Find("Ghost")) {
                EXPECT_TRUE(scenes::kPlayfieldBounds.Contains(ghost->WorldPosition()));
            }
            if (dice.OneIn(10)) player.Draw(Player::kWindowWidth / 4);
        } catch (const scenes::LevelError&) {
            EXPECT_THAT(player.backend.reports, Contains(HasSubstr("l_aa.json: ")));
            EXPECT_TRUE(player.CanTap("BrokenLevel/Levels"));
        }
    });
}

TEST(FullDisk, IsReportedWhileTheGamePlaysOnAndTheOldSaveStays) {
    Player player(Save{}.Lives(5).Coins(10), Hurry);
    // Set after the start, when 5 lives and 10 coins already count as flushed.
    player.preferences.diskFull = true;
    player.Tap("Settings").Tap("Music/Toggle").Tap("Feedback").Back();
    player.EnterLevel(1).Shoot(90).Await("Winner");
    EXPECT_EQ(player.TextOf("Winner/Reward"), "45");
    EXPECT_THAT(player.backend.reports, Contains(HasSubstr("No space left")));

    player.Quit();
    // Cleared only after `Quit`, so that nothing written while quitting gets through either.
    player.preferences.diskFull = false;
    player.Launch();
    EXPECT_EQ(player.Lives(), 5);
    EXPECT_EQ(player.Coins(), 10);
    EXPECT_EQ(player.Stars(1), 0);
}

}  // namespace
}  // namespace soak
