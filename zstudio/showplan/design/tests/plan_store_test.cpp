// Plans stored in an XML database and read back: elements, connectors, tags,
// connections and group membership come back as they were, and the plan read back
// runs as the original did.
#include <gtest/gtest.h>

#include "PlanTestSupport.h"
#include "zmessage/TickBroadcaster.h"
#include "zsshowplandesign/TimelineExecutive.h"
#include "zstore/CopyContext.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstoretest/CreateStored.h"
#include "ztest/TestSupport.h"

namespace PlanTest {
namespace {

using ZShowPlan::kEndPoint;
using ZShowPlan::kStartPoint;
using ZStoreTest::createStored;

// Comes back null both when the database has no name index and when the lookup fills in no plan,
// because the result of getObject is dropped and only the pointer is handed back. Callers have to
// assert on the pointer before using it.
ZUtils::Ptr<ZShowPlan::ShowPlan> planNamed(ZStore::Database* database, const char* name)
{
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    ZUtils::Ptr<ZShowPlan::ShowPlan> plan;
    if (names)
        names->getObject(name, ZShowPlan::ShowPlan::kIID, plan.putVoid());
    return plan;
}

// Everything a plan's layout holds, as text: per child its name, times, connectors
// and the connections that arrive at them.
std::string describe(ZShowPlan::ShowPlan* plan)
{
    std::string text = "plan " + std::to_string(startOf(plan)) + ".." + std::to_string(endOf(plan)) + "\n";
    for (uint32_t i = 0; i < plan->getChildCount(); ++i) {
        ZUtils::Ptr<ZShowPlan::Element> child;
        plan->getChild(i, child.put());
        RecordingElement* recording = recordingOf(child.get());
        text += recording ? recording->name : std::string("?");
        text += parentOf(child.get()).get() == plan ? " in plan" : " elsewhere";
        // Points are probed by id, and an id the element has no connector for is skipped. The tag
        // on B was added without choosing an id and is expected to answer to 1000, which is how
        // "cue" gets into the text. A tag under another id would not show up here.
        for (uint32_t point : {kStartPoint, kEndPoint, 1000u}) {
            auto connector = connectorOf(child.get(), point);
            if (!connector)
                continue;
            Time time;
            connector->getTime(&time);
            text += std::string(" ") + connector->getName() + "@" + std::to_string(time.value());
            ZUtils::Ptr<ZShowPlan::TimeConnection> input;
            connector->getInputConnection(input.put());
            if (!input)
                continue;
            ZUtils::Ptr<ZShowPlan::TimeConnector> from;
            input->getFromConnector(from.put());
            Time delay;
            input->getDuration(&delay);
            ZUtils::Ptr<ZShowPlan::Element> fromElement;
            if (from)
                from->getElement(fromElement.put());
            RecordingElement* source = recordingOf(fromElement.get());
            text += "<-" + (source ? source->name : std::string("?")) + "." + (from ? from->getName() : "?") + "+" +
                    std::to_string(delay.value());
        }
        text += "\n";
    }
    return text;
}

// The ten half-second ticks are a cap, so a plan that never finishes cannot hang the test. The
// three-element plan ends at 3.5 s: C is stopped by the tick at 4 s, and the ninth tick finds
// nothing left and ends the executive, one tick inside the cap.
std::vector<std::string> run(ZShowPlan::ShowPlan* plan)
{
    // Locals are destroyed in reverse order, so the executive goes away before the broadcaster
    // whose ticks drive it.
    ZMessage::CTickBroadcaster ticks;
    ZShowPlan::CTimelineExecutive executive;
    // The event list is shared by all recording elements. Clearing it here keeps earlier events
    // out of the answer, and it is copied below before being cleared again for the next run.
    events().clear();
    executive->setPlan(plan);
    executive->start();
    for (int i = 0; i < 10 && executive->isRunning(); ++i)
        ticks->tick(0.5f);
    std::vector<std::string> all = events();
    events().clear();
    return all;
}

// Stores the plan "show" of three connected elements, one tagged, in `uri` and
// answers its layout.
std::string storeThreeElementPlan(const std::string& uri, std::vector<std::string>* ran = nullptr)
{
    std::string written;
    // The ASSERT macros return from the enclosing function without a value, so they need a void
    // one; the lambda provides it inside a function that answers a string. A failure leaves only
    // the lambda, and `written` may then still be empty. Leaving it also releases the plan, its
    // elements and the database, so the caller can open the file anew.
    [&] {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        // Only the plan gets a name, the one planNamed looks up later. Elements and connections
        // are stored unnamed and are reached through the plan.
        auto plan = createStored<ZShowPlan::ShowPlan>(database.get(), "show", ZShowPlan::CTimelinePlan::kCLSID);
        const char* names[] = {"A", "B", "C"};
        std::vector<ZUtils::Ptr<ZShowPlan::TimeElement>> elements;
        for (const char* name : names) {
            elements.push_back(createStored<ZShowPlan::TimeElement>(database.get(), nullptr, kRecordingElementClass));
            recordingOf(elements.back().get())->name = name;
            elements.back()->setDuration(seconds(1));
        }
        ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
        taggable.query(elements[1].get());
        ZUtils::Ptr<ZShowPlan::TimeConnector> tag;
        // The tag sits 0.25 s into B and is added before B is connected. When the connection moves
        // B's start to 1.5 s the tag travels along, which gives cue@1750000.
        taggable->addTag("cue", ZShowPlan::kNoPoint, seconds(0.25), tag.put());
        // A ends at 1 s, so the delay of 0.5 s puts B at 1.5 to 2.5 s; the connection below has no
        // delay and puts C at 2.5 to 3.5 s. Both connections are created in the database like the
        // elements they join.
        connect(elements[0].get(), kEndPoint, elements[1].get(), kStartPoint, seconds(0.5),
                createStored<ZShowPlan::TimeConnection>(database.get(), nullptr, ZShowPlan::CTimeConnection::kCLSID));
        connect(elements[1].get(), kEndPoint, elements[2].get(), kStartPoint, Time(0),
                createStored<ZShowPlan::TimeConnection>(database.get(), nullptr, ZShowPlan::CTimeConnection::kCLSID));
        for (auto& element : elements)
            ASSERT_EQ(plan->addChild(element.get()), ZUtils::kSuccess);
        // The layout is taken before the optional run, so it describes the plan as built and not
        // as a run left it.
        written = describe(plan.get());
        if (ran)
            *ran = run(plan.get());
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }();
    return written;
}

TEST(PlanStore, APlanStoredInAnXMLDatabaseReadsBackIdentical)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("plans.zml2");
    std::vector<std::string> ranWritten;
    const std::string written = storeThreeElementPlan(uri, &ranWritten);
    EXPECT_EQ(written, "plan 0..3500000\n"
                       "A in plan start@0 end@1000000\n"
                       "B in plan start@1500000<-A.end+500000 end@2500000 cue@1750000\n"
                       "C in plan start@2500000<-B.end+0 end@3500000\n");

    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    auto plan = planNamed(database.get(), "show");
    ASSERT_TRUE(plan);
    EXPECT_EQ(describe(plan.get()), written);
    EXPECT_EQ(run(plan.get()), ranWritten);

    // Read back, the layout still reacts: moving A moves B and C.
    ZUtils::Ptr<ZShowPlan::Element> a;
    plan->getChild(0, a.put());
    // A moves to 1 to 2 s, B follows to 2.5 to 3.5 s, and C starts as B ends, at 3.5 s.
    connectorOf(a.get(), kStartPoint)->setTime(seconds(1), true);
    ZUtils::Ptr<ZShowPlan::Element> c;
    plan->getChild(2, c.put());
    EXPECT_EQ(startOf(c.get()), 3500000);
}

// A plan read and written again before anything asked for its children (as a
// database copy does) still holds them: the binary copy reads back whole, where a
// count of none before the children used to leave them unread and the read failing.
TEST(PlanStore, APlanCopiedUntouchedIntoABinaryDatabaseKeepsItsChildren)
{
    ZTest::TempFolder folder;
    const std::string source = "file://" + folder.file("plans.zml2");
    const std::string target = "file://" + folder.file("copy.z2");
    const std::string written = storeThreeElementPlan(source);
    {
        // Both databases live only in this block, so the target is closed before it is opened
        // again below.
        ZStore::CDatabase from(source.c_str(), ZStore::ReadOnly);
        ZStore::CDatabase to(target.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(from && to);
        // Nothing may ask this plan for its children before the copy. A call to describe here
        // would load them and the test would no longer cover the untouched case.
        auto plan = planNamed(from.get(), "show");
        ASSERT_TRUE(plan);
        ZStore::CCopyContext copier;
        ASSERT_TRUE(copier);
        copier->setDatabase(to.get());
        uint32_t copyOid = 0;
        ASSERT_EQ(copier->copyObjectId(plan.get(), ~0u, &copyOid), ZUtils::kSuccess);
        ASSERT_EQ(to->flush(), ZUtils::kSuccess);
    }
    ZStore::CDatabase copy(target.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(copy);
    auto plan = planNamed(copy.get(), "show");
    ASSERT_TRUE(plan);
    EXPECT_EQ(describe(plan.get()), written);
}

} // namespace
} // namespace PlanTest
