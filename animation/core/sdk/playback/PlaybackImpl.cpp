/*
 * Runs the animations of a set one after another on a single animator. activate makes the animator
 * and registers this node as its listener; each end event then returns through
 * animatorStateChanged to playNext, which has advance pick the next animation. The order comes
 * from mWalk, a cursor over the set's keys that play moves too, so the sequence goes on from a
 * requested animation. Most setters just store a value and mark the node as modified.
 */
#include "PlaybackImpl.h"

#include "PersistObject.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace ZAnimation {

PlaybackImpl::~PlaybackImpl()
{
    // mAnimator is a shared pointer, so the animator may outlive the node and must not keep it as
    // a listener.
    withdraw();
}

void PlaybackImpl::withdraw()
{
    if (!mAnimator)
        return;
    // Unregistering comes first, so an event raised by stopping cannot reach playNext and start
    // another animation.
    mAnimator->removeListener(static_cast<AnimatorListener*>(this));
    mAnimator->stop();
}

void PlaybackImpl::activate()
{
    if (!mTarget || !mAnimations)
        return;
    withdraw();
    // Cleared before creation is tried: if that fails, play, pause and resume find no animator and
    // return kFailure.
    mAnimator = nullptr;
    CAnimator animator;
    if (!animator)
        return;
    mAnimator = animator;
    mAnimator->setAnimating(mTarget.get());
    mAnimator->addListener(static_cast<AnimatorListener*>(this));
    if (mAutoPlay)
        playNext();
}

void PlaybackImpl::animatorStateChanged(Animator*, uint32_t event)
{
    if (event == kAnimationEnd)
        playNext();
}

void PlaybackImpl::playNext()
{
    // Kept because advance overwrites mCurrent. The first animation has no predecessor to blend
    // from, so it plays without the tweener.
    ZUtils::Ptr<Animation> previous = mCurrent;
    advance();
    if (!mAnimator)
        return;
    // Null when the walk ended without looping, the set has no keys, or no animation came back for
    // the key.
    if (!mCurrent) {
        mAnimator->stop();
    } else if (mTweener && previous) {
        mTweener->setNext(mCurrent.get(), 1.0f, 0.0f);
        mAnimator->play(mTweener.get(), 1.0f);
    } else {
        mAnimator->play(mCurrent.get(), 1.0f);
    }
}

bool PlaybackImpl::nextKey(uint32_t& key, bool loop)
{
    if (!mWalk) {
        if (!mAnimations || ZUtils::failed(mAnimations->getKeys(mWalk.put())) || !mWalk)
            return false;
    }
    // Compared with kSuccess itself, so any other result counts as the end, not just a failure.
    if (mWalk->next(1, &key, nullptr) == ZUtils::kSuccess)
        return true;
    if (!loop)
        return false;
    // One rewind and one more try: keys 3 and 7 give 3, 7, 3, while an empty set gives false
    // instead of looping forever.
    mWalk->reset();
    return mWalk->next(1, &key, nullptr) == ZUtils::kSuccess;
}

void PlaybackImpl::advance()
{
    uint32_t key = 0;
    ZUtils::Ptr<Animation> next;
    if (nextKey(key, mLooping))
        mAnimations->getObject(key, Animation::kIID, next.putVoid());
    mCurrent = next;
}

ZUtils::Result PlaybackImpl::play(uint32_t symbol, float speed)
{
    if (!mAnimations)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZUtils::Unknown> object;
    // Asked for as Unknown first, so the set's own error reaches the caller, while an object that
    // is no animation gives kFailure.
    ZUtils::Result result = mAnimations->getObject(symbol, ZUtils::Unknown::kIID, object.putVoid());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Animation> requested;
    if (!object || ZUtils::failed(requested.query(object.get())))
        return ZUtils::kFailure;
    // Playing needs the animator that activation makes.
    if (!mAnimator)
        return ZUtils::kFailure;
    // The checks above come first, so a symbol they refuse leaves the running animation alone.
    if (ZUtils::failed(result = mAnimator->stop()))
        return result;
    // Put the walk on the requested key, so that the animations after it follow. The
    // walk is a snapshot of the keys: a key filed since is found in a fresh one.
    bool found = false;
    for (int attempt = 0; attempt < 2 && !found; ++attempt) {
        if (attempt == 1)
            mWalk = nullptr;
        if (mWalk)
            mWalk->reset();
        uint32_t key = 0;
        // Never loops here, or a missing key would be sought forever. With keys 2, 5, 9 and symbol
        // 5 the walk stops after 5, and the next advance gives 9.
        while (!found && nextKey(key, false))
            found = key == symbol;
    }
    if (!found)
        return ZUtils::kFailure;
    mCurrent = requested;
    return mAnimator->play(mCurrent.get(), speed);
}

ZUtils::Result PlaybackImpl::pause()
{
    if (!mCurrent || !mAnimator)
        return ZUtils::kFailure;
    return mAnimator->setTicking(false);
}

ZUtils::Result PlaybackImpl::resume()
{
    if (!mCurrent || !mAnimator)
        return ZUtils::kFailure;
    return mAnimator->setTicking(true);
}

ZUtils::Result PlaybackImpl::setAnimations(ZShell::ObjectSet* animations)
{
    mAnimations = animations;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PlaybackImpl::setTarget(ZShell::AttributeProvider* target)
{
    mTarget = target;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PlaybackImpl::setTweener(AnimationTweener* tweener)
{
    mTweener = tweener;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PlaybackImpl::setAutoPlay(bool autoPlay)
{
    // Read in activate, so a change made later waits for the next activation.
    mAutoPlay = autoPlay;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PlaybackImpl::setLooping(bool looping)
{
    // Read at each advance, so it takes effect when the current animation ends.
    mLooping = looping;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result PlaybackImpl::getAnimations(ZShell::ObjectSet** out)
{
    return ZUtils::handOutOrFail(mAnimations, out);
}
ZUtils::Result PlaybackImpl::getTarget(ZShell::AttributeProvider** out)
{
    return ZUtils::handOutOrFail(mTarget, out);
}
ZUtils::Result PlaybackImpl::getTweener(AnimationTweener** out)
{
    return ZUtils::handOutOrFail(mTweener, out);
}

ZUtils::Result PlaybackImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1 && version != 2)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result;
    if (ZUtils::failed(result = persistObject(codec, "target", mTarget, 8)) ||
        ZUtils::failed(result = persistObject(codec, "animations", mAnimations, 4)) ||
        ZUtils::failed(result = persistObject(codec, "tweener", mTweener, 8)) ||
        ZUtils::failed(result = codec->codeBool("autoPlay", &mAutoPlay)))
        return result;
    // Version 1 data has no such field: reading it leaves mLooping as it was, true on a new node.
    if (version >= 2 && ZUtils::failed(result = codec->codeBool("looping", &mLooping)))
        return result;
    return ZUtils::kSuccess;
}

} // namespace ZAnimation
