/*
 * Stands in for rewarded ads with a screen that counts down and then grants the reward. Loading
 * hands out an ad that can be shown once. The countdown's end, the close button and the screen's
 * own handler all lead to `End`, which closes the screen and tells the caller.
 */
#include "desktop/placeholder_ads.h"

#include <cmath>
#include <utility>

#include "desktop/system_style.h"
#include "engine/app.h"

namespace desktop {
namespace {

using engine::App;
using engine::Object;
using Events = platform::RewardedAd::Events;

/// Shows the seconds left, and ends the ad when there are none. Game time stands still, so it counts real time.
class Countdown : public engine::Component {
public:
    Countdown(engine::Text& label, std::function<void()> onEnd) : _label(label), _onEnd(std::move(onEnd)) {}

private:
    void OnFrame() override {
        _secondsLeft -= App::Current().time.UnscaledDelta();
        // The callback closes the ad's screen, so nothing of this component is used after it.
        if (_secondsLeft <= 0) return _onEnd();
        // Rounded up, so that 4.2 seconds show as 5 and the last fraction as 1, never as 0.
        _label->SetText(std::to_string(std::lround(std::ceil(_secondsLeft))));
    }

    engine::Ref<engine::Text> _label;
    std::function<void()> _onEnd;
    float _secondsLeft = PlaceholderAds::kAdSeconds;
};

void End(const Events& events, bool watched) {
    App& app = App::Current();
    app.systemScreens.Close([&] {
        // The reward is reported before the closing, so a caller knows of it by the time
        // `onClosed` comes.
        if (watched && events.onReward) app.Guard([&] { events.onReward(true); });
        if (events.onClosed) events.onClosed();
    });
}

void BuildAd(Object& canvas, const Events& events) {
    Object& sheet = style::Sheet(canvas, 1180);
    style::Heading(sheet, "ad", "Placeholder ad");
    style::Paragraph(sheet, "Body", "There are no real ads on the desktop.\nYour reward comes in", style::kBody, 450,
                     130);
    auto& seconds = style::Paragraph(sheet, "Countdown", "", {280, style::kAccent}, 720, 350);
    sheet.Add<Countdown>(seconds, [events] { End(events, true); });
    style::BottomButton(sheet, {"Close", "Close without reward", [events] { End(events, false); }}, false);
}

class PlaceholderAd final : public platform::RewardedAd {
public:
    bool CanShow() const override { return !_shown; }

    void Show(Events events) override {
        // Marks the ad as used and tests it in one step. A second `Show` opens nothing and reports
        // its failure through a post.
        if (std::exchange(_shown, true)) {
            if (events.onFailed) App::Current().Post([events] { events.onFailed("The ad was already shown"); });
            return;
        }
        App::Current().systemScreens.Show(
            {"Ad", [events](Object& canvas) { BuildAd(canvas, events); }, [events] { End(events, false); }});
    }

private:
    bool _shown = false;
};

}  // namespace

void PlaceholderAds::Initialize(std::function<void(bool)> done) {
    App::Current().Post([done = std::move(done)] { done(true); });
}

void PlaceholderAds::LoadRewardedAd(std::string_view /*unitId*/, LoadCallback done) {
    App::Current().Post([this, done = std::move(done)] {
        // The network is looked at when the posted call runs, not when loading was asked for.
        // Offline, the caller gets a null ad and a reason; otherwise an ad and an empty text.
        if (!_network.IsReachable()) return done(nullptr, "No network");
        done(std::make_unique<PlaceholderAd>(), "");
    });
}

}  // namespace desktop
