/*
 * Builds the common look of the system screens: a sheet over a darkened canvas, with a heading,
 * paragraphs and buttons along the bottom. Ask puts these together into a whole question and shows
 * it through the app's systemScreens, where both answers and going back pass through AfterClosing.
 * Most of the other functions add to a sheet that the caller has made with Sheet.
 */
#include "desktop/system_style.h"

#include "engine/app.h"
#include "engine/widgets.h"

namespace desktop::style {
namespace {

using engine::Color;
using engine::Image;
using engine::Object;
namespace anchor = engine::anchor;

constexpr Color kScrim{0, 0, 0, 0.62f};
constexpr float kButtonGap = 24;

engine::BoxStyle Rounded(Color color, float radius) {
    return {color, color, radius};
}

// Hands the action to Close instead of running it here. The current app is looked up when the
// function is called, not when the screen is built.
std::function<void()> AfterClosing(std::function<void()> action) {
    return [action = std::move(action)] { engine::App::Current().systemScreens.Close(action); };
}

}  // namespace

Object& Sheet(Object& canvas, float height) {
    canvas.Add<Image>(kScrim);
    Object& sheet = canvas.AddChild("Sheet").Place(anchor::kCenter, {}, {kSheetWidth, height});
    sheet.Add<Image>(Rounded(kPaper, 36));
    return sheet;
}

engine::Text& Paragraph(Object& sheet, std::string name, std::string text, const engine::TextStyle& look, float depth,
                        float height) {
    // `depth` counts downwards from the top of the sheet, hence the minus.
    return sheet.AddChild(std::move(name))
        .Place(anchor::kTop, {0, -depth}, {kInnerWidth, height})
        .Add<engine::Text>(std::move(text), look);
}

Object& Badge(Object& parent, const std::string& icon, bool lit) {
    constexpr float kFullyRound = 1000;
    // Has no place yet: the caller gives it one, as Heading does.
    Object& badge = parent.AddChild("Badge");
    badge.Add<Image>(Rounded(lit ? kAccent : kWell, kFullyRound));
    Object& picture = badge.AddChild("Icon");
    // The anchors span the middle 56 percent of the badge, about 95 of the 170 units in Heading.
    picture.anchorMin = {0.22f, 0.22f};
    picture.anchorMax = {0.78f, 0.78f};
    picture.Add<Image>(engine::Sprite::Asset("icons/" + icon), lit ? kPaper : kFaint);
    return badge;
}

void BottomButton(Object& sheet, const Action& action, bool primary, int row) {
    // Rows count upwards from the bottom, each one a button's height and a gap of 24 above the
    // last.
    const float height = kPadding + kButtonHeight / 2 + static_cast<float>(row) * (kButtonHeight + kButtonGap);
    Object& button = sheet.AddChild(action.name).Place(anchor::kBottom, {0, height}, {kInnerWidth, kButtonHeight});
    button.Add<Image>(Rounded(primary ? kAccent : kWell, 20));
    button.Add<engine::Text>(action.label, engine::TextStyle{48, primary ? kPaper : kInk});
    button.Add<engine::Button>().onClick.Attach(action.run);
}

void Ask(const Question& question) {
    // Takes a copy of the question, since the function is handed on to the app and may be called
    // after the reference is gone.
    const auto build = [question](Object& canvas) {
        Object& sheet = Sheet(canvas, 1020);
        Heading(sheet, question.icon, question.title);
        Paragraph(sheet, "Body", question.body, kBody, 505, 250);
        // The accepting button stands out in the accent colour and takes row 1, one step above the
        // bottom row.
        BottomButton(sheet, {question.accept.name, question.accept.label, AfterClosing(question.accept.run)}, true, 1);
        BottomButton(sheet, {question.refuse.name, question.refuse.label, AfterClosing(question.refuse.run)}, false);
    };
    engine::App::Current().systemScreens.Show({question.name, build, AfterClosing(question.onBack)});
}

void Heading(Object& sheet, const std::string& icon, std::string title) {
    Badge(sheet, icon, true).Place(anchor::kTop, {0, -150}, {170, 170});
    Paragraph(sheet, "Title", std::move(title), kTitle, 320, 90);
}

}  // namespace desktop::style
