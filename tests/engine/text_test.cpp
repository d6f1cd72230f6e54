/*
 * Checks how a text of size 50 in a box of 600 by 130 wraps, shrinks, measures its tags and finds
 * its links. The fixture builds one label, and each test sets a content and reads the result at
 * once, with no frame run in between.
 */
#include "engine/text.h"

#include <gmock/gmock.h>

#include "support/rig.h"

namespace engine {
namespace {

class Label : public testing::Test {
protected:
    Ref<Text> text;
    support::Rig rig{[this](Object& root) {
        Object& object = Canvas::AddTo(root, "Canvas", 0).AddChild("Label").Place(anchor::kCenter, {}, {600, 130});
        text = object.Add<Text>("", TextStyle{.size = 50});
    }};
};

TEST_F(Label, WrapsBeforeItShrinksAndAlwaysFits) {
    text->SetText("A sentence that needs a second line");
    EXPECT_EQ(text->FittedSize(), 50);
    EXPECT_LE(text->Width(), 600);
    // Sixty digits have no space to wrap at. On one line each gets 600 / 60 = 10 units, so the
    // size has to drop.
    text->SetText(std::string(60, '9'));
    EXPECT_LT(text->FittedSize(), 25);
    EXPECT_LE(text->Width(), 600);
}

TEST_F(Label, TagsTakeNoRoomButStrayBracketsDo) {
    const auto widthOf = [&](const char* content) {
        text->SetText(content);
        return text->Width();
    };
    const float plain = widthOf("one two");
    EXPECT_NEAR(widthOf("<link=x><color=#FF0000><u>one</u></color></link> two"), plain, 1);
    // Neither the `<b>` nor the lone `<` is taken as a tag here, so both add to the width.
    EXPECT_GT(widthOf("one <b> two <"), plain + 50);
}

TEST_F(Label, FindsTheLinkUnderAFinger) {
    text->SetText("<link=https://a.example/?q=1>first</link>\n<link=second>other</link> and plain words");
    // The offsets start from the label's middle, with y pointing up: +20 hits the first line, -20
    // the second. Links count from 0, so the second has index 1.
    const Vec2 middle = rig.CenterOf("Label");
    const auto first = text->LinkAt(middle + Vec2{0, 20});
    const auto second = text->LinkAt(middle + Vec2{-140, -20});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, "https://a.example/?q=1");
    EXPECT_EQ(second->index, 1);
    EXPECT_FALSE(text->LinkAt(middle + Vec2{120, -20}));
}

}  // namespace
}  // namespace engine
