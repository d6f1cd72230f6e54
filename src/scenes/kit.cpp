/*
 * Assembles buttons, sliders, dialogs and pages by adding child objects and components to a
 * parent, and returns references into that tree. Larger pieces are made from smaller ones: a
 * dialog is a hidden cover with a card, and its rows hold texts and buttons. Pieces are found
 * again by child name, such as "Face" or an icon's file name, so renaming a child breaks those
 * lookups. Modal panels start out hidden, and the caller has to activate them.
 */
#include "scenes/kit.h"

#include "engine/app.h"
#include "game/core/ui_helpers.h"

namespace scenes::kit {
namespace {

using engine::Object;
using engine::Vec2;
namespace anchor = engine::anchor;

constexpr float kLip = 10;
constexpr float kIconToText = 1.17f;
constexpr float kKnob = 76;
constexpr float kPopSeconds = 0.28f;

/// A button's lip, and the face that rides on it.
engine::Button& Blank(Object& parent, const ButtonSpec& spec) {
    const engine::Color lip = spec.style.lip;
    Object& object = Box(parent, spec.label, {lip, lip, kRadius});
    // The inset takes half a lip off the top and the bottom, and the shift up by the same half
    // brings the face's top back to the edge. So 10 units of lip show below the face and none
    // above it.
    Object& face = Box(object, "Face", spec.style.face).Stretch({0, kLip / 2});
    face.position.y = kLip / 2;
    auto& button = object.Add<engine::Button>();
    if (spec.action) button.onClick.Attach(spec.action);
    return button;
}

/// Keeps a button's icon and label side by side in its middle, however wide the button and the label turn out.
class IconBeforeLabel : public engine::Component {
public:
    IconBeforeLabel(Object& icon, engine::Text& label) : _icon(icon), _label(label) {}

private:
    // Worked out at each draw, so the icon follows a label whose text changes. `Button` has moved
    // the label right by half of icon plus gap, so icon, gap and text together are centred on the
    // face.
    void OnDraw(engine::Painter& /*painter*/) override {
        _icon->position.x = _label->Owner().position.x - _label->Width() / 2 - kGapSmall - _icon->sizeDelta.x / 2;
    }

    engine::Ref<Object> _icon;
    engine::Ref<engine::Text> _label;
};

/// Slides its object down the side of a scroll view as the content moves.
class ScrollThumb : public engine::Component {
public:
    static constexpr Vec2 kSize{10, 200};

    explicit ScrollThumb(engine::ScrollView& view) : _view(view) {}

private:
    void OnLateFrame() override {
        const float height = _view->Viewport().Size().y;
        const float range = _view->Content().Size().y - height;
        // Content that fits the viewport has no range, and the test avoids a division by zero.
        // With a viewport 1000 high, content 1800 high and a position of 200, progress is 200 /
        // 800 = 0.25.
        const float progress = range > 0 ? _view->Content().position.y / range : 0;
        const float travel = height - kSize.y - 2 * kRadius;
        // Progress 0 puts the thumb half the travel above the middle, 1 half the travel below it.
        // The clamp stops it there when the content is pulled beyond its range.
        Owner().position.y = travel * (0.5f - std::clamp(progress, 0.f, 1.f));
        Owner().look.tint.a = range > 0 ? 1 : 0;
    }

    engine::Ref<engine::ScrollView> _view;
};

/// A sunken track with a coloured bar in it, of which the "Fill" child uncovers a part.
Object& Track(Object& parent, Vec2 size, engine::Color color) {
    Object& track = Box(parent, "Track", {kInk, kInk, kRadius, kBorder, kLine}).Place(anchor::kCenter, {}, size);
    Object& fill = track.AddChild("Fill").Stretch();
    fill.clipsChildren = true;
    const engine::BoxStyle bar{engine::Lerp(color, kWhite, 0.3f), color, kRadius};
    // The bar is sized by the track and hung from the fill's left edge, so a narrower fill cuts
    // the bar off instead of squeezing it.
    Box(fill, "Bar", bar).Place(anchor::kLeft, {size.x / 2, 0}, size - Vec2{kBorder, kBorder} * 3);
    return track;
}

Object& Knob(Object& rail) {
    return Box(rail, "Knob", {kWhite, kMist, kRadius, kBorder, kInk}).Place(anchor::kLeft, {}, {kKnob, kKnob});
}

void PlayOnEnable(Object& object, float seconds, std::function<void(float)> pose) {
    object.Add<engine::Animator>(std::vector<engine::Animator::State>{{.seconds = seconds, .pose = std::move(pose)}},
                                 engine::Animator::Clock::Unscaled);
}

Object& Cover(Object& parent, std::string name, engine::Color color) {
    Object& cover = parent.AddChild(std::move(name)).SetActive(false).Stretch();
    cover.Add<engine::Control>();
    cover.Add<engine::Image>(color);
    PlayOnEnable(cover, kPopSeconds / 2, [&cover](float t) { cover.look.tint.a = t; });
    return cover;
}

Object& SafeArea(Object& parent) {
    Object& safeArea = parent.AddChild("SafeArea").Stretch();
    safeArea.Add<game::UISafeAreaHelper>();
    return safeArea;
}

}  // namespace

Object& SafeCanvas(Object& root, std::string name, int order) {
    return SafeArea(engine::Canvas::AddTo(root, std::move(name), order));
}

engine::Image& Picture(Object& parent, const std::string& art, Vec2 anchor, Vec2 offset, Vec2 size,
                       engine::Color tint) {
    // The object is named after the last part of the path: "icons/music_on" becomes "music_on",
    // which is what `IconOf` searches for. Without a slash, `rfind` gives `npos`, adding 1 wraps
    // to 0, and the whole path is the name.
    Object& object = parent.AddChild(art.substr(art.rfind('/') + 1)).Place(anchor, offset, size);
    return object.Add<engine::Image>(engine::Sprite::Asset(art), tint);
}

engine::Image& Icon(Object& parent, const std::string& icon, Vec2 anchor, Vec2 offset, float size, engine::Color tint) {
    return Picture(parent, "icons/" + icon, anchor, offset, {size, size}, tint);
}

engine::Text& Label(Object& parent, std::string name, std::string text, const engine::TextStyle& style) {
    return parent.AddChild(std::move(name)).Stretch().Add<engine::Text>(std::move(text), style);
}

Object& Box(Object& parent, std::string name, const engine::BoxStyle& style) {
    Object& box = parent.AddChild(std::move(name));
    box.Add<engine::Image>(style);
    return box;
}

engine::Button& Button(Object& parent, const ButtonSpec& spec, float textSize) {
    engine::Button& button = Blank(parent, spec);
    Object& face = *button.Owner().FindChild("Face");
    engine::Text& label = Label(face, "Label", spec.label, {.size = textSize, .color = spec.style.ink});
    label.Owner().Stretch({kGap, kGapSmall});
    if (!spec.icon.empty()) {
        const float iconSize = textSize * kIconToText;
        const float iconRoom = iconSize + kGapSmall;
        // Frees room for the icon on the label's left: the label gets narrower by that room and
        // moves right by half of it, so its right edge stays put.
        label.Owner().sizeDelta.x -= iconRoom;
        label.Owner().position.x = iconRoom / 2;
        Object& icon = Icon(face, spec.icon, anchor::kCenter, {}, iconSize, spec.style.ink).Owner();
        face.Add<IconBeforeLabel>(icon, label);
    }
    return button;
}

engine::Button& IconButton(Object& parent, const ButtonSpec& spec, Vec2 anchor, Vec2 offset, float size) {
    engine::Button& button = Blank(parent, spec);
    button.Owner().Place(anchor, offset, {size, size});
    Icon(*button.Owner().FindChild("Face"), spec.icon, anchor::kCenter, {}, size * 0.56f, spec.style.ink);
    return button;
}

engine::Button& FillingButton(Object& parent, const ButtonSpec& spec) {
    engine::Button& button = Button(parent, spec);
    button.Owner().Stretch();
    return button;
}

// The name is the one the button was built with, even after another sprite was put on the image.
// The lookups are dereferenced at once, so the child must exist.
engine::Image& IconOf(const Object& button, const std::string& icon) {
    return button.FindChild("Face")->FindChild(icon)->Require<engine::Image>();
}

Object& HangingGrid(Object& parent, std::string name, const engine::Grid::Layout& layout) {
    Object& grid = parent.AddChild(std::move(name)).Place(anchor::kTop, {}, {kDialogWidth, 0});
    grid.pivot = anchor::kTop;
    grid.Add<engine::Grid>(layout);
    return grid;
}

engine::Slider& Bar(Object& parent, std::string name, Vec2 size, engine::Color color) {
    Object& object = parent.AddChild(std::move(name)).Place(anchor::kCenter, {}, size);
    Object& track = Track(object, size, color);
    auto& bar = object.Add<engine::Slider>(track, track.FindChild("Fill"), nullptr);
    bar.takesTouches = false;
    return bar;
}

engine::Slider& Slider(Object& parent, std::string name, float width) {
    Object& object = parent.AddChild(std::move(name)).Place(anchor::kCenter, {}, {width, kTouchSize});
    // A knob centred on the end of the track sticks out by half its width, so the track is one
    // knob shorter than the slider. For a width of 600 the track is 524 long, and 38 units of knob
    // at either end make up the rest.
    Object& track = Track(object, {width - kKnob, 40}, kAmber);
    return object.Add<engine::Slider>(track, track.FindChild("Fill"), &Knob(track));
}

engine::Slider& Switch(Object& parent, std::string name) {
    constexpr Vec2 kSize{170, 92};
    Object& object = parent.AddChild(std::move(name)).Place(anchor::kCenter, {}, {kSize.x, kTouchSize});
    Object& track = Track(object, kSize, kAmber);
    // The rail keeps the knob's centre 46 units from the track's ends. Half a knob takes 38 of
    // those and leaves a margin of 8, the same as above and below it.
    Object& rail = track.AddChild("Rail").Stretch({kSize.y / 2, 0});
    auto& slider = object.Add<engine::Slider>(track, track.FindChild("Fill"), &Knob(rail));
    slider.takesTouches = false;
    return slider;
}

engine::ScrollView& ScrollArea(Object& parent, std::string name) {
    engine::ScrollView& view = engine::ScrollView::AddTo(parent, std::move(name));
    Box(view.Viewport().Stretch(), "Thumb", {kLine, kLine, kRadius})
        .Place(anchor::kRight, {-kGapSmall - kBorder, 0}, ScrollThumb::kSize)
        .Add<ScrollThumb>(view);
    return view;
}

void PopIn(Object& object, float delay) {
    const float seconds = delay + kPopSeconds;
    PlayOnEnable(object, seconds, [&object, delay, seconds](float t) {
        // Negative until the delay is over, then 0 to 1. With a delay of 0.28 the run lasts 0.56
        // seconds: t = 0.5 gives 0, and t = 0.75 gives 0.5.
        const float progress = (t * seconds - delay) / kPopSeconds;
        object.look.scale = t >= 1 ? 1 : engine::Lerp(0.6f, 1, engine::Eased(engine::Ease::OutBack, progress));
        object.look.tint.a = engine::Eased(engine::Ease::Linear, progress * 3);
    });
}

engine::Animator& Loop(Object& object, float seconds, std::function<void(Object&, float)> pose,
                       engine::Animator::Clock clock) {
    const auto poseObject = [&object, pose = std::move(pose)](float t) { pose(object, t); };
    return object.Add<engine::Animator>(
        std::vector<engine::Animator::State>{{.seconds = seconds, .loops = true, .pose = poseObject}}, clock);
}

float Wave(float t) {
    return std::sin(t * 2 * std::numbers::pi_v<float>);
}

Object& Modal(Object& parent, std::string name) {
    return Cover(parent, std::move(name), kShade);
}

Object& DialogPanel::Row(std::string name, float height, float gap) const {
    // Must be read before the card grows: the old height less the bottom padding is where the last
    // row ends. With padding P, a first row of 100 without a gap is centred P + 50 below the
    // card's top, and a second of 60 with a gap of 20 at P + 150. Earlier rows hang from the top
    // and need no update.
    const float top = card.sizeDelta.y - kDialogPadding + gap;
    card.sizeDelta.y += gap + height;
    return card.AddChild(std::move(name))
        .Place(anchor::kTop, {0, -top - height / 2}, {kDialogWidth - 2 * kDialogPadding, height});
}

DialogPanel Dialog(Object& parent, std::string name, std::string title) {
    Object& root = Modal(parent, std::move(name));
    Object& card = Box(root, "Card", kDialogBox).Place(anchor::kCenter, {}, {kDialogWidth, 2 * kDialogPadding});
    PopIn(card);
    const DialogPanel dialog{root, card};
    dialog.Row("Title", kTitle.size * engine::Text::kLineHeight, 0).Add<engine::Text>(std::move(title), kTitle);
    return dialog;
}

// Room is reserved by `lines` and not by the text, so a text filled in later needs a count that
// fits its longest form.
engine::Text& Paragraph(const DialogPanel& dialog, std::string text, int lines) {
    const float height = kBody.size * engine::Text::kLineHeight * static_cast<float>(lines);
    return dialog.Row("Text", height).Add<engine::Text>(std::move(text), kBody);
}

Object& ButtonRow(const DialogPanel& dialog, std::initializer_list<ButtonSpec> buttons) {
    Object& row = dialog.Row("Buttons", kButtonHeight, kGap + kGapSmall);
    // A gap is added to the row's width because the last button has none after it. In a row of 800
    // with gaps of 40, two buttons get a stride of 420 and a width of 380, centred at 190 and 610.
    // The list must not be empty, since its size is the divisor.
    const float stride = (row.sizeDelta.x + kGap) / static_cast<float>(buttons.size());
    const Vec2 size{stride - kGap, kButtonHeight};
    float x = size.x / 2;
    for (const ButtonSpec& spec : buttons) {
        Button(row, spec).Owner().Place(anchor::kLeft, {x, 0}, size);
        x += stride;
    }
    return row;
}

engine::Button& CloseButton(const DialogPanel& dialog, Action action) {
    return IconButton(dialog.card, {"Close", Quiet, std::move(action), "close"}, anchor::kTopRight,
                      {-kGapSmall, -kGapSmall});
}

PagePanel Page(Object& parent, std::string name, std::string title) {
    constexpr float kSide = (engine::Canvas::kSize.x - kDialogWidth) / 2;
    Object& root = Cover(parent, std::move(name), kInk.WithAlpha(0.96f));
    Object& safeArea = SafeArea(root);
    engine::Text& heading = Label(safeArea, "Title", std::move(title), kTitle);
    heading.Owner().Place(anchor::kTop, {0, kTitleY}, {kDialogWidth - 2 * (kTouchSize + kGap), kTouchSize});
    engine::Button& back =
        IconButton(safeArea, {"Back", Quiet, {}, "back"}, anchor::kTopLeft, {kSide + kTouchSize / 2, kTitleY});
    // Half the header is cut off at either end, and the shift down by that half moves the whole
    // cut to the top, so the body still reaches the bottom.
    Object& body = safeArea.AddChild("Body").Stretch({0, kHeader / 2});
    body.position.y = -kHeader / 2;
    return {root, heading, back, body};
}

}  // namespace scenes::kit
