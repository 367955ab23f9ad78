/*
 * Connects an orbit to the hoop data that draws it. The constructor creates the hoop data and
 * gives it to the renderer; setOrbit then sets its frame and registers it with the orbiter, which
 * computes the points. On loading, persist restores only the orbit link, and onLoaded must follow
 * to make that connection. If the hoop data could not be created, the fade calls fail or answer 0,
 * but the orbit is still kept.
 */
#include "OrbitHoopImpl.h"

#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

// The stored orbit: an object reference (reference flags 1).
void codeOrbit(ZIO::Codec* codec, ZUtils::Ptr<Orbit>& orbit)
{
    ZIO::codeObjectLink(codec, "orbit_", orbit, 1);
}

// The transform bound to the orbit transform's parent input; null when there is none.
ZUtils::Ptr<ZScene::Transform> frameOf(Orbit* orbit)
{
    ZUtils::Ptr<ZScene::Transform> transform, frame;
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t sourceId = 0, sourceSlot = 0;
    if (ZUtils::succeeded(orbit->getTransform(transform.put())) && transform &&
        ZUtils::succeeded(transform->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot)) &&
        parent)
        frame.query(parent.get());
    return frame;
}

} // namespace

OrbitHoopImpl::OrbitHoopImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer)
{
    mHoop.create(CHoopData::kCLSID);
    if (!mHoop)
        return;
    mHoop->setShaderFlag(true);
    // Set before the renderer receives the hoop, so it is not drawn at another fade first.
    mHoop->setFade(0.0f);
    ZUtils::Ptr<HoopRenderer> drawer(CHoopRenderer::kCLSID);
    if (drawer)
        drawer->addHoop(mHoop.get());
}

ZUtils::Result OrbitHoopImpl::setFade(float value)
{
    return mHoop ? mHoop->setFade(value) : ZUtils::kFailure;
}

ZUtils::Result OrbitHoopImpl::fadeTo(float target, float seconds)
{
    return mHoop ? mHoop->fadeTo(target, seconds) : ZUtils::kFailure;
}

float OrbitHoopImpl::getFade()
{
    return mHoop ? mHoop->getFade() : 0.0f;
}

ZUtils::Result OrbitHoopImpl::setOrbit(Orbit* orbit)
{
    // Null succeeds without effect: the current orbit stays.
    if (!orbit)
        return ZUtils::kSuccess;
    mOrbit = orbit;
    if (!mHoop)
        return ZUtils::kSuccess;
    mHoop->setTransform(frameOf(orbit).get());
    ZUtils::Ptr<Orbiter> orbiter(COrbiter::kCLSID);
    if (orbiter)
        orbiter->addHoop(mHoop.get(), orbit);
    return ZUtils::kSuccess;
}

ZUtils::Result OrbitHoopImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codeOrbit(codec, mOrbit);
    return ZUtils::kSuccess;
}

ZUtils::Result OrbitHoopImpl::onLoaded()
{
    // The temporary pointer holds the orbit while setOrbit assigns mOrbit to itself.
    return setOrbit(ZUtils::Ptr<Orbit>(mOrbit).get());
}

} // namespace HV
