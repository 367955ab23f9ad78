// Setters of stored fields mark their object modified in its database; a chain's held
// animation is not stored, and setting it marks nothing.
#include <gtest/gtest.h>

#include <functional>

#include "AnimationTestSupport.h"
#include "zanimation/Blend.h"
#include "zanimation/Chain.h"
#include "zanimation/Playback.h"
#include "zanimation/Puppet.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"

using namespace AnimationTest;

namespace {

// A change made through the object's `I` interface.
template <class I, class Call>
std::function<void(ZUtils::Unknown*)> on(Call call)
{
    // The lambda copies the callable it is given, but that callable may itself hold references, as
    // the chain, blend point and puppet rows do. The query's result is not tested, so a row must
    // pair a class with an interface it implements. The typed pointer holds its own reference for
    // the length of the call.
    return [call](ZUtils::Unknown* object) {
        ZUtils::Ptr<I> typed;
        typed.query(object);
        call(typed.get());
    };
}

} // namespace

TEST(StoredChanges, SettersMarkTheirObjectModified)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    // The rows' lambdas capture rise and machine by reference, so both must be declared before the
    // table and outlive the loop that runs it.
    auto rise = ramp(0.0f, 1.0f, 1.0f);
    ZAnimation::CMachine machine;
    struct Case {
        const char* name;
        ZUtils::UUID clsid;
        std::function<void(ZUtils::Unknown*)> change;
        bool marks;
    };
    const std::vector<Case> cases = {
        {"chain setNext", ZAnimation::CAnimationChain::kCLSID,
         on<ZAnimation::AnimationChain>([&](auto* c) { c->setNext(rise.get(), 1, 0); }), true},
        {"chain setAnimation", ZAnimation::CAnimationChain::kCLSID,
         on<ZAnimation::AnimationHolder>([&](auto* h) { h->setAnimation(rise.get()); }), false},
        {"tweener setDuration", ZAnimation::CActiveAnimationTweener::kCLSID,
         on<ZAnimation::AnimationTweener>([](auto* t) { t->setDuration(2); }), true},
        {"key track addKey", ZAnimation::kFloatKeyTrackClass,
         on<ZAnimation::FloatKeyTrack>([](auto* t) { t->addKey(1, 0, 1, nullptr); }), true},
        {"track set setTrack", ZAnimation::CTrackSet::kCLSID,
         on<ZAnimation::TrackSet>([](auto* s) { s->setTrack(1, 0, nullptr); }), true},
        {"track animation setEnd", ZAnimation::CTrackAnimation::kCLSID,
         on<ZAnimation::TrackAnimation>([](auto* a) { a->setEnd(3); }), true},
        {"playback setLooping", ZAnimation::CPlayback::kCLSID,
         on<ZAnimation::Playback>([](auto* p) { p->setLooping(false); }), true},
        {"blend point setAnimation", ZAnimation::CAnimationBlendPoint::kCLSID,
         on<ZAnimation::AnimationBlendPoint>([&](auto* p) { p->setAnimation(rise.get()); }), true},
        {"puppet setMachine", ZAnimation::CPuppet::kCLSID,
         on<ZAnimation::Puppet>([&](auto* p) { p->setMachine(machine.get()); }), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUtils::Ptr<ZUtils::Unknown> object;
        // The objects are made by the database rather than constructed directly, because the flag
        // under test belongs to an object stored in one.
        ASSERT_EQ(database->createObject(0, nullptr, c.clsid, ZUtils::Unknown::kIID, object.putVoid()),
                  ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Storable> stored;
        ASSERT_EQ(stored.query(object.get()), ZUtils::kSuccess);
        // Clearing the flag first keeps anything that creation did to it out of the result, so
        // only the change made next can set it.
        stored->setModified(false);
        c.change(object.get());
        // Both outcomes are pinned: a setter that stops marking fails its row, and so does the
        // chain's setAnimation if it starts to mark.
        EXPECT_EQ(stored->isModified(), c.marks);
    }
}
