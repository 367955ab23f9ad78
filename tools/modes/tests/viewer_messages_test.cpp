// The viewer's message layer: the loading text's dots, and how long a message stays.
#include <gtest/gtest.h>

#include <string>

#include "ViewerMessages.h"
#include "ztest/TestSupport.h"

namespace {

// The comma expression runs during static initialization, so the plugin is held before a test asks
// for the text layer by its class id.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zrender.so"), true);

class ViewerMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(layer);
        messages.setLayer(layer.get());
    }
    // Declared before messages, so it is destroyed after the object that was given its raw
    // pointer.
    ZUtils::Ptr<ZScene::TextLayer> layer{ZScene::CTextLayer::kCLSID};
    ZScene::ViewerMessages messages;
};

TEST_F(ViewerMessagesTest, TheLoadingTextGainsADotEveryEightTicksAndStartsAgain)
{
    // Eight ticks add a dot and the eighth dot wraps to none: tick 56 shows seven, tick 64 none,
    // tick 72 one.
    const struct {
        int tick; // from 1
        const char* text;
    } cases[] = {{1, "Loading "},         {7, "Loading "},    {8, "Loading ."},
                 {15, "Loading ."},       {16, "Loading .."}, {56, "Loading ......."},
                 {63, "Loading ......."}, {64, "Loading "},   {72, "Loading ."}};
    // Carried from case to case, so the cases must stay in ascending order.
    int tick = 0;
    for (const auto& c : cases) {
        while (tick < c.tick) {
            messages.tick(0.01f, true);
            ++tick;
        }
        EXPECT_STREQ(layer->getText(), c.text) << "tick " << c.tick;
        EXPECT_TRUE(layer->isVisible());
    }
}

TEST_F(ViewerMessagesTest, AMessageStaysTenSecondsAfterTheLast)
{
    messages.show("first");
    messages.tick(6.0f, false);
    messages.show("second");
    // Twelve seconds since "first", but only six since "second"; the steps below reach 9.9 and
    // then 10.1.
    messages.tick(6.0f, false);
    EXPECT_TRUE(layer->isVisible()) << "ten seconds from the second message";
    EXPECT_STREQ(layer->getText(), "second");
    messages.tick(3.9f, false);
    EXPECT_TRUE(layer->isVisible());
    messages.tick(0.2f, false);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(ViewerMessagesTest, TheLoadingTextKeepsTheLayerShown)
{
    messages.show("message");
    for (int tick = 0; tick < 30; ++tick)
        messages.tick(1.0f, true);
    EXPECT_TRUE(layer->isVisible()) << "renewed at every loading tick, then counted down by it";
    // The last loading tick left 9 of the ten seconds; 8.5 more leave half a second.
    messages.tick(8.5f, false);
    EXPECT_TRUE(layer->isVisible());
    messages.tick(1.0f, false);
    EXPECT_FALSE(layer->isVisible());
}

} // namespace
