/*
 * Builds two screens, a scrolling list of achievements and a single leaderboard's score, and hands
 * them to the app's system screens. Each Show function passes a name, a function that fills a
 * canvas, and Close, which the button at the bottom of the sheet calls too. The data travels
 * inside the canvas function, so nothing here keeps state between calls.
 */
#include "desktop/games_screens.h"

#include <fmt/core.h>

#include <algorithm>

#include "desktop/system_style.h"
#include "engine/app.h"
#include "engine/widgets.h"

namespace desktop {
namespace {

using engine::Align;
using engine::Object;
using engine::Text;
namespace anchor = engine::anchor;

constexpr float kRowHeight = 170;
constexpr float kHairline = 3;

void Close() {
    engine::App::Current().systemScreens.Close();
}

void AddRule(Object& parent, engine::Vec2 edge, float width) {
    parent.AddChild("Rule").Place(edge, {}, {width, kHairline}).Add<engine::Image>(style::kWell);
}

// `depth` runs down from the top of the list to the middle of the row, while y runs up, hence the
// minus sign. The badge and its gap take 116 + 32 = 148 of the width, and the texts get the rest.
void AddRow(Object& list, const AchievementRow& row, float depth) {
    constexpr float kBadge = 116;
    constexpr float kIndent = kBadge + 32;
    constexpr float kTextWidth = style::kInnerWidth - kIndent;
    Object& item = list.AddChild(row.achievement.id).Place(anchor::kTop, {0, -depth}, {style::kInnerWidth, kRowHeight});
    style::Badge(item, row.unlocked ? "trophy" : "padlock", row.unlocked)
        .Place(anchor::kLeft, {kBadge / 2, 0}, {kBadge, kBadge});
    const auto addText = [&item](const char* name, const std::string& text, float y, const engine::TextStyle& look) {
        // Set back from the right by half its own width, the box ends flush with the row's edge.
        item.AddChild(name).Place(anchor::kRight, {-kTextWidth / 2, y}, {kTextWidth, 56}).Add<Text>(text, look);
    };
    const engine::Color color = row.unlocked ? style::kAccent : style::kFaint;
    // Name and state share one box, aligned to opposite sides of it.
    addText("Name", row.achievement.name, 30, {44, style::kInk, engine::FontWeight::Bold, Align::Left});
    addText("State", row.unlocked ? "Unlocked" : "Locked", 30, {32, color, engine::FontWeight::Bold, Align::Right});
    addText("Description", row.achievement.description, -30,
            {38, style::kFaint, engine::FontWeight::Medium, Align::Left});
    AddRule(item, anchor::kBottom, style::kInnerWidth);
}

void BuildAchievements(Object& canvas, const std::vector<AchievementRow>& rows) {
    Object& sheet = style::Sheet(canvas, 1940);
    const auto unlocked = std::ranges::count_if(rows, &AchievementRow::unlocked);
    style::Paragraph(sheet, "Title", "Achievements", style::kTitle, 100, 90);
    style::Paragraph(sheet, "Count", fmt::format("{} of {} unlocked", unlocked, rows.size()), style::kBody, 175, 60);

    // Half a row shows at the bottom, to say that there are more.
    Object& frame = sheet.AddChild("Frame").Place(anchor::kCenter, {}, {style::kSheetWidth, 8.6f * kRowHeight});
    auto& list = engine::ScrollView::AddTo(frame, "List");
    list.Viewport().Stretch();
    // The content's height doubles as the place for the next row, so it must be read before it
    // grows. From a height of 0, the first row is centred at 85 and the height becomes 170, then
    // the second is centred at 255.
    for (const AchievementRow& row : rows) {
        AddRow(list.Content(), row, list.Content().sizeDelta.y + kRowHeight / 2);
        list.Content().sizeDelta.y += kRowHeight;
    }
    // These two belong to the frame and not to the list's content, so they stay put while the rows
    // scroll.
    AddRule(frame, anchor::kTop, style::kSheetWidth);
    AddRule(frame, anchor::kBottom, style::kSheetWidth);
    style::BottomButton(sheet, {"Close", "Close", Close}, false);
}

void BuildLeaderboard(Object& canvas, const GamesEntry& board, std::optional<std::int64_t> score) {
    Object& sheet = style::Sheet(canvas, 1040);
    style::Heading(sheet, "leaderboard", board.name);
    style::Paragraph(sheet, "Description", board.description, style::kBody, 400, 60);
    // The test is for whether there is a score, not for its value: a score of 0 is shown as 0. The
    // words are set smaller than a number, at 80 instead of 170.
    style::Paragraph(sheet, "Score", score ? std::to_string(*score) : "No score yet",
                     {score ? 170.f : 80.f, style::kAccent}, 590, 220);
    style::Paragraph(sheet, "Player", "Your best on this computer", style::kBody, 740, 60);
    style::BottomButton(sheet, {"Close", "Close", Close}, false);
}

}  // namespace

void ShowAchievementsScreen(std::vector<AchievementRow> rows) {
    engine::App::Current().systemScreens.Show(
        {"Achievements", [rows = std::move(rows)](Object& canvas) { BuildAchievements(canvas, rows); }, Close});
}

// `board` is copied into the function, which may run after the caller's own is gone.
void ShowLeaderboardScreen(const GamesEntry& board, std::optional<std::int64_t> score) {
    engine::App::Current().systemScreens.Show(
        {"Leaderboard", [board, score](Object& canvas) { BuildLeaderboard(canvas, board, score); }, Close});
}

}  // namespace desktop
