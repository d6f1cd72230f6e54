#pragma once

#include <string_view>

/// What the sound, music and vibration settings have in common.
namespace game::stored_setting {

/// Switching on at this volume or below would seem to do nothing, so the volume goes back to its default.
constexpr float kTooQuietToSwitchOn = 0.2f;

/// On when nothing is stored, and otherwise only for an exact 1.
bool ReadSwitch(std::string_view key);
/// From 0 to 1, whatever is stored.
float ReadVolume(std::string_view key, float fallback);

/// Both store and flush. A store that can't be flushed is reported.
void Save(std::string_view switchKey, bool on);
void Save(std::string_view switchKey, bool on, std::string_view volumeKey, float volume);

}  // namespace game::stored_setting
