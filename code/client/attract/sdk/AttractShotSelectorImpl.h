// The attract shot selector ("HV::CAttractShotSelector", a singleton): picks the next
// attract shot of the attract data and the clickable to shoot it at. Random order
// weighs Earth shots against the others by the stored proportions; stepped order walks
// the shots forward or backward. A pair is chosen only when the permanent conditions
// (main zone, daylight, not the benchmark or a showcase shot) and the selection's class
// condition pass; a pair that fails is offered with a short lead-in shot when the
// conditions, judging the pair again beside the lead-in, let it pass. With showcase mode on, every fourth selection is the next showcase shot.
#pragma once

#include <memory>
#include <vector>

#include "ShotConditions.h"
#include "ShotList.h"
#include "content/AttractServices.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class AttractShotSelectorImpl final : public ZUtils::Implement<AttractShotSelector> {
public:
    AttractShotSelectorImpl();

    ZUtils::Result setRandomOrder(bool random) override { return ZUtils::setMember(mRandom, random); }
    bool getRandomOrder() override { return mRandom; }
    ZUtils::Result setDirection(int32_t direction) override;
    // kFailure unless some listed shot has the class (HV::kShotClassAny always passes).
    ZUtils::Result setShotClass(uint32_t shotClass) override;
    ZUtils::Result nextShot(AttractShot** shot, Clickable** target, AttractShot** leadIn,
                            Clickable** leadInTarget) override;
    ZUtils::Result getStartingShot(AttractShot** shot, Clickable** target) override;
    ZUtils::Result getBenchmarkShot(AttractShot** shot, Clickable** target) override;
    ZUtils::Result setBenchmarkShot(AttractShot* shot, Clickable* clickable) override;
    ZUtils::Result setStartingShot(AttractShot* shot, Clickable* clickable) override;
    ZUtils::Result addShowcaseShot(AttractShot* shot) override;
    ZUtils::Result removeShowcaseShot(AttractShot* shot) override;
    ZUtils::Result setShowcaseMode(bool on) override;
    bool getShowcaseMode() override { return mShowcaseMode; }
    ZUtils::Result setProportions(float earth, float solarSystem) override;
    ZUtils::Result getProportions(float& earth, float& solarSystem) override;

private:
    using Conditions = std::vector<std::unique_ptr<AttractFilterCondition>>;
    using Candidates = std::vector<ZUtils::Ptr<Clickable>>;

    // The next index of the walk from `index` over `count` shots (-1: none yet).
    int32_t stepIndex(int32_t index, uint32_t count) const;
    // A random index other than the last one (the only one when a single shot is
    // listed).
    int32_t randomOtherIndex();
    // The clickables of the class, from a random one on, wrapping around.
    Candidates collectCandidates(uint32_t clickableClass);
    AttractShot* shotAt(int32_t index, ZUtils::Ptr<AttractShot>& held);
    void buildSelectionConditions();
    bool passes(const Conditions& conditions, AttractShot* shot, Clickable* clickable);
    bool passesPair(const Conditions& conditions, AttractShot* shot, Clickable* clickable, AttractShot* chosen,
                    Clickable* chosenClickable);
    // A lead-in pair for the chosen pair; false when none passes.
    bool findLeadIn(AttractShot* chosen, Clickable* chosenClickable, int32_t& index, ZUtils::Ptr<AttractShot>& shot,
                    ZUtils::Ptr<Clickable>& clickable);
    ZUtils::Result selectShowcase(AttractShot** shot, Clickable** target);
    void readProportions();

    ZUtils::Ptr<ClickableManager> mClickables;
    ZUtils::Ptr<AttractData> mShots;
    ZUtils::Ptr<AttractShot> mStartingShot;
    ZUtils::Ptr<Clickable> mStartingClickable;
    ZUtils::Ptr<AttractShot> mBenchmarkShot;
    ZUtils::Ptr<Clickable> mBenchmarkClickable;
    bool mShowcaseMode = false;
    ShotList mShowcase;
    uint32_t mShowcaseCountdown = 3;
    uint32_t mShowcaseIndex = 0;
    float mEarth = 0.5f;
    float mSolarSystem = 0.5f;
    float mRest = 0.0f;
    uint32_t mClassFilter = kShotClassAny;
    int32_t mLastIndex = -1;
    int32_t mLeadInIndex = -1;
    bool mRandom = true;
    bool mForward = true;
    Conditions mPermanent;
    ExcludeShotsCondition* mBenchmarkExclusion = nullptr;
    ExcludeShotsCondition* mShowcaseExclusion = nullptr;
    Conditions mSelection;
    Conditions mLeadIn;
};

} // namespace HV
