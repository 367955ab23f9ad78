// The data notice: the data path's messages about data it could not fetch show a line
// per kind on the menu's root, naming what, where, why and whether it is asked for
// again, also for what failed before the menu was made; the kind's line goes when its
// data arrives, and the label hides with none.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "misc/DataNotice.h"
#include "uihelp/UIAttributeAccess.h"
#include "zmessage/MessageManager.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

class DataNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MenuTest::resolutions().selected = 0;
        menu = ZUtils::make<HV::HalvoranUIImpl>();
        ASSERT_TRUE(menu->dataNotice());
        label = menu->dataNotice()->label();
        ASSERT_TRUE(label);
    }
    // Delivers what the data path posted.
    void deliver() { ZMessage::CMessageManager()->dispatchPosted(); }
    bool shown() const { return HV::getUIFloat(label, HV::UIAttrAlpha, 0.0f) > 0.0f; }
    std::string text() const { return label->getText(); }

    Ptr<HV::HalvoranUIImpl> menu;
    HV::UILabel* label = nullptr;
};

TEST_F(DataNoticeTest, AFailureShowsWhatWhereAndTheRetryUntilItsDataArrives)
{
    EXPECT_FALSE(shown());
    HV::postDataUnavailable(HV::DataKind::Clips, "http://127.0.0.1:9/chunks/0_l00_x0000_y0000.png",
                            "no answer (the connection failed or timed out)", true);
    deliver();
    ASSERT_TRUE(shown());
    EXPECT_EQ(text(), "The planet's surface could not be fetched from http://127.0.0.1:9/chunks/0_l00_x0000_y0000.png "
                      "(no answer (the connection failed or timed out)). Trying again...");
    // A later failure of the same kind replaces its line.
    HV::postDataUnavailable(HV::DataKind::Clips, "http://127.0.0.1:9/chunks/0_l00_x0000_y0001.png",
                            "the server answered 503", true);
    HV::postDataUnavailable(HV::DataKind::Content, "http://127.0.0.1:9/content/UniverseClickable.yaml",
                            "the server answered 500", false);
    deliver();
    EXPECT_EQ(text(), "The planet's surface could not be fetched from http://127.0.0.1:9/chunks/0_l00_x0000_y0001.png "
                      "(the server answered 503). Trying again...\n"
                      "Content could not be fetched from http://127.0.0.1:9/content/UniverseClickable.yaml "
                      "(the server answered 500). It is not asked for again in this run.");
    HV::postDataArrived(HV::DataKind::Clips);
    deliver();
    EXPECT_TRUE(shown());
    EXPECT_EQ(text().find("planet"), std::string::npos) << text();
    HV::postDataArrived(HV::DataKind::Content);
    deliver();
    EXPECT_FALSE(shown());
    EXPECT_EQ(text(), "");
}

TEST_F(DataNoticeTest, AFailureFromBeforeTheMenuShowsAsTheMenuIsMade)
{
    menu = nullptr;
    HV::postDataUnavailable(HV::DataKind::Content, "http://127.0.0.1:9/content/UniverseClickable.yaml",
                            "the server gave no answer (the connection failed or timed out)", false);
    deliver();
    menu = ZUtils::make<HV::HalvoranUIImpl>();
    label = menu->dataNotice()->label();
    ASSERT_TRUE(label);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text().rfind("Content could not be fetched from http://127.0.0.1:9/content/UniverseClickable.yaml", 0),
              0u)
        << text();
    HV::postDataArrived(HV::DataKind::Content);
    deliver();
    EXPECT_FALSE(shown());
}

// Under the middle of the screen, below the splash's subtitle (which the splash picture,
// drawn at its natural size in the middle, ends about 115 below the middle), and within
// the screen with two lines.
TEST_F(DataNoticeTest, ItStandsUnderTheSplashsSubtitleAndLeavesWithTheMenu)
{
    menu->resolutionChanged(HV::ModeSize{1600, 900});
    const ZMath::Vec2<float> at = HV::getUIVec2f(label, HV::UIAttrPosition);
    EXPECT_FLOAT_EQ(at.x, (1600.0f - HV::DataNoticeDisplay::kWidth) / 2.0f);
    EXPECT_FLOAT_EQ(at.y, 450.0f + HV::DataNoticeDisplay::kBelowCentre);
    EXPECT_GT(HV::DataNoticeDisplay::kBelowCentre, 115.0f + 20.0f);
    EXPECT_LT(360.0f + HV::DataNoticeDisplay::kBelowCentre + 2.0f * HV::getUIVec2f(label, HV::UIAttrSize).y, 720.0f);
    // A shown notice follows the root, which takes the back buffer's size as it is drawn.
    Ptr<HV::UIControlContainer> root = MenuTest::uiRoot();
    ASSERT_TRUE(root);
    HV::postDataUnavailable(HV::DataKind::Clips, "http://127.0.0.1:9/", "the server answered 500", true);
    deliver();
    HV::setUIVec2f(root.get(), HV::UIAttrSize, ZMath::Vec2<float>(1280.0f, 720.0f));
    ZMessage::CTickBroadcaster()->tick(0.02f);
    EXPECT_FLOAT_EQ(HV::getUIVec2f(label, HV::UIAttrPosition).x, (1280.0f - HV::DataNoticeDisplay::kWidth) / 2.0f);
    EXPECT_FLOAT_EQ(HV::getUIVec2f(label, HV::UIAttrPosition).y, 360.0f + HV::DataNoticeDisplay::kBelowCentre);
    menu = nullptr;
    // A notice after the menu has gone reaches no one.
    HV::postDataUnavailable(HV::DataKind::Clips, "http://127.0.0.1:9/", "the server answered 500", true);
    deliver();
    HV::postDataArrived(HV::DataKind::Clips);
    deliver();
}

} // namespace
