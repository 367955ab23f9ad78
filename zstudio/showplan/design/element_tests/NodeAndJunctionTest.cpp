// The hide-node element hides and shows a node of a container in a running plan; the
// junction is a placeholder that gives the executive nothing to run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "zscenetest/TestNodes.h"
#include "zsshowplandesign/StandardElements.h"

namespace PlanElementsTest {
namespace {

// Fixture of the hide-node tests. SetUp puts the leaf into the group, since the flag the tests
// look at belongs to the leaf's entry in its container, not to the leaf itself.
class HideNode : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(group->addNode(leaf.get()), ZUtils::kSuccess); }
    // Needs the entry that SetUp's addNode makes; a leaf in no container must not be asked.
    bool rendered() { return static_cast<bool>(leaf->getContainerEntry()->renderable); }
    // A hide-node element for the leaf at the time.
    ZShowPlan::CHideNodeElement element(bool hide, double at)
    {
        ZShowPlan::CHideNodeElement made;
        made->setNode(leaf.get());
        made->setHide(hide);
        place(made.get(), seconds(at), Time(0));
        return made;
    }

    // The leaf is given the address of this log, so the log is declared first and outlives it.
    std::vector<std::string> log;
    ZUtils::Ptr<ZSceneTest::Group> group = ZUtils::make<ZSceneTest::Group>();
    ZUtils::Ptr<ZSceneTest::Leaf> leaf = ZUtils::make<ZSceneTest::Leaf>("leaf", &log);
};

TEST_F(HideNode, HidesAndShowsTheNodeWhenThePlanReachesIt)
{
    auto hide = element(true, 0.5);
    auto show = element(false, 1.0);
    PlanRun run({hide.get(), show.get()});
    run.start();
    // Starting the plan changes nothing yet, because the first element begins at 0.5 s. The two
    // ticks then land exactly on 0.5 s and 1.0 s.
    EXPECT_TRUE(rendered());
    run.tick(0.5f);
    EXPECT_FALSE(rendered());
    run.tick(0.5f);
    EXPECT_TRUE(rendered());
}

TEST_F(HideNode, TheNodeStaysHiddenAfterThePlanAndAResumeHidesItAgain)
{
    auto hide = element(true, 0.0);
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    timed.query(hide.get());
    timed->setDuration(seconds(1)); // running while the plan pauses
    PlanRun run({hide.get()});
    run.start();
    EXPECT_FALSE(rendered());
    run.executive->pause();
    // The refresh stands between pause and resume so that the hidden state checked below has to
    // come from the resume, not from the first start.
    group->refreshRenderable(leaf.get());
    run.executive->resume();
    run.tick(0.5f);
    EXPECT_FALSE(rendered()) << "the resume hides it again";
    // With the tick above this makes 2.5 s of ticks, well past the element's 1 s, so the plan ends
    // by itself. The end of the element does not show the node again.
    for (int i = 0; i < 4; ++i)
        run.tick(0.5f);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(rendered());
}

TEST_F(HideNode, StartAnswersForTheNodeItHas)
{
    ZShowPlan::CHideNodeElement made;
    EXPECT_TRUE(made->getHide()) << "a new element hides";
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    ASSERT_EQ(executor.query(made.get()), ZUtils::kSuccess);
    // start() is called without a plan here. The executor belongs to the same element throughout,
    // so each setNode decides what the next start answers.
    EXPECT_EQ(executor->start(), ZUtils::kFailure) << "no node";
    auto alone = ZUtils::make<ZSceneTest::Leaf>("alone", &log);
    made->setNode(alone.get());
    EXPECT_EQ(executor->start(), ZUtils::kSuccess) << "in no container: nothing to do";
    made->setNode(leaf.get());
    EXPECT_EQ(executor->start(), ZUtils::kSuccess);
    EXPECT_FALSE(rendered());
}

TEST_F(HideNode, KeepsTheFlagWhenStored)
{
    ZShowPlan::CHideNodeElement made;
    // False is the opposite of a new element's flag, so a copy that lost the setting would read
    // true and fail.
    made->setHide(false);
    place(made.get(), seconds(2), Time(0));
    ZUtils::Ptr<ZShowPlan::HideNodeElement> read = storedCopy<ZShowPlan::HideNodeElement>(made.get());
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->getHide());
    EXPECT_EQ(timeOf(read.get(), ZShowPlan::kStartPoint), seconds(2));
}

TEST(Junction, IsNeverScheduledAndKeepsItsTimesWhenStored)
{
    ZShowPlan::CJunctionElement junction;
    ASSERT_TRUE(junction);
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    EXPECT_EQ(executor.query(junction.get()), ZUtils::kNoInterface);
    ZUtils::Ptr<ZShowPlan::TimeElementExecutorFactory> factory;
    ASSERT_EQ(factory.query(junction.get()), ZUtils::kSuccess);
    // Success with a null executor is a valid answer, so a caller has to test the pointer as well
    // as the result.
    EXPECT_EQ(factory->createExecutor(executor.put()), ZUtils::kSuccess);
    EXPECT_FALSE(executor);

    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    timed.query(junction.get());
    EXPECT_FALSE(timed->canSetDuration());
    place(junction.get(), seconds(1), Time(0));
    // The duration still takes effect although canSetDuration says no: 1 s + 2 s gives the end at
    // 3 s checked on the stored copy.
    timed->setDuration(seconds(2));
    PlanRun run({junction.get()});
    run.start();
    EXPECT_FALSE(run.isRunning()) << "nothing to run: stopped at once";

    // Read as a plain persistent object, since the junction has no settings of its own and only
    // its two times are compared.
    ZUtils::Ptr<ZIO::Persistent> read = storedCopy<ZIO::Persistent>(junction.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(timeOf(read.get(), ZShowPlan::kStartPoint), seconds(1));
    EXPECT_EQ(timeOf(read.get(), ZShowPlan::kEndPoint), seconds(3));
}

} // namespace
} // namespace PlanElementsTest
