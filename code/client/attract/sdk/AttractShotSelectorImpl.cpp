/*
 * Chooses a shot by walking the shot list from a random or stepped start and trying the clickables
 * of each shot's class until a pair passes. nextShot first gives showcase mode its turn, then
 * builds the selection conditions once, so the whole walk is judged by the same class draw.
 * mLastIndex and mLeadInIndex carry the two walks' positions from call to call and move only when
 * a pair is handed out. The benchmark and showcase setters act on the choice through exclusion
 * conditions held in mPermanent, while the starting pair is just kept and returned.
 */
#include "AttractShotSelectorImpl.h"

#include <stdio.h>
#include <stdlib.h>

#include "misc/AppServices.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Random.h"

namespace HV {

namespace {

constexpr const char* kSection = "Halvoran2";
constexpr const char* kEarthKey = "EarthProportion";
constexpr const char* kSolarSystemKey = "SSProportion";
// The number of ordinary selections between two showcase shots: the countdown runs 3, 2, 1, 0, and
// the call that finds 0 gives the showcase shot, which makes it every fourth.
constexpr uint32_t kShowcaseEvery = 3;
constexpr float kLeadInSeconds = 100.0f;

// A value that is not a number fails both comparisons and is refused too.
bool isShare(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

// Without a generator the draw is 0: candidates then start at the first clickable, and any valid
// Earth share wins the class draw.
float strongRandomFloat()
{
    ZUtils::CStrongRandomGenerator random;
    return random ? random->nextFloat() : 0.0f;
}

// The value of the registry key as a decimal number; false when it is missing.
bool readShare(HVRegistryConfig* settings, const char* key, float& out)
{
    char text[1024] = {};
    if (!settings->getString(key, text, sizeof(text), kSection))
        return false;
    // Text that does not start with a number gives 0 and still counts as present.
    out = strtof(text, nullptr);
    return true;
}

} // namespace

AttractShotSelectorImpl::AttractShotSelectorImpl() : mShots(kAttractDataClass)
{
    mClickables = ZStore::findNamedObject<ClickableManager>("clickable_manager");

    // passes() stops at the first condition that fails, so the order here is the order of testing.
    mPermanent.push_back(std::make_unique<ClickableInMainZoneCondition>());
    mPermanent.push_back(std::make_unique<LocationsLitCondition>());
    // Benchmark and showcase shots have separate exclusion lists, so a shot that is in both stays
    // excluded when it leaves one of them. The raw pointers stay valid because mPermanent owns the
    // conditions and is not changed after the constructor.
    auto benchmark = std::make_unique<ExcludeShotsCondition>();
    mBenchmarkExclusion = benchmark.get();
    mPermanent.push_back(std::move(benchmark));
    auto showcase = std::make_unique<ExcludeShotsCondition>();
    mShowcaseExclusion = showcase.get();
    mPermanent.push_back(std::move(showcase));
    mLeadIn.push_back(std::make_unique<ShotDurationCondition>(kLeadInSeconds));

    readProportions();
    // Passing the shares through the setter also writes them out, so missing keys are filled with
    // the defaults, 0.5 each.
    setProportions(mEarth, mSolarSystem);
}

void AttractShotSelectorImpl::readProportions()
{
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    // Both values are read into locals first: if either key is missing, neither member changes and
    // the defaults stand together.
    float earth = 0.0f;
    float solarSystem = 0.0f;
    if (!settings || !readShare(settings.get(), kEarthKey, earth) ||
        !readShare(settings.get(), kSolarSystemKey, solarSystem))
        return;
    mEarth = earth;
    mSolarSystem = solarSystem;
    mRest = 1.0f - earth - solarSystem;
}

// Zero walks backward; any other value, negative ones included, walks forward.
ZUtils::Result AttractShotSelectorImpl::setDirection(int32_t direction)
{
    mForward = direction != 0;
    return ZUtils::kSuccess;
}

// A class that no listed shot has is refused and the previous filter stays, since filtering by it
// would leave nextShot nothing to choose. kShotClassAny lifts the filter without a search.
ZUtils::Result AttractShotSelectorImpl::setShotClass(uint32_t shotClass)
{
    if (shotClass != kShotClassAny) {
        bool listed = false;
        ZUtils::Ptr<AttractShot> shot;
        for (uint32_t i = 0; mShots && !listed && i < mShots->getCount(); ++i)
            listed = shotAt(int32_t(i), shot) && shot->getClickableClass() == shotClass;
        if (!listed)
            return ZUtils::kFailure;
    }
    mClassFilter = shotClass;
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotSelectorImpl::setShowcaseMode(bool on)
{
    mShowcaseMode = on;
    // Restarts the count even when the mode was already on, so three ordinary selections come
    // before the next showcase shot.
    mShowcaseCountdown = kShowcaseEvery;
    return ZUtils::kSuccess;
}

// The two shares and what they leave of 1 must each lie in [0, 1]. Shares of 0.5 and 0.25 leave
// 0.25 and are stored; 0.75 and 0.5 leave -0.25 and are refused with kInvalidData before any
// member or key changes.
ZUtils::Result AttractShotSelectorImpl::setProportions(float earth, float solarSystem)
{
    const float rest = 1.0f - earth - solarSystem;
    if (!isShare(earth) || !isShare(solarSystem) || !isShare(rest))
        return ZUtils::kInvalidData;
    mEarth = earth;
    mSolarSystem = solarSystem;
    mRest = rest;
    if (ZUtils::Ptr<HVRegistryConfig> settings{kHVRegistryConfigClass}) {
        char text[64];
        // The shares are kept as text with six decimals, 0.25 as "0.250000", which readShare turns
        // back into a number.
        snprintf(text, sizeof(text), "%f", double(earth));
        settings->setString(kEarthKey, text, kSection);
        snprintf(text, sizeof(text), "%f", double(solarSystem));
        settings->setString(kSolarSystemKey, text, kSection);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotSelectorImpl::getProportions(float& earth, float& solarSystem)
{
    earth = mEarth;
    solarSystem = mSolarSystem;
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotSelectorImpl::getStartingShot(AttractShot** shot, Clickable** target)
{
    ZUtils::handOut(mStartingShot.get(), shot);
    return ZUtils::handOut(mStartingClickable.get(), target);
}

ZUtils::Result AttractShotSelectorImpl::getBenchmarkShot(AttractShot** shot, Clickable** target)
{
    ZUtils::handOut(mBenchmarkShot.get(), shot);
    return ZUtils::handOut(mBenchmarkClickable.get(), target);
}

ZUtils::Result AttractShotSelectorImpl::setBenchmarkShot(AttractShot* shot, Clickable* clickable)
{
    // The old shot must leave the exclusion list before the member is overwritten, as the member
    // is what names it. A null shot therefore ends the exclusion without starting another.
    if (mBenchmarkShot)
        mBenchmarkExclusion->removeShot(mBenchmarkShot.get());
    mBenchmarkShot = shot;
    mBenchmarkClickable = clickable;
    if (shot)
        mBenchmarkExclusion->addShot(shot);
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotSelectorImpl::setStartingShot(AttractShot* shot, Clickable* clickable)
{
    mStartingShot = shot;
    mStartingClickable = clickable;
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotSelectorImpl::addShowcaseShot(AttractShot* shot)
{
    // The exclusion list is touched only after the showcase list has changed, which keeps the two
    // in step. Showcase shots are kept out of ordinary selection even while showcase mode is off.
    if (!mShowcase.add(shot))
        return ZUtils::kFailure;
    mShowcaseExclusion->addShot(shot);
    return ZUtils::kSuccess;
}

ZUtils::Result AttractShotSelectorImpl::removeShowcaseShot(AttractShot* shot)
{
    if (!mShowcase.remove(shot))
        return ZUtils::kFailure;
    mShowcaseExclusion->removeShot(shot);
    return ZUtils::kSuccess;
}

// With 5 shots, forward goes from 4 to 0 and backward from 0 to 4. The initial -1 needs no case of
// its own: forward gives 0, backward gives 4.
int32_t AttractShotSelectorImpl::stepIndex(int32_t index, uint32_t count) const
{
    const int32_t n = int32_t(count);
    if (mForward)
        return index + 1 < n ? index + 1 : 0;
    return index <= 0 ? n - 1 : index - 1;
}

int32_t AttractShotSelectorImpl::randomOtherIndex()
{
    // A single shot has no other index: it follows itself.
    if (mShots->getCount() < 2)
        return 0;
    // Draws again while the result repeats the last choice, which needs at least two shots to end.
    // Before the first choice mLastIndex is -1, so the first draw stands.
    int32_t index = mLastIndex;
    while (index == mLastIndex)
        index = int32_t(mShots->getRandomIndex());
    return index;
}

AttractShotSelectorImpl::Candidates AttractShotSelectorImpl::collectCandidates(uint32_t clickableClass)
{
    Candidates candidates;
    // Looked up again while it is still missing, because the manager may be registered only after
    // the selector was made.
    if (!mClickables)
        mClickables = ZStore::findNamedObject<ClickableManager>("clickable_manager");
    const uint32_t count = mClickables ? mClickables->getClassCount(clickableClass) : 0;
    if (count == 0)
        return candidates;
    // With 8 clickables and a draw of 0.4 the product is 3.2, so the order is 3, 4, 5, 6, 7, 0, 1,
    // 2. The cap at count - 1 keeps the start in range whatever the draw.
    const uint32_t start =
        std::min(uint32_t(static_cast<double>(count) * static_cast<double>(strongRandomFloat())), count - 1);
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Clickable> clickable;
        if (ZUtils::succeeded(mClickables->getByClass(clickableClass, (start + i) % count, clickable.put())) &&
            clickable)
            candidates.push_back(std::move(clickable));
    }
    return candidates;
}

// Clears `held` first, so a negative index or a failed lookup gives null instead of the previous
// shot. The returned pointer is good only as long as `held` keeps it.
AttractShot* AttractShotSelectorImpl::shotAt(int32_t index, ZUtils::Ptr<AttractShot>& held)
{
    held = nullptr;
    if (index >= 0)
        mShots->getShot(uint32_t(index), held.put());
    return held.get();
}

// A class filter takes precedence over the proportions, and stepped order without a filter adds no
// condition at all. Only the ratio of the two shares counts: 0.6 and 0.2 give an Earth share of
// 0.75, so a draw of 0.5 asks for the Earth class and a draw of 0.9 for any class but Earth.
void AttractShotSelectorImpl::buildSelectionConditions()
{
    mSelection.clear();
    if (mClassFilter != kShotClassAny) {
        mSelection.push_back(std::make_unique<ShotClassCondition>(mClassFilter, true));
    } else if (mRandom) {
        // With no share at all the quotient is not a number and counts as below the draw.
        const float earthShare = mEarth / (mEarth + mSolarSystem);
        const bool earth = earthShare >= strongRandomFloat();
        mSelection.push_back(std::make_unique<ShotClassCondition>(kEarthShotClass, earth));
    }
}

bool AttractShotSelectorImpl::passes(const Conditions& conditions, AttractShot* shot, Clickable* clickable)
{
    for (const auto& condition : conditions) {
        if (!condition->test(shot, clickable))
            return false;
    }
    return true;
}

bool AttractShotSelectorImpl::passesPair(const Conditions& conditions, AttractShot* shot, Clickable* clickable,
                                         AttractShot* chosen, Clickable* chosenClickable)
{
    for (const auto& condition : conditions) {
        if (!condition->testPair(shot, clickable, chosen, chosenClickable))
            return false;
    }
    return true;
}

// The lead-in must itself pass the permanent and the lead-in conditions; then the permanent and
// selection conditions judge the chosen pair through testPair. The lead-in's own class is not held
// to mSelection. The outputs count only when the result is true, since `shot` is reused during the
// walk.
bool AttractShotSelectorImpl::findLeadIn(AttractShot* chosen, Clickable* chosenClickable, int32_t& index,
                                         ZUtils::Ptr<AttractShot>& shot, ZUtils::Ptr<Clickable>& clickable)
{
    const uint32_t count = mShots->getCount();
    // Lead-ins are walked from their own last index, so successive ones move through the list
    // independently of the main shots.
    const int32_t first = stepIndex(mLeadInIndex, count);
    int32_t j = first;
    do {
        if (shotAt(j, shot)) {
            for (ZUtils::Ptr<Clickable>& candidate : collectCandidates(shot->getClickableClass())) {
                if (passes(mPermanent, shot.get(), candidate.get()) && passes(mLeadIn, shot.get(), candidate.get()) &&
                    passesPair(mPermanent, shot.get(), candidate.get(), chosen, chosenClickable) &&
                    passesPair(mSelection, shot.get(), candidate.get(), chosen, chosenClickable)) {
                    index = j;
                    clickable = std::move(candidate);
                    return true;
                }
            }
        }
        j = stepIndex(j, count);
    } while (j != first);
    return false;
}

// Needs a non-empty showcase list, which nextShot checks. No condition is tested here, and the
// target is null when the shot's class has no clickable.
ZUtils::Result AttractShotSelectorImpl::selectShowcase(AttractShot** shot, Clickable** target)
{
    mShowcaseCountdown = kShowcaseEvery;
    // The list may have shrunk since the last turn, so the index is brought back into range before
    // use and not after the increment.
    if (mShowcaseIndex >= mShowcase.size())
        mShowcaseIndex = 0;
    AttractShot* showcase = mShowcase.at(mShowcaseIndex++);
    Candidates candidates = collectCandidates(showcase->getClickableClass());
    ZUtils::handOut(showcase, shot);
    return ZUtils::handOut(candidates.empty() ? nullptr : candidates.front().get(), target);
}

// leadIn and leadInTarget are written only when a lead-in is found, so the caller must set them
// beforehand to tell the cases apart. kFailure means that there are no shots or that no pair
// passed; the walk's position is then unchanged.
ZUtils::Result AttractShotSelectorImpl::nextShot(AttractShot** shot, Clickable** target, AttractShot** leadIn,
                                                 Clickable** leadInTarget)
{
    // The countdown runs only while the mode is on and there is a showcase shot to give. A
    // showcase turn leaves mLastIndex alone, so the ordinary walk resumes where it was.
    if (mShowcaseMode && !mShowcase.empty()) {
        if (mShowcaseCountdown == 0)
            return selectShowcase(shot, target);
        --mShowcaseCountdown;
    }
    const uint32_t count = mShots ? mShots->getCount() : 0;
    if (count == 0)
        return ZUtils::kFailure;
    // Random order draws only the start; from there the walk steps through neighbours. Going
    // forward over 5 shots from 3, it tries 3, 4, 0, 1, 2.
    const int32_t start = mRandom ? randomOtherIndex() : stepIndex(mLastIndex, count);
    buildSelectionConditions();

    int32_t i = start;
    ZUtils::Ptr<AttractShot> candidateShot;
    do {
        if (shotAt(i, candidateShot)) {
            for (const ZUtils::Ptr<Clickable>& candidate : collectCandidates(candidateShot->getClickableClass())) {
                if (passes(mPermanent, candidateShot.get(), candidate.get()) &&
                    passes(mSelection, candidateShot.get(), candidate.get())) {
                    mLastIndex = i;
                    ZUtils::handOut(candidateShot.get(), shot);
                    return ZUtils::handOut(candidate.get(), target);
                }
                // A lead-in is sought for this pair before the next clickable is tried, so an
                // earlier pair with a lead-in wins over a later one that passes alone.
                int32_t leadInIndex = -1;
                ZUtils::Ptr<AttractShot> leadInShot;
                ZUtils::Ptr<Clickable> leadInClickable;
                if (findLeadIn(candidateShot.get(), candidate.get(), leadInIndex, leadInShot, leadInClickable)) {
                    mLeadInIndex = leadInIndex;
                    mLastIndex = i;
                    ZUtils::handOut(candidateShot.get(), shot);
                    ZUtils::handOut(candidate.get(), target);
                    ZUtils::handOut(leadInShot.get(), leadIn);
                    return ZUtils::handOut(leadInClickable.get(), leadInTarget);
                }
            }
        }
        i = stepIndex(i, count);
    } while (i != start);
    return ZUtils::kFailure;
}

} // namespace HV
