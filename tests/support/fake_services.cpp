/*
 * Implements the platform fakes whose answers a test scripts through public members. Most calls
 * record what was asked and hand their reply to a Latency, which runs it as a routine of the
 * current app some frames later. Questions to the player go through Ask, which shows a system
 * screen with two buttons and passes the choice on. What a fake reads at the call and what it
 * reads when the answer arrives differs from method to method, and tests that change the script in
 * between depend on it.
 */
#include "support/fake_services.h"

#include <algorithm>
#include <charconv>

#include "engine/app.h"
#include "engine/widgets.h"

namespace support {
namespace {

// Takes the answer by value, so it lives in the coroutine's frame across the waits. The latency is
// a pointer because `held` is read afresh each frame, so it has to outlive the routine.
engine::Routine AnswerLater(const Latency* latency, std::function<void()> answer) {
    // The count is copied at the start and keeps falling while held. With 2 frames and a hold of
    // 5, the answer comes as soon as the hold is seen to be lifted, not 2 frames after it. With 0
    // frames and no hold there is no wait.
    for (int frames = latency->frames; frames > 0 || latency->held; --frames) co_await engine::NextFrame{};
    answer();
}

/// A system screen with a yes and a no button. The back key says no.
void Ask(std::string name, std::string yes, std::string no, const std::function<void(bool)>& answered) {
    // Makes the handler for one choice. The handlers run after Ask has returned, so they hold
    // copies of the callback, and they pass on the choice through the closing of the screen.
    const auto answer = [answered](bool agreed) {
        return [answered, agreed] { engine::App::Current().systemScreens.Close([&] { answered(agreed); }); };
    };
    const auto build = [answer, yes = std::move(yes), no = std::move(no)](engine::Object& canvas) {
        for (const bool agreed : {true, false}) {
            // The label is also the child's name, which is how a test finds the button. Yes stands
            // on the right, no on the left.
            canvas.AddChild(agreed ? yes : no)
                .Place(engine::anchor::kCenter, {agreed ? 200.f : -200.f, 0}, {300, 150})
                .Add<engine::Button>()
                .onClick.Attach(answer(agreed));
        }
    };
    engine::App::Current().systemScreens.Show({std::move(name), build, answer(false)});
}

class FakeAd : public platform::RewardedAd {
public:
    explicit FakeAd(FakeAds& service) : _service(service) {}

    bool CanShow() const override { return !_shown; }

    void Show(Events events) override {
        // Set before the check for failure, so an ad that failed to show is used up as well.
        _shown = true;
        if (!_service.shows) return _service.latency.Answer([events] { events.onFailed("no screen"); });
        ++_service.shown;
        // Captures the service and not the ad, since whoever loaded the ad owns it and may drop it
        // while the screen is still open.
        Ask("Ad", "Finish", "Close", [&service = _service, events](bool finished) {
            // Whether the reward is granted is read when the screen is answered, so a test can
            // change it while the ad is showing. The reward is reported before the closing, and an
            // ad closed early reports only the closing.
            service.rewardLatency.Answer([granted = service.grantsReward, events, finished] {
                if (finished) events.onReward(granted);
                events.onClosed();
            });
        });
    }

private:
    FakeAds& _service;
    bool _shown = false;
};

}  // namespace

void Latency::Answer(std::function<void()> answer) const {
    engine::App::Current().StartRoutine(AnswerLater(this, std::move(answer)));
}

void FakePreferences::Flush() {
    // Comes before the disk check: with nothing new to write, a full disk raises no error and
    // onFlush stays quiet. When the disk error is thrown, `flushed` keeps its old contents.
    if (values == flushed) return;
    if (diskFull) throw std::runtime_error("No space left on device");
    flushed = values;
    if (onFlush) onFlush();
}

// Writes whole seconds since the epoch, rounded down, so a moment read back through Parse has lost
// its fraction.
std::string FakeClock::Format(Moment moment) const {
    return std::to_string(std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count());
}

std::optional<FakeClock::Moment> FakeClock::Parse(std::string_view text) const {
    std::uint32_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must fill the whole text: "12a" stops early and is refused, as are an empty text,
    // a minus sign and values beyond 32 bits.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return Moment{std::chrono::seconds{seconds}};
}

int FakeLog::Count(std::string_view text) const {
    return static_cast<int>(std::ranges::count_if(
        entries, [text](const Entry& entry) { return entry.message.find(text) != std::string::npos; }));
}

std::array<std::uint8_t, 16> FakeDevice::NewIdentifier() {
    std::array<std::uint8_t, 16> bytes{};
    // Draws from the running app's generator, so it needs an app, and each identifier moves that
    // generator on by 16 draws.
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(engine::App::Current().random.Below(256));
    return bytes;
}

void FakeDevice::OpenUrl(std::string_view url) {
    if (!url.empty()) openedUrls.emplace_back(url);
}

void FakeDevice::ShareText(std::string_view chooserTitle, std::string_view text) {
    if (sharingFails) throw std::runtime_error("no chooser");
    shared.emplace_back(chooserTitle, text);
}

void FakeBackend::CheckDependencies(std::function<void(platform::DependencyStatus)> done) {
    latency.Answer([this, done] { done(dependencies); });
}

void FakeBackend::Fetch(std::function<void(platform::FetchResult)> done) {
    // Counted at the call, while the connection and the result are read when the answer arrives.
    // Going offline in between makes the fetch fail.
    ++fetches;
    latency.Answer([this, done] {
        done(_network.online ? fetchResult : platform::FetchResult{.status = platform::FetchStatus::Failure});
    });
}

void FakeBackend::Activate(std::function<void()> done) {
    latency.Answer([this, done] {
        // GetValue reads this copy alone, so a change to `values` stays invisible to the game
        // until the next activation has answered. The copy is made before `done`, which may read
        // it at once.
        _active = values;
        done();
    });
}

std::string FakeBackend::GetValue(std::string_view key) const {
    const auto found = _active.find(std::string(key));
    return found == _active.end() ? "" : found->second;
}

void FakeBackend::LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) {
    if (eventsFail) throw std::runtime_error("analytics is down");
    std::string& event = events.emplace_back(name);
    for (const auto& parameter : parameters) event += " " + parameter.name + "=" + parameter.value;
}

void FakeAds::Initialize(std::function<void(bool)> done) {
    latency.Answer([this, done] { done(initializes); });
}

void FakeAds::LoadRewardedAd(std::string_view unitId, LoadCallback done) {
    // Recorded even if the load then fails. Success is decided on arrival.
    requestedUnits.emplace_back(unitId);
    latency.Answer([this, done] {
        if (loads && _network.online) return done(std::make_unique<FakeAd>(*this), "");
        done(nullptr, "no fill");
    });
}

void FakeGames::Activate() {
    ++activations;
    // Signs in without a screen, and only a player who has agreed before. The `|=` keeps an
    // existing sign-in when this attempt fails.
    latency.Answer([this] { signedIn |= agreed && Succeeds(); });
}

void FakeGames::SignIn(std::function<void(platform::SignInStatus)> done) {
    using enum platform::SignInStatus;
    const auto finish = [this, done](platform::SignInStatus status) {
        latency.Answer([this, done, status] {
            if (status == Success) agreed = signedIn = true;
            done(status);
        });
    };
    // Being offline is checked first, so it fails even a player who has agreed. The screen appears
    // only when neither early return applies.
    if (!Succeeds()) return finish(InternalError);
    if (agreed) return finish(Success);
    Ask("SignIn", "Accept", "Cancel", [finish](bool accepted) { finish(accepted ? Success : Canceled); });
}

void FakeGames::ReportProgress(std::string_view achievementId, double percent, Completion done) {
    // The outcome is settled and recorded at the call, and only the reply waits. Progress of 99.9
    // is not an unlock, and reporting 100 twice adds the id twice.
    const bool succeeded = signedIn && Succeeds();
    if (succeeded && percent >= 100) unlocked.emplace_back(achievementId);
    latency.Answer([done, succeeded] { done(succeeded); });
}

void FakeGames::ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) {
    const bool succeeded = signedIn && Succeeds();
    // Overwrites, so a lower score replaces a higher one.
    if (succeeded) scores[std::string(leaderboardId)] = score;
    latency.Answer([done, succeeded] { done(succeeded); });
}

void FakeNotifications::Request(std::function<void(platform::PermissionStatus)> done) {
    using enum platform::PermissionStatus;
    // Bypasses the latency, so holding answers back doesn't delay this one.
    if (!asks) return engine::App::Current().Post([done] { done(NotAsked); });
    Ask("Notifications", "Allow", "Deny", [this, done](bool allowed) {
        enabled = allowed;
        latency.Answer([done, allowed] { done(allowed ? Allowed : Denied); });
    });
}

FakeAudio::Voice FakeAudio::Play(std::string_view clip, float volume, bool loop) {
    voices.push_back({std::string(clip), volume, loop, _clock.now});
    // A voice is its index in `voices`. Entries must stay in place, or handles held by the game
    // and the position of TakeEffects would point at other clips.
    return voices.size() - 1;
}

void FakeAudio::SetPaused(Voice voice, bool paused) {
    // An ended voice stays ended, so unpausing can't bring back a clip that was stopped or has run
    // out.
    if (State(voice) != VoiceState::Ended) voices.at(voice).state = paused ? VoiceState::Paused : VoiceState::Playing;
}

FakeAudio::VoiceState FakeAudio::State(Voice voice) const {
    const Playing& playing = voices.at(voice);
    // Nothing marks a clip as finished; its end follows from the clock, exactly 300 ms after its
    // start. Loops end only through Stop.
    return !playing.loop && _clock.now - playing.start >= kClipLength ? VoiceState::Ended : playing.state;
}

std::vector<std::string> FakeAudio::TakeEffects() {
    std::vector<std::string> effects;
    for (; _taken < voices.size(); ++_taken) {
        const std::string& clip = voices[_taken].clip;
        // Cuts after the last character that is neither a digit nor an underscore, so "game_over"
        // stays whole. Music is skipped, but the position moves past it.
        if (clip != "music") effects.push_back(clip.substr(0, clip.find_last_not_of("_0123456789") + 1));
    }
    return effects;
}

// Needs the full clip name, with its variant number. The pointer leads into `voices`, so the next
// Play may invalidate it.
const FakeAudio::Playing* FakeAudio::Sounding(std::string_view clip) const {
    for (Voice voice = 0; voice < voices.size(); ++voice) {
        if (voices[voice].clip == clip && State(voice) == VoiceState::Playing) return &voices[voice];
    }
    return nullptr;
}

}  // namespace support
