/*
 * Reads JSON into the small types declared here, writes them back and compares the texts. A type
 * lists its members through JsonMembers, and an enum is bound by name if JsonNames exists for it
 * and by number if not. Members are optional, so null, an absent key and a value stay
 * distinguishable. Malformed or mistyped input has to end in json::Error, while a blank or null
 * text simply yields no document.
 */
#include "game/core/json_binding.h"

#include <gmock/gmock.h>

#include <array>
#include <random>

namespace game {
namespace {

enum class Mood { Glad, Grim };
// The parameter only selects the overload for this enum. The names must stand in the order of the
// enumerators, since position is all that links them.
constexpr auto JsonNames(Mood /*unused*/) {
    return std::array{"Glad", "Grim"};
}
// Without JsonNames this travels as a number. The 9 in kFull has no enumerator and still has to
// survive the round trip, while the text "First" is refused.
enum class Rank { First, Second };

struct Empty {
    static constexpr auto JsonMembers() { return std::tuple{}; }
};

struct Record {
    // The default of 7 makes an absent member, which keeps it, look different from an explicit
    // null, which clears it.
    std::optional<int> Stars = 7;
    std::optional<bool> Open;

    // The order here is the order of writing, whatever order the input had.
    static constexpr auto JsonMembers() {
        return std::tuple{json::Member{"stars", &Record::Stars}, json::Member{"open", &Record::Open}};
    }
};

struct Document {
    std::optional<json::Dictionary<Record>> Records;
    std::optional<std::int64_t> Total = 0;
    std::optional<std::string> Name;
    std::optional<Mood> Temper;
    std::optional<std::vector<Rank>> Ranks;
    std::optional<Empty> Nothing;

    static constexpr auto JsonMembers() {
        return std::tuple{
            json::Member{"records", &Document::Records}, json::Member{"total", &Document::Total},
            json::Member{"name", &Document::Name},       json::Member{"mood", &Document::Temper},
            json::Member{"ranks", &Document::Ranks},     json::Member{"nothing", &Document::Nothing},
        };
    }
};

// Written without spaces and in the member order of Document, so that it can be compared byte for
// byte. It holds the lowest int, the highest 64-bit integer, a null record, an escaped quote and a
// brace in a key, a bracket inside a string and keys out of alphabetical order.
constexpr std::string_view kFull =
    R"({"records":{"z":{"stars":-2147483648,"open":true},"10":null,"a\"{":{"stars":null,"open":false}},)"
    R"("total":9223372036854775807,"name":"é\n[","mood":"Grim","ranks":[1,0,9],"nothing":{}})";

template <class T = Document>
std::string Rewritten(std::string_view text) {
    return json::Write(json::Read<T>(text));
}

TEST(JsonBinding, WritesBackWhatItRead) {
    EXPECT_EQ(Rewritten(kFull), kFull);
}

TEST(JsonBinding, AbsentKeepsTheDefaultAndNullClearsIt) {
    EXPECT_EQ(Rewritten<Record>("{}"), R"({"stars":7,"open":null})");
    EXPECT_EQ(Rewritten<Record>(R"({ "open": true,  "stars": null })"), R"({"stars":null,"open":true})");
}

TEST(JsonBinding, UndeclaredMembersAreIgnoredWithAllTheyHold) {
    EXPECT_EQ(Rewritten<Record>(R"({"old": {"stars": 1, "more": [[], {"stars": 2.5}]}, "x": "stars", "open": false})"),
              R"({"stars":7,"open":false})");
}

TEST(JsonBinding, ARepeatedKeyKeepsItsPlaceAndTakesTheLastRecord) {
    // The second "b" starts from a fresh record: its stars are the default 7 and not the 1 read
    // before, so repeated records are replaced and not merged.
    EXPECT_EQ(Rewritten<json::Dictionary<Record>>(R"({"b": {"stars": 1}, "a": null, "b": {"open": true}})"),
              R"({"b":{"stars":7,"open":true},"a":null})");
}

TEST(JsonBinding, ADictionaryTellsANullRecordFromAnAbsentKey) {
    auto records = json::Read<json::Dictionary<Record>>(R"({"null": null, "set": {}})").value();
    EXPECT_TRUE(records.Contains("null"));
    EXPECT_FALSE(records.Contains("absent"));
    // Find returns null in both cases, so a caller who must tell a null record from a missing one
    // has to ask Contains.
    EXPECT_EQ(records.Find("null"), nullptr);
    EXPECT_EQ(records.Find("absent"), nullptr);
    // Find points into the dictionary itself, so the change shows in the written text.
    records.Find("set")->Stars = 3;
    EXPECT_EQ(json::Write(records), R"({"null":null,"set":{"stars":3,"open":null}})");
}

TEST(JsonBinding, NullAndBlankTextsHoldNoDocument) {
    for (const char* text : {"null", "", " \r\n\t"}) EXPECT_FALSE(json::Read<Document>(text)) << text;
}

TEST(JsonBinding, OneBadValueFailsTheWholeRead) {
    // Besides broken syntax, the list holds values one past the limits of both integer widths,
    // such as 2147483648 for an int, and near misses that must not be converted: a quoted number,
    // a fraction, a boolean for a number and an enum name in the wrong case.
    for (const char* text : {"{",
                             "{} {}",
                             "[]",
                             "3",
                             R"({"total": 1,})",
                             R"({"total": "1"})",
                             R"({"total": 1.5})",
                             R"({"total": true})",
                             R"({"total": 1e999})",
                             R"({"total": 9223372036854775808})",
                             R"({"total": -9223372036854775809})",
                             R"({"records": {"a": {"stars": 2147483648}}})",
                             R"({"records": {"a": {"stars": -2147483649}}})",
                             R"({"records": {"a": {"open": 1}}})",
                             R"({"records": []})",
                             R"({"name": 5})",
                             R"({"mood": "glad"})",
                             R"({"mood": 0})",
                             R"({"ranks": {}})",
                             R"({"ranks": [null]})",
                             R"({"ranks": ["First"]})",
                             R"({"nothing": 0})"}) {
        EXPECT_THROW(json::Read<Document>(text), json::Error) << text;
    }
}

TEST(JsonBinding, DeepNestingIsRefusedEvenWhereItIsIgnored) {
    // A depth of 2 gives {"unknown":[[]]}. A million levels would exhaust the stack of a recursive
    // reader, even one that merely skips the value.
    const auto nested = [](std::size_t depth) {
        return R"({"unknown":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_TRUE(json::Read<Document>(nested(20)));
    EXPECT_THROW(json::Read<Document>(nested(1'000'000)), json::Error);
}

TEST(JsonBinding, BrokenUtf8ReachesNeitherAnErrorNorAWrittenText) {
    // The long run before the broken byte would swell a message that quoted its input. The pattern
    // must match the whole message, so it has to be printable ASCII of at most 300 characters.
    const std::string text = R"({"name": ")" + std::string(10'000, 'a') + "\xFF\"}";
    EXPECT_THAT([&] { json::Read<Document>(text); },
                testing::ThrowsMessage<json::Error>(testing::MatchesRegex("[ -~]{20,300}")));
    EXPECT_THAT([] { json::Read<Document>("\"\xFF\""); },
                testing::ThrowsMessage<json::Error>(testing::MatchesRegex("[ -~]+")));
    EXPECT_EQ(json::Write(std::string("a\xFFz")), "\"a\uFFFDz\"");
}

TEST(JsonBinding, AMutatedTextIsRefusedOrReadsToSomethingStable) {
    // Mostly characters with a meaning in JSON, plus 0xC3, the first byte of a two-byte UTF-8
    // character, which is broken when it stands alone.
    constexpr std::string_view kBytes = "{}[]\":,-09nt\\ \xC3";
    std::mt19937 random(1);
    int readable = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string text(kFull);
        const std::size_t at = random() % text.size();
        // Removes up to seven bytes and inserts one or none. The position is below the size, so
        // replace cannot throw, and it shortens a count that runs past the end.
        text.replace(at, random() % 8, random() % 2, kBytes[random() % kBytes.size()]);
        std::string written;
        try {
            written = Rewritten(text);
        } catch (const json::Error&) {
            continue;
        }
        ++readable;
        // The mutated text itself may hold spaces or undeclared keys that writing drops, so the
        // comparison is between the first and the second rewriting.
        ASSERT_EQ(Rewritten(written), written) << text;
    }
    // If nearly every mutation were refused, the loop would pass without having compared much.
    EXPECT_GT(readable, 100);
}

}  // namespace
}  // namespace game
