// The content actions one by one: the shot actions against the selector double, the
// fetching actions' stages, the unload actions, the reader's own failures, and the
// library's registrations.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AttractDoubles.h"
#include "ContentTestSupport.h"
#include "content/ClickableInfonode.h"
#include "content/Content.h"
#include "content/ContentActions.h"
#include "content/ContentManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ContentTest::attractState;

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. A class that
// cannot be created is recorded as a failure and the empty pointer goes back to the caller.
template <class T>
ZUtils::Ptr<T> make(const ZUtils::UUID& clsid)
{
    ZUtils::Ptr<T> made(clsid);
    EXPECT_TRUE(made);
    return made;
}

// Gives each test the same stored names. The tests below use "Approach" as a shot that exists,
// "Earth" as a clickable that exists, and names such as "Nowhere" and "Mars" as ones that do not.
class Actions : public testing::Test {
protected:
    void SetUp() override
    {
        ContentTest::installDoubles();
        ContentTest::contentManager();
        ContentTest::setStoredNames({"Approach"}, {"Tides"}, {"Earth"});
    }
};

TEST_F(Actions, ShowcaseShotIsAddedOnceAndAnUnknownShotFails)
{
    auto first = make<HV::AddShowcaseShotAction>(HV::kAddShowcaseShotActionClass);
    first->setShot("Approach");
    ZTest::LogRecorder log;
    // The shot actions finish in one call and are given neither queue nor handle.
    EXPECT_EQ(first->process(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Adding showcase shot: Approach "), 1u);
    EXPECT_EQ(attractState().showcaseShots, std::vector<std::string>{"Approach"});
    // A separate action object with the same shot: the refusal must come from the selector's list,
    // not from something the first action remembers. A repeated shot gives 0x80041621, an unknown
    // one 0x80041620.
    auto second = make<HV::AddShowcaseShotAction>(HV::kAddShowcaseShotActionClass);
    second->setShot("Approach");
    EXPECT_EQ(second->process(nullptr, nullptr), ZUtils::resultCode(0x80041621));

    auto unknown = make<HV::AddShowcaseShotAction>(HV::kAddShowcaseShotActionClass);
    unknown->setShot("Nowhere");
    EXPECT_EQ(unknown->process(nullptr, nullptr), ZUtils::resultCode(0x80041620));
    EXPECT_EQ(log.count("Add showcase shot action has invalid shot"), 1u);

    // Its undo takes the shot back; a second undo finds it gone and only says so.
    ZUtils::Ptr<HV::UnloadAction> undo;
    // Asserted, since the undo is dereferenced on the next line.
    ASSERT_EQ(first->createUnloadAction(undo.put()), ZUtils::kSuccess);
    EXPECT_EQ(undo->process(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(attractState().showcaseShots.empty());
    EXPECT_EQ(undo->process(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Trying to remove a showcase shot that wasn't added"), 1u);
}

TEST_F(Actions, BenchmarkAndStartingShotsNeedBothShotAndClickable)
{
    // For the benchmark shot an unknown shot and an unknown clickable give the same code,
    // 0x8004161c. The starting shot reports an empty clickable name with a code of its own,
    // 0x8004161e.
    const struct {
        ZUtils::UUID clsid;
        const char* shot;
        const char* clickable;
        ZUtils::Result result;
    } cases[] = {
        {HV::kSetBenchmarkShotActionClass, "Approach", "Earth", ZUtils::kSuccess},
        {HV::kSetBenchmarkShotActionClass, "Approach", "Mars", ZUtils::resultCode(0x8004161c)},
        {HV::kSetBenchmarkShotActionClass, "Nowhere", "Earth", ZUtils::resultCode(0x8004161c)},
        {HV::kSetStartingShotActionClass, "Approach", "Earth", ZUtils::kSuccess},
        {HV::kSetStartingShotActionClass, "Approach", "", ZUtils::resultCode(0x8004161e)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + " " + c.clickable);
        // Starts each case with no shot chosen, so that the check after a failing case cannot see
        // the choice of an earlier one.
        attractState() = ContentTest::AttractState();
        const bool starting = c.clsid == HV::kSetStartingShotActionClass;
        ZUtils::Ptr<HV::LoadAction> action;
        // The two classes have no common setters, so each is filled through its own type and then
        // held as a LoadAction. The assignment takes a reference of its own, which keeps the
        // action alive after "set" goes out of scope.
        if (starting) {
            auto set = make<HV::SetStartingShotAction>(c.clsid);
            set->setShot(c.shot);
            set->setClickable(c.clickable);
            action = set.get();
        } else {
            auto set = make<HV::SetBenchmarkShotAction>(c.clsid);
            set->setShot(c.shot);
            set->setClickable(c.clickable);
            action = set.get();
        }
        EXPECT_EQ(action->process(nullptr, nullptr), c.result);
        // A failed process must leave the choice empty, not half set.
        const std::string& shot = starting ? attractState().startingShot : attractState().benchmarkShot;
        EXPECT_EQ(shot, c.result == ZUtils::kSuccess ? "Approach" : "");
        // The undo clears the selector's choice, whoever set it.
        ZUtils::Ptr<HV::UnloadAction> undo;
        // The undo is asked for after failed cases as well: creating it does not depend on process
        // having succeeded.
        ASSERT_EQ(action->createUnloadAction(undo.put()), ZUtils::kSuccess);
        (starting ? attractState().startingShot : attractState().benchmarkShot) = "Other";
        EXPECT_EQ(undo->process(nullptr, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(starting ? attractState().startingShot : attractState().benchmarkShot, "");
    }
}

TEST_F(Actions, FetchingActionsFailWhenProcessedBeforeTheirFilesArrive)
{
    ZUtils::CBackgroundWorkQueue queue;
    queue->raisePriority();
    auto shots = make<HV::GetAttractShotsAction>(HV::kGetAttractShotsActionClass);
    auto documentary = make<HV::GetDocumentaryAction>(HV::kGetDocumentaryActionClass);
    // This test starts no server at that address, so the files the actions ask for cannot arrive.
    ContentTest::setContentServer("http://127.0.0.1:1/");
    // The first pair spells out its type; the second is converted to it, which turns both action
    // pointers into LoadAction pointers.
    for (auto [action, code] :
         {std::pair<HV::LoadAction*, uint32_t>{shots.get(), 0x80041609}, {documentary.get(), 0x80041617}}) {
        // The first pass starts the fetch and returns at once. The second comes before any file is
        // there and gives the class's own code, 0x80041609 for shots and 0x80041617 for the
        // documentary. After cancel, kWorkNotFinished takes the place of that code.
        EXPECT_EQ(action->process(queue.get(), nullptr), HV::kContentFetching);
        EXPECT_EQ(action->process(queue.get(), nullptr), ZUtils::resultCode(code));
        action->cancel(queue.get());
        EXPECT_EQ(action->process(queue.get(), nullptr), ZUtils::kWorkNotFinished) << "cancelled";
    }
    // Waits for the queue to empty while its priority is still raised, so that work the actions
    // submitted does not run on into the next test.
    ZTest::pollUntil([&] { return queue->count() == 0; });
    queue->restorePriority();
}

TEST_F(Actions, UnloadActionsOfThingsNeverLoadedOnlySaySo)
{
    ZTest::LogRecorder log;
    // One action holds both names. The unknown first name is logged and passed over, and the loop
    // goes on to the second; the result is success either way.
    auto shots = make<HV::UnloadAttractShotsAction>(HV::kUnloadAttractShotsActionClass);
    shots->addShot("Nowhere");
    shots->addShot("Approach");
    EXPECT_EQ(shots->process(nullptr, nullptr), ZUtils::kSuccess);
    // The spelling "Atract" is part of the message that is logged, so the two have to change
    // together.
    EXPECT_EQ(log.count("Atract shot Nowhere has not been loaded"), 1u);
    EXPECT_EQ(log.count("Removing attract shot Approach"), 1u);

    auto documentary = make<HV::UnloadDocumentaryAction>(HV::kUnloadDocumentaryActionClass);
    documentary->setDocumentary("Nowhere");
    EXPECT_EQ(documentary->process(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Documentary Nowhere was never loaded"), 1u);

    auto showcase = make<HV::UnloadShowcaseShotAction>(HV::kUnloadShowcaseShotActionClass);
    showcase->setShot("Nowhere");
    EXPECT_EQ(showcase->process(nullptr, nullptr), ZUtils::kSuccess);
    // An unknown shot gets this message; a stored shot that is not in the list gets "wasn't
    // added", as the undo in the showcase test above shows.
    EXPECT_EQ(log.count("Trying to remove a showcase shot that doesn't exist"), 1u);

    auto node = make<HV::UnloadClickableInfonodeAction>(HV::kUnloadClickableInfonodeActionClass);
    node->setName("Nowhere");
    // With no node of that name the action ends in a single pass; a node that exists takes two, as
    // the next test shows.
    EXPECT_EQ(node->process(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Clickable Nowhere was never loaded in the first place"), 1u);
    // Cancelling after the work has ended is accepted, even without a queue.
    EXPECT_EQ(node->cancel(nullptr), ZUtils::kSuccess);
}

TEST_F(Actions, AnInfonodeUnloadWithNothingKeptRemovesTheNodeOnItsSecondPass)
{
    // The pointer takes a reference of its own, so its end does not release the one that
    // contentManager() keeps for the process.
    ZUtils::Ptr<HV::ContentManager> manager(ContentTest::contentManager());
    ZUtils::Ptr<HV::ClickableInfonode> node(HV::CClickableInfonode::kCLSID);
    ASSERT_EQ(manager->addClickableInfonode(node.get(), "Lonely"), ZUtils::kSuccess);
    auto unload = make<HV::UnloadClickableInfonodeAction>(HV::kUnloadClickableInfonodeActionClass);
    unload->setName("Lonely");
    // The node was given no unload actions, yet the first pass still reports unfinished work. The
    // node leaves the manager's map on the second, so a caller must process the action until it
    // stops returning kWorkNotFinished.
    EXPECT_EQ(unload->process(nullptr, nullptr), ZUtils::kWorkNotFinished);
    EXPECT_EQ(unload->process(nullptr, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<HV::ClickableInfonode> found;
    // A missing name is a failure that leaves the output pointer empty.
    EXPECT_EQ(manager->getClickableInfonode("Lonely", found.put()), ZUtils::kFailure);
    EXPECT_FALSE(found);
}

TEST_F(Actions, TheContentManagerKeepsTheFirstNodeOfANameInItsMap)
{
    ZUtils::Ptr<HV::ContentManager> manager(ContentTest::contentManager());
    ZUtils::Ptr<HV::ClickableInfonode> first(HV::CClickableInfonode::kCLSID);
    ZUtils::Ptr<HV::ClickableInfonode> second(HV::CClickableInfonode::kCLSID);
    manager->addClickableInfonode(first.get(), "Twin");
    manager->addClickableInfonode(second.get(), "Twin");
    ZUtils::Ptr<HV::ClickableInfonode> found;
    ASSERT_EQ(manager->getClickableInfonode("Twin", found.put()), ZUtils::kSuccess);
    // The second add neither replaces the first node nor waits behind it: one removal takes the
    // name away, and the next one fails.
    EXPECT_EQ(found.get(), first.get());
    EXPECT_EQ(manager->removeClickableInfonode("Twin"), ZUtils::kSuccess);
    EXPECT_EQ(manager->removeClickableInfonode("Twin"), ZUtils::kFailure);
    // With no load under way there is nothing to wait for, so this succeeds on the first call. The
    // abort after it is likewise made on an idle manager and has no result to check.
    EXPECT_EQ(manager->unloadInfospace(), ZUtils::kSuccess) << "idle";
    manager->abort();
}

TEST_F(Actions, AReaderWithoutANameFailsAtOnce)
{
    auto reader = make<HV::GetClickableInfonodeAction>(HV::kGetClickableInfonodeActionClass);
    // No queue is passed, and the missing name is reported without one. The second call gives the
    // same code, so the failure does not turn into another state.
    EXPECT_EQ(reader->process(nullptr, nullptr), ZUtils::resultCode(0x80041614));
    EXPECT_EQ(reader->process(nullptr, nullptr), ZUtils::resultCode(0x80041614));
}

TEST(ContentRegistration, TheManagerIsOneInstanceThatCannotBeAggregated)
{
    // This test does not use the fixture, so it makes sure itself that the process-wide reference
    // is held before it asks for the manager by class id.
    ContentTest::contentManager();
    ZUtils::Ptr<HV::ContentManager> first(HV::CContentManager::kCLSID);
    ZUtils::Ptr<HV::ContentManager> second(HV::CContentManager::kCLSID);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    ZUtils::Ptr<HV::ContentManager> aggregated;
    // Passing an outer object asks for aggregation, which is refused with its own code.
    EXPECT_EQ(aggregated.create(HV::CContentManager::kCLSID, first.get()), ZUtils::kNoAggregation);
    for (const ZUtils::UUID& clsid :
         {HV::kAddShowcaseShotActionClass, HV::kGetAttractShotsActionClass, HV::kGetClickableInfonodeActionClass,
          HV::kGetDocumentaryActionClass, HV::kSetBenchmarkShotActionClass, HV::kSetStartingShotActionClass,
          HV::kUnloadAttractShotsActionClass, HV::kUnloadBenchmarkShotActionClass,
          HV::kUnloadClickableInfonodeActionClass, HV::kUnloadDocumentaryActionClass,
          HV::kUnloadShowcaseShotActionClass, HV::kUnloadStartingShotActionClass}) {
        // Created through the common ContentAction interface, so a class fails here if it is not
        // registered or does not offer that interface.
        ZUtils::Ptr<HV::ContentAction> action(clsid);
        EXPECT_TRUE(action);
    }
}

} // namespace
