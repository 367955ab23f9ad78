// Play-2D-audio elements in the editor host: the page holds the element's rows, a typed
// value is one undo step and input the element refuses changes nothing, saved and read
// back; split at a time or a tag and merge again run as one named step each, the wiring
// follows the audio it belongs to, and a failing step leaves the plan as it was.
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "AudioPlanFixture.h"
#include "EntryManagerImpl.h"
#include "MenuFixture.h"
#include "PlanFixture.h"
#include "PlanWindowFixture.h"
#include "PropertyView.h"
#include "zmessage/Field.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/Play2DAudioElementHandler.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZShowPlan::Play2DAudioElement;
using ZShowPlan::Time;

class AudioPlan : public PlanTest::PlanWindowTest {
protected:
    AudioPlan() : PlanWindowTest(PlanTest::writeAudioPlan, "audio.zml2") {}

    void TearDown() override
    {
        PlanTest::refusedDeletion().clear();
        closeDialogs();
    }
    static uint32_t steps() { return ZStudioHost::hostActions()->stepCount(); }
    static ZUtils::Result run(const ZUtils::UUID& command, ZMessage::Message* context)
    {
        return ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), command, context);
    }
    // Splits the element at the plan time (seconds).
    static ZUtils::Result split(const char* element, float time, bool before = true)
    {
        ZUtils::Ptr<ZMessage::Message> context = PlanTest::contextWith({{0, PlanTest::entryNamed(element)}});
        context->addFloatField(1, time);
        context->addBoolField(4, before);
        const ZUtils::Result result = run(ZShowPlan::kSplitCmdClass, context.get());
        // The command hands out the second half; the tests find it by the name the split
        // asks for (how the host names a created entry is the host's).
        ZUtils::Ptr<ZMessage::Field> made;
        ZUtils::Ptr<Play2DAudioElement> second;
        if (ZUtils::succeeded(context->getField(ZStudio::kNewEntryField, made.put())) && made &&
            ZUtils::succeeded(made->getObject(Play2DAudioElement::kIID, second.putVoid())) && second)
            if (ZUtils::Ptr<ZStudioHost::EntryImpl> entry = ZStudioHost::hostEntries()->entryOf(second.get()))
                entry->setName(std::string(element) + "2");
        return result;
    }
    static ZUtils::Result merge(std::initializer_list<const char*> names)
    {
        std::vector<ZUtils::Ptr<ZStudio::Entry>> entries;
        for (const char* name : names)
            entries.push_back(PlanTest::entryNamed(name));
        ZUtils::Ptr<ZStudio::ObjectList> list(ZStudio::kObjectListClass);
        ZUtils::Ptr<ZStudio::ObjectSet> set(ZStudio::kObjectSetClass);
        for (const auto& entry : entries)
            list->add(entry.get(), 0);
        set->setList(list.get());
        return run(ZShowPlan::kMergeCmdClass, PlanTest::contextWith({{2, set.get()}}).get());
    }
};

double seconds(Time time)
{
    return static_cast<double>(time.value()) / 1000000.0;
}

// "start+duration [startOffset-endOffset] fadeIn/fadeOut volume" of the element, in
// seconds; "-" without one.
std::string state(const char* name)
{
    ZUtils::Ptr<Play2DAudioElement> element = PlanTest::objectNamed<Play2DAudioElement>(name);
    ZUtils::Ptr<ZShowPlan::TimeElement> timed = PlanTest::objectNamed<ZShowPlan::TimeElement>(name);
    if (!element || !timed)
        return "-";
    Time start, end, in, out, duration;
    element->getStartOffset(&start);
    element->getEndOffset(&end);
    element->getFadeIn(&in);
    element->getFadeOut(&out);
    timed->getDuration(&duration);
    char text[160];
    snprintf(text, sizeof text, "%g+%g [%g-%g] %g/%g %g", seconds(Time(PlanTest::timeOf(name, 0))), seconds(duration),
             seconds(start), seconds(end), seconds(in), seconds(out), static_cast<double>(element->getVolume()));
    return text;
}

// The element's tags as "name@plan seconds" in connector order.
std::string tagsOf(const char* name)
{
    std::string tags;
    ZUtils::Ptr<ZShowPlan::Element> element = PlanTest::objectNamed(name);
    for (uint32_t id = ZShowPlan::kFirstTagPoint; element && id < ZShowPlan::kFirstTagPoint + 8; ++id)
        if (ZUtils::Ptr<ZShowPlan::TimeConnector> tag = PlanTest::timeConnectorOf(element.get(), id)) {
            ZUtils::Ptr<ZShowPlan::Connector> named;
            named.query(tag.get());
            Time at;
            tag->getTime(&at);
            tags += std::string(tags.empty() ? "" : " ") + named->getName() + "@" + std::to_string(int(seconds(at)));
        }
    return tags;
}

// Where the connection's first point is attached: "element:point id", "-" when nowhere.
std::string fromOf(const char* connection)
{
    ZUtils::Ptr<ZShowPlan::Connection> link = PlanTest::objectNamed<ZShowPlan::Connection>(connection);
    ZUtils::Ptr<ZShowPlan::Element> element;
    uint32_t id = 0;
    if (!link || ZUtils::failed(link->getPoint(0, element.put(), &id)) || !element)
        return "-";
    return PlanTest::nameOf(element.get()) + ":" + std::to_string(id);
}

// The wiring of the fixture's plan: where tail, cue link and hit link start.
std::string wiring()
{
    return fromOf("tail") + " " + fromOf("cue link") + " " + fromOf("hit link");
}

const char* kVoice = "5+10 [2-12] 0/0 0";

TEST_F(AudioPlan, ThePageShowsTheElementAndTakesTypedValuesAsSteps)
{
    ASSERT_TRUE(select("voice"));
    QDoubleSpinBox* fadeIn = row(ZShowPlan::kPlay2DAudioFadeInKey);
    QDoubleSpinBox* volume = row(ZShowPlan::kPlay2DAudioVolumeKey);
    QDoubleSpinBox* end = row(ZShowPlan::kPlay2DAudioEndOffsetKey);
    QDoubleSpinBox* length = row(ZShowPlan::kPlay2DAudioSampleDurationKey);
    ASSERT_TRUE(fadeIn && volume && end && length && row(ZShowPlan::kPlay2DAudioFadeOutKey));
    ASSERT_NE(mWindow.findChild<QWidget*>(ZShowPlan::kPlay2DAudioSampleKey), nullptr);
    EXPECT_DOUBLE_EQ(row(ZShowPlan::kPlay2DAudioStartOffsetKey)->value(), 2.0);
    EXPECT_DOUBLE_EQ(end->value(), 12.0);
    EXPECT_DOUBLE_EQ(length->value(), 12.0);
    EXPECT_FALSE(length->isEnabled());

    type(fadeIn, "0.25");
    type(end, "11");
    EXPECT_EQ(state("voice"), "5+9 [2-11] 0.25/0 0");
    EXPECT_EQ(steps(), 2u);
    // Refused: below the row's minimum, and a fade longer than the element.
    type(volume, "5");
    type(fadeIn, "20");
    EXPECT_EQ(state("voice"), "5+9 [2-11] 0.25/0 0");
    EXPECT_EQ(steps(), 2u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(state("voice"), "5+10 [2-12] 0.25/0 0");
    EXPECT_DOUBLE_EQ(end->value(), 12.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);

    std::string problem;
    ASSERT_TRUE(mWindow.save(&problem)) << problem;
    ASSERT_TRUE(mWindow.openDatabase(mPath, &problem)) << problem;
    EXPECT_EQ(state("voice"), "5+9 [2-11] 0.25/0 0");
}

// Each fade stays within the element's duration less the other fade: one typed past
// that is refused and changes nothing; a shorter element brings the fade down with it.
TEST_F(AudioPlan, EachFadeStaysWithinTheDurationLessTheOtherFade)
{
    ASSERT_TRUE(select("voice"));
    QDoubleSpinBox* fadeIn = row(ZShowPlan::kPlay2DAudioFadeInKey);
    QDoubleSpinBox* fadeOut = row(ZShowPlan::kPlay2DAudioFadeOutKey);
    QDoubleSpinBox* end = row(ZShowPlan::kPlay2DAudioEndOffsetKey);
    ASSERT_TRUE(fadeIn && fadeOut && end);
    type(fadeIn, "6");
    type(fadeOut, "4");
    EXPECT_EQ(state("voice"), "5+10 [2-12] 6/4 0");
    EXPECT_EQ(steps(), 2u);

    ZTest::LogRecorder log;
    type(fadeOut, "4.5");
    type(fadeIn, "7");
    QCoreApplication::processEvents();
    EXPECT_EQ(log.count("Couldn't set value"), 2u);
    EXPECT_EQ(state("voice"), "5+10 [2-12] 6/4 0");
    EXPECT_EQ(steps(), 2u);
    EXPECT_DOUBLE_EQ(fadeOut->value(), 4.0);
    EXPECT_DOUBLE_EQ(fadeIn->value(), 6.0);

    type(end, "10");
    EXPECT_EQ(state("voice"), "5+8 [2-10] 4/4 0");
    EXPECT_EQ(steps(), 3u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    EXPECT_EQ(state("voice"), "5+10 [2-12] 6/4 0");
}

TEST_F(AudioPlan, SplittingMovesTheLaterWiringToTheSecondHalfInOneStep)
{
    ASSERT_EQ(state("voice"), kVoice);
    ASSERT_EQ(wiring(), "voice:1 voice:1000 voice:1001");
    EXPECT_EQ(split("voice", 8.0f), ZUtils::kSuccess);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(state("voice"), "5+3 [2-5] 0/0 0");
    EXPECT_EQ(state("voice2"), "8+7 [5-12] 0/0 0");
    // The tag at the cut leads from the second half's start; the later one moved along.
    EXPECT_EQ(wiring(), "voice2:1 voice2:0 voice2:1000");
    EXPECT_EQ(tagsOf("voice"), "");
    EXPECT_EQ(tagsOf("voice2"), "beat@10");
    EXPECT_EQ(PlanTest::timeOf("hit", 0), 10000000);
    EXPECT_EQ(PlanTest::timeOf("after", 0), 15000000);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(state("voice"), kVoice);
    EXPECT_EQ(tagsOf("voice"), "cut@8 beat@10");
    EXPECT_EQ(wiring(), "voice:1 voice:1000 voice:1001");
}

TEST_F(AudioPlan, ATagAtTheCutGoesToTheFirstHalfsEndWhenSplitAfterIt)
{
    EXPECT_EQ(split("voice", 8.0f, false), ZUtils::kSuccess);
    EXPECT_EQ(wiring(), "voice2:1 voice:1 voice2:1000");
}

TEST_F(AudioPlan, TheElementsMenuSplitsAtATagBeforeOrAfterIt)
{
    const std::vector<std::string> menu = PlanTest::menuOf(ZShowPlan::Element::kIID, "voice");
    for (const char* item : {"Split before Connector: cut", "Split after Connector: cut",
                             "Split before Connector: beat", "Split after Connector: beat"})
        EXPECT_NE(std::find(menu.begin(), menu.end(), item), menu.end()) << item;
    // Only a play-2D-audio element's tags within its sample split it.
    for (const std::string& item : PlanTest::menuOf(ZShowPlan::Element::kIID, "after"))
        EXPECT_EQ(item.find("Split"), std::string::npos) << item;
    ASSERT_EQ(PlanTest::runMenuEntry(ZShowPlan::Element::kIID, "voice", "Split after Connector: cut"),
              ZUtils::kSuccess);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(wiring(), "voice2:1 voice:1 voice2:1000");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(PlanTest::runMenuEntry(ZShowPlan::Element::kIID, "voice", "Split before Connector: cut"),
              ZUtils::kSuccess);
    EXPECT_EQ(wiring(), "voice2:1 voice2:0 voice2:1000");
}

TEST_F(AudioPlan, RefusedSplitsAndMergesChangeNothing)
{
    const ZUtils::Result refused = ZUtils::kInvalidData;
    EXPECT_EQ(split("voice", 5.0005f), refused) << "within a millisecond of the start";
    EXPECT_EQ(split("voice", 14.9995f), refused) << "... of the end";
    EXPECT_EQ(split("empty", 1.0f), refused) << "no duration";
    EXPECT_EQ(run(ZShowPlan::kSplitCmdClass, PlanTest::contextWith({{0, PlanTest::entryNamed("voice")}}).get()),
              refused)
        << "no time";
    EXPECT_EQ(merge({"voice", "quiet"}), refused) << "two samples";
    EXPECT_EQ(merge({"voice", "after"}), refused) << "a junction";
    EXPECT_EQ(merge({}), refused);
    EXPECT_EQ(merge({"voice"}), ZUtils::kSuccess) << "one element merges with itself";
    EXPECT_EQ(steps(), 0u);
    EXPECT_EQ(state("voice"), kVoice);
    EXPECT_EQ(wiring(), "voice:1 voice:1000 voice:1001");
}

TEST_F(AudioPlan, MergingTheHalvesOfASplitGivesTheElementBack)
{
    ASSERT_EQ(split("voice", 8.0f), ZUtils::kSuccess);
    // Offsets that decrease along time cannot be merged.
    EXPECT_EQ(merge({"voice2", "voice"}), ZUtils::kSuccess) << "the set's order does not matter";
    EXPECT_EQ(steps(), 2u);
    EXPECT_FALSE(PlanTest::entryNamed("voice2")) << "the host deleted the second half";
    EXPECT_EQ(state("voice"), kVoice);
    // What led from the second half's start and its tags came back to tags of the
    // survivor; the chain between the halves is gone, and nothing that follows moved.
    EXPECT_EQ(tagsOf("voice"), "NewTag@8 beat@10");
    EXPECT_EQ(wiring(), "voice:1 voice:1000 voice:1001");
    EXPECT_EQ(PlanTest::timeOf("cue", 0), 8000000);
    EXPECT_EQ(PlanTest::timeOf("after", 0), 15000000);
    EXPECT_EQ(PlanTest::timeOf("hit", 0), 10000000);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(state("voice2"), "8+7 [5-12] 0/0 0");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(state("voice"), kVoice);
    EXPECT_EQ(wiring(), "voice:1 voice:1000 voice:1001");
}

// The page of the piece that a merge takes away goes with it, though no entry after it
// in the list (the third piece) takes its place in the tree.
TEST_F(AudioPlan, ThePageOfAPieceMergedAwayGoesWithIt)
{
    ASSERT_EQ(split("voice", 8.0f), ZUtils::kSuccess);
    ASSERT_EQ(split("voice2", 11.0f), ZUtils::kSuccess);
    mWindow.selectItems({treeItem("voice2"), treeItem("voice")});
    QCoreApplication::processEvents();
    ASSERT_EQ(mWindow.properties()->entry(), PlanTest::entryNamed("voice2"));
    ASSERT_EQ(merge({"voice", "voice2"}), ZUtils::kSuccess);
    ASSERT_FALSE(PlanTest::entryNamed("voice2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(mWindow.properties()->entry(), nullptr);
    EXPECT_EQ(mWindow.objectTree()->currentItem(), nullptr);
}

TEST_F(AudioPlan, AMergeWhoseStepFailsLeavesThePlanAsItWas)
{
    ASSERT_EQ(split("voice", 8.0f), ZUtils::kSuccess);
    const std::string split = state("voice") + " " + state("voice2") + " " + wiring() + " " + tagsOf("voice2");
    // The chain between the halves goes, the values, tags and connections change; then
    // the host refuses to delete the second half (a lifetime plug-in keeps it).
    PlanTest::refusedDeletion() = "voice2";
    EXPECT_EQ(merge({"voice", "voice2"}), ZUtils::kFailure);
    EXPECT_TRUE(PlanTest::entryNamed("voice2"));
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(state("voice") + " " + state("voice2") + " " + wiring() + " " + tagsOf("voice2"), split);
    EXPECT_EQ(tagsOf("voice"), "");
}

} // namespace
