/*
 * Puts a message box on a canvas of its own under the persistent root, where an animation fades it
 * in and out and then destroys the whole toast. The app's one reference to the showing toast lets
 * a new message remove the old one first. The box is sized once, from the measured text, before
 * its parts are added.
 */
#include "engine/toast.h"

#include "engine/animation.h"
#include "engine/app.h"
#include "engine/text.h"
#include "engine/widgets.h"

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kTextSize = 42;
constexpr float kWidestText = 860;
constexpr Vec2 kPadding{50, 34};

struct ShowingToast {
    Ref<Object> object;
};

void BuildToast(Object& holder, const std::string& message, float seconds, Color background) {
    const TextStyle style{.size = kTextSize, .weight = FontWeight::Medium};
    // Half an em is spared for the difference between a whole line and the sum of its words.
    const float width = (Platform().surface.MeasureText(message, style.weight) + 0.5f) * kTextSize;
    // A message of 30 ems is 30.5 * 42 = 1281 wide, which gives 2 lines and a box of 960 by 173.
    // Past 4 lines the box stops growing and the text shrinks instead.
    const float lines = std::min(std::ceil(width / kWidestText), 4.f);
    const Vec2 size = Vec2{std::min(width, kWidestText), lines * kTextSize * Text::kLineHeight} + kPadding * 2;

    Object& box = Canvas::AddTo(holder, "Canvas", Canvas::kToastOrder).AddChild("Box");
    box.Place(anchor::kBottom, {0, 90 + size.y / 2}, size);
    box.Add<Image>(BoxStyle{background, background, 40, 3, Color{}.WithAlpha(0.3f)});
    box.AddChild("Message").Stretch(kPadding).Add<Text>(message, style);
    // With 2 seconds the ramp reaches 1 at t = 0.1 and falls again from t = 0.9. Under 0.4 seconds
    // it never gets to 1.
    const auto fade = [&holder, &box, seconds](float t) {
        box.look.tint.a = Eased(Ease::Linear, std::min(t, 1 - t) * seconds / kFadeSeconds);
        if (t >= 1) holder.Destroy();
    };
    box.Add<Animator>(std::vector<Animator::State>{{.seconds = seconds, .pose = fade}}, Animator::Clock::Unscaled);
}

}  // namespace

void ShowToast(const std::string& message, float seconds, Color background) {
    Ref<Object>& showing = PerApp<ShowingToast>().object;
    if (showing) showing->Destroy();
    showing = App::Current().stage.PersistentRoot().Instantiate(
        "Toast", [&](Object& holder) { BuildToast(holder, message, seconds, background); });
}

}  // namespace engine
