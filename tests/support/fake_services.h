#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/services.h"

/// Scriptable stand-ins for the platform. Their public members are the script and the record; they outlive restarts.
namespace support {

/// Decides when a service's answers arrive. Those still under way die with the app.
struct Latency {
    int frames = 1;
    /// No answer arrives while this is set.
    bool held = false;

    void Answer(std::function<void()> answer) const;
};

struct FakePreferences : platform::Preferences {
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

    bool HasKey(std::string_view key) const override { return values.contains(key); }
    int GetInt(std::string_view key, int fallback) const override { return Read(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override { return Read(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return Read(key, std::string(fallback));
    }
    void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { values[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
    void DeleteAll() override { values.clear(); }
    void Flush() override;

    Values values;
    /// What a restart finds.
    Values flushed;
    bool diskFull = false;
    /// Runs at each flush that has something to write.
    std::function<void()> onFlush;

private:
    template <class T>
    T Read(std::string_view key, T fallback) const {
        const auto found = values.find(key);
        const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }
};

/// Moves on with each frame; a test may move it too.
struct FakeClock : platform::Clock {
    Moment Now() const override { return now; }
    std::string Format(Moment moment) const override;
    std::optional<Moment> Parse(std::string_view text) const override;

    Moment now{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}};
};

struct FakeLog : platform::Log {
    struct Entry {
        platform::LogType type;
        std::string message;
    };

    void Write(platform::LogType type, std::string_view message) override {
        entries.push_back({type, std::string(message)});
    }
    /// How many entries contain the text.
    int Count(std::string_view text) const;

    std::vector<Entry> entries;
};

struct FakeDevice : platform::Device {
    const platform::DeviceInfo& Info() const override { return info; }
    std::array<std::uint8_t, 16> NewIdentifier() override;
    void OpenUrl(std::string_view url) override;
    void ShareText(std::string_view chooserTitle, std::string_view text) override;
    bool HasVibrator() const override { return info.supportsVibration; }
    void Vibrate(std::chrono::milliseconds duration) override { pulses.push_back(duration); }
    void CancelVibration() override { ++cancelledVibrations; }

    platform::DeviceInfo info{.platformName = "Linux",
                              .name = "Test bench",
                              .model = "Model T",
                              .osDescription = "Test OS 1",
                              .osFamily = "Linux",
                              .culture = "en-US",
                              .region = "US",
                              .productName = "Mire Lantern",
                              .version = "1.0.0"};
    bool sharingFails = false;
    std::vector<std::string> openedUrls;
    /// The chooser's title and the text.
    std::vector<std::pair<std::string, std::string>> shared;
    std::vector<std::chrono::milliseconds> pulses;
    int cancelledVibrations = 0;
};

struct FakeNetwork : platform::Network {
    bool IsReachable() const override { return online; }
    void Connect() { online = true; }
    void Disconnect() { online = false; }

    bool online = true;
};

struct FakeBackend : platform::Backend {
    explicit FakeBackend(const FakeNetwork& network) : _network(network) {}

    void CheckDependencies(std::function<void(platform::DependencyStatus)> done) override;
    void Fetch(std::function<void(platform::FetchResult)> done) override;
    void Activate(std::function<void()> done) override;
    std::string GetValue(std::string_view key) const override;
    void LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) override;
    void RecordException(std::string_view message) override { reports.emplace_back(message); }
    void RecordUncaughtException(std::string_view message) override { uncaught.emplace_back(message); }
    void ReportUncaughtExceptionsAsFatal() override { uncaughtAreFatal = true; }

    Latency latency;
    platform::DependencyStatus dependencies = platform::DependencyStatus::Available;
    /// Offline, a fetch fails whatever this says.
    platform::FetchResult fetchResult;
    /// What the server holds, by remote key.
    std::map<std::string, std::string> values;
    bool eventsFail = false;

    int fetches = 0;
    /// Each as its name followed by " parameter=value" for every parameter.
    std::vector<std::string> events;
    std::vector<std::string> reports;
    std::vector<std::string> uncaught;
    bool uncaughtAreFatal = false;

private:
    const FakeNetwork& _network;
    std::map<std::string, std::string> _active;
};

/// An ad is a system screen named "Ad" with the buttons "Finish" and "Close".
struct FakeAds : platform::AdsService {
    explicit FakeAds(const FakeNetwork& network) : _network(network) {}

    void Initialize(std::function<void(bool)> done) override;
    void LoadRewardedAd(std::string_view unitId, LoadCallback done) override;

    Latency latency;
    /// Of what follows the closing of an ad.
    Latency rewardLatency{0};
    bool initializes = true;
    /// Offline, a load fails whatever this says.
    bool loads = true;
    bool shows = true;
    bool grantsReward = true;

    std::vector<std::string> requestedUnits;
    int shown = 0;

private:
    const FakeNetwork& _network;
};

/// Signing in is a system screen named "SignIn" with the buttons "Accept" and "Cancel", until the player has agreed.
struct FakeGames : platform::GamesService {
    explicit FakeGames(const FakeNetwork& network) : _network(network) {}

    void EnableDebugLog() override { debugLog = true; }
    void Activate() override;
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(std::function<void(platform::SignInStatus)> done) override;
    void ReportProgress(std::string_view achievementId, double percent, Completion done) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void ShowAchievements() override {
        screens.emplace_back("achievements");
        unlockedOnScreen = unlocked;
    }
    void ShowLeaderboard(std::string_view leaderboardId) override { screens.emplace_back(leaderboardId); }

    Latency latency;
    bool agreed = false;
    bool signedIn = false;
    /// Offline, calls fail whatever this says.
    bool works = true;

    bool debugLog = false;
    int activations = 0;
    /// The ids reported as complete, in order.
    std::vector<std::string> unlocked;
    /// The last score of each board.
    std::map<std::string, std::int64_t> scores;
    std::vector<std::string> screens;
    /// What the achievements screen showed unlocked when it last opened.
    std::vector<std::string> unlockedOnScreen;

private:
    bool Succeeds() const { return works && _network.online; }

    const FakeNetwork& _network;
};

/// Asking is a system screen named "Notifications" with the buttons "Allow" and "Deny".
struct FakeNotifications : platform::NotificationPermission {
    bool AreNotificationsEnabled() const override { return enabled; }
    void Request(std::function<void(platform::PermissionStatus)> done) override;

    Latency latency{0};
    bool enabled = false;
    /// False ends a request at once, with no answer.
    bool asks = true;
};

/// A clip that doesn't loop sounds for `kClipLength`.
struct FakeAudio : platform::AudioOutput {
    static constexpr std::chrono::milliseconds kClipLength{300};

    struct Playing {
        std::string clip;
        float volume;
        bool loop;
        platform::Clock::Moment start;
        VoiceState state = VoiceState::Playing;
    };

    explicit FakeAudio(const FakeClock& clock) : _clock(clock) {}

    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override { voices.at(voice).state = VoiceState::Ended; }
    void SetPaused(Voice voice, bool paused) override;
    void SetVolume(Voice voice, float volume) override { voices.at(voice).volume = volume; }
    VoiceState State(Voice voice) const override;

    /// The effects begun since the last call, without their variant numbers: "button_2" reads "button".
    std::vector<std::string> TakeEffects();
    /// The voice that can be heard playing this clip now, or null.
    const Playing* Sounding(std::string_view clip) const;

    std::vector<Playing> voices;

private:
    const FakeClock& _clock;
    std::size_t _taken = 0;
};

struct FakeServices {
    FakePreferences preferences;
    FakeClock clock;
    FakeLog log;
    FakeDevice device;
    FakeNetwork network;
    FakeBackend backend{network};
    FakeAds ads{network};
    FakeGames games{network};
    FakeNotifications notifications;
    FakeAudio audio{clock};
};

}  // namespace support
