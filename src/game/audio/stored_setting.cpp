/*
 * Reads and writes an on/off switch and a volume in the preferences; the longer save writes the
 * volume without flushing, because the shorter one it ends with flushes both.
 */
#include "game/audio/stored_setting.h"

#include <algorithm>
#include <cmath>

#include "engine/app.h"
#include "game/core/analytics.h"

namespace game::stored_setting {

bool ReadSwitch(std::string_view key) {
    return engine::Platform().preferences.GetInt(key, 1) == 1;
}

float ReadVolume(std::string_view key, float fallback) {
    const float stored = engine::Platform().preferences.GetFloat(key, fallback);
    // NaN is caught first because clamp would pass it through; a stored 1.7 reads as 1.
    return std::isnan(stored) ? fallback : std::clamp(stored, 0.f, 1.f);
}

void Save(std::string_view switchKey, bool on) {
    platform::Preferences& preferences = engine::Platform().preferences;
    preferences.SetInt(switchKey, on ? 1 : 0);
    ReportFailure([&preferences] { preferences.Flush(); });
}

void Save(std::string_view switchKey, bool on, std::string_view volumeKey, float volume) {
    engine::Platform().preferences.SetFloat(volumeKey, volume);
    Save(switchKey, on);
}

}  // namespace game::stored_setting
