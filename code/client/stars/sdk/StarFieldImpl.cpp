#include "StarFieldImpl.h"

#include <math.h>
#include <string.h>

#include <vector>

#include "SphereGeometry.h"
#include "StoredFields.h"
#include "misc/AppServices.h"
#include "zdraw/DrawTypes.h"

namespace HV {

namespace {

constexpr uint32_t kVersion = 3;
constexpr uint32_t kSphereDivisions = 50;
// The room each of the twelve collections reserves before a catalogue is read.
constexpr size_t kReservedStars = 32000;

struct Collection {
    std::vector<ZMath::Vec3<float>> positions;
    std::vector<ZMath::Color4b> colours;
    std::vector<float> brightness;
};

void fillBatch(StarBatch& batch, uint32_t cone, const Collection& collection)
{
    if (collection.positions.empty()) {
        ZUtils::raiseError(ZUtils::kFailure);
        return;
    }
    batch.axis = coneAxis(cone);
    batch.coneAngle = kConeHalfAngle;
    batch.count = collection.positions.size();
    batch.positions = collection.positions;
    batch.colours = collection.colours;
    batch.brightness = collection.brightness;
}

bool validLevel(int32_t level)
{
    return level == 0 || level == 2 || level == 4;
}

} // namespace

ZUtils::Result StarFieldImpl::setContainer(ZScene::Container* container)
{
    if (container && mInput.parentMatrix() == &ZMath::Matrix4f::identity && mInput.resolveParent())
        mInput.refreshParentMatrix();
    return ChildNodeBaseExt::setContainer(container);
}

void StarFieldImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    state.wantsUpdate = false;
}

ZUtils::Result StarFieldImpl::setStarFieldData(StarFieldData* catalogue)
{
    if (!catalogue)
        return ZUtils::kFailure;
    Collection infinite[kConeCount];
    Collection inverse[kConeCount];
    for (uint32_t cone = 0; cone < kConeCount; ++cone) {
        for (Collection* collection : {&infinite[cone], &inverse[cone]}) {
            collection->positions.reserve(kReservedStars);
            collection->colours.reserve(kReservedStars);
            collection->brightness.reserve(kReservedStars);
        }
    }
    for (uint32_t list = 0; list < catalogue->getListCount(); ++list) {
        uint32_t count = catalogue->getStarCount(list);
        for (uint32_t index = 0; index < count; ++index) {
            const char* name = nullptr;
            float ra, dec, mag, bv, plx;
            if (ZUtils::failed(catalogue->getStar(list, index, &name, &ra, &dec, &mag, &bv, &plx)))
                continue;
            PlacedStar placed = placeStar(ra, dec, mag, bv, plx, mLuminanceFactor);
            if (placed.cone >= kConeCount)
                continue;
            Collection& collection = placed.inverse ? inverse[placed.cone] : infinite[placed.cone];
            collection.positions.push_back(placed.position);
            collection.colours.push_back(placed.colour);
            collection.brightness.push_back(placed.brightness);
        }
    }
    for (uint32_t cone = 0; cone < kConeCount; ++cone) {
        fillBatch(mInfiniteBatches[cone], cone, infinite[cone]);
        fillBatch(mInverseBatches[cone], cone, inverse[cone]);
    }
    return ZUtils::kSuccess;
}

void StarFieldImpl::addStar(Star* star)
{
    if (!star || mFarStars.count(star))
        return;
    mFarStars.emplace(star, nullptr);
    mSpritesNeedBuild = true;
    markModified(static_cast<ZIO::Persistent*>(this));
}

void StarFieldImpl::removeStar(Star* star)
{
    mFarStars.erase(star);
}

bool StarFieldImpl::hasSprite(Star* star) const
{
    return mFarStars.count(star) != 0;
}

void StarFieldImpl::setDiffuseMap(ZRender::Texture* texture)
{
    if (texture == mDiffuseMap.get())
        return;
    mDiffuseMap = texture;
    markModified(static_cast<ZIO::Persistent*>(this));
}

void StarFieldImpl::getDiffuseMap(ZRender::Texture** out)
{
    *out = ZUtils::Ptr<ZRender::Texture>(mDiffuseMap).detach();
}

void StarFieldImpl::setStarBrightness(float brightness)
{
    if (brightness == mStarBrightness)
        return;
    mStarBrightness = brightness;
    markModified(static_cast<ZIO::Persistent*>(this));
}

void StarFieldImpl::setMaxLuminance(float luminance)
{
    if (luminance == mMaxLuminance)
        return;
    mMaxLuminance = luminance;
    markModified(static_cast<ZIO::Persistent*>(this));
}

ZUtils::Result StarFieldImpl::setBatchLevel(int32_t level)
{
    mBatchLevel = level;
    ZUtils::Ptr<HVRegistryConfig> registry(kHVRegistryConfigClass);
    if (registry)
        registry->setInt(kStarBatchesValue, level, kAppSection);
    return ZUtils::kSuccess;
}

ZUtils::Result StarFieldImpl::getSphereModel(ZDraw::Renderer* device, ZDraw::Model** out)
{
    if (!mSphereModel) {
        SphereGeometry sphere = makeSphere(kSphereDivisions);
        ZUtils::Ptr<ZDraw::VertexArray> array;
        ZUtils::Result result = device->createVertexArray(ZDraw::kUsageStatic, array.put());
        if (ZUtils::failed(result) ||
            ZUtils::failed(result = array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0)) ||
            ZUtils::failed(result = array->setVertexCount(uint32_t(sphere.vertices.size()))))
            return result;
        uint32_t stride = 0;
        auto* vertices = static_cast<uint8_t*>(
            array->lock(ZDraw::kSemanticPosition, 0, 0, uint32_t(sphere.vertices.size()), ZDraw::kLockWrite, stride));
        if (!vertices)
            return ZUtils::kFailure;
        for (size_t i = 0; i < sphere.vertices.size(); ++i)
            memcpy(vertices + i * stride, &sphere.vertices[i], sizeof(ZMath::Vec3<float>));
        if (ZUtils::failed(result = array->unlock(ZDraw::kSemanticPosition, 0)))
            return result;
        ZUtils::Ptr<ZDraw::Model> model;
        if (ZUtils::failed(result = device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, true,
                                                        array.get(), model.put())) ||
            ZUtils::failed(result = model->allocateIndices(uint32_t(sphere.indices.size()), 2)))
            return result;
        void* indices = model->lockIndices(0, uint32_t(sphere.indices.size()), ZDraw::kLockWrite);
        if (!indices)
            return ZUtils::kFailure;
        memcpy(indices, sphere.indices.data(), sphere.indices.size() * sizeof(uint16_t));
        if (ZUtils::failed(result = model->unlockIndices()))
            return result;
        mSphereModel = model;
    }
    *out = ZUtils::Ptr<ZDraw::Model>(mSphereModel).detach();
    return ZUtils::kSuccess;
}

bool StarFieldImpl::buildBatchModels(ZDraw::Renderer* device)
{
    for (uint32_t cone = 0; cone < kConeCount; ++cone) {
        if (ZUtils::failed(mInfiniteBatches[cone].buildModel(device)) ||
            ZUtils::failed(mInverseBatches[cone].buildModel(device)))
            return false;
    }
    mBatchesNeedBuild = false;
    return true;
}

bool StarFieldImpl::buildSpriteModels(ZDraw::Renderer* device)
{
    const ZMath::Vec3<float> origin(0.0f, 0.0f, 0.0f);
    for (auto& [star, model] : mFarStars) {
        if (model)
            continue;
        ZMath::Color4b colour = bvColour(star->getBV());
        float distance = parallaxDistance(star->getParallax());
        float brightness = magnitudeFlux(star->getMagnitude()) * mLuminanceFactor * distance * distance;
        makePointModel(device, 1, &origin, &colour, &brightness, model.put());
        if (!model)
            return false;
    }
    mSpritesNeedBuild = false;
    return true;
}

bool StarFieldImpl::buildDeviceModels(ZDraw::Renderer* device)
{
    if (mBatchesNeedBuild && !buildBatchModels(device))
        return false;
    return !mSpritesNeedBuild || buildSpriteModels(device);
}

ZUtils::Result StarFieldImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CStarField::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result StarFieldImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result;
    if (ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = codec->codeFloat("starBrightness", &mStarBrightness)) ||
        ZUtils::failed(result = codeReference(codec, "diffuseMap", mDiffuseMap)))
        return result;
    if (version == 1) {
        ZUtils::Ptr<StarFieldData> catalogue;
        if (ZUtils::failed(result = codeReference(codec, "starFieldData", catalogue)) ||
            ZUtils::failed(result = setStarFieldData(catalogue.get())))
            return result;
    } else {
        for (uint32_t cone = 0; cone < kConeCount; ++cone) {
            if (ZUtils::failed(result = mInfiniteBatches[cone].persist(codec, "infiniteBatch")) ||
                ZUtils::failed(result = mInverseBatches[cone].persist(codec, "inverseBatch")))
                return result;
        }
    }
    if (version >= 3 && ZUtils::failed(result = codec->codeFloat("maxLuminance", &mMaxLuminance)))
        return result;
    return ZUtils::kSuccess;
}

ZUtils::Result StarFieldImpl::onLoaded()
{
    int32_t level = 0;
    ZUtils::Ptr<HVRegistryConfig> registry(kHVRegistryConfigClass);
    if (registry && registry->getInt(kStarBatchesValue, &level, kAppSection) && validLevel(level))
        mBatchLevel = level;
    else
        setBatchLevel(2);
    return ZUtils::kSuccess;
}

} // namespace HV
