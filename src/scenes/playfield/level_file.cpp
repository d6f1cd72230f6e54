/*
 * Turns the JSON text of a level into a LevelFile, or throws a LevelError that names the place of
 * the first problem. ParseLevel wraps the root in a Field, and Record hands each object to the
 * reader for its type, from ReadLevel down to single obstacles. A Field notes every key that its
 * reader asks for, and Record then refuses the others. Readers must therefore ask for a key in
 * order to allow it, and must take the Field by reference, since a copy would keep its own notes.
 */
#include "scenes/playfield/level_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <span>

#include "game/playfield/obstacles/moving_obstacles.h"

namespace scenes {
namespace {

using engine::Vec2;
// Not the ordered kind: that one copies its members as it grows, which recurses as deep as the text is nested.
using Json = nlohmann::json;
using Obstacle = LevelFile::Obstacle;

/// In the order of their enums.
constexpr std::array<std::string_view, 11> kObstacleNames{
    "border", "block", "brick", "mover", "rotator", "gravity", "jelly", "pusher", "old_pusher", "teleporter", "wisp"};
// ReadDecoration casts the index found here straight to DecorationKind, so a new name needs the
// same place as its enumerator. Obstacle names are tied to their enum in the same way, and NameOf
// uses them in the other direction too.
constexpr std::array<std::string_view, 4> kDecorationNames{"reeds", "lily", "mushroom", "firefly"};

constexpr float kPusherRadius = 0.4f;
constexpr float kPortalRadius = 0.42f;
constexpr float kWispRadius = 0.2f;
// Limits the entries of one list, not the obstacles made from them: a row of bricks is a single
// entry.
constexpr std::size_t kLongestList = 200;

struct Range {
    float least;
    float most;
};

constexpr Range kAngle{-360, 360};
constexpr Range kSide{0.1f, 17};
constexpr Range kRadius{0.1f, 4};
// Twice the playfield's size around zero, so an offset can reach a whole playfield's width or
// height in either direction.
constexpr engine::Rect kOffsets = engine::Rect::Around({}, kPlayfieldBounds.Size() * 2);
/// Where the centre of the ghost can be.
constexpr engine::Rect kGhostBounds = kPlayfieldBounds.Grown(-kGhostRadius);

/// A value of the file, which knows its own path for the sake of errors.
class Field {
public:
    // Keeps a reference to the value, so the parsed document has to outlive every Field made from
    // it.
    Field(const Json& json, std::string path) : _json(json), _path(std::move(path)) {}

    [[noreturn]] void Fail(std::string_view problem) const {
        // The root has no path, so its own problems stand alone. Deeper ones read like
        // "obstacles[2].size: must be ...".
        throw LevelError(_path.empty() ? std::string(problem) : fmt::format("{}: {}", _path, problem));
    }

    float Number(Range range) const {
        if (!IsWithin(_json, range)) Fail(fmt::format("must be a number from {:g} to {:g}", range.least, range.most));
        return _json.get<float>();
    }

    int Integer(Range range) const {
        // Judges how the number is written, so 3.0 is refused although it is whole. The range
        // check in Number then comes before the cast.
        if (!_json.is_number_integer()) Fail("must be a whole number");
        return static_cast<int>(Number(range));
    }

    Vec2 Point(const engine::Rect& bounds) const {
        // The order matters: the elements may only be looked at once the value is known to be an
        // array of two.
        if (!_json.is_array() || _json.size() != 2 || !IsWithin(_json[0], {bounds.min.x, bounds.max.x}) ||
            !IsWithin(_json[1], {bounds.min.y, bounds.max.y})) {
            Fail(fmt::format("must be [x, y] with x from {:g} to {:g} and y from {:g} to {:g}", bounds.min.x,
                             bounds.max.x, bounds.min.y, bounds.max.y));
        }
        return {_json[0].get<float>(), _json[1].get<float>()};
    }

    // Only the width can be narrowed by the caller. With a width range of 0.1 to 6, [6, 17] passes
    // and [7, 1] fails.
    Vec2 Size(Range width = kSide) const { return Point({{width.least, kSide.least}, {width.most, kSide.most}}); }

    bool Flag() const {
        if (!_json.is_boolean()) Fail("must be true or false");
        return _json.get<bool>();
    }

    std::string Line() const {
        // Gives null for anything but a string, which has to be tested before the text is used.
        const auto* text = _json.get_ptr<const std::string*>();
        if (!text || text->empty() || text->find('\n') != std::string::npos) Fail("must be one line of text");
        return *text;
    }

    /// The index of the name that the field holds.
    std::size_t OneOf(std::span<const std::string_view> names) const {
        const auto* text = _json.get_ptr<const std::string*>();
        const auto found = text ? std::ranges::find(names, *text) : names.end();
        if (found == names.end()) Fail(fmt::format("must be one of {}", fmt::join(names, ", ")));
        return static_cast<std::size_t>(found - names.begin());
    }

    std::vector<Field> Items() const {
        if (!_json.is_array() || _json.size() > kLongestList) {
            Fail(fmt::format("must be a list of at most {} entries", kLongestList));
        }
        std::vector<Field> items;
        // The size is read before the entry is added, so the first one is called "[0]".
        for (const Json& item : _json) items.emplace_back(item, fmt::format("{}[{}]", _path, items.size()));
        return items;
    }

    /// Has `read` take the members of an object, and refuses any that it didn't ask for.
    template <class Read>
    auto Record(Read read) {
        if (!_json.is_object()) Fail("must be an object");
        // Has to run before the check below, because reading is what fills `_asked`. A misspelt
        // optional key such as "angel" is thus reported instead of being silently ignored.
        auto result = read(*this);
        for (const auto& member : _json.items()) {
            if (!_asked.contains(member.key())) Member(member.key(), member.value()).Fail("no such field here");
        }
        return result;
    }

    std::optional<Field> Optional(const std::string& name) {
        // Noted even if the key is absent. All lookups of members by name come through here, which
        // is what makes the check in Record complete.
        _asked.insert(name);
        const auto found = _json.find(name);
        // A key that is present with the value null counts as given, so it fails the later type
        // check rather than taking the fallback.
        return found == _json.end() ? std::nullopt : std::optional(Member(name, *found));
    }

    Field operator[](const std::string& name) {
        const std::optional<Field> member = Optional(name);
        // There is no value to wrap, so the parent stands in for it; Fail uses only the path.
        if (!member) Member(name, _json).Fail("is missing");
        return *member;
    }

    float NumberOr(const std::string& name, Range range, float fallback) {
        const auto member = Optional(name);
        // The fallback is returned as it is, without a check against the range.
        return member ? member->Number(range) : fallback;
    }

    bool IsSet(const std::string& name) {
        const auto member = Optional(name);
        return member && member->Flag();
    }

    std::vector<Field> ItemsOf(const std::string& name) {
        const auto member = Optional(name);
        return member ? member->Items() : std::vector<Field>{};
    }

private:
    static bool IsWithin(const Json& json, Range range) {
        // The limits are floats, which 3.6 and its like miss by a hair.
        constexpr double kRounding = 1e-6;
        // Compares as double, before the value is narrowed. The least side, 0.1f, is a hair above
        // 0.1, so a plain 0.1 in the file passes only thanks to the tolerance.
        return json.is_number() && json.get<double>() >= range.least - kRounding &&
               json.get<double>() <= range.most + kRounding;
    }

    Field Member(const std::string& name, const Json& json) const {
        return {json, _path.empty() ? name : _path + "." + name};
    }

    const Json& _json;
    std::string _path;
    std::set<std::string> _asked;
};

engine::Shape ReadBoxOrCircle(Field& fields, Obstacle& obstacle) {
    // With a radius given, neither "size" nor "angle" is asked for, so Record refuses a circle
    // that has them as well.
    if (const auto radius = fields.Optional("radius")) return engine::CircleShape{radius->Number(kRadius)};
    obstacle.angle = fields.NumberOr("angle", kAngle, 0);
    return engine::BoxShape{fields["size"].Size()};
}

engine::Shape ReadBlock(Field& fields, Obstacle& block) {
    const auto points = fields.Optional("points");
    // Points replace the other shapes: once they are given, "radius" and "size" are no longer
    // asked for and count as unknown fields.
    if (!points) return ReadBoxOrCircle(fields, block);
    engine::PolygonShape polygon;
    for (const Field& point : points->Items()) polygon.points.push_back(point.Point(kOffsets));
    if (!engine::IsValidPolygon(polygon.points)) points->Fail("must be the 3 to 8 corners of a convex outline");
    block.angle = fields.NumberOr("angle", kAngle, 0);
    return polygon;
}

engine::Shape ReadBorder(Field& fields, Obstacle& border) {
    const Vec2 from = fields["from"].Point(kPlayfieldBounds);
    const Vec2 along = fields["to"].Point(kPlayfieldBounds) - from;
    // Checked before the angle is taken, since two equal points have no direction.
    if (along.Length() < kSide.least) fields["to"].Fail("is too close to \"from\"");
    // A border has no "at" of its own; its box is centred between the ends and turned along them.
    // From [0, 0] to [0, 2] gives centre [0, 1], length 2 and angle 90.
    border.at = from + along / 2;
    border.angle = along.Degrees();
    return engine::BoxShape{{along.Length(), fields.NumberOr("thickness", {0.1f, 4}, 0.24f)}};
}

engine::Shape ReadBrick(Field& fields, Obstacle& brick) {
    brick.angle = fields.NumberOr("angle", kAngle, 0);
    const float side = fields.NumberOr("size", {0.3f, 2}, 0.7f);
    return engine::BoxShape{{side, side}};
}

engine::Shape ReadMover(Field& fields, Obstacle& mover) {
    const Vec2 size = fields["size"].Size({kSide.least, 6});
    constexpr std::array<std::string_view, 2> kHeadings{"left", "right"};
    const auto heading = fields.Optional("heading");
    const bool headsLeft = heading && heading->OneOf(kHeadings) == 0;
    // The file gives speed as a positive amount, and the heading alone decides the sign. Without a
    // heading the mover goes right.
    mover.speed = fields["speed"].Number({0.1f, 3}) * (headsLeft ? -1.f : 1.f);
    // The furthest x for the mover's centre at which its right edge still lies within the
    // playfield. It is also the upper limit for a given reach.
    const float toTheWall = kPlayfieldBounds.max.x - size.x / 2;
    const float usual = toTheWall - size.x * game::HorizontallyMovingObstacle::Settings{}.distance;
    mover.reach = fields.NumberOr("reach", {0, toTheWall}, usual);
    return engine::BoxShape{size};
}

engine::Shape ReadRotator(Field& fields, Obstacle& rotator) {
    rotator.angle = fields.NumberOr("angle", kAngle, 0);
    rotator.speed = fields.NumberOr("speed", {-180, 180}, game::RotatingObstacles::kRotationAngle);
    rotator.headStart = fields.NumberOr("head_start", {0, 5}, 0);
    return engine::BoxShape{fields["size"].Size({kSide.least, 7})};
}

engine::Shape ReadGravity(Field& fields, Obstacle& gravity) {
    constexpr std::array<std::string_view, 2> kForces{"inward", "outward"};
    gravity.inward = fields["force"].OneOf(kForces) == 0;
    gravity.intensity = fields["intensity"].Number({5, 30});
    return engine::CircleShape{fields["radius"].Number(kRadius)};
}

/// Reads what is special to the obstacle's kind, and gives its shape.
engine::Shape ReadKind(Field& fields, Obstacle& obstacle) {
    switch (obstacle.kind) {
        case ObstacleKind::Border:
            return ReadBorder(fields, obstacle);
        case ObstacleKind::Block:
            return ReadBlock(fields, obstacle);
        case ObstacleKind::Brick:
            return ReadBrick(fields, obstacle);
        case ObstacleKind::Mover:
            return ReadMover(fields, obstacle);
        case ObstacleKind::Rotator:
            return ReadRotator(fields, obstacle);
        case ObstacleKind::Gravity:
            return ReadGravity(fields, obstacle);
        case ObstacleKind::Jelly:
            obstacle.divisor = fields["divisor"].Number({1, 2});
            return ReadBoxOrCircle(fields, obstacle);
        case ObstacleKind::Pusher:
        case ObstacleKind::OldPusher:
            // Both kinds of pusher need an angle, even if it is 0.
            obstacle.angle = fields["angle"].Number(kAngle);
            return engine::CircleShape{kPusherRadius};
        case ObstacleKind::Teleporter:
            obstacle.exit = fields["exit"].Point(kGhostBounds);
            obstacle.twoWay = fields.IsSet("two_way");
            // Reads "at" a second time within tighter bounds, as the ghost can also come out at
            // this end. A one-way entrance may lie closer to the playfield's edge.
            if (obstacle.twoWay) obstacle.at = fields["at"].Point(kGhostBounds);
            return engine::CircleShape{kPortalRadius};
        case ObstacleKind::Wisp:
            break;
    }
    return engine::CircleShape{kWispRadius};
}

/// The bricks of a row follow the first one side by side, unless a step is given.
std::vector<Obstacle> ReadRow(Field& fields, const Obstacle& first) {
    const auto count = fields.Optional("count");
    // Returns before asking for "step", so a step without a count is refused as an unknown field.
    if (!count) return {first};
    const auto given = fields.Optional("step");
    // Relies on ReadBrick always giving a box; any other shape would make std::get throw.
    const float side = std::get<engine::BoxShape>(first.shape).size.x;
    // By default a step is one side long in the direction of the brick's angle, so the bricks
    // touch. Three bricks of side 0.7 at angle 0 lie at offsets 0, 0.7 and 1.4.
    const Vec2 step = given ? given->Point(kOffsets) : Vec2::FromDegrees(first.angle) * side;
    std::vector<Obstacle> row(static_cast<std::size_t>(count->Integer({1, 24})), first);
    for (std::size_t i = 0; i < row.size(); ++i) row[i].at += step * static_cast<float>(i);
    // Checking the last brick is enough: the first was checked when "at" was read, and the others
    // lie on the straight line between them.
    if (!kPlayfieldBounds.Contains(row.back().at)) count->Fail("takes the row out of the playfield");
    return row;
}

/// One entry of the list: a single obstacle, or a row of bricks.
std::vector<Obstacle> ReadObstacles(Field& fields) {
    // The kind comes first because it decides which other fields are allowed.
    Obstacle obstacle{.kind = static_cast<ObstacleKind>(fields["kind"].OneOf(kObstacleNames))};
    if (obstacle.kind != ObstacleKind::Border) obstacle.at = fields["at"].Point(kPlayfieldBounds);
    obstacle.shape = ReadKind(fields, obstacle);
    return obstacle.kind == ObstacleKind::Brick ? ReadRow(fields, obstacle) : std::vector{obstacle};
}

LevelFile::Decoration ReadDecoration(Field& fields) {
    return {static_cast<DecorationKind>(fields["kind"].OneOf(kDecorationNames)), fields["at"].Point(kPlayfieldBounds),
            fields.NumberOr("scale", {0.3f, 3}, 1), fields.IsSet("flip")};
}

LevelFile::Tutorial ReadTutorial(Field& fields) {
    return {fields["sentence"].Line(), fields["degrees"].Number(kAngle)};
}

LevelFile::Shot ReadShot(Field& fields) {
    return {fields["degrees"].Number(kAngle), fields["pull"].Number({0.4f, kFullPull}), fields["wait"].Number({0, 30})};
}

LevelFile ReadLevel(Field& fields) {
    LevelFile level;
    level.idea = fields["idea"].Line();
    level.ghost = fields["ghost"].Point(kGhostBounds);
    level.goal = fields["goal"].Point(kPlayfieldBounds);
    std::size_t index = 0;
    for (Field& entry : fields.ItemsOf("obstacles")) {
        for (Obstacle& obstacle : entry.Record(ReadObstacles)) {
            // Counts entries of the file, not obstacles, so all bricks of a row share an index. A
            // row of three followed by a jelly gives 0, 0, 0, 1, and Name calls the last one
            // "jelly#1".
            obstacle.index = index;
            level.obstacles.push_back(std::move(obstacle));
        }
        ++index;
    }
    for (Field& entry : fields.ItemsOf("decorations")) level.decorations.push_back(entry.Record(ReadDecoration));
    if (auto tutorial = fields.Optional("tutorial")) level.tutorial = tutorial->Record(ReadTutorial);
    if (auto solution = fields.Optional("solution")) level.solution = solution->Record(ReadShot);
    return level;
}

}  // namespace

std::string_view NameOf(ObstacleKind kind) {
    // A value outside the table throws std::out_of_range.
    return kObstacleNames.at(static_cast<std::size_t>(kind));
}

std::string LevelFile::Obstacle::Name() const {
    return fmt::format("{}#{}", NameOf(kind), index);
}

LevelFile ParseLevel(std::string_view text, std::string_view fileName) {
    try {
        const Json json = Json::parse(text);
        // The document is a local that lives until ReadLevel is done, as the Fields need.
        return Field(json, {}).Record(ReadLevel);
    } catch (const Json::exception& error) {
        throw LevelError(fmt::format("{}: not JSON: {}", fileName, error.what()));
    } catch (const LevelError& error) {
        // Adds the file's name in front of the path, as in "a.json: goal: is missing".
        throw LevelError(fmt::format("{}: {}", fileName, error.what()));
    }
}

}  // namespace scenes
