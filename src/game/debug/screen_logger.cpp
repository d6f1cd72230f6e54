/*
 * Shows recent log lines on screen in a debug build. While enabled, it listens to the app's log;
 * HandleLog splits each entry into lines and queues them under a mutex, since entries may arrive
 * from other threads. Each late frame trims the queue to the rows that fit and lays out the
 * background, and LinePainter then draws a copy of the queue. The background doubles as the sign
 * that setup took place: without it, enabling and late frames do nothing.
 */
#include "game/debug/screen_logger.h"

#include <algorithm>

#include "engine/text.h"
#include "game/core/logger.h"

namespace game {
namespace {

using engine::LogType;
using engine::Vec2;

/// In screen pixels.
constexpr float kPadding = 5;
// Layout is worked out in screen pixels and multiplied by this where it is handed to the canvas.
constexpr float kUnitsPerPixel = engine::Canvas::kSize.x / engine::kScreenSize.x;

// Types other than Log and Warning count as errors, for filters and colours alike.
template <class T>
const T& ForType(LogType type, const T& forMessage, const T& forWarning, const T& forError) {
    if (type == LogType::Log) return forMessage;
    return type == LogType::Warning ? forWarning : forError;
}

// Empty lines are kept, so "a\n\nb" gives three, and an empty text gives one. The views point into
// the given text and must not outlive it.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size(); start += lines.back().size() + 1) {
        lines.push_back(text.substr(start, text.find('\n', start) - start));
    }
    return lines;
}

/// The log holds whole documents on one line, which must not be rasterised far beyond what can be seen.
std::string_view Shortened(std::string_view line, float visibleEms) {
    constexpr float kMostCharactersPerEm = 4;
    // The cut is in bytes: 20 visible ems allow 80. The loop below then backs up to the start of a
    // character, so none is split.
    auto end = static_cast<std::size_t>(visibleEms * kMostCharactersPerEm);
    while (end > 0 && end < line.size() && ContinuesCharacter(line[end])) --end;
    return line.substr(0, end);
}

}  // namespace

/// Draws from below the area's object, which clips it.
class ScreenLogger::LinePainter : public engine::Component {
public:
    explicit LinePainter(ScreenLogger& logger) : _logger(logger) {}

private:
    void OnDraw(engine::Painter& painter) override { _logger->DrawLines(painter); }

    engine::Ref<ScreenLogger> _logger;
};

void ScreenLogger::OnCreate() {
    if (!IsDebugBuild()) return;
    if (!Register()) {
        ULogger::Log("Destroying ScreenLogger, already exists...");
        return;
    }
    Owner().Instantiate("Area", [this](engine::Object& area) {
        area.clipsChildren = true;
        _background = area.Add<engine::Image>(BackgroundColor);
        area.AddChild("Lines").Stretch(Vec2{kPadding, kPadding} * kUnitsPerPixel).Add<LinePainter>(*this);
    });
}

void ScreenLogger::OnEnable() {
    // Unset in a release build and in a duplicate that Register refused.
    if (!_background) return;
    // No other thread is here: disabling has waited for the last of them.
    _queue.clear();
    WhileEnabled(engine::App::Current().log.Listen(
        [this](std::string_view message, std::string_view trace, LogType type) { HandleLog(message, trace, type); }));
}

void ScreenLogger::OnLateFrame() {
    if (!_background) return;
    Trim();
    const engine::Rect area = Area();
    _background->color = BackgroundColor.WithAlpha(BackgroundOpacity);
    _background->Owner()
        .Place(engine::anchor::kBottomLeft, area.Center() * kUnitsPerPixel, area.Size() * kUnitsPerPixel)
        .SetActive(ShowLog);
}

void ScreenLogger::HandleLog(std::string_view message, std::string_view stackTrace, LogType type) {
    if (!ForType(type, LogMessages, LogWarnings, LogErrors)) return;
    // Held for the whole entry, so that its lines and its trace stay together when several threads
    // log.
    const std::scoped_lock lock(_queueMutex);
    for (const std::string_view line : SplitLines(message)) _queue.push_back({std::string(line), type});
    if (!ForType(type, StackTraceMessages, StackTraceWarnings, StackTraceErrors)) return;
    for (const std::string_view line : SplitLines(stackTrace)) {
        if (!line.empty()) _queue.push_back({std::string("  ").append(line), type});
    }
}

void ScreenLogger::Trim() {
    const float lineHeight = static_cast<float>(FontSize) * engine::Text::kLineHeight;
    // Only whole rows count: a height of 210 less twice the padding leaves 200, which holds 8 rows
    // of 24. The floor at 0 matters because converting a negative float to an unsigned type is
    // undefined.
    const auto rows = static_cast<std::size_t>(std::max(Area().Size().y - 2 * kPadding, 0.f) / lineHeight);
    const std::scoped_lock lock(_queueMutex);
    while (_queue.size() > rows) _queue.pop_front();
}

std::vector<ScreenLogger::LogMessage> ScreenLogger::Lines() const {
    // The copy is complete before the lock is released, so drawing can measure text without
    // holding up threads that log.
    const std::scoped_lock lock(_queueMutex);
    return {_queue.begin(), _queue.end()};
}

engine::Rect ScreenLogger::Area() const {
    const engine::Rect room = engine::Rect{{}, engine::kScreenSize}.Grown(-static_cast<float>(Margin));
    const Vec2 size = room.Size() * Vec2{Width, Height};
    const bool right = AnchorPosition == LogAnchor::TopRight || AnchorPosition == LogAnchor::BottomRight;
    const bool top = AnchorPosition == LogAnchor::TopLeft || AnchorPosition == LogAnchor::TopRight;
    // The box is pushed against the chosen sides of the room inside the margin. With a room from
    // 20 to 1020 and a width of 0.4, a right anchor starts it at 620.
    const Vec2 corner{right ? room.max.x - size.x : room.min.x, top ? room.max.y - size.y : room.min.y};
    return {corner, corner + size};
}

void ScreenLogger::DrawLines(engine::Painter& painter) const {
    constexpr auto kWeight = engine::FontWeight::Medium;
    const engine::Rect rect = painter.LocalRect();
    const float size = static_cast<float>(FontSize) * kUnitsPerPixel;
    const float lineHeight = size * engine::Text::kLineHeight;
    // Text is placed by its centre, hence half a line down here and half the measured width across
    // below.
    float y = rect.max.y - lineHeight / 2;
    for (const auto& [message, type] : Lines()) {
        // Stops once a line's centre would fall below the area, as the queue can grow between
        // trimming and drawing.
        if (y < rect.min.y) break;
        if (const std::string_view text = Shortened(message, rect.Size().x / size); !text.empty()) {
            const float width = engine::Platform().surface.MeasureText(text, kWeight) * size;
            painter.DrawText(text, kWeight, size, {rect.min.x + width / 2, y},
                             ForType(type, MessageColor, WarningColor, ErrorColor));
        }
        // Empty lines skip the drawing but still take up their row.
        y -= lineHeight;
    }
}

}  // namespace game
