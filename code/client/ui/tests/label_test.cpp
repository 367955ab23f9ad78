// The label with a font of fixed metrics (every glyph half a unit wide): wrapping at
// blanks and inside long words, the height that follows the text, the edit box and
// its colours, password stars, typed UTF-8 characters, and the tool tip.
#include <gtest/gtest.h>

#include "LabelImpl.h"
#include "UIDrawBlockImpl.h"
#include "UITestSupport.h"
#include "uiframetest/CalloutFrameImages.h"
#include "uihelp/UIAttributeAccess.h"
#include "zinput/Symbols.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zshell/Attribute.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// Glyphs for 'a' to 'z', '*' and the blank: half a unit wide, ink from the descent
// (-0.2) to the ascent (0.8), lines 1.2 apart. At text height 10 a glyph is 5 pixels.
Ptr<ZScene::Font> fixedFont()
{
    const ZScene::GlyphImage cell{{0.0f, 0.0f}, {0.1f, 0.1f}};
    auto font = UITest::halfUnitFont("abcdefghijklmnopqrstuvwxyz*", cell);
    if (font)
        font->addGlyph(' ', ZScene::GlyphMetrics{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}}, cell);
    return font;
}

Ptr<HV::LabelImpl> newLabel(float width, const char* text)
{
    auto label = ZUtils::make<HV::LabelImpl>();
    auto font = fixedFont();
    HV::setUIVec2f(label->mainInterface(), HV::UIAttrSize, Vec2(width, 25));
    label->setFont(10.0f, font.get());
    label->setText(text);
    return label;
}

float heightOf(HV::LabelImpl* label)
{
    return HV::getUIVec2f(label->mainInterface(), HV::UIAttrSize).y;
}

TEST(UILabel, StartsAs100By25WithTheTextLabelAndNothingToShow)
{
    auto label = ZUtils::make<HV::LabelImpl>();
    EXPECT_STREQ(label->getText(), "Label");
    EXPECT_STREQ(label->wrappedText(), "");
    EXPECT_EQ(HV::getUIVec2f(label->mainInterface(), HV::UIAttrSize).x, 100.0f);
    EXPECT_EQ(heightOf(label.get()), 25.0f);
    float textHeight = -1;
    ZScene::Font* untouched = reinterpret_cast<ZScene::Font*>(0x1);
    label->getFont(&textHeight, &untouched);
    EXPECT_EQ(textHeight, 0.0f);
    EXPECT_EQ(untouched, reinterpret_cast<ZScene::Font*>(0x1)) << "no font of its own: the output is left alone";
}

TEST(UILabel, WrapsAtBlanksAndInsideLongWords)
{
    struct Case {
        const char* name;
        float width;
        const char* text;
        const char* wrapped;
        float height;
    };
    // 7 glyphs fit in 35 pixels. Height: ceil(ink height x 1.2 x 10), at least 25.
    const Case cases[] = {
        {"a text that fits keeps its line", 35, "abc", "abc", 25},
        {"three words: the blank at the break is dropped", 35, "abc def ghi", "abc def\nghi\n", 27},
        {"a long word breaks before the overflowing glyph", 35, "abcdefghij", "abcdefg\nhij\n", 27},
        {"a glyph wider than the label keeps its line", 3, "a", "a\n", 25},
        {"two glyphs wider than the label break between them", 3, "ab", "a\nb\n", 27},
        {"paragraphs break on their own", 35, "ab\nabcdefghij", "ab\nabcdefg\nhij\n", 41},
    };
    for (const Case& c : cases) {
        auto label = newLabel(c.width, c.text);
        EXPECT_STREQ(label->wrappedText(), c.wrapped) << c.name;
        EXPECT_EQ(heightOf(label.get()), c.height) << c.name;
    }
}

struct Picture {
    ZMath::Vec4f background{-1, -1, -1, -1};
    ZMath::Vec4f text{-1, -1, -1, -1};
    size_t glyphs = 0;
};

Picture pictureOf(HV::LabelImpl* label)
{
    HV::UIDrawBlock* made = nullptr;
    label->createDrawBlock(&made);
    Ptr<HV::UIDrawBlock> block;
    block.attach(made);
    auto* drawn = static_cast<HV::UIDrawBlockImpl*>(block.get());
    Picture picture;
    if (!drawn->coloredModel().vertices.empty())
        picture.background = drawn->coloredModel().vertices[0].colour;
    for (const auto& model : drawn->texturedModels()) {
        picture.glyphs += model.triangles.size() / 2;
        if (!model.vertices.empty())
            picture.text = model.vertices[0].colour;
    }
    return picture;
}

TEST(UILabel, AnEditBoxIsWhiteWithBlackTextUntilFocused)
{
    auto label = newLabel(100, "abc");
    EXPECT_EQ(label->setFocused(true), ZUtils::kFailure) << "not editable";
    label->setEditable(true);
    Picture unfocused = pictureOf(label.get());
    EXPECT_EQ(unfocused.background.x, 1.0f);
    EXPECT_EQ(unfocused.text.x, 0.0f) << "black on white";
    EXPECT_EQ(label->setFocused(true), ZUtils::kSuccess);
    Picture focused = pictureOf(label.get());
    EXPECT_EQ(focused.background.z, 0.45f) << "dark blue";
    EXPECT_EQ(focused.text.x, 1.0f) << "white text";
}

TEST(UILabel, APasswordShowsOneStarPerCharacterOnOneLine)
{
    struct Case {
        float width;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {{100, "abc", "***"}, {35, "abc def ghi", "***********"}, {100, "h\xC3\xA9", "**"}};
    for (const Case& c : cases) {
        auto label = newLabel(c.width, c.text);
        label->setPassword(true);
        EXPECT_EQ(label->shownText(), c.shown) << c.text;
        // Each star over its outline, four copies of it a pixel off diagonally.
        EXPECT_EQ(pictureOf(label.get()).glyphs, 5 * strlen(c.shown)) << c.text;
    }
}

// Hands the label one typed character as the keyboard device posts it.
void typeInto(HV::LabelImpl* label, int32_t character)
{
    ZMessage::CMessage message;
    ZMessage::CField value;
    message->setType(ZInput::EventChar);
    value->setId(ZInput::EventValue);
    value->setInt(character);
    message->addField(value.get());
    label->receive(nullptr, nullptr, message.get());
}

TEST(UILabel, TypedCharactersEditTheFocusedFieldAsUTF8)
{
    struct Step {
        const char* what;
        int32_t character;
        const char* text;
    };
    const Step steps[] = {
        {"backspace on an empty field", 8, ""},
        {"h", 'h', "h"},
        {"e acute", 0xE9, "h\xC3\xA9"},
        {"euro sign", 0x20AC, "h\xC3\xA9\xE2\x82\xAC"},
        {"tab", 9, "h\xC3\xA9\xE2\x82\xAC"},
        {"return", 13, "h\xC3\xA9\xE2\x82\xAC"},
        {"escape", 27, "h\xC3\xA9\xE2\x82\xAC"},
        {"backspace takes the whole euro sign", 8, "h\xC3\xA9"},
        {"backspace takes the whole e acute", 8, "h"},
    };
    auto label = newLabel(100, "");
    label->setEditable(true);
    typeInto(label.get(), 'x');
    EXPECT_STREQ(label->getText(), "") << "not focused: nothing typed";
    label->setFocused(true);
    for (const Step& step : steps) {
        typeInto(label.get(), step.character);
        EXPECT_STREQ(label->getText(), step.text) << step.what;
    }
}

// The window keyboard posts each character as an attribute ("Character", its code
// point as an unsigned value) held by the message's value field.
TEST(UILabel, TakesCharactersAsTheWindowKeyboardPostsThem)
{
    auto typeAsAttribute = [](HV::LabelImpl* label, uint32_t character) {
        ZMessage::CMessage message;
        ZShell::CAttribute value;
        ASSERT_TRUE(message && value);
        value->setUInt(character);
        message->setType(ZInput::EventChar);
        message->addObjectField(ZInput::EventValue, value.get());
        label->receive(nullptr, nullptr, message.get());
    };
    auto label = newLabel(100, "");
    label->setEditable(true);
    label->setFocused(true);
    typeAsAttribute(label.get(), 'h');
    typeAsAttribute(label.get(), 0xE9);
    EXPECT_STREQ(label->getText(), "h\xC3\xA9");
    typeAsAttribute(label.get(), 8);
    EXPECT_STREQ(label->getText(), "h");
}

TEST(UILabel, AClickOnAnEditableLabelTakesTheFocus)
{
    auto label = newLabel(100, "abc");
    label->pointerClicked(Vec2(5, 5), 0);
    EXPECT_FALSE(label->isFocused());
    label->setEditable(true);
    label->pointerClicked(Vec2(5, 5), 0);
    EXPECT_TRUE(label->isFocused());
    Ptr<HV::UIManager> manager(HV::kUIManagerClass);
    manager->setFocus(nullptr);
    EXPECT_FALSE(label->isFocused());
}

TEST(UILabel, TheToolTipShowsWhileThePointerIsOver)
{
    // The tip's callout picture is drawn from pieces found by name: here they are, and
    // whatever ran before, the frame is one quad more.
    UIFrameTest::PieceDatabase pieces;
    auto label = newLabel(100, "abc");
    label->setToolTip("tip");
    // The text is drawn over its outline, four copies of it a pixel off diagonally.
    EXPECT_EQ(pictureOf(label.get()).glyphs, 15u);
    label->pointerMoved(Vec2(500, 500), Vec2(5, 5));
    EXPECT_EQ(pictureOf(label.get()).glyphs, 19u) << "the text, the tip and its callout";
    label->pointerMoved(Vec2(5, 5), Vec2(500, 500));
    EXPECT_EQ(pictureOf(label.get()).glyphs, 15u) << "gone when the pointer left";
}

} // namespace
