// PlayAllAnimations' player on a database in memory: one animator per animation-set
// link, whose animations play in the set's order and loop through 0.2-second blends;
// a second toggle stops them; speed changes reach every animator.
#include <gtest/gtest.h>

#include <vector>

#include "AnimationPlayer.h"
#include "zanimation/Blend.h"
#include "zanimation/Chain.h"
#include "zstore/DatabaseManager.h"
#include "zstoreshell/ObjectSet.h"
#include "zstoretest/MemoryDatabase.h"

namespace {

// Stores animation-set links in a database in memory, toggles the player on it, and walks what the
// player built, starting from the animation each animator holds. addLink writes the input and
// returns the animations in play order; heldBy and afterBlend read the result, one giving what a
// chain holds, the other stepping across a blend to the next chain. The database and the player
// are shared by the helpers and the tests, and SetUp must open the database before addLink can
// store anything in it.
class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
    }

    // A stored link to a set of `count` animations, animating a blender.
    std::vector<ZUtils::Ptr<ZAnimation::Animation>> addLink(int count)
    {
        std::vector<ZUtils::Ptr<ZAnimation::Animation>> animations;
        ZShell::CObjectSet set;
        // The keys run from 1 to count and the vector is filled in the same order, so a test can
        // check play order by walking the vector.
        for (int key = 1; key <= count; ++key) {
            ZAnimation::CAnimationChain animation;
            set->addObject(uint32_t(key), animation.get());
            animations.push_back(ZUtils::Ptr<ZAnimation::Animation>(animation.get()));
        }
        ZUtils::Ptr<ZAnimation::AnimationSetLink> link;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions that
        // return void.
        EXPECT_EQ(database->createObject(0, nullptr, ZAnimation::CAnimationSetLink::kCLSID,
                                         ZAnimation::AnimationSetLink::kIID, link.putVoid()),
                  ZUtils::kSuccess);
        ZAnimation::CAnimationBlender target;
        link->setAnimationSet(set.get());
        link->setAttributes(target.get());
        return animations;
    }
    // The animation a chain holds, and the chain that follows a chain's blend.
    static ZUtils::Ptr<ZAnimation::Animation> heldBy(ZAnimation::Animation* chain)
    {
        ZUtils::Ptr<ZAnimation::AnimationHolder> holder;
        ZUtils::Ptr<ZAnimation::Animation> held;
        // A chain that is not a holder gives null here, which then fails the caller's comparison
        // with a real animation.
        if (ZUtils::succeeded(holder.query(chain)))
            holder->getAnimation(held.put());
        return held;
    }
    static ZUtils::Ptr<ZAnimation::Animation> afterBlend(ZAnimation::Animation* chain)
    {
        ZUtils::Ptr<ZAnimation::AnimationChain> from;
        ZUtils::Ptr<ZAnimation::Animation> tweener, next;
        float speed = 0.0f, offset = 0.0f;
        if (ZUtils::failed(from.query(chain)) || ZUtils::failed(from->getNext(tweener.put(), &speed, &offset)))
            return nullptr;
        ZUtils::Ptr<ZAnimation::AnimationTweener> blend;
        EXPECT_EQ(blend.query(tweener.get()), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(tweener->getDuration(), 0.2f);
        // The blend is a chain too: the same pointer now asks it for its own next, which is the
        // chain of the following animation.
        from = nullptr;
        if (ZUtils::failed(from.query(tweener.get())) || ZUtils::failed(from->getNext(next.put(), &speed, &offset)))
            return nullptr;
        return next;
    }

    ZUtils::Ptr<ZStore::Database> database;
    ZScene::AnimationPlayer player;
};

TEST_F(AnimationPlayerTest, EachLinkLoopsItsAnimationsThroughBlends)
{
    const auto two = addLink(2);
    // A set of one is the edge case of the loop: its only animation must blend back into itself.
    const auto one = addLink(1);
    player.toggle(database.get(), 0.5f);
    ASSERT_EQ(player.animators().size(), 2u);
    for (size_t index = 0; index < 2; ++index) {
        const auto& expected = index == 0 ? two : one;
        ZUtils::Ptr<ZAnimation::Animation> first;
        ASSERT_EQ(player.animators()[index]->getAnimation(first.put()), ZUtils::kSuccess);
        ASSERT_TRUE(first);
        EXPECT_FLOAT_EQ(player.animators()[index]->getTimeScale(), 0.5f);
        ZUtils::Ptr<ZAnimation::Animation> chain = first;
        // With two animations the walk goes first chain, blend, second chain, blend, first chain;
        // with one it goes first chain, blend, first chain.
        for (const auto& animation : expected) {
            ASSERT_TRUE(chain);
            EXPECT_EQ(heldBy(chain.get()).get(), animation.get()) << "link " << index;
            chain = afterBlend(chain.get());
        }
        // Pointers are compared, so the loop must return to the very same chain object, not to an
        // equal copy.
        EXPECT_EQ(chain.get(), first.get()) << "the last blends back into the first";
    }
    player.setSpeed(2.0f);
    for (const auto& animator : player.animators())
        EXPECT_FLOAT_EQ(animator->getTimeScale(), 2.0f);

    player.toggle(database.get(), 1.0f);
    EXPECT_TRUE(player.animators().empty()) << "the second press stops them";
}

TEST_F(AnimationPlayerTest, NothingStartsWithoutLinks)
{
    player.toggle(database.get(), 1.0f);
    EXPECT_TRUE(player.animators().empty());
    // A null database is accepted by toggle and starts nothing either.
    player.toggle(nullptr, 1.0f);
    EXPECT_TRUE(player.animators().empty());
}

} // namespace
