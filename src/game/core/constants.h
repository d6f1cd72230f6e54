/*
 * Gathers the fixed texts and numbers that other code refers to by name, grouped by where they are
 * used: the preferences, the remote configuration, scenes, animations and analytics. Nearly
 * everything is a compile-time constant; the exception is the level id, which is worked out from
 * the level's number. The texts are `const char*`, so `==` between two of them compares addresses:
 * make one a `std::string_view` to compare what they say.
 */
#pragma once

#include <string>

namespace game {

/// The strings and numbers shared across the game. Most are part of the stored data or of the wire: don't change them.
struct Constants {
    /// Names that the ads document maps to unit ids.
    struct AdPlacements {
        // These must match the keys under "ad_config" letter for letter; `GetAdPlacementId`
        // reports a name without a unit id and returns an empty one.
        static constexpr auto COIN_ADUNIT_PLACEMENT = "COIN_ADUNIT_PLACEMENT";
        static constexpr auto ENERGIES_ADUNIT_PLACEMENT = "ENERGIES_ADUNIT_PLACEMENT";
        static constexpr auto CLAIMBUTTON_ADUNIT_PLACEMENT = "CLAIMBUTTON_ADUNIT_PLACEMENT";
    };

    /// Keys of the preferences store.
    struct PrefsKey {
        // A changed text here would leave what players have stored under the old key unread, while
        // a constant's own name can change freely.
        static constexpr auto SOUND_SETTING_KEY = "IsSoundOn";
        static constexpr auto SOUND_VOLUME_SETTING_KEY = "SoundVolume";
        static constexpr auto MUSIC_SETTING_KEY = "IsMusicOn";
        static constexpr auto MUSIC_VOLUME_SETTING_KEY = "MusicVolume";
        static constexpr auto VIBRATION_SETTING_KEY = "IsVibrationOn";
        // The same text as `LEVEL_NUMBER_PREFIX_KEY`, so with the same ending both lead to the
        // same entry.
        static constexpr auto LEVEL_PREFIX_KEY = "Level";
        static constexpr auto COLLECTED_COINS_KEY = "CollectedCoins";
        static constexpr auto CURRENT_ENERGIES_KEY = "CurrentEnergies";
        static constexpr auto ENERGY_REGENERATION_DURATION = "EnergyRegenerationDuration";
        static constexpr auto UNLIMITED_ENERGY_KEY = "HasUnlimitedEnergy";
        static constexpr auto UNLIMITED_ENERGY_COUNTDOWN_TIMER = "UnlimitedEnergyCountdownTimer";
        static constexpr auto GAME_EXIT_TIME = "GameExitTime";
        // `RemoteConfigKey` has constants of the same names for the three documents. Only the
        // bounce-intro text is equal in both; the game data is "gameDataInfo" here and
        // "game_data_key" there, so mixing up the two structs compiles and looks under the wrong
        // key.
        static constexpr auto GAME_DATA_KEY = "gameDataInfo";
        static constexpr auto BOUNCE_INTRO_KEY = "bounceIntroData";
        static constexpr auto LEVEL_NUMBER_PREFIX_KEY = "Level";
        static constexpr auto ADS_CONFIG_DATA_KEY = "adsConfigData";
        static constexpr auto UNIQUE_DEVICE_ID_KEY = "UniqueDeviceId";
        static constexpr auto HINT_PURCHASED_PREFIX_KEY = "HintOfLevel";
        static constexpr auto LEVEL_DATA_KEY = "levelData";
        static constexpr auto GOOGLE_PLAY_GAMES_AUTH_LEVEL_DATA_KEY = "playgamesAuth";
        static constexpr auto SKINS_KEY = "IapSkins";
        static constexpr auto THEMES_KEY = "IapThemes";

        /// The progress document's key, and keys used inside it.
        struct ALLGameDataKeys {
            static constexpr auto ALL_GAME_PROGRESS_DATA_KEY = "allGameData";
            static constexpr auto TOTAL_STAR_KEY = "total_stars";
            static constexpr auto SKINS_AND_THEMES_DICTKEY = "all";
            // The text "1", not a number.
            static constexpr auto TUTORIAL_COMPLETION_KEY = "1";
        };

        /// Keys of the leaderboard list in the progress document.
        struct LeaderboardKeys {
            // The same text as `TOTAL_STAR_KEY` above, but a key of the leaderboard list, so the
            // two are told apart only by where they stand in the document.
            static constexpr auto TOTAL_STARS_KEY = "total_stars";
            static constexpr auto TOTAL_ENERGY_KEY = "total_energy";
            static constexpr auto TOTAL_HIT_BOUNCE_KEY = "total_hit_bounce";
        };
    };

    /// Keys of the remote configuration, spelt as the back end has them.
    struct RemoteConfigKey {
        static constexpr auto GAME_DATA_KEY = "game_data_key";
        static constexpr auto BOUNCE_INTRO_KEY = "bounceIntroData";
        static constexpr auto ADS_CONFIG_DATA_KEY = "ads_config_data";
        static constexpr auto MOBILE_NOTIFICATION_LEVEL_KEY =
            "android_mobile_notification_request_permission_levels_key";
        static constexpr auto GOOGLE_PALY_GAMES_AUTH_LEVELS_KEY = "google_paly_games_auth_levels_key";
    };

    /// The ghost's moods.
    struct GhostAnimationStates {
        // Counts the moods below, and must be raised by hand when one is added.
        static constexpr int TOTAL_STATES = 4;
        static constexpr auto HAPPY = "happy";
        static constexpr auto NORMAL = "normal";
        static constexpr auto SAD = "sad";
        static constexpr auto IRRITATED = "irritated";
    };

    struct SceneTransitionAnimationTriggers {
        static constexpr auto LEVEL_END_TRIGGER = "LevelEnd";
        static constexpr auto LEVEL_START_TRIGGER = "LevelStart";
    };

    struct BounceIntroAnimationKeys {
        static constexpr auto BOUNCE_INTRO_TRIGGER = "PLAY";
    };

    // The scenes that aren't levels; a level's scene goes by its id from `LevelIds`. The leading
    // underscore belongs to the main menu's name.
    struct SceneNames {
        static constexpr auto MAIN_MENU_SCENE_NAME = "_MainMenu";
        static constexpr auto LEVEL_SELECTION_SCENE_NAME = "LevelSelection";
    };

    /// The built-in level ids, which are also the names of the level scenes: "l_aa", "l_ab", … "l_dv".
    struct LevelIds {
        // The last id follows from this: level 100 has index 99, and 99 / 26 = 3 gives 'd', 99 %
        // 26 = 21 gives 'v', so "l_dv".
        static constexpr int COUNT = 100;
        // Equal to `Of(1)`.
        static constexpr auto AA = "l_aa";

        /// The id of a level, counted from 1.
        static std::string Of(int levelNumber) {
            // The two letters count in base 26, the second one fastest: level 26 is "l_az" and
            // level 27 "l_ba". The number must be at least 1, and the letters last up to level
            // 676, "l_zz". `COUNT` isn't checked here.
            constexpr int kLetters = 26;
            const int index = levelNumber - 1;
            // The braces build the string from four single characters; without the casts the `int`
            // sums would be a narrowing that braces don't allow.
            return {'l', '_', static_cast<char>('a' + index / kLetters), static_cast<char>('a' + index % kLetters)};
        }
    };

    struct DefaultValues {
        static constexpr float MUSIC_VOLUME = 0.5f;
        static constexpr float SOUND_VOLUME = 0.5f;
        static constexpr int INVERT_DIRECTION = -1;
        static constexpr int FIRST_POSITION = 0;
        static constexpr int LAST_POSITION = 1;
    };

    /// Animator triggers and states of the obstacles and the ghost.
    struct ObstaclesAnimations {
        static constexpr auto IS_BROKEN = "IsBroken";
        static constexpr auto PORTAL_IN = "ghostPortalIn";
        static constexpr auto PORTAL_OUT = "ghostPortalOut";
    };

    /// Event and parameter names. A name that ends in "_" is completed with a level id.
    struct FirebaseAnalyticsEvents {
        // `SetEvent` takes values as text, so a number such as the level's has to be converted
        // before it goes with one of these names.
        static constexpr auto SCENE_PARAM_NAME = "scene_name";
        static constexpr auto LEVEL_NUM_PARAM_NAME = "level_number";
        static constexpr auto LEVEL_ID_PARAM_NAME = "level_id";
        static constexpr auto BOUNCE_PARAM_NAME = "bounce_count_used";
        static constexpr auto LEVEL_CLICKED_LEVELSELECTION_PANEL = "level_clicked_selection_panel_levelselectionscene";
        static constexpr auto NOTIFICATION_ENABLED = "notification_enabled";
        static constexpr auto NOTIFICATION_DENIED = "notification_denied";
        static constexpr auto REWARD_AD_SUCCESS = "reward_ad_success";
        // For the first level this becomes "level_open_l_aa", so each level has an event of its
        // own. `LEVEL_CLOSED` has no such ending and is one event for all levels.
        static constexpr auto LEVEL_OPEN_ = "level_open_";
        static constexpr auto LEVEL_WON_ = "level_won_";
        static constexpr auto LEVEL_RETRY_ = "level_retry_";
        static constexpr auto LEVEL_CLOSED = "level_closed";
        static constexpr auto LEVEL_BOUNCE_OVER = "level_bounce_over";
        static constexpr auto GAME_OPENED = "game_opened";
        static constexpr auto GAME_CLOSED = "game_closed";
        static constexpr auto GAME_PAUSED = "game_paused";
        static constexpr auto INVENTORY_ITEM_PARAM_NAME = "inventory_item_id";
        static constexpr auto ITEM_CLICK_INVENTORY_PANEL = "item_click_inventory_panel_mainmenu";
        static constexpr auto SHOP_ITEM_PARAM_NAME = "shop_item_name";
        static constexpr auto ITEM_CLICK_SHOP_PANEL = "item_click_shop_panel";
        static constexpr auto NOT_ENOUGH_ENERGY_ITEM_PARAM_NAME = "not_enough_energy_item_name";
        static constexpr auto ITEM_CLICK_NOT_ENOUGH_ENERGY_PANEL = "item_click_not_enough_energy_panel";
        static constexpr auto RETRY_NO_INTERNET_CONNECTION_PANEL = "retry_no_internet_connection_panel";
        static constexpr auto ACCEPT_PRIVACY_POLICY_PANEL = "accept_privacypolicy_panel";
    };

    /// Where the first five credit lines lead: our sounds, our music, the media library, the physics library and the
    /// font.
    struct Credits {
        static constexpr auto PLAY_BUTTON_LINK = "https://example.com/mire-lantern/sounds";
        static constexpr auto BGM_LINK = "https://example.com/mire-lantern/music";
        // From here on go by the link rather than the constant's name: this one leads to the media
        // library, the next to the physics library and the last to the font.
        static constexpr auto TOAST_PACKAGE_LINK = "https://www.libsdl.org";
        static constexpr auto VIBRATION_PACKAGE_LINK = "https://box2d.org";
        static constexpr auto TWEENING_PACKAGE_LINK = "https://github.com/andrew-paglinawan/QuicksandFamily";
    };
};

// The build codes are texts, one for each platform. Convert them before comparing by size, since
// as text "20" sorts before "3".
struct GameVersion {
    static constexpr auto GameName = "Mire Lantern";
    static constexpr auto Android_BuildVersion_Code = "20";
    static constexpr auto iOS_BuildVersion_Code = "1";
};

}  // namespace game
