// The texts of vertex fields: every element type's name, count and component names,
// every semantic's name, and what an unknown number gives and logs (exactly one
// message each, at the level the editors' log expects).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zscenerenderables/VertexData.h"
#include "zsframework/VertexFieldNames.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"

namespace {

// Records what the log sends as pairs of level and text. The text is copied into a std::string, so
// a message can still be compared after the logging call has returned.
class CapturingLogger final : public ZUtils::Implement<ZUtils::Logger> {
public:
    ZUtils::Result write(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result logMessage(ZUtils::Log*, uint32_t level, uint32_t, const char* text) override
    {
        messages.push_back({level, text});
        return ZUtils::kSuccess;
    }
    struct Message {
        uint32_t level;
        std::string text;
    };
    std::vector<Message> messages;
};

// Catches the errors and warnings while it lives.
class FieldNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One logger takes both levels, so a count of one message in a test also rules out a
        // second message at the other level.
        ZUtils::CLog::theLog()->setLogger(ZUtils::kLogError, logger.get());
        ZUtils::CLog::theLog()->setLogger(ZUtils::kLogWarning, logger.get());
    }
    void TearDown() override
    {
        // Detaches the logger from the log after each test, so that nothing logged later reaches
        // the logger of a finished fixture.
        ZUtils::CLog::theLog()->setLogger(ZUtils::kLogError, nullptr);
        ZUtils::CLog::theLog()->setLogger(ZUtils::kLogWarning, nullptr);
    }
    // Checks the count, level and text together. The count is an ASSERT because the next lines
    // read messages[0], which does not exist when nothing was logged; it ends this helper only,
    // not the calling test. The text is searched for, not compared whole, so the log may put more
    // around it.
    void expectOneMessage(uint32_t level, const char* text)
    {
        ASSERT_EQ(logger->messages.size(), 1u);
        EXPECT_EQ(logger->messages[0].level, level);
        EXPECT_NE(logger->messages[0].text.find(text), std::string::npos) << logger->messages[0].text;
    }

    // GoogleTest builds a new fixture for each test, so each test starts with an empty message
    // list.
    ZUtils::Ptr<CapturingLogger> logger = ZUtils::make<CapturingLogger>();
};

std::string orNull(const char* text)
{
    // Building a std::string from a null pointer is undefined, and fieldComponentName does return
    // null for some types, so null gets a visible text.
    return text ? text : "(null)";
}

TEST_F(FieldNames, EachElementTypeHasItsNameCountAndComponents)
{
    struct Case {
        uint8_t type;
        const char* name;
        uint32_t components;
        const char* componentNames;
    };
    const Case cases[] = {
        {ZScene::kElementFloat, "Float", 1, ""},
        {ZScene::kElementVec2f, "Vec2f", 2, "xy"},
        {ZScene::kElementVec3f, "Vec3f", 3, "xyz"},
        {ZScene::kElementVec4f, "Vec4f", 4, "xyzw"},
        {ZScene::kElementVec4b, "Vec4b", 4, "xyzw"},
        {ZScene::kElementVec4bNormalized, "Vec4bNormalized", 4, "xyzw"},
        {ZScene::kElementColor4b, "Color4b", 4, "argb"},
        {7, "unknown", 0, ""},
    };
    for (const Case& one : cases) {
        const char* name = nullptr;
        // No row expects 99, so a count that fieldTypeInfo leaves unwritten fails the comparison,
        // also for the unknown type, whose count must become 0.
        uint32_t components = 99;
        ZStudio::fieldTypeInfo(one.type, &name, &components);
        EXPECT_STREQ(name, one.name) << int(one.type);
        EXPECT_EQ(components, one.components) << int(one.type);
        std::string names;
        // Joins the component names, so Color4b gives "a", "r", "g", "b" and then "argb". Float is
        // left out because its single component has a null name, which would add "(null)". Type 7
        // reports 0 components, so the loop never asks for a name and causes no warning; the check
        // for no messages at the end depends on that.
        for (uint32_t component = 0; one.type != ZScene::kElementFloat && component < components; ++component)
            names += orNull(ZStudio::fieldComponentName(one.type, component));
        EXPECT_EQ(names, one.componentNames) << int(one.type);
    }
    // Either output may be left out, and asking the type's name logs nothing.
    const char* name = nullptr;
    ZStudio::fieldTypeInfo(ZScene::kElementVec3f, &name, nullptr);
    EXPECT_STREQ(name, "Vec3f");
    uint32_t components = 0;
    ZStudio::fieldTypeInfo(ZScene::kElementVec2f, nullptr, &components);
    EXPECT_EQ(components, 2u);
    EXPECT_TRUE(logger->messages.empty());
}

TEST_F(FieldNames, EverySemanticHasItsName)
{
    const char* const names[] = {"Position", "BlendWeight", "BlendIndices", "Normal", "Tangent",
                                 "Binormal", "Color",       "Fog",          "Depth",  "Texture"};
    // The semantic's number is the index into the names, so the list must keep the order of the
    // enum.
    for (uint32_t semantic = ZScene::kSemanticPosition; semantic <= ZScene::kSemanticTexture; ++semantic)
        EXPECT_STREQ(ZStudio::fieldSemanticName(semantic), names[semantic]) << semantic;
    EXPECT_TRUE(logger->messages.empty());
}

TEST_F(FieldNames, AnUnknownSemanticIsNamedUnknownWithOneWarning)
{
    EXPECT_STREQ(ZStudio::fieldSemanticName(10), "unknown");
    expectOneMessage(ZUtils::kLogWarning, "Unrecognized ZDraw::FieldSemantic 10");
}

TEST_F(FieldNames, AFloatsComponentHasNoNameAndLogsNothing)
{
    // Null without a message is the answer for a known type whose component has no name; an
    // unknown type also gives null, but with a warning.
    EXPECT_EQ(ZStudio::fieldComponentName(ZScene::kElementFloat, 0), nullptr);
    EXPECT_TRUE(logger->messages.empty());
}

TEST_F(FieldNames, AnUnknownTypeHasNoComponentNamesWithOneWarning)
{
    EXPECT_EQ(ZStudio::fieldComponentName(7, 0), nullptr);
    expectOneMessage(ZUtils::kLogWarning, "Unrecognised DrawFieldType 7");
}

TEST_F(FieldNames, AComponentBeyondTheTypeIsAnErrorMark)
{
    struct Case {
        uint8_t type;
        uint32_t component;
        const char* message;
    };
    // Each row asks for the index equal to the type's component count, the first one past the end:
    // Vec2f has components 0 and 1, so 2 is refused. The message for Vec4bNormalized says only
    // "Vec4".
    const Case cases[] = {
        {ZScene::kElementVec2f, 2, "Unexpected Vec2f component 2"},
        {ZScene::kElementVec3f, 3, "Unexpected Vec3f component 3"},
        {ZScene::kElementVec4bNormalized, 4, "Unexpected Vec4 component 4"},
        {ZScene::kElementColor4b, 4, "Unexpected Color4b component 4"},
    };
    for (const Case& one : cases) {
        // The cases share the fixture's logger; without clearing, the second case would find two
        // messages and fail the count.
        logger->messages.clear();
        EXPECT_STREQ(ZStudio::fieldComponentName(one.type, one.component), "#ERR") << int(one.type);
        expectOneMessage(ZUtils::kLogError, one.message);
    }
}

} // namespace
