/*
 * Fits text with inline tags into a rectangle, draws it and finds links in it. `Parse` resolves
 * the tags and measures pieces, `Wrap` gathers these into lines, and `LayOut` wraps again at ever
 * smaller sizes until the result fits. Widths are kept per unit of font size, so one parse serves
 * every size. Drawing and the queries start with `LayOut`, which returns at once while text and
 * rectangle are unchanged.
 */
#include "engine/text.h"

#include <algorithm>
#include <charconv>

#include "engine/app.h"

namespace engine {
namespace {

std::optional<Color> ParseRgb(std::string_view digits) {
    std::uint32_t rgb = 0;
    const char* end = digits.data() + digits.size();
    // `from_chars` stops at the first character that is no hex digit, so `12x456` fails to reach
    // the end, and the length check turns away short forms such as `fff`.
    if (digits.size() != 6 || std::from_chars(digits.data(), end, rgb, 16).ptr != end) return std::nullopt;
    return Color::Rgb(rgb);
}

bool IsGap(char character) {
    return character == ' ' || character == '\n';
}

}  // namespace

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _laidOutIn.reset();
}

std::vector<Text::Run> Text::Parse() {
    Markup markup;
    const auto applyTag = [&](std::string_view tag) {
        constexpr std::string_view kLink = "link=";
        constexpr std::string_view kColor = "color=#";
        if (tag == "u" || tag == "/u") {
            markup.underlined = tag == "u";
        } else if (tag == "/color") {
            markup.color.reset();
        } else if (tag == "/link") {
            markup.link = -1;
        } else if (tag.starts_with(kLink)) {
            // The number is the link's index in `_links`, where its target is added next; a
            // negative one means no link.
            markup.link = static_cast<int>(_links.size());
            _links.emplace_back(tag.substr(kLink.size()));
        } else if (const auto color = tag.starts_with(kColor) ? ParseRgb(tag.substr(kColor.size())) : std::nullopt) {
            markup.color = color;
        } else {
            // An unknown or malformed tag is not consumed and stays in the text as written.
            return false;
        }
        return true;
    };

    _links.clear();
    std::vector<Run> pieces;
    const std::string_view text = _text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (close != std::string_view::npos && applyTag(text.substr(i + 1, close - i - 1))) {
            i = close;
            continue;
        }
        // Each space or newline is a piece of its own, because lines break only there. A change of
        // markup also starts a new piece, even within a word.
        if (pieces.empty() || IsGap(text[i]) || IsGap(pieces.back().text[0]) || pieces.back().markup != markup) {
            pieces.push_back({{}, markup});
        }
        pieces.back().text += text[i];
    }
    for (Run& piece : pieces) {
        if (piece.text != "\n") piece.width = Platform().surface.MeasureText(piece.text, _style.weight);
    }
    return pieces;
}

void Text::Wrap(const std::vector<Run>& pieces, float width) {
    _runs.clear();
    // Even empty text has one line, so that `back` and the later maximum have something to read.
    _lineWidths.assign(1, 0);
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        bool breaks = piece->text == "\n";
        if (piece->text == " ") {
            float needed = _lineWidths.back() + piece->width;
            // Looks ahead over the whole next word, which may be several pieces. In a width of 10,
            // a line of 6, a space of 0.5 and pieces of 2 and 2 need 10.5, so the line breaks and
            // the space is dropped. A single word that is too wide stays whole.
            for (auto next = piece + 1; next != pieces.end() && !IsGap(next->text[0]); ++next) needed += next->width;
            breaks = needed > width;
        }
        if (breaks) {
            _lineWidths.push_back(0);
            continue;
        }
        const std::size_t line = _lineWidths.size() - 1;
        // Pieces of one line with equal markup join into one run, which starts where the line
        // ended so far.
        if (_runs.empty() || _runs.back().line != line || _runs.back().markup != piece->markup) {
            _runs.push_back({{}, piece->markup, 0, _lineWidths.back(), line});
        }
        _runs.back().text += piece->text;
        _runs.back().width += piece->width;
        _lineWidths.back() += piece->width;
    }
}

void Text::LayOut(const Rect& rect) {
    // `SetText` empties `_laidOutIn`, which then equals no rectangle and forces a new layout.
    if (_laidOutIn == rect) return;
    _laidOutIn = rect;
    constexpr float kShrink = 0.95f;
    constexpr float kSmallest = 8;
    const Vec2 room = rect.Size();
    const std::vector<Run> pieces = Parse();
    _fittedSize = _style.size;
    while (true) {
        // A smaller size leaves room for more: 100 units hold 5 font sizes at 20 but about 5.26 at
        // 19, so words may move up a line.
        Wrap(pieces, room.x / _fittedSize);
        // The leading above the first line and below the last holds no ink.
        const float height = static_cast<float>(_lineWidths.size() - 1) * kLineHeight + 1;
        const bool fits = std::ranges::max(_lineWidths) * _fittedSize <= room.x && height * _fittedSize <= room.y;
        // The test comes before the shrinking, so the last size can lie just below the limit: 8.2
        // becomes 7.79 and is kept whether it fits or not.
        if (fits || _fittedSize <= kSmallest) return;
        _fittedSize *= kShrink;
    }
}

Rect Text::Bounds(const Run& run, const Rect& rect) const {
    const float share = _style.align == Align::Left ? 0 : _style.align == Align::Center ? 0.5f : 1;
    // The spare width is that of the whole line, so its runs shift together. A centred line of 60
    // in a width of 100 starts at 20.
    const float left = rect.min.x + (rect.Size().x - _lineWidths[run.line] * _fittedSize) * share + run.x * _fittedSize;
    const float lineHeight = kLineHeight * _fittedSize;
    // Centres the block of lines, with y growing upwards: of three lines, the first has its top
    // 1.5 line heights above the centre and the last 0.5 below it.
    const float top =
        rect.Center().y + (static_cast<float>(_lineWidths.size()) / 2 - static_cast<float>(run.line)) * lineHeight;
    return {{left, top - lineHeight}, {left + run.width * _fittedSize, top}};
}

void Text::OnDraw(Painter& painter) {
    LayOut(painter.LocalRect());
    for (const Run& run : _runs) {
        const Rect bounds = Bounds(run, painter.LocalRect());
        const Color color = run.markup.color.value_or(_style.color);
        painter.DrawText(run.text, _style.weight, _fittedSize, bounds.Center(), color);
        if (!run.markup.underlined) continue;
        // The underline scales with the text: at size 20 it covers 1.2 to 2.6 units above the
        // bottom of the run's box.
        const float y = bounds.min.y + 0.06f * _fittedSize;
        painter.FillRect({{bounds.min.x, y}, {bounds.max.x, y + 0.07f * _fittedSize}}, color);
    }
}

std::optional<Text::Link> Text::LinkAt(Vec2 screenPoint) {
    const Rect rect = Owner().LocalRect();
    LayOut(rect);
    const Vec2 point = Owner().ToScreen().Inverse()(screenPoint);
    // A finger is wider than a line of text: the nearest link within this reach counts.
    float reach = _fittedSize / 2;
    std::optional<Link> nearest;
    for (const Run& run : _runs) {
        // Clamping gives the nearest point of the box, so the distance is zero inside it. As
        // `reach` shrinks with each find, a later run must be strictly nearer to win.
        const float distance = (Bounds(run, rect).Clamp(point) - point).Length();
        if (run.markup.link < 0 || distance >= reach) continue;
        reach = distance;
        nearest = Link{run.markup.link, _links[static_cast<std::size_t>(run.markup.link)]};
    }
    return nearest;
}

float Text::FittedSize() {
    LayOut(Owner().LocalRect());
    return _fittedSize;
}

float Text::Width() {
    // Comes first because it lays the text out, which fills `_lineWidths`.
    const float size = FittedSize();
    return size * std::ranges::max(_lineWidths);
}

}  // namespace engine
