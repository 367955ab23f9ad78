// Class factories, registrations and the factory manager.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Locks.h"
#include "zutils/Log.h"

#include "zsys23.h"

#include "ComponentTestSupport.h"
#include "FoundationRegistration.h"
#include "LogTestSupport.h"

using namespace ComponentTest;
using ZUtils::CAllocator;
using ZUtils::CFactoryManager;
using ZUtils::ClassFactory;
using ZUtils::ClassFactoryExt;
using ZUtils::FactoryManagerListener;
using ZUtils::FactoryRegistration;
using ZUtils::Implement;
using ZUtils::NonAggregatableFactoryImpl;
using ZUtils::Ptr;
using ZUtils::SingletonFactoryImpl;
using ZUtils::Unknown;

namespace {

// The ids are shared by the tests below, each of which installs the classes it needs for its own
// duration. The expected log message in the refusal test repeats this id in lower case and without
// braces, so the two have to change together.
constexpr UUID kFirstClass = UUID::literal("{D23FCAFD-2DAB-4000-8F42-E030D87DB166}");
constexpr UUID kSecondClass = UUID::literal("{F127E96C-54FA-4010-B64F-A5E7C6B8E5C0}");
constexpr UUID kThirdClass = UUID::literal("{6A6FA13E-7F01-41DC-A53E-4DA7CF928AB5}");
constexpr UUID kSingletonClass = UUID::literal("{BD0EC432-33A7-47F8-96C3-44A4C79F8B0B}");
// Left uninstalled except inside the listener tests. The test for a missing class depends on that,
// and it repeats this id in the text it expects from the log.
constexpr UUID kLateClass = UUID::literal("{AF6A2ADD-2C01-4AAB-BDA8-2964702E4EAD}");

// Classes that tell which one they are.
template <int N>
class NumberedThing final : public Implement<Labelled, Shape> {
public:
    const char* label() override
    {
        static const char* const names[] = {"first", "second", "third"};
        // N has to be 0, 1 or 2, the indexes of the table. For example, NumberedThing<2> answers
        // "third" and has 2 corners.
        return names[N];
    }
    uint32_t corners() override { return N; }
};

// Creates an object through the manager and returns its label, or an empty string if the creation
// failed. A class that is not installed also raises kClassNotAvailable, which callers that record
// raised codes have to expect.
std::string labelOf(const UUID& clsid)
{
    Ptr<Labelled> object(clsid);
    return object ? object->label() : "";
}

CFactoryManager& manager()
{
    // Built on first use, which the language makes safe even if several threads arrive together.
    // The tests share this one handle, so what a test installs, listens to or hooks must be undone
    // before the next test runs.
    static CFactoryManager theManager;
    return theManager;
}

TEST(FactoryRegistration, InstallsTheClassWhileItLives)
{
    {
        FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> registration(kFirstClass, "Test::CFirst",
                                                                                       "The first thing", nullptr, 7);
        EXPECT_TRUE(registration.installed());
        EXPECT_EQ(labelOf(kFirstClass), "first");

        Ptr<ClassFactoryExt> factory;
        ASSERT_EQ(manager()->getFactoryExt(kFirstClass, factory.put()), ZUtils::kSuccess);
        UUID clsid;
        EXPECT_EQ(factory->getCLSID(clsid), ZUtils::kSuccess);
        EXPECT_EQ(clsid, kFirstClass);
        EXPECT_STREQ(factory->className(), "Test::CFirst");
        EXPECT_STREQ(factory->classDescription(), "The first thing");
        // No library name was given, and the answer is an empty text rather than null, since
        // EXPECT_STREQ would tell the two apart.
        EXPECT_STREQ(factory->libraryName(), "");
        EXPECT_EQ(factory->priority(), 7u);

        Ptr<ClassFactory> byName;
        EXPECT_EQ(manager()->getFactoryByName("Test::CFirst", byName.put()), ZUtils::kSuccess);
        // The two look-ups return different pointer types, so the pointer to the extended
        // interface is converted to ClassFactory before the addresses are compared.
        EXPECT_EQ(static_cast<ClassFactory*>(factory.get()), byName.get());
    }
    RaisedCodes raised;
    Ptr<ClassFactory> gone;
    // The registration is gone with its block. The look-up by name and the removal report the
    // missing class through their results alone, whereas creating an object of it also raises the
    // code, as the last check of this test shows.
    EXPECT_EQ(manager()->getFactoryByName("Test::CFirst", gone.put()), ZUtils::kClassNotAvailable);
    EXPECT_EQ(manager()->removeFactory(kFirstClass), ZUtils::kClassNotAvailable);
    EXPECT_TRUE(raised.codes.empty());
    EXPECT_EQ(labelOf(kFirstClass), "");
    EXPECT_EQ(raised.codes, std::vector<Result>{ZUtils::kClassNotAvailable});
}

TEST(FactoryRegistration, FactoryListsTheInterfacesOfItsClass)
{
    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> registration(kFirstClass, "Test::CFirst", "");
    Ptr<ClassFactoryExt> factory;
    ASSERT_EQ(manager()->getFactoryExt(kFirstClass, factory.put()), ZUtils::kSuccess);

    Ptr<ZUtils::EnumUUID> ids;
    ASSERT_EQ(factory->getInterfaces(ids.put()), ZUtils::kSuccess);
    // One slot more than the class has interfaces: asking for four and getting three, with the
    // result 1, proves that the list ends there.
    UUID listed[4];
    uint32_t fetched = 0;
    EXPECT_EQ(ids->next(4, listed, &fetched), 1);
    ASSERT_EQ(fetched, 3u);
    EXPECT_EQ(listed[0], Unknown::kIID);
    // After Unknown the ids follow the order of the template arguments, Implement<Labelled,
    // Shape>.
    EXPECT_EQ(listed[1], Labelled::kIID);
    EXPECT_EQ(listed[2], Shape::kIID);

    RaisedCodes raised;
    UUID id;
    // Valid indexes run from 0 to 2, so 3 is the first one out of range. Unlike the short fetch
    // above, this is raised as an error.
    EXPECT_EQ(factory->getInterface(3, id), ZUtils::kNoInterface);
    EXPECT_EQ(raised.codes, std::vector<Result>{ZUtils::kNoInterface});
}

TEST(FactoryRegistration, SecondFactoryForAClassIsRefusedAndTheFirstStays)
{
    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> first(kFirstClass, "Test::CFirst", "");
    Ptr<RecordingLogger> logger = RecordingLogger::make();
    ZUtils::CLog::theLog()->setDefaultLogger(logger.get());
    RaisedCodes raised;
    {
        FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<1>>> second(kFirstClass, "Test::CSecond", "");
        EXPECT_FALSE(second.installed());
    }
    // The logger is taken out before the checks, because a failing ASSERT leaves the test at once
    // and would otherwise leave the recorder installed for the tests that follow.
    ZUtils::CLog::theLog()->setDefaultLogger(nullptr);

    EXPECT_EQ(raised.codes, std::vector<Result>{ZUtils::kFactoryInstalledTwice});
    ASSERT_EQ(logger->messages.size(), 1u);
    EXPECT_NE(logger->messages[0].text.find("Adding class factory d23fcafd-2dab-4000-8f42-e030d87db166 "
                                            "(Test::CSecond) twice - ignoring the second factory"),
              std::string::npos)
        << logger->messages[0].text;
    // The refused registration removed nothing when it went.
    EXPECT_EQ(labelOf(kFirstClass), "first");
}

TEST(FactoryRegistration, FoundationClassesOfALaterCopyFailQuietly)
{
    RaisedCodes raised;
    // Clears what earlier tests may have left behind, so that the code read below can only stem
    // from this registration.
    ZUtils::clearError();
    {
        // What a second copy of the foundation does for one of its classes.
        ZUtils::FoundationRegistration<NonAggregatableFactoryImpl<NumberedThing<1>>> again(
            ZUtils::CUUIDCollector::kCLSID, "ZUtils::CUUIDCollector", "UUIDCollector");
        EXPECT_FALSE(again.installed());
    }
    EXPECT_TRUE(raised.codes.empty());
    // The refusal stays readable as the last error although nothing was raised. This is the
    // difference from a plain FactoryRegistration, which raises the same code and logs a message.
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kFactoryInstalledTwice);
    // The collector can still be created, so the refused registration has not removed the class
    // that was there before.
    ZUtils::CUUIDCollector collector;
    EXPECT_TRUE(collector);
}

TEST(Factories, OuterObjectIsRefusedWithNoAggregation)
{
    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> plain(kFirstClass, "Test::CFirst", "");
    FactoryRegistration<SingletonFactoryImpl<NumberedThing<1>>> single(kSecondClass, "Test::CSecond", "");
    Ptr<Labelled> outer(kFirstClass);
    ASSERT_TRUE(outer);

    const struct {
        UUID clsid;
        // All three factories refuse an outer object with the same code, but the plain one raises
        // it while the singleton and the manager's own class just return it.
        bool raised;
    } cases[] = {{kFirstClass, true}, {kSecondClass, false}, {CFactoryManager::kCLSID, false}};
    for (const auto& c : cases) {
        RaisedCodes raised;
        // Preset to a real address so that the null check shows the refusal clearing the output.
        void* out = outer.get();
        EXPECT_EQ(ZUtils::PtrBase::createInstance(c.clsid, outer.get(), Unknown::kIID, &out), ZUtils::kNoAggregation);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(raised.codes.size(), c.raised ? 1u : 0u);
    }
}

// A singleton that notes how often, and under which lock, it was made.
std::atomic<int> gSingletonsMade{0};
std::atomic<int> gSingletonsMadeUnlocked{0};

class Registry final : public Implement<Labelled> {
public:
    Registry()
    {
        // The constructor runs on whichever thread asked first. That thread must be the owner of
        // the creation lock at this moment; otherwise a second thread could be constructing
        // another instance at the same time.
        if (ZUtils::singletonCreate().owner() != ZIF_CurrentTaskId())
            ++gSingletonsMadeUnlocked;
        ++gSingletonsMade;
        // Give competing threads time to arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const char* label() override { return "registry"; }
};

TEST(Factories, SingletonIsMadeOnceUnderTheSingletonLock)
{
    // The counters are global, so they are set back here; a repeated run of the test in one
    // process would otherwise start from the old totals.
    gSingletonsMade = 0;
    gSingletonsMadeUnlocked = 0;
    FactoryRegistration<SingletonFactoryImpl<Registry>> registration(kSingletonClass, "Test::CRegistry", "");

    constexpr int kThreads = 6;
    // Sized before the threads start, so that each of them writes its own element and the vector
    // does not move meanwhile.
    std::vector<Labelled*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            Ptr<Labelled> registry(kSingletonClass);
            // The thread's own reference ends with this block. The address stays good because the
            // factory keeps the singleton alive, and it is used for comparison alone.
            seen[t] = registry.get();
        });
    for (std::thread& thread : threads)
        thread.join();

    Ptr<Labelled> again(kSingletonClass);
    ASSERT_TRUE(again);
    // Every thread must have seen the object that a later request gets. A thread whose creation
    // failed would have left null here and fail the comparison.
    for (Labelled* object : seen)
        EXPECT_EQ(object, again.get());
    EXPECT_EQ(gSingletonsMade, 1);
    EXPECT_EQ(gSingletonsMadeUnlocked, 0);
    // The caller's reference and the factory's own.
    EXPECT_EQ(refCount(again.get()), 2u);
}

TEST(FactoryManager, CreatesByClassAndByInterface)
{
    // The priorities 5, 0 and 3 are deliberately not in the order of installation: the lowest
    // number has to win, so the second class is the choice for Labelled.
    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> first(kFirstClass, "Test::CFirst", "", nullptr,
                                                                            5);
    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<1>>> second(kSecondClass, "Test::CSecond", "", nullptr,
                                                                             0);
    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<2>>> third(kThirdClass, "Test::CThird", "", nullptr,
                                                                            3);

    // A request by class id ignores the priorities and gets exactly the class it names.
    EXPECT_EQ(labelOf(kThirdClass), "third");

    Ptr<ClassFactory> preferred;
    ASSERT_EQ(manager()->getFactoryForInterface(Labelled::kIID, preferred.put()), ZUtils::kSuccess);
    Ptr<ClassFactoryExt> described;
    ASSERT_EQ(described.query(preferred.get()), ZUtils::kSuccess);
    EXPECT_EQ(described->priority(), 0u);

    Ptr<Labelled> byInterface;
    ASSERT_EQ(manager()->createInstanceOfInterface(nullptr, Labelled::kIID, byInterface.putVoid()), ZUtils::kSuccess);
    EXPECT_STREQ(byInterface->label(), "second");

    Ptr<Labelled> fromFactory;
    // The caller supplies the factory here, so the manager has no class to look up or choose.
    ASSERT_EQ(manager()->createInstanceFromFactory(preferred.get(), nullptr, Labelled::kIID, fromFactory.putVoid()),
              ZUtils::kSuccess);
    EXPECT_STREQ(fromFactory->label(), "second");
}

TEST(FactoryManager, TablesStaySoundWhileThreadsInstallClasses)
{
    // Libraries loaded on other threads install and remove classes while this
    // thread creates instances.
    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> first(kFirstClass, "Test::CFirst", "");
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    // Failures on the threads are added up here and checked once after all of them have been
    // joined.
    std::atomic<int> wrong{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&wrong, t] {
            UUID clsid = kSecondClass;
            // Thread t installs under the second class's id plus t + 1, so the offsets 1 to 4 keep
            // the threads apart. A shared id would make registrations refuse each other. The class
            // name is the same for all of them, and that must not prevent an installation.
            clsid.data1 += uint32_t(t) + 1;
            for (int round = 0; round < kRounds; ++round) {
                // Lives for one round, so the class is installed, created once and removed 200
                // times per thread, with a priority that runs from 0 to 199.
                FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<1>>> registration(
                    clsid, "Test::CThreaded", "", nullptr, uint32_t(round));
                if (!registration.installed() || labelOf(clsid) != "second")
                    ++wrong;
            }
        });
    std::thread creator([&] {
        // Keeps creating until all installing threads are finished, so look-ups overlap with the
        // changes to the tables. The first class stays installed throughout, which makes any other
        // label an error.
        while (!done)
            if (labelOf(kFirstClass) != "first")
                ++wrong;
    });
    for (std::thread& thread : threads)
        thread.join();
    // Set after the installing threads are joined and before the creator is; the other way round,
    // the join below would wait for a loop that does not end.
    done = true;
    creator.join();
    EXPECT_EQ(wrong, 0);
}

TEST(FactoryManager, MissingClassIsReportedWhereTheLookUpAsksForIt)
{
    Ptr<RecordingLogger> logger = RecordingLogger::make();
    ZUtils::CLog::theLog()->setDefaultLogger(logger.get());
    RaisedCodes raised;
    // Any address other than null will do; the failed creation has to replace it with null.
    void* out = &raised;
    Result created = manager()->createInstance(kLateClass, nullptr, Unknown::kIID, &out);
    ZUtils::CLog::theLog()->setDefaultLogger(nullptr);

    EXPECT_EQ(created, ZUtils::kClassNotAvailable);
    EXPECT_EQ(out, nullptr);
    // Checked for the creation alone, since the recorder was already taken out before the further
    // look-ups below.
    ASSERT_EQ(logger->messages.size(), 1u);
    EXPECT_NE(logger->messages[0].text.find("Class factory not found for af6a2add-2c01-4aab-bda8-2964702e4ead"),
              std::string::npos)
        << logger->messages[0].text;

    Ptr<ClassFactoryExt> ext;
    EXPECT_EQ(manager()->getFactoryExt(kLateClass, ext.put()), ZUtils::kClassNotAvailable);
    Ptr<ClassFactory> factory;
    EXPECT_EQ(manager()->getFactoryForInterface(kUnusedId, factory.put()), ZUtils::kClassNotAvailable);
    EXPECT_EQ(manager()->getFactoryByName("Test::CNothing", factory.put()), ZUtils::kClassNotAvailable);
    // Four requests fail with the same code, but just two of them raise it. The look-up by name is
    // a quiet one, as the first registration test shows.
    EXPECT_EQ(raised.codes, (std::vector<Result>{ZUtils::kClassNotAvailable, ZUtils::kClassNotAvailable}));
}

class RecordingListener final : public Implement<FactoryManagerListener> {
public:
    void factoryAdded(const UUID& clsid, uint32_t kind) override
    {
        // Events of other classes are left out, so the counts in the tests depend on the late
        // class alone. Removals arrive here as well, told apart by kind.
        if (clsid == kLateClass)
            events.push_back(kind);
        // Runs for any class and any kind of event, so a handler may be called more often than
        // events grows. The test is needed because calling an empty std::function throws.
        if (onFactoryAdded)
            onFactoryAdded();
    }
    // Without a handler the answer is false: this listener has nothing to supply.
    bool classNotFound(const UUID& clsid) override { return onClassNotFound && onClassNotFound(clsid); }
    void registryChanged(const char*, uint32_t) override {}
    bool registryNotFound(const char*) override { return false; }

    std::vector<uint32_t> events;
    std::function<void()> onFactoryAdded;
    std::function<bool(const UUID&)> onClassNotFound;
};

class Listening : public ::testing::Test {
protected:
    void SetUp() override
    {
        listener = ZUtils::make<RecordingListener>();
        ASSERT_EQ(manager()->addListener(listener.get()), ZUtils::kSuccess);
    }
    // The result is ignored because a test may have removed the listener itself, in which case
    // this second removal reports a failure.
    void TearDown() override { manager()->removeListener(listener.get()); }

    Ptr<RecordingListener> listener;
};

TEST_F(Listening, HearsFactoriesComeAndGo)
{
    {
        FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> late(kLateClass, "Test::CLate", "");
        // One installation brings two events, entered and then available. The removal adds a third
        // when the registration ends.
        EXPECT_EQ(listener->events, (std::vector<uint32_t>{FactoryManagerListener::FactoryEntered,
                                                           FactoryManagerListener::FactoryAvailable}));
    }
    EXPECT_EQ(listener->events.back(), FactoryManagerListener::FactoryRemoved);
    EXPECT_EQ(manager()->removeListener(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(manager()->removeListener(listener.get()), ZUtils::kFailure);
}

TEST_F(Listening, ListenerCanSupplyAMissingClassDuringTheRequest)
{
    // Lives outside the handler so that the class is still installed when the interrupted request
    // goes on. The optional lets the handler construct the registration in place, in the middle of
    // that request.
    std::optional<FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<2>>>> late;
    listener->onClassNotFound = [&](const UUID& clsid) {
        // Declines other classes, and declines the late class once it has been supplied, so the
        // registration is not built a second time.
        if (clsid != kLateClass || late)
            return false;
        late.emplace(kLateClass, "Test::CLate", "");
        // Answering true makes the manager look again, so the same request now succeeds and
        // nothing is raised.
        return true;
    };
    RaisedCodes raised;
    EXPECT_EQ(labelOf(kLateClass), "third");
    EXPECT_TRUE(raised.codes.empty());
}

TEST_F(Listening, ListenerRemovedDuringANotificationIsSkipped)
{
    // Must be declared before the registration below. When that registration ends it notifies the
    // listener once more, and the handler then still uses second.
    Ptr<RecordingListener> second = ZUtils::make<RecordingListener>();
    manager()->addListener(second.get());
    // The handler runs on each event, so removals after the first find nothing to remove; their
    // result is ignored.
    listener->onFactoryAdded = [&] { manager()->removeListener(second.get()); };

    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> late(kLateClass, "Test::CLate", "");
    EXPECT_EQ(listener->events.size(), 2u);
    // The second listener was added later and was removed while the first was handling the first
    // event, so it must not hear even that one.
    EXPECT_TRUE(second->events.empty());
    EXPECT_EQ(manager()->removeListener(second.get()), ZUtils::kFailure);
}

class TracingHook final : public Implement<ZUtils::CreationHook> {
public:
    TracingHook(std::vector<std::string>* trace, const char* name) : mTrace(trace), mName(name) {}

    Result createInstance(const UUID& clsid, ClassFactory* factory, Unknown* outer, const UUID& iid,
                          void** out) override
    {
        // Recorded before the call is passed on, so the trace lists the hooks in the order in
        // which the request reaches them.
        mTrace->push_back(mName);
        lastClass = clsid;
        // The last hook in the chain has no successor and has to call the factory itself;
        // otherwise no object would be made.
        if (mNext)
            return mNext->createInstance(clsid, factory, outer, iid, out);
        return factory->createInstance(outer, iid, out);
    }
    void setNext(ZUtils::CreationHook* next) override { mNext = next; }
    void getNext(ZUtils::CreationHook** out) override
    {
        // The copy holds its own reference, and detach() passes it on to the caller, who has to
        // release it. The hook's own reference to its successor is untouched.
        Ptr<ZUtils::CreationHook> next = mNext;
        *out = next.detach();
    }

    UUID lastClass = UUID::Null;

private:
    // Borrowed from the test, which declares the trace before the hooks and so keeps it alive
    // longer than they live.
    std::vector<std::string>* mTrace;
    const char* mName;
    Ptr<ZUtils::CreationHook> mNext;
};

TEST(CreationHooks, CreationPassesThroughTheChainFromTheLastPushed)
{
    EXPECT_EQ(manager()->removeCreationHook(nullptr), ZUtils::kFailure); // empty chain

    FactoryRegistration<NonAggregatableFactoryImpl<NumberedThing<0>>> first(kFirstClass, "Test::CFirst", "");
    std::vector<std::string> trace;
    Ptr<TracingHook> outerHook = ZUtils::make<TracingHook>(&trace, "outer");
    Ptr<TracingHook> innerHook = ZUtils::make<TracingHook>(&trace, "inner");
    // The hook pushed last becomes the head. Pushing inner and then outer gives the path outer,
    // inner, factory.
    manager()->pushCreationHook(innerHook.get());
    manager()->pushCreationHook(outerHook.get());

    Ptr<ZUtils::CreationHook> head;
    manager()->getCreationHook(head.put());
    EXPECT_EQ(head.get(), outerHook.get());

    EXPECT_EQ(labelOf(kFirstClass), "first");
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(innerHook->lastClass, kFirstClass);

    // Removing the head leaves the inner hook at work, so the next trace holds just its name.
    EXPECT_EQ(manager()->removeCreationHook(outerHook.get()), ZUtils::kSuccess);
    trace.clear();
    EXPECT_EQ(labelOf(kFirstClass), "first");
    EXPECT_EQ(trace, std::vector<std::string>{"inner"});
    EXPECT_EQ(manager()->removeCreationHook(outerHook.get()), ZUtils::kFailure);
    EXPECT_EQ(manager()->removeCreationHook(innerHook.get()), ZUtils::kSuccess);
    // An empty head shows that no hook is left to record, or interfere with, the creations of
    // later tests.
    manager()->getCreationHook(head.put());
    EXPECT_FALSE(head);
}

TEST(FactoryManager, UpdateBelongsToTheMainTask)
{
    EXPECT_EQ(manager()->update(), ZUtils::kSuccess);

    Ptr<RecordingLogger> logger = RecordingLogger::make();
    ZUtils::CLog::theLog()->setDefaultLogger(logger.get());
    // Starts as success, so the failure checked below must come from the call on the other thread.
    Result fromThread = ZUtils::kSuccess;
    // Joined within the same statement, so the result is written and the message recorded before
    // either is read.
    std::thread([&] { fromThread = manager()->update(); }).join();
    ZUtils::CLog::theLog()->setDefaultLogger(nullptr);

    EXPECT_EQ(fromThread, ZUtils::kFailure);
    ASSERT_EQ(logger->messages.size(), 1u);
    EXPECT_EQ(logger->messages[0].level, ZUtils::kLogError);
    EXPECT_EQ(logger->messages[0].text, "FactoryManager::update should be called from the main thread");
}

TEST(FactoryManager, ServesTheFoundationsProcessWideObjects)
{
    Ptr<ZUtils::FactoryManager> viaClass(CFactoryManager::kCLSID);
    // Creating the manager by its class id gives the existing one instead of a new object. The log
    // and the allocator behave in the same way.
    EXPECT_EQ(viaClass.get(), manager().get());

    Ptr<ZUtils::Log> log(ZUtils::CLog::kCLSID);
    EXPECT_EQ(log.get(), ZUtils::CLog::theLog());

    Ptr<ClassFactory> factory;
    ASSERT_EQ(manager()->getFactoryByName("ZUtils::CAllocator", factory.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Allocator> allocator;
    // Even a direct call of the factory, without going through the manager's creation, has to
    // return the one shared allocator.
    ASSERT_EQ(factory->createInstance(nullptr, ZUtils::Allocator::kIID, allocator.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(allocator.get(), CAllocator::theAllocator());
}

} // namespace
