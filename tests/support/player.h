#pragma once

#include <map>
#include <string>

#include "support/rig.h"

namespace support {

/// What the preferences hold before the game starts. A plain `Save{}` is a player who has accepted the legal terms.
struct Save {
    static Save FreshInstall() { return {{}}; }

    Save& Lives(int lives) { return Set("CurrentEnergies", lives); }
    Save& Coins(int coins) { return Set("CollectedCoins", coins); }
    /// 1 to 3, or -2 for a skipped level.
    Save& Stars(int level, int stars);
    /// Levels 1 to `lastLevel` were won with this many stars.
    Save& Cleared(int lastLevel, int stars = 3);
    Save& Set(const std::string& key, FakePreferences::Values::mapped_type value);

    FakePreferences::Values values{{"LegalInformationAccepted", 1}};
};

/// The whole game, from the splash on.
///
/// Unless the set-up says otherwise, the back end serves the built-in documents, and the player has agreed to the games
/// service and allowed notifications, so that no system dialog comes up by itself.
class Player : public Rig {
public:
    /// Scripts the services before the game starts.
    using Setup = std::function<void(Player&)>;

    /// Starts the game and waits for the main menu.
    explicit Player(const Save& save = {}, const Setup& setup = {});

    /// Starts the game again after `Quit` or `Kill`, and waits for the main menu.
    Player& Launch();
    /// The same, but stops at the splash's first frame.
    Player& Begin();
    Player& Restart();

    /// Waits until a scene is active, takes input and has its curtain open.
    Player& AwaitScene(const std::string& name);
    /// Waits until an object shows.
    Player& Await(const std::string& path, double seconds = 10);

    /// From the main menu or level selection, by the buttons. Earlier levels that aren't done are stored as won first.
    Player& EnterLevel(int level);
    /// Grabs the ghost and lets it fly towards `degrees`, counter-clockwise from the right. `pull` is in world units.
    Player& Shoot(float degrees, float pull = kFullPull);
    /// Plays the shot stored in the active level's file, at its moment or at once if that has passed.
    Player& ShootSolution();

    int Lives() const { return preferences.GetInt("CurrentEnergies", -1); }
    int Coins() const { return preferences.GetInt("CollectedCoins", 0); }
    int Stars(int level) const;

    static constexpr float kFullPull = 2;

    /// Texts that stand in for level files, by level number.
    std::map<int, std::string> levelFiles;
    /// Stands in for every other level's file, when it isn't empty.
    std::string everyLevelFile;

private:
    std::string LevelText(const std::string& levelId) const;

    engine::Subscription _sceneLoads;
    /// The game time at which the active scene was loaded.
    double _sceneStart = 0;
};

}  // namespace support
