// The star field: the catalogue read into batches and the star nodes kept as sprites
// (setStarFieldData, addStar, removeStar), the settings (brightness, luminance, batch
// level), the device models built on first use, the sky pass (render: the sky's own
// projection with every star at the far end of the depth range, the infinite and the
// inverse batches faded by the daylight around the view's camera, and the sprites) and
// the stored form (persist, onLoaded).
#include "StarFieldImpl.h"

#include <math.h>
#include <string.h>

#include <vector>

#include "SkyDaylight.h"
#include "SphereGeometry.h"
#include "misc/AppServices.h"
#include "misc/HVRenderHelper.h"
#include "planet/FixedSymbols.h"
#include "stars/StoredFields.h"
#include "zdraw/DrawTypes.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/PhaseQueue.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderHelper.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

constexpr uint32_t kSphereDivisions = 50;
// The room each of the twelve collections reserves before a catalogue is read.
constexpr size_t kReservedStars = 32000;

// Stars of one kind and cone while a catalogue is read. The three lists run in parallel: the same
// index in each is the same star, so they must grow together.
struct Collection {
    std::vector<ZMath::Vec3<float>> positions;
    std::vector<ZMath::Color4b> colours;
    std::vector<float> brightness;
};

// Copies a collection into its batch. An empty one raises the error, which goes no further, and
// leaves the batch as it was; a batch never filled thus keeps its count of 0 and gets no model.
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

// The levels render tells apart: 0 draws the sprites alone, 2 adds the inverse batches, 4 adds the
// infinite ones as well.
bool validLevel(int32_t level)
{
    return level == 0 || level == 2 || level == 4;
}

// Null when the shader class cannot be created; scheduleRender and render test for that and draw
// nothing.
ZUtils::Ptr<ZRender::ShaderClass> profileShader(uint32_t className)
{
    ZRender::CProfileShaderClass shader;
    if (!shader)
        return nullptr;
    shader->setClassName(className);
    return ZUtils::Ptr<ZRender::ShaderClass>(shader.get());
}

// Past this camera distance from the field's origin every inverse batch is drawn.
constexpr float kCullDistance = 1e16f;
// The far plane of the sky's projection: at infinity (the render helper's far of 0), so
// that every star lies beyond all other geometry. A far distance of 1.7e38 would
// overflow the projection's near x far term in single precision.
constexpr float kSkyFar = 0.0f;

// The vector must not be zero: 0 / 0 would give NaN in each component.
ZMath::Vec3<float> normalised(const ZMath::Vec3<float>& v)
{
    float length = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
    return ZMath::Vec3<float>(v.x / length, v.y / length, v.z / length);
}

// The draw states a sky shader makes its own: tested against the depths drawn before
// (with the device's comparison) but never writing them, added by the source's alpha.
constexpr uint32_t kOwnStates[] = {ZDraw::StateBlending, ZDraw::StateDepthWrite, ZDraw::StateDepthTest,
                                   ZDraw::StateSourceBlendFactor, ZDraw::StateDestinationBlendFactor};

void setSkyStates(ZDraw::Shader* shader)
{
    // The states are declared on the shader before any of them gets its value below.
    for (const uint32_t state : kOwnStates)
        shader->addShaderState(state, 0);
    shader->setState(ZDraw::StateDepthWrite, 0, false);
    shader->setState(ZDraw::StateDepthTest, 0, true);
    shader->setState(ZDraw::StateBlending, 0, true);
    shader->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(6));
    shader->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t(1));
}

// Puts the device's projection back when the sky pass ends.
class SavedProjection {
public:
    // Reads the projection at once, so the object must be made before the sky's projection is set.
    // The device is held by a plain pointer and must outlive it.
    explicit SavedProjection(ZDraw::Renderer* device) : mDevice(device)
    {
        device->getState(ZDraw::StateProjectionMatrix, 0, mProjection);
    }
    ~SavedProjection() { mDevice->setState(ZDraw::StateProjectionMatrix, 0, mProjection); }
    SavedProjection(const SavedProjection&) = delete;
    SavedProjection& operator=(const SavedProjection&) = delete;

private:
    ZDraw::Renderer* mDevice;
    ZMath::Matrix4f mProjection = ZMath::Matrix4f::identity;
};

} // namespace

StarFieldImpl::StarFieldImpl(ZUtils::Unknown* outer)
    : ChildNodeBaseExt(outer), mInfiniteShader(profileShader(kStarInfiniteShaderClass)),
      mInverseShader(profileShader(kStarInverseShaderClass))
{}

// The test compares addresses, not values: an input that still points at the shared identity
// matrix has not been tied to a parent's matrix yet. It is resolved before the base class takes
// the container; a null container skips this.
ZUtils::Result StarFieldImpl::setContainer(ZScene::Container* container)
{
    if (container && mInput.parentMatrix() == &ZMath::Matrix4f::identity && mInput.resolveParent())
        mInput.refreshParentMatrix();
    return ChildNodeBaseExt::setContainer(container);
}

// The field reports no bounding box and asks for no further updates.
void StarFieldImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    state.wantsUpdate = false;
}

// Sorts the catalogue into local collections first and fills the batches at the end, so a null
// catalogue changes nothing. The luminance factor goes into the brightness of the inverse stars
// here, and render later gives the same factor to the shader.
ZUtils::Result StarFieldImpl::setStarFieldData(StarFieldData* catalogue)
{
    if (!catalogue)
        return ZUtils::kFailure;
    Collection infinite[kConeCount];
    Collection inverse[kConeCount];
    for (uint32_t cone = 0; cone < kConeCount; ++cone) {
        for (Collection* collection : {&infinite[cone], &inverse[cone]}) {
            // Only saves regrowing the lists while the records are read; a collection can still
            // take more stars than this.
            collection->positions.reserve(kReservedStars);
            collection->colours.reserve(kReservedStars);
            collection->brightness.reserve(kReservedStars);
        }
    }
    for (uint32_t list = 0; list < catalogue->getListCount(); ++list) {
        uint32_t count = catalogue->getStarCount(list);
        for (uint32_t index = 0; index < count; ++index) {
            const char* name = nullptr;
            // Left unset because they are read only after getStar has succeeded; a record that
            // fails is skipped.
            float ra, dec, mag, bv, plx;
            if (ZUtils::failed(catalogue->getStar(list, index, &name, &ra, &dec, &mag, &bv, &plx)))
                continue;
            PlacedStar placed = placeStar(ra, dec, mag, bv, plx, mLuminanceFactor);
            // coneOf answers 6 for a direction it cannot place, which would index past the six
            // collections.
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

// The null model marks a sprite still to be built, and the flag makes the next render build it. A
// star that is already there keeps its model and does not mark the field modified.
void StarFieldImpl::addStar(Star* star)
{
    if (!star || mFarStars.count(star))
        return;
    mFarStars.emplace(star, nullptr);
    mSpritesNeedBuild = true;
    markModified(static_cast<ZIO::Persistent*>(this));
}

// The sprite's model pointer goes with its entry. A star that was never added changes nothing.
void StarFieldImpl::removeStar(Star* star)
{
    mFarStars.erase(star);
}

bool StarFieldImpl::hasSprite(Star* star) const
{
    return mFarStars.count(star) != 0;
}

// An unchanged texture returns early, so that the field is not marked modified for nothing; the
// brightness and luminance setters do the same.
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

// Must not be 0 while there are sprites: drawSprites divides each star's surface brightness by it.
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

// The level is a setting of the application, not of the stored field: it goes to the registry
// configuration, where onLoaded finds it again, and persist leaves it out. Any value is accepted
// here, and only onLoaded checks it. Without a registry the level still holds for this object.
ZUtils::Result StarFieldImpl::setBatchLevel(int32_t level)
{
    mBatchLevel = level;
    ZUtils::Ptr<HVRegistryConfig> registry(kHVRegistryConfigClass);
    if (registry)
        registry->setInt(kStarBatchesValue, level, kAppSection);
    return ZUtils::kSuccess;
}

// Builds the sphere on the first call and shares it afterwards. The member is set only after every
// step has succeeded, so a failed attempt leaves it null and the next call starts again.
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
        // Stepped by the stride lock returned, which need not equal the size of one position.
        for (size_t i = 0; i < sphere.vertices.size(); ++i)
            memcpy(vertices + i * stride, &sphere.vertices[i], sizeof(ZMath::Vec3<float>));
        if (ZUtils::failed(result = array->unlock(ZDraw::kSemanticPosition, 0)))
            return result;
        ZUtils::Ptr<ZDraw::Model> model;
        if (ZUtils::failed(result = device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, true,
                                                        array.get(), model.put())) ||
            ZUtils::failed(result = model->allocateIndices(uint32_t(sphere.indices.size()), 2)))
            return result;
        // The indices were allocated with 2 bytes each, the size of the sphere's uint16_t values,
        // so one copy fills them all.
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

// Rebuilds all twelve models even when only one is missing. The flag is cleared only after the
// last one, so after a failure the next render starts over from the first cone.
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

// Gives a model to each sprite that has none and keeps the others. After a failure the flag stays
// set, and the next call goes on with the sprites still lacking a model.
bool StarFieldImpl::buildSpriteModels(ZDraw::Renderer* device)
{
    // Each sprite is a single point at the origin; drawSprites moves it to its star through the
    // world matrix, so a moving star needs no new model.
    const ZMath::Vec3<float> origin(0.0f, 0.0f, 0.0f);
    for (auto& [star, model] : mFarStars) {
        if (model)
            continue;
        ZMath::Color4b colour = bvColour(star->getBV());
        float distance = parallaxDistance(star->getParallax());
        // Luminance as the inverse shader expects it: flux x factor x distance². A star of
        // magnitude 5 has a flux of 10^-2, so at distance d it gets 0.01 x factor x d².
        float brightness = magnitudeFlux(star->getMagnitude()) * mLuminanceFactor * distance * distance;
        makePointModel(device, 1, &origin, &colour, &brightness, model.put());
        // Stands in for the ignored result: makePointModel sets the model only when it succeeds.
        if (!model)
            return false;
    }
    mSpritesNeedBuild = false;
    return true;
}

// The sprites are tried only once the batches are in order. If either build fails, render skips
// the whole sky for this frame and tries again on the next.
bool StarFieldImpl::buildDeviceModels(ZDraw::Renderer* device)
{
    if (mBatchesNeedBuild && !buildBatchModels(device))
        return false;
    return !mSpritesNeedBuild || buildSpriteModels(device);
}

// Queues the field for the main profile only. The infinite shader's phases decide when render is
// called, although render draws with both shaders, so without that shader nothing is queued.
ZUtils::Result StarFieldImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t)
{
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    if (!helper || !helper->isMainProfile(profile) || !mInfiniteShader)
        return ZUtils::kFalse;
    return ZRender::queueInShaderPhases(mInfiniteShader.get(), context, device, profile,
                                        static_cast<ZRender::Renderable*>(this), extra, 0);
}

// Draws the batches whose cone can reach into the view, or every batch with a model when all is
// set. worldView must already hold the field's own world matrix.
void StarFieldImpl::drawBatches(StarBatch* batches, ZDraw::Shader* shader, const ZMath::Matrix4f& worldView,
                                float viewHalfAngle, bool all)
{
    for (uint32_t cone = 0; cone < kConeCount; ++cone) {
        StarBatch& batch = batches[cone];
        if (!batch.model)
            continue;
        if (!all) {
            const ZMath::Vec4f& a = batch.axis;
            // The axis as a row vector times the first three rows only: a direction turns with the
            // field but must not take its translation.
            ZMath::Vec3<float> axis =
                normalised(ZMath::Vec3<float>(a.x * worldView[0].x + a.y * worldView[1].x + a.z * worldView[2].x,
                                              a.x * worldView[0].y + a.y * worldView[1].y + a.z * worldView[2].y,
                                              a.x * worldView[0].z + a.y * worldView[1].z + a.z * worldView[2].z));
            // The view looks along +z, so this is the angle between the axis and the line of
            // sight. With a view half-angle of 0.6155 the limit is 0.9553 + 0.6155 = 1.5708, and a
            // cone whose axis points more than 90 degrees away is skipped. The clamp keeps a z
            // rounded to just over 1 from turning acosf into NaN.
            if (fabsf(acosf(fminf(fmaxf(axis.z, -1.0f), 1.0f))) > batch.coneAngle + viewHalfAngle)
                continue;
        }
        // A lost device model is not an error here: the batch is dropped, the flag has
        // buildDeviceModels make it again on the next render, and the other cones are still drawn.
        if (shader->renderModel(batch.model.get(), 0) == kModelMissing) {
            mBatchesNeedBuild = true;
            batch.model = nullptr;
        }
    }
}

// Changes the world matrix and the luminance limit for each star and does not restore them, so it
// must come after the batches, which need the field's own values.
void StarFieldImpl::drawSprites(ZDraw::Renderer* device, ZDraw::Shader* shader)
{
    for (auto& [star, model] : mFarStars) {
        if (!model)
            continue;
        device->setState(kStarMaxLuminanceState, 0, star->getMaxSurfaceBrightness() / mStarBrightness);
        ZMath::Matrix4f place = ZMath::Matrix4f::identity;
        parentWorldMatrix(star, place);
        device->setState(ZDraw::StateWorldMatrix, 0, place);
        if (shader->renderModel(model.get(), 0) == kModelMissing) {
            model = nullptr;
            return;
        }
    }
}

// Answers kSuccess even when nothing can be drawn: a missing model, shader or helper only leaves
// out the sky for this frame. The order matters throughout: projection, first phase, shared
// states, infinite batches, second phase, inverse batches, sprites.
ZUtils::Result StarFieldImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, uint32_t, ZUtils::Unknown*)
{
    if (!buildDeviceModels(device) || !mInfiniteShader || !mInverseShader)
        return ZUtils::kSuccess;

    // The projection: the view's window pushed out to the far clip distance, from
    // there to (almost) infinity.
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    uint32_t width = 0;
    uint32_t height = 0;
    if (ZUtils::succeeded(device->getRenderTarget(target.put())) && target)
        target->getExtent(width, height);
    // The first attachment found, (0, 0) before (1, 0), gives the scale; without either it stays
    // 1.
    float scale[2] = {1.0f, 1.0f};
    ZUtils::Ptr<ZDraw::Buffer> attachment;
    if (target && ((ZUtils::succeeded(target->getAttachment(0, 0, attachment.put())) && attachment) ||
                   (ZUtils::succeeded(target->getAttachment(1, 0, attachment.put())) && attachment)))
        attachment->getScale(scale[0], scale[1]);
    const float nearClip = context->getNearClip();
    const float farClip = context->getFarClip();
    float window[4] = {};
    context->getViewport(window);
    // Scaling by far / near keeps the angles of view while the near plane moves out to the far
    // clip distance: with near 0.1 and far 1000, a corner at 0.05 goes to 500. The near clip must
    // not be 0.
    for (float& corner : window)
        corner *= farClip / nearClip;
    float extent[2] = {float(width), float(height)};
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    ZRender::CRenderHelper helper;
    if (!helper || ZUtils::failed(helper->projectionMatrix(projection, extent, scale, true, farClip, kSkyFar, window)))
        return ZUtils::kSuccess;

    // Every star lies at the depth the target was cleared to, the far end of the range
    // whichever way the device uses it (cleared to 1 or, reversed, to 0): z = (2 d - 1)
    // w. The depth test then passes only where nothing was drawn, so that the planet
    // and everything else in the scene hide the sky behind them.
    float clearDepth = 1.0f;
    device->getState(ZDraw::StateClearDepth, 0, clearDepth);
    // Replaces the z column by a multiple of the w column, so z / w is the same for each vertex: 1
    // for a clear depth of 1, and -1 for a clear depth of 0.
    for (uint32_t row = 0; row < 4; ++row)
        projection[row].z = (2.0f * clearDepth - 1.0f) * projection[row].w;

    // Saved before the next line replaces it; from here on, every return puts it back.
    SavedProjection saved(device);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);

    float sceneWidth = 0.0f;
    float sceneHeight = 0.0f;
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> scene;
    if (screen && ZUtils::succeeded(screen->getSceneContext(scene.put())) && scene)
        scene->getExtent(sceneWidth, sceneHeight);
    // Keeps the star sizes in step with the scene when the target has another resolution: a target
    // 3840 wide for a scene 1920 wide gives 2, so the sizes below run from 6 to 80 instead of 3 to
    // 40. An unknown scene width counts as 1.
    const float pixelRatio = sceneWidth > 0.0f ? float(width) / sceneWidth : 1.0f;

    ZUtils::Ptr<ZDraw::Shader> infinite;
    ZUtils::Ptr<ZUtils::Unknown> parameters;
    bool rebuilt = false;
    if (mInfiniteShader->beginPhase(context, device, profile, 0, infinite.put(), parameters.put(), rebuilt) !=
        ZUtils::kSuccess)
        return ZUtils::kSuccess;
    // The shaders declare the field's states as they begin their phases: they are set
    // after (the luminance factor, which only the inverse shader reads, after that one).
    // By day the sky around this view's camera hides the catalogue's stars: they fade
    // with its daylight and are not drawn once it is whole.
    ZMath::Matrix4f inverseView = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateInverseViewMatrix, 0, inverseView);
    // The share of brightness left to the catalogue: a daylight of 0.25 leaves 0.75, and at 1 the
    // batches are not drawn at all. The inverse view matrix supplies the camera's position.
    const float night = 1.0f - daylightAt(inverseView.position(), mContainer);
    device->setState(kStarBrightnessState, 0, mStarBrightness * night);
    device->setState(kStarSizeExponentState, 0, 0.6f);
    device->setState(kStarFluxBaseState, 0, 1.01f);
    device->setState(kStarMaxSizeState, 0, 40.0f * pixelRatio);
    device->setState(kStarMinSizeState, 0, 3.0f * pixelRatio);
    device->setState(kStarFarDistanceState, 0, 0.9f * parallaxDistance(kNearParallax));
    device->setState(kStarMaxLuminanceState, 0, mMaxLuminance);
    device->setState(ZDraw::StateWorldMatrix, 0, *mInput.parentMatrix());
    ZUtils::CSymbolManager symbols;
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    if (mDiffuseMap && symbols && ZUtils::succeeded(mDiffuseMap->getDrawTexture(device, context, sampler.put())))
        device->setSampler(symbols->intern("starmap"), 0, sampler.get());

    device->setState(kStarViewportState, 0, ZDraw::Vec4f(float(width), float(height), 1.0f, 1.0f));

    ZMath::Matrix4f worldView = ZMath::Matrix4f::identity;
    // Read only now, after the field's world matrix has been set above, so that it carries the
    // field's placement as well as the view.
    device->getState(ZDraw::StateWorldViewMatrix, 0, worldView);
    // The window already lies at the far clip distance, so farClip is its z. A corner at (500,
    // 500) with a far clip of 1000 has a length of about 1224.7, so z is 0.8165 and the half-angle
    // 0.6155. Measured to a corner rather than an edge, it covers the full width and height.
    ZMath::Vec3<float> corner = normalised(ZMath::Vec3<float>(window[0], window[1], farClip));
    const float viewHalfAngle = acosf(corner.z);

    {
        // drawBatches and drawSprites handle this result themselves, so it is kept quiet until the
        // block ends.
        ZUtils::ErrorSuppression quiet(kModelMissing);
        if (infinite)
            setSkyStates(infinite.get());
        if (mBatchLevel == 4 && infinite && night > 0.0f)
            drawBatches(mInfiniteBatches, infinite.get(), worldView, viewHalfAngle, false);
        // Runs even when no shader came back or nothing was drawn, since the phase did begin. It
        // needs the parameters beginPhase gave, so they are cleared for the second shader only
        // afterwards.
        mInfiniteShader->endPhase(context, device, profile, 0, parameters.get());

        ZUtils::Ptr<ZDraw::Shader> inverse;
        parameters = nullptr;
        if (mInverseShader->beginPhase(context, device, profile, 0, inverse.put(), parameters.put(), rebuilt) !=
            ZUtils::kSuccess)
            return ZUtils::kSuccess;
        if (inverse) {
            setSkyStates(inverse.get());
            device->setState(kStarLuminanceFactorState, 0, mLuminanceFactor);
            if (mBatchLevel >= 2 && night > 0.0f) {
                // The last row is the field's origin in view space, so its length is the camera's
                // distance from it. The cones are measured from that origin: the farther the
                // camera is from it, the less they say about where near stars appear, and past the
                // limit all are drawn. Beyond about 1.8e19 the squares overflow to infinity, which
                // still compares as far.
                const ZMath::Vec4f& eye = worldView[3];
                float distance = sqrtf(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
                drawBatches(mInverseBatches, inverse.get(), worldView, viewHalfAngle, distance >= kCullDistance);
            }
            // The star nodes' sprites (a sun among them) keep their brightness by day.
            device->setState(kStarBrightnessState, 0, mStarBrightness);
            drawSprites(device, inverse.get());
        }
        mInverseShader->endPhase(context, device, profile, 0, parameters.get());
    }
    return ZUtils::kSuccess;
}

// Each version reads its own layout: 1 holds a link to a catalogue, which is sorted into batches
// at once and fails if absent; 2 and later hold the batches themselves; 3 adds the maximum
// luminance, which older data leaves as it is. Sprites and device models are not stored.
ZUtils::Result StarFieldImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result;
    if (ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = codec->codeFloat("starBrightness", &mStarBrightness)) ||
        ZUtils::failed(result = ZIO::codeObjectLink(codec, "diffuseMap", mDiffuseMap, kReferenceFlags)))
        return result;
    if (version == 1) {
        ZUtils::Ptr<StarFieldData> catalogue;
        if (ZUtils::failed(result = ZIO::codeObjectLink(codec, "starFieldData", catalogue, kReferenceFlags)) ||
            ZUtils::failed(result = setStarFieldData(catalogue.get())))
            return result;
    } else {
        // Infinite and inverse batches alternate, cone by cone. All six of a kind share one name,
        // so this order is part of the stored format.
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

// Takes the batch level from the registry. A missing or unknown one, such as 3, is replaced by 2,
// which setBatchLevel also writes back, so that the next load finds a valid value.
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
