// Reference counting, interface look-up, counted pointers and aggregation.
#include <gtest/gtest.h>

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Ptr.h"
#include "zutils/Uncounted.h"

#include "ComponentTestSupport.h"

using namespace ComponentTest;
using ZUtils::CAllocator;
using ZUtils::Implement;
using ZUtils::Ptr;
using ZUtils::Unknown;

namespace {

// With two listed interfaces the object has two Unknown bases, so a conversion to Unknown must
// name the one to use. The destruction counter lives with the caller, because it is read after the
// object is gone.
class Cube final : public Implement<Solid, Labelled> {
public:
    explicit Cube(int* destroyed) : mDestroyed(destroyed) {}
    ~Cube() override { ++*mDestroyed; }
    uint32_t corners() override { return 8; }
    uint32_t faces() override { return 6; }
    const char* label() override { return "cube"; }

private:
    int* mDestroyed;
};

// The new object starts with a count of one, which belongs to the caller: it is balanced by
// release() or handed to a Ptr with attach().
Cube* newCube(int* destroyed)
{
    return new (CAllocator::theAllocator()) Cube(destroyed);
}

TEST(Implement, CountsReferencesAndDestroysOnTheLastRelease)
{
    int destroyed = 0;
    Cube* cube = newCube(&destroyed);
    EXPECT_EQ(refCount(cube), 1u);

    void* labelled = nullptr;
    ASSERT_EQ(cube->queryInterface(Labelled::kIID, &labelled), ZUtils::kSuccess);
    // Labelled is the second base, so static_cast shifts the address. The look-up must return that
    // shifted address, not the start of the object.
    EXPECT_EQ(labelled, static_cast<Labelled*>(cube));
    EXPECT_EQ(refCount(cube), 2u);

    // Both interfaces share one count: releasing through Labelled takes it from 2 to 1 and the
    // cube lives on.
    EXPECT_EQ(static_cast<Labelled*>(labelled)->release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(cube->release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(Implement, UnknownInterfaceGivesNullAndLeavesTheCount)
{
    int destroyed = 0;
    Cube* cube = newCube(&destroyed);
    RaisedCodes raised;
    // Starts non-null, so that the null check below proves the failed look-up cleared it.
    void* out = cube;
    EXPECT_EQ(cube->queryInterface(kUnusedId, &out), ZUtils::kNoInterface);
    EXPECT_EQ(out, nullptr);
    // A missing interface is an ordinary answer: the code is returned but not raised.
    EXPECT_TRUE(raised.codes.empty());
    EXPECT_EQ(cube->release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(Implement, LooksUpListedInterfacesInOrderWithTheirBases)
{
    int destroyed = 0;
    Ptr<Solid> cube;
    // attach() takes over the reference from newCube without adding one, which is why the count at
    // the end is 1.
    cube.attach(newCube(&destroyed));
    Solid* first = cube.get();
    // Solid and Labelled are unrelated, so the cast goes down to Cube and up again to reach the
    // second base's address.
    Labelled* second = static_cast<Cube*>(first);

    const struct {
        UUID id;
        void* expected;
    } cases[] = {
        {Unknown::kIID, first}, // the first listed interface, every time
        {Shape::kIID, first},   // a base of the first listed interface
        {Solid::kIID, first},
        {Labelled::kIID, second},
    };
    for (const auto& c : cases) {
        // Asks twice, since a repeated look-up must give the same pointer.
        for (int round = 0; round < 2; ++round) {
            void* out = nullptr;
            ASSERT_EQ(cube->queryInterface(c.id, &out), ZUtils::kSuccess);
            EXPECT_EQ(out, c.expected);
            // The type behind out differs from case to case, so the reference is given back
            // through the first interface. That balances it because the count is shared.
            static_cast<Unknown*>(static_cast<Solid*>(first))->release();
        }
    }
    EXPECT_EQ(refCount(cube.get()), 1u);
}

class Paint final : public Implement<Solid, Coloured> {
public:
    uint32_t corners() override { return 0; }
    uint32_t faces() override { return 0; }
    uint32_t colour() override { return 0xFF00FF00; }
};

TEST(Implement, ReportsEveryChainAndTheFactoryKeepsEachIdOnce)
{
    RecordingAccumulator reported;
    // Needs no object. Each listed interface reports its chain from Unknown down to itself, so two
    // chains of three give six ids, with Unknown and Shape twice.
    Paint::_getIds(&reported);
    const std::vector<UUID> chains = {Unknown::kIID, Shape::kIID, Solid::kIID,
                                      Unknown::kIID, Shape::kIID, Coloured::kIID};
    EXPECT_EQ(reported.ids, chains);

    Ptr<ZUtils::ClassFactoryExt> factory = ZUtils::make<ZUtils::NonAggregatableFactoryImpl<Paint>>();
    const UUID once[] = {Unknown::kIID, Shape::kIID, Solid::kIID, Coloured::kIID};
    // The factory drops the repeats and keeps the order of first appearance: six reported ids
    // become four.
    ASSERT_EQ(factory->interfaceCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        UUID id;
        ASSERT_EQ(factory->getInterface(i, id), ZUtils::kSuccess);
        EXPECT_EQ(id, once[i]);
    }
}

// An interface handed over directly, without an identifier of its own.
class Callback : public Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(Callback, Unknown);
    virtual void call() = 0;
};

class CallbackImpl final : public Implement<Callback> {
public:
    void call() override {}
};

TEST(Implement, InterfaceWithoutIdAnswersOnlyItsBases)
{
    RecordingAccumulator reported;
    CallbackImpl::_getIds(&reported);
    // Callback adds nothing to the list; what remains of its chain is Unknown.
    EXPECT_EQ(reported.ids, std::vector<UUID>{Unknown::kIID});

    Ptr<Callback> callback = ZUtils::make<CallbackImpl>();
    void* out = nullptr;
    // The null id must not match an interface that has no id.
    EXPECT_EQ(callback->queryInterface(UUID::Null, &out), ZUtils::kNoInterface);
    EXPECT_EQ(callback->queryInterface(Unknown::kIID, &out), ZUtils::kSuccess);
    EXPECT_EQ(out, callback.get());
    // The successful look-up added a reference to the one held by callback, so this release goes
    // from 2 to 1.
    EXPECT_EQ(callback->release(), 1u);
}

TEST(Implement, CopyIsANewObjectWithItsOwnCount)
{
    int destroyed = 0;
    Cube* cube = newCube(&destroyed);
    // Raises the source to 2, so that a count copied along with the object would show in the check
    // of the copy.
    cube->addRef();
    Cube* copy = new (CAllocator::theAllocator()) Cube(*cube);
    EXPECT_EQ(refCount(copy), 1u);
    EXPECT_EQ(copy->release(), 0u);
    EXPECT_EQ(cube->release(), 1u);
    EXPECT_EQ(cube->release(), 0u);
    // The copy constructor copies the counter's address too, so both destructions land in the same
    // variable.
    EXPECT_EQ(destroyed, 2);
}

// A helper its owner keeps (here the test's stack).
class Corner final : public ZUtils::Uncounted<Solid, Labelled> {
public:
    uint32_t corners() override { return 1; }
    uint32_t faces() override { return 0; }
    const char* label() override { return "corner"; }
};

TEST(Uncounted, KeepsNoCountAndAnswersNoInterfaceThroughAnyBase)
{
    Corner corner;
    Solid* solid = &corner;
    Labelled* labelled = &corner;
    // The count is a constant 1 in both directions, so a release cannot destroy an object on the
    // stack.
    EXPECT_EQ(solid->addRef(), 1u);
    EXPECT_EQ(labelled->addRef(), 1u);
    EXPECT_EQ(solid->release(), 1u);
    EXPECT_EQ(labelled->release(), 1u);
    for (const ZUtils::UUID& id : {Unknown::kIID, Shape::kIID, Solid::kIID, Labelled::kIID, kUnusedId}) {
        void* out = &corner;
        EXPECT_EQ(solid->queryInterface(id, &out), ZUtils::kNoInterface);
        EXPECT_EQ(out, nullptr);
        out = &corner;
        EXPECT_EQ(labelled->queryInterface(id, &out), ZUtils::kNoInterface);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_STREQ(labelled->label(), "corner");
}

TEST(Ptr, HoldsOneReferenceThroughCopiesAndAssignments)
{
    int destroyed = 0;
    // The test keeps its own reference throughout, so inside the block the count is 1 plus the
    // number of non-null pointers.
    Cube* cube = newCube(&destroyed);
    {
        Ptr<Solid> a(cube); // adds a reference
        EXPECT_EQ(refCount(cube), 2u);
        Ptr<Solid> b = a;
        EXPECT_EQ(refCount(cube), 3u);
        const Ptr<Solid>& same = b; // through a reference: an assignment to itself on purpose
        b = same;                   // self-assignment keeps the reference
        EXPECT_EQ(refCount(cube), 3u);
        // A move hands the reference over: b becomes null and the count stays at 3.
        Ptr<Solid> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(refCount(cube), 3u);
        c = nullptr;
        EXPECT_EQ(refCount(cube), 2u);

        Ptr<Labelled> labelled;
        EXPECT_EQ(labelled.query(a.get()), ZUtils::kSuccess);
        EXPECT_STREQ(labelled->label(), "cube");
        EXPECT_EQ(refCount(cube), 3u);
        EXPECT_EQ(labelled.query(a.get()), ZUtils::kSuccess); // replaces, does not leak
        EXPECT_EQ(refCount(cube), 3u);
    }
    // The block's end dropped the references of a and labelled, leaving the test's own as the
    // last.
    EXPECT_EQ(cube->release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(Ptr, CreationOfAnUnknownClassLeavesItNull)
{
    RaisedCodes raised;
    // A constructor has no result to return, so the failure shows as a null pointer, a raised code
    // and the last error.
    Ptr<Solid> solid(kUnusedId);
    EXPECT_FALSE(solid);
    EXPECT_EQ(raised.codes, std::vector<Result>{ZUtils::kClassNotAvailable});
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kClassNotAvailable);
}

// An aggregatable inner part and an outer object that exposes it as its own.
constexpr UUID kInnerClass = UUID::literal("{527FB8E7-0384-4FC9-8A79-B0BCC9421F7D}");

// A global, because the factory builds InnerSolid from the outer object alone and could not pass a
// counter. Tests that check it reset it first.
int gInnerDestroyed = 0;

// Has two sets of base operations: those of Solid go to the outer object when there is one, while
// the nd ones work on the inner object's own count.
class InnerSolid final : public ZUtils::ImplementAggregatable<Solid> {
public:
    explicit InnerSolid(Unknown* outer) : ImplementAggregatable(outer) {}
    ~InnerSolid() override { ++gInnerDestroyed; }
    uint32_t corners() override { return 4; }
    uint32_t faces() override { return 4; }
};

class Assembly final : public Implement<Labelled> {
public:
    explicit Assembly(int* destroyed) : mDestroyed(destroyed) {}
    ~Assembly() override
    {
        // Gives back the inner object's own reference. A plain release() would count on this outer
        // object, which is already being destroyed.
        if (mInner)
            mInner->ndRelease();
        ++*mDestroyed;
    }

    Result aggregate()
    {
        // Asking for Unknown with an outer object yields the inner object's non-delegating
        // interface, which is why the result may be stored as an NDUnknown pointer.
        return ZUtils::PtrBase::createInstance(kInnerClass, this, Unknown::kIID, reinterpret_cast<void**>(&mInner));
    }

    Result queryInterface(const UUID& id, void** out) override
    {
        // The outer object's own interfaces come first, so Unknown is answered here and identity
        // stays with the outer object. The inner one must be asked through ndQueryInterface, as
        // its queryInterface would come back here without end.
        Result result = Implement::queryInterface(id, out);
        if (result == ZUtils::kNoInterface && mInner)
            result = mInner->ndQueryInterface(id, out);
        return result;
    }

    const char* label() override { return "assembly"; }

    // Owns one non-delegating reference; null until aggregate() succeeds.
    ZUtils::NDUnknown* mInner = nullptr;

private:
    int* mDestroyed;
};

class Aggregation : public ::testing::Test {
protected:
    // As a fixture member, the registration covers each test's body.
    ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<InnerSolid>> registration{
        kInnerClass, "Test::CInnerSolid", "An aggregatable solid"};
};

TEST_F(Aggregation, CallsThroughTheInnerObjectCountOnTheOuterObject)
{
    gInnerDestroyed = 0;
    int outerDestroyed = 0;
    Assembly* outer = new (CAllocator::theAllocator()) Assembly(&outerDestroyed);
    ASSERT_EQ(outer->aggregate(), ZUtils::kSuccess);
    ASSERT_NE(outer->mInner, nullptr);
    // The inner object holds no counted reference to its outer one; otherwise the two would keep
    // each other alive.
    EXPECT_EQ(refCount(outer), 1u);

    void* out = nullptr;
    ASSERT_EQ(outer->queryInterface(Solid::kIID, &out), ZUtils::kSuccess);
    Solid* solid = static_cast<Solid*>(out);
    EXPECT_EQ(solid->faces(), 4u);
    EXPECT_EQ(refCount(outer), 2u);

    EXPECT_EQ(solid->addRef(), 3u); // the outer object's count
    EXPECT_EQ(solid->release(), 2u);
    EXPECT_EQ(outer->mInner->ndAddRef(), 2u); // the inner object's own count is 1
    EXPECT_EQ(outer->mInner->ndRelease(), 1u);

    // The inner object's interfaces answer with the outer object's.
    void* labelled = nullptr;
    ASSERT_EQ(solid->queryInterface(Labelled::kIID, &labelled), ZUtils::kSuccess);
    EXPECT_EQ(labelled, static_cast<Labelled*>(outer));
    EXPECT_EQ(refCount(outer), 3u);
    static_cast<Labelled*>(labelled)->release();

    // Goes from 2 to 1, leaving the reference from creation; its release destroys the outer
    // object, whose destructor frees the inner one.
    solid->release();
    EXPECT_EQ(outerDestroyed, 0);
    EXPECT_EQ(outer->release(), 0u);
    EXPECT_EQ(outerDestroyed, 1);
    EXPECT_EQ(gInnerDestroyed, 1);
}

TEST_F(Aggregation, OuterObjectMustAskForUnknown)
{
    int destroyed = 0;
    Cube* outer = newCube(&destroyed);
    RaisedCodes raised;
    void* out = outer;
    // The cast picks one of Cube's two Unknown bases. An outer object needs the non-delegating
    // interface, so a request for Solid is refused, out is cleared and nothing is raised.
    EXPECT_EQ(ZUtils::PtrBase::createInstance(kInnerClass, static_cast<Solid*>(outer), Solid::kIID, &out),
              ZUtils::kNoAggregation);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(raised.codes.empty());
    outer->release();
}

TEST_F(Aggregation, StandsAloneWithoutOuterObject)
{
    gInnerDestroyed = 0;
    {
        Ptr<Solid> solid(kInnerClass);
        ASSERT_TRUE(solid);
        EXPECT_EQ(refCount(solid.get()), 1u);
        Ptr<Shape> shape;
        // Without an outer object, look-up and counting work on the object itself; both pointers
        // let go at the end of the block and destroy it.
        EXPECT_EQ(shape.query(solid.get()), ZUtils::kSuccess);
        EXPECT_EQ(shape->corners(), 4u);
    }
    EXPECT_EQ(gInnerDestroyed, 1);
}

} // namespace
