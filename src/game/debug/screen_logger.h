#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app.h"
#include "engine/widgets.h"

namespace game {

/// Shows the newest lines of the log, whichever thread wrote them, in a corner of the screen. Each time it is enabled
/// it starts empty. Put it on a canvas. In a release build it does nothing.
class ScreenLogger : public engine::UniqueComponent<ScreenLogger> {
public:
    enum class LogAnchor { TopLeft, TopRight, BottomLeft, BottomRight };

    /// One line of the log.
    struct LogMessage {
        std::string Message;
        engine::LogType Type;

        bool operator==(const LogMessage&) const = default;
    };

    /// The lines it holds, oldest first.
    std::vector<LogMessage> Lines() const;
    /// Where it draws, in screen pixels.
    engine::Rect Area() const;

    bool ShowLog = true;
    /// Fractions of what the margins leave of the screen.
    float Height = 0.5f;
    float Width = 0.5f;
    /// In screen pixels, like the font size.
    int Margin = 20;
    LogAnchor AnchorPosition = LogAnchor::BottomLeft;
    int FontSize = 14;

    /// Takes the place of the background colour's own alpha.
    float BackgroundOpacity = 0.5f;
    engine::Color BackgroundColor{0, 0, 0, 1};
    engine::Color MessageColor{1, 1, 1, 1};
    engine::Color WarningColor = engine::Color::Rgb(0xFFEB04);
    engine::Color ErrorColor{1, 0.5f, 0.5f, 1};

    // These are read on the thread that logs. Failed assertions and exceptions count as errors.
    std::atomic<bool> LogMessages = true;
    std::atomic<bool> LogWarnings = true;
    std::atomic<bool> LogErrors = true;
    std::atomic<bool> StackTraceMessages = false;
    std::atomic<bool> StackTraceWarnings = false;
    std::atomic<bool> StackTraceErrors = true;

private:
    class LinePainter;

    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

    void HandleLog(std::string_view message, std::string_view stackTrace, engine::LogType type);
    void Trim();
    void DrawLines(engine::Painter& painter) const;

    engine::Ref<engine::Image> _background;
    mutable std::mutex _queueMutex;
    std::deque<LogMessage> _queue;
};

}  // namespace game
