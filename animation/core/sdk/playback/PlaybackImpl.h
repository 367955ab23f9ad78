// The playback node ("ZAnimation::CPlayback"). Activation makes an animator for the
// target and, with autoPlay, starts the first animation of the set; each
// "AnimationEnd" moves on to the next animation in key order (through the tweener
// when there is one), and past the last one starts over when looping or stops.
#pragma once

#include "MarkModified.h"
#include "zanimation/Playback.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class PlaybackImpl final
    : public ZShell::AttributeProviderBase<ZScene::NodeBaseExt<
          ZUtils::ImplementAggregatable<Playback, ZScene::Cloneable, ZIO::Persistent, ZShell::AttributeProvider,
                                        ZShell::AttributeOwner, AnimatorListener>>> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit PlaybackImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}
    ~PlaybackImpl() override;

    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    void activate() override;

    ZUtils::Result setAnimations(ZShell::ObjectSet* animations) override;
    ZUtils::Result setTarget(ZShell::AttributeProvider* target) override;
    ZUtils::Result setTweener(AnimationTweener* tweener) override;
    ZUtils::Result setAutoPlay(bool autoPlay) override;
    ZUtils::Result setLooping(bool looping) override;
    ZUtils::Result getAnimations(ZShell::ObjectSet** out) override;
    ZUtils::Result getTarget(ZShell::AttributeProvider** out) override;
    ZUtils::Result getTweener(AnimationTweener** out) override;
    bool getAutoPlay() override { return mAutoPlay; }
    bool getLooping() override { return mLooping; }
    ZUtils::Result play(uint32_t symbol, float speed) override;
    ZUtils::Result pause() override;
    ZUtils::Result resume() override;

    void animatorStateChanged(Animator* animator, uint32_t event) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CPlayback::kCLSID, kVersion);
    }
    // Versions 1 and 2 ("looping" came with 2).
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    void declareAttributes() override { declareBoolAttribute(&mAutoPlay, kAttrAutoPlay, 0); }

private:
    // Starts the animation after the current one, or stops.
    void playNext();
    // The next key of the walk (starting over when looping); false past the end.
    bool nextKey(uint32_t& key, bool loop);
    // The current animation becomes the one under the next key, or null.
    void advance();
    // The previous animator forgets the node and stops.
    void withdraw();
    void changed() { markModified(static_cast<Playback*>(this)); }

    ZUtils::Ptr<ZShell::AttributeProvider> mTarget;
    ZUtils::Ptr<ZShell::ObjectSet> mAnimations;
    ZUtils::Ptr<Animation> mCurrent;
    ZUtils::Ptr<ZUtils::SymbolIDCollector> mWalk;
    ZUtils::Ptr<Animator> mAnimator;
    ZUtils::Ptr<AnimationTweener> mTweener;
    bool mAutoPlay = true;
    bool mLooping = true;
};

} // namespace ZAnimation
