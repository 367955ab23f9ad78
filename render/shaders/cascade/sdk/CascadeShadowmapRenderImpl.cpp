/*
 * Hands the shared cascade frame its state names and rule flags, and ties its map count and reach
 * to attributes and storage. The constructor passes both tables to CascadeRenderBase, so they are
 * fixed for the object's life. An attribute write and a load can both change the map count, and
 * each path has the base undo a count that is out of range.
 */
#include "CascadeShadowmapRenderImpl.h"

#include "zcascaderender/CascadeShadowmapRender.h"
#include "zio/StoredVersion.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZRender {

namespace {

constexpr uint32_t kVersion = 1;

CascadeStates engineStates()
{
    // Filled by position, so the 0 has to stay sixth for "cascadeSlices" to land in the last
    // member.
    return {ZUtils::internSymbol("lightViewMat"), ZUtils::internSymbol("lightViewAdjProjMat"),
            ZUtils::internSymbol("shadowTex"),    ZUtils::internSymbol("shadowMap"),
            ZUtils::internSymbol("clipPlane"),    0,
            ZUtils::internSymbol("cascadeSlices")};
}

CascadeRules engineRules()
{
    CascadeRules rules;
    rules.declareEveryFrame = true;
    rules.publishDepthBias = false;
    rules.relativeOverlap = false;
    rules.swapReversedDepth = false;
    rules.switchInheritedObject = false;
    return rules;
}

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CascadeShadowmapRenderImpl>> sCascadeShadowmapRender(
    kCascadeShadowmapRenderClass, "ZRender::CCascadeShadowmapRender", "CascadeShadowmapRender", "zcascaderender");

} // namespace

CascadeShadowmapRenderImpl::CascadeShadowmapRenderImpl(ZUtils::Unknown* outer)
    : Base(outer), CascadeRenderBase(engineStates(), engineRules())
{
    ZUtils::internSymbol("maxDistance");
}

void CascadeShadowmapRenderImpl::createDefaults()
{
    findDefaults("shadowmap-cast-render", "cascadeLightMatrix");
}

// The symbols are made when missing, so that the attributes exist before any frame.
void CascadeShadowmapRenderImpl::declareAttributes()
{
    acceptMapCount();
    declareUIntAttribute(&mMapCount, ZUtils::internSymbol("cascadeSlices"), 0);
    declareFloatAttribute(&mMaxDistance, ZUtils::internSymbol("maxDistance"), 0);
}

ZUtils::Result CascadeShadowmapRenderImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    // The count is dealt with before the base is told, so a value such as 17 is already undone by
    // then.
    if (id == ZUtils::internSymbol("cascadeSlices"))
        mapCountWritten();
    return Base::attributeChanged(id, slot, attribute);
}

ZUtils::Result CascadeShadowmapRenderImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kCascadeShadowmapRenderClass;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result CascadeShadowmapRenderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Checked before any field is read, so a refused version leaves the object as it was.
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = persistFields(codec);
    // Only a successful read is checked: a stored 17 is undone and the load fails with
    // kInvalidData.
    if (ZUtils::succeeded(result) && codec->isReading() && undoBadMapCount())
        return ZUtils::kInvalidData;
    return result;
}

} // namespace ZRender
