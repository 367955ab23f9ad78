// The brand slideshow on the install page and the requirement-failure page with its
// answers.
#include "BrandSlideshow.h"
#include "InstallerWindows.h"
#include "zsetupwindows/Picture.h"
#include "ztest/TestSupport.h"

using namespace HvInstUiTest;

namespace {

class BrandSlideshow : public InstallerWindows {
protected:
    BrandSlideshow()
    {
        for (int i = 0; i < 3; ++i)
            writeBitmap(picture(i), 1, 1, colours[i]);
        call(makeInnerControlsTransparent);
    }
    std::string picture(int i) const { return folder / ("brand" + std::to_string(i) + ".bmp"); }
    // The colour and the text on the page.
    std::pair<uint32_t, std::string> shown() const
    {
        auto shownPicture = control(2120).picture();
        return {shownPicture ? shownPicture->pixel(0, 0) : 0u, control(2121).text()};
    }

    ZTest::TempFolder folder;
    const uint32_t colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
};

TEST_F(BrandSlideshow, pairsShowInTurnAsTheTimerFires)
{
    for (int i = 0; i < 3; ++i)
        call(addBrandImageAndText, {"text " + std::to_string(i), picture(i)});
    EXPECT_EQ(shown(), std::make_pair(0u, std::string()));
    advanceTimers(kSlidePeriodMilliseconds - 1);
    EXPECT_EQ(shown(), std::make_pair(0u, std::string()));
    advanceTimers(1);
    EXPECT_EQ(shown(), std::make_pair(0xFF0000u, std::string("text 0")));
    call(showBrandImageAndText);
    EXPECT_EQ(shown(), std::make_pair(0x00FF00u, std::string("text 1")));
    advanceTimers(kSlidePeriodMilliseconds);
    EXPECT_EQ(shown(), std::make_pair(0x0000FFu, std::string("text 2")));
    advanceTimers(kSlidePeriodMilliseconds);
    EXPECT_EQ(shown(), std::make_pair(0xFF0000u, std::string("text 0")));
}

TEST_F(BrandSlideshow, aSetPairShowsAtOnceAndLeavesTheListsEmpty)
{
    call(addBrandImageAndText, {"first", picture(0)});
    call(setBrandImageAndText, {"now", picture(2)});
    EXPECT_EQ(shown(), std::make_pair(0x0000FFu, std::string("now")));
    advanceTimers(3 * kSlidePeriodMilliseconds);
    EXPECT_EQ(shown(), std::make_pair(0x0000FFu, std::string("now")));
    call(addBrandImageAndText, {"again", picture(1)});
    advanceTimers(kSlidePeriodMilliseconds);
    EXPECT_EQ(shown(), std::make_pair(0x00FF00u, std::string("again")));
}

TEST_F(BrandSlideshow, aPictureThatDoesNotLoadKeepsTheLastOneButShowsItsText)
{
    call(setBrandImageAndText, {"first", picture(0)});
    call(setBrandImageAndText, {"second", folder / "missing.bmp"});
    EXPECT_EQ(shown(), std::make_pair(0xFF0000u, std::string("second")));
}

TEST_F(BrandSlideshow, theTimerStartsOnceAndStopsWithTheSkin)
{
    call(addBrandImageAndText, {"a", picture(0)});
    TimerId timer = moduleState().slideshowTimer;
    call(addBrandImageAndText, {"b", picture(1)});
    EXPECT_EQ(moduleState().slideshowTimer, timer);
    call(unload);
    EXPECT_FALSE(timerRunning(timer));
}

class FailurePage : public InstallerWindows {
protected:
    FailurePage() { call(makeControlsTransparent); }
    std::vector<std::string> show(const std::string& number, const std::string& text = "Too old")
    {
        return call(showReqFail, {number, text});
    }
    std::vector<std::string> result() { return call(reqResult); }
};

const std::vector<std::string> kWait = {"wait"};
const std::vector<std::string> kSuccess = {"success"};
const std::vector<std::string> kFailure = {"failure"};

TEST_F(FailurePage, okEndsThePageAndTheAnswerIsFailure)
{
    EXPECT_EQ(show("7", "Your graphics card is too old."), kWait);
    EXPECT_TRUE(control(2201).visible());
    EXPECT_EQ(control(2201).text(), "Your graphics card is too old.");
    EXPECT_FALSE(control(2120).visible());
    EXPECT_FALSE(control(2122).visible());
    EXPECT_EQ(button(1).text(), "&OK");
    EXPECT_EQ(button(2202).text(), "&Install");
    EXPECT_TRUE(button(2202).visible());
    EXPECT_EQ(result(), kWait);

    button(1).click();
    EXPECT_FALSE(control(2201).visible());
    EXPECT_TRUE(control(2120).visible());
    EXPECT_EQ(button(1).text(), "&Options...");
    EXPECT_FALSE(button(2202).visible());
    // "OK" is the page's, not the installer's "Next".
    EXPECT_TRUE(passedCommands.empty());
    EXPECT_EQ(result(), kFailure);
    // Remembered: the same requirement answers at once and shows nothing.
    EXPECT_EQ(show("7"), kFailure);
    EXPECT_FALSE(control(2201).visible());
}

TEST_F(FailurePage, installAnywayAsksAndNoKeepsThePage)
{
    show("3");
    answers = {MessageBoxAnswer::No};
    button(2202).click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Are you really sure you want to install the unsupported product?");
    EXPECT_EQ(questions[0].caption, "Halvoran");
    EXPECT_EQ(questions[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_TRUE(control(2201).visible());
    EXPECT_EQ(result(), kWait);
    EXPECT_EQ(result(), kWait);

    answers = {MessageBoxAnswer::Yes};
    button(2202).click();
    EXPECT_FALSE(control(2201).visible());
    EXPECT_FALSE(button(2202).visible());
    EXPECT_EQ(result(), kSuccess);
    EXPECT_EQ(show("3"), kSuccess);
    // The installer saw both clicks of "Install".
    EXPECT_EQ(passedCommands, (std::vector<int>{2202, 2202}));
}

TEST_F(FailurePage, answersAreKeptPerRequirement)
{
    show("1");
    button(1).click();
    EXPECT_EQ(result(), kFailure);
    show("2");
    answers = {MessageBoxAnswer::Yes};
    button(2202).click();
    EXPECT_EQ(result(), kSuccess);
    EXPECT_EQ(show(" +1"), kFailure);
    EXPECT_EQ(show("2 and more"), kSuccess);
}

TEST_F(FailurePage, aResultBeforeAnyPageAnswersRequirementZero)
{
    EXPECT_EQ(result(), kFailure);
    EXPECT_EQ(show("none"), kFailure);
}

TEST_F(FailurePage, numbersBeyondThirtyTwoBitsAreKeptInRange)
{
    EXPECT_EQ(show("99999999999"), kWait);
    EXPECT_EQ(moduleState().currentRequirement, INT32_MAX);
}

} // namespace
