#pragma once

namespace game {

/// The five achievement lists of the progress document.
enum class AchievementType { Level, Stars, Energy, SkinsAndThemes, TutorialCompletion };

/// What the document knows about a level.
enum class LevelInfoType { LevelCompletion, LevelUnlock, LevelStar, LevelTutorial };

/// The two lifetime totals: lives spent and obstacles hit.
enum class GameStatisticType { Energies, Bounces };

/// The two flags of an achievement: granted by the game, and confirmed by the games service.
enum class GoogleReporter { IsAchived, IsReported };

}  // namespace game
