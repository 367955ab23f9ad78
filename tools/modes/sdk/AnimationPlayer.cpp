// Chains of a link's animations with blends between them, looped, and their animators.
#include "AnimationPlayer.h"

#include "zanimation/Chain.h"
#include "zstore/StoredOfClass.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Collectors.h"

namespace ZScene {

namespace {

// A blend of kBlendSeconds from `from` into `to`.
ZUtils::Ptr<ZAnimation::AnimationChain> blend(ZAnimation::AnimationChain* from, ZAnimation::AnimationChain* to)
{
    // Puts a tweener between the two chains: from, tweener, to. The tweener is returned so that
    // the caller can cut the link to `to` later; when it cannot be made, `from` is left without a
    // successor.
    ZAnimation::CStaticAnimationTweener tweener;
    if (!tweener)
        return nullptr;
    tweener->setDuration(AnimationPlayer::kBlendSeconds);
    tweener->setNext(to, 1.0f, 0.0f);
    from->setNext(tweener.get(), 1.0f, 0.0f);
    return ZUtils::Ptr<ZAnimation::AnimationChain>(tweener.get());
}

// The first of the looped chains that play the set's animations in the set's order;
// `closing` receives the blend back to it.
ZUtils::Ptr<ZAnimation::AnimationChain> loopOf(ZShell::ObjectSet* set, ZUtils::Ptr<ZAnimation::AnimationChain>& closing)
{
    // Animations A and B become A, blend 1, B, blend 2, and back to A, with blend 2 in `closing`.
    // A single animation loops to itself through one blend. An empty set leaves both the result
    // and `closing` null.
    ZUtils::Ptr<ZUtils::SymbolIDCollector> keys;
    if (!set || ZUtils::failed(set->getKeys(keys.put())) || !keys)
        return nullptr;
    ZUtils::Ptr<ZAnimation::AnimationChain> first, previous;
    uint32_t key = 0;
    while (keys->next(1, &key, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZAnimation::Animation> animation;
        ZAnimation::CAnimationChain chain;
        ZUtils::Ptr<ZAnimation::AnimationHolder> holder;
        // A key without a usable animation or chain is skipped before `previous` changes, so the
        // chains on either side of it are joined directly.
        if (ZUtils::failed(set->getObject(key, ZAnimation::Animation::kIID, animation.putVoid())) || !animation ||
            !chain || ZUtils::failed(holder.query(chain.get())))
            continue;
        holder->setAnimation(animation.get());
        if (previous)
            blend(previous.get(), chain.get());
        else
            first = chain;
        previous = chain;
    }
    if (previous)
        closing = blend(previous.get(), first.get());
    return first;
}

} // namespace

void AnimationPlayer::toggle(ZStore::Database* database, float speed)
{
    // A non-empty animator list is what counts as playing. It is tested before the database, so a
    // null database can still stop playback.
    if (!mAnimators.empty()) {
        stop();
        return;
    }
    if (!database)
        return;
    ZStore::forEachStoredOfClass<ZAnimation::AnimationSetLink>(
        database, ZAnimation::CAnimationSetLink::kCLSID, [&](ZAnimation::AnimationSetLink* link) {
            ZUtils::Ptr<ZShell::ObjectSet> set;
            ZUtils::Ptr<ZShell::AttributeProvider> target;
            link->getAnimationSet(set.put());
            link->getAttributes(target.put());
            ZUtils::Ptr<ZAnimation::AnimationChain> closing;
            ZUtils::Ptr<ZAnimation::AnimationChain> first = loopOf(set.get(), closing);
            // Kept before the animator is checked, so that stop also opens a loop for which no
            // animator could be made.
            if (closing)
                mLoopClosings.push_back(closing);
            ZAnimation::CAnimator animator;
            if (!first || !animator)
                return;
            animator->setAnimating(target.get());
            mAnimators.push_back(animator);
            // The speed is the animator's time scale, which setSpeed changes later.
            animator->setTimeScale(speed);
            animator->play(first.get(), 1.0f);
        });
}

void AnimationPlayer::stop()
{
    // Animators stop before their chains are taken apart. Clearing the two vectors would not free
    // a ring whose chains hold each other, so each closing blend first loses its link to the first
    // chain.
    for (const auto& animator : mAnimators)
        animator->stop();
    mAnimators.clear();
    for (const auto& closing : mLoopClosings)
        closing->setNext(nullptr, 1.0f, 0.0f);
    mLoopClosings.clear();
}

void AnimationPlayer::setSpeed(float speed)
{
    // Reaches only the animators now in the list. The speed is not stored here, so the caller
    // passes it again to the next toggle.
    for (const auto& animator : mAnimators)
        animator->setTimeScale(speed);
}

} // namespace ZScene
