#include "OrbiterImpl.h"

#include "misc/AppServices.h"

namespace HV {

namespace {

constexpr float kDaysPerYear = 365.25f;

} // namespace

ZUtils::Result OrbiterImpl::addOrbit(Orbit* orbit)
{
    if (!orbit)
        return ZUtils::kFailure;
    mOrbits.emplace_back(orbit);
    return ZUtils::kSuccess;
}

ZUtils::Result OrbiterImpl::addOrientation(OrbitOrientation* orientation)
{
    if (!orientation)
        return ZUtils::kFailure;
    mOrientations.emplace_back(orientation);
    return ZUtils::kSuccess;
}

ZUtils::Result OrbiterImpl::addHoop(HoopData* hoop, Orbit* orbit)
{
    if (!hoop)
        return ZUtils::kFailure;
    mHoops.try_emplace(hoop, HoopEntry{hoop, orbit});
    refresh(hoop, orbit);
    return ZUtils::kSuccess;
}

void OrbiterImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    state.wantsUpdate = true;
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return;
    const double previous = mDate;
    mDate = date->getJulianDate();
    if (mDate == previous)
        return;
    placeOrbits();
    orient();
    for (const auto& [identity, entry] : mHoops)
        refresh(entry.hoop.get(), entry.orbit.get());
}

// An orbit without a transform, or without a position at the date, is left out.
void OrbiterImpl::placeOrbits()
{
    for (const ZUtils::Ptr<Orbit>& orbit : mOrbits) {
        ZUtils::Ptr<ZScene::Transform> transform;
        ZMath::Vec3<float> position;
        if (ZUtils::failed(orbit->getTransform(transform.put())) || !transform ||
            ZUtils::failed(orbit->getPosition(mDate, position)))
            continue;
        transform->setPosition(position);
        transform->requestUpdate();
    }
}

// An orientation without a transform, or one that cannot compute the date's (an index
// out of range), is left out.
void OrbiterImpl::orient()
{
    for (const ZUtils::Ptr<OrbitOrientation>& orientation : mOrientations) {
        ZUtils::Ptr<ZScene::Transform> transform;
        ZMath::Quat4f turn{0.0f, 0.0f, 0.0f, 1.0f};
        if (ZUtils::failed(orientation->getTransform(transform.put())) || !transform ||
            ZUtils::failed(orientation->getOrientation(mDate, turn)))
            continue;
        transform->setOrientation(turn);
        transform->requestUpdate();
    }
}

// A hoop without an orbit is left as it is; points the orbit cannot give count as the
// origin.
void OrbiterImpl::refresh(HoopData* hoop, Orbit* orbit)
{
    if (!orbit)
        return;
    const float step = orbit->getPeriod() / 8.0f * kDaysPerYear;
    ZMath::Vec3<float> centre(0.0f, 0.0f, 0.0f);
    for (uint32_t i = 0; i < 8; ++i) {
        ZMath::Vec3<float> point(0.0f, 0.0f, 0.0f);
        orbit->getPosition(static_cast<double>(static_cast<float>(i) * step) + mDate, point);
        hoop->setPoint(i, point);
        centre += point;
    }
    hoop->setCentre(centre * (1.0f / 8.0f));
}

} // namespace HV
