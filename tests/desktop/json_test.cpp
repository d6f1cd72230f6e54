#include "desktop/json.h"

#include <gtest/gtest.h>

#include <string>

namespace desktop {
namespace {

/// An object holding another under "a", `levels` deep in all, the innermost holding a number.
std::string Nested(int levels) {
    std::string text;
    for (int level = 0; level < levels; ++level) text += R"({"a":)";
    return text + "1" + std::string(static_cast<std::size_t>(levels), '}');
}

TEST(Json, AnObjectReadsWithItsKeysInTheOrderOfTheText) {
    const struct {
        std::string text;
        std::string read;
    } cases[] = {
        {R"({"z":1,"a":{"y":[true,null,"x"],"b":2.5},"m":-3})", R"({"z":1,"a":{"y":[true,null,"x"],"b":2.5},"m":-3})"},
        {R"({})", R"({})"},
        {R"( {"big": 18446744073709551615, "list": [{"q":1,"p":2}, []]} )",
         R"({"big":18446744073709551615,"list":[{"q":1,"p":2},[]]})"},
        // A key given twice keeps its first place and takes the last value, in every object.
        {R"({"k":1,"j":2,"k":3,"in":{"b":1,"a":2,"b":{"c":4},"a":5}})", R"({"k":3,"j":2,"in":{"b":{"c":4},"a":5}})"},
        {Nested(128), Nested(128)},
    };
    for (const auto& each : cases) {
        const std::optional<Json> read = ParseObject(each.text);
        ASSERT_TRUE(read) << each.text.substr(0, 80);
        EXPECT_EQ(ToText(*read), each.read);
    }
}

TEST(Json, WhatIsNoWholeObjectOfASafeDepthIsRefused) {
    const std::string refused[] = {
        "",
        "[]",
        "1",
        R"("text")",
        "null",
        "{",
        R"({"a":1}{})",
        R"({"a":1,})",
        R"({"a":[1,2})",
        R"({"a":1e400})",
        R"({"a":1} x)",
        Nested(129),
        R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : refused) EXPECT_FALSE(ParseObject(text)) << text.substr(0, 80);
}

}  // namespace
}  // namespace desktop
