#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/drawing.h"

namespace engine {

enum class Align { Left, Center, Right };

struct TextStyle {
    /// Canvas units to the em.
    float size = 48;
    Color color{};
    FontWeight weight = FontWeight::Bold;
    Align align = Align::Center;
};

/// Text in its object's rectangle, centred vertically. It wraps at blanks and shrinks until it fits, so it is never
/// clipped.
///
/// Understands `<link=ID>…</link>`, `<color=#RRGGBB>…</color>` and `<u>…</u>`; anything else is drawn as it stands.
class Text : public Component {
public:
    static constexpr float kLineHeight = 1.25f;

    struct Link {
        /// Counted from 0 in the order of the text.
        int index;
        std::string id;
    };

    Text(std::string text, TextStyle style) : _text(std::move(text)), _style(style) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetColor(Color color) { _style.color = color; }

    std::optional<Link> LinkAt(Vec2 screenPoint);
    /// The size that the text is drawn at: the style's, or less where it had to shrink.
    float FittedSize();
    /// The width of the longest line.
    float Width();

private:
    struct Markup {
        std::optional<Color> color;
        bool underlined = false;
        int link = -1;

        bool operator==(const Markup&) const = default;
    };

    /// A stretch of one line in one markup; its measures are in ems.
    struct Run {
        std::string text;
        Markup markup;
        float width = 0;
        float x = 0;
        std::size_t line = 0;
    };

    void OnDraw(Painter& painter) override;
    void LayOut(const Rect& rect);
    /// Splits the text into words, blanks and line feeds.
    std::vector<Run> Parse();
    void Wrap(const std::vector<Run>& pieces, float width);
    Rect Bounds(const Run& run, const Rect& rect) const;

    std::string _text;
    TextStyle _style;
    /// The rectangle that the layout was made for; none when the text has changed.
    std::optional<Rect> _laidOutIn;
    std::vector<Run> _runs;
    std::vector<float> _lineWidths;
    std::vector<std::string> _links;
    float _fittedSize = 0;
};

}  // namespace engine
