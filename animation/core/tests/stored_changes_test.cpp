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

TEST(StoredChanges, SettersMarkTheirObjectModified)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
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
         [&](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::AnimationChain> c;
             c.query(o);
             c->setNext(rise.get(), 1, 0);
         },
         true},
        {"chain setAnimation", ZAnimation::CAnimationChain::kCLSID,
         [&](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::AnimationHolder> h;
             h.query(o);
             h->setAnimation(rise.get());
         },
         false},
        {"tweener setDuration", ZAnimation::CActiveAnimationTweener::kCLSID,
         [](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::AnimationTweener> t;
             t.query(o);
             t->setDuration(2);
         },
         true},
        {"key track addKey", ZAnimation::kFloatKeyTrackClass,
         [](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::FloatKeyTrack> t;
             t.query(o);
             t->addKey(1, 0, 1, nullptr);
         },
         true},
        {"track set setTrack", ZAnimation::CTrackSet::kCLSID,
         [](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::TrackSet> s;
             s.query(o);
             s->setTrack(1, 0, nullptr);
         },
         true},
        {"track animation setEnd", ZAnimation::CTrackAnimation::kCLSID,
         [](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::TrackAnimation> a;
             a.query(o);
             a->setEnd(3);
         },
         true},
        {"playback setLooping", ZAnimation::CPlayback::kCLSID,
         [](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::Playback> p;
             p.query(o);
             p->setLooping(false);
         },
         true},
        {"blend point setAnimation", ZAnimation::CAnimationBlendPoint::kCLSID,
         [&](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::AnimationBlendPoint> p;
             p.query(o);
             p->setAnimation(rise.get());
         },
         true},
        {"puppet setMachine", ZAnimation::CPuppet::kCLSID,
         [&](ZUtils::Unknown* o) {
             ZUtils::Ptr<ZAnimation::Puppet> p;
             p.query(o);
             p->setMachine(machine.get());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUtils::Ptr<ZUtils::Unknown> object;
        ASSERT_EQ(database->createObject(0, nullptr, c.clsid, ZUtils::Unknown::kIID, object.putVoid()),
                  ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Storable> stored;
        ASSERT_EQ(stored.query(object.get()), ZUtils::kSuccess);
        stored->setModified(false);
        c.change(object.get());
        EXPECT_EQ(stored->isModified(), c.marks);
    }
}
