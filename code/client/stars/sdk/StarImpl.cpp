/*
 * Switches a star between two appearances by camera distance and supplies the values its surface
 * is shaded with. The first update looks up the camera matrix, registers for resolution changes
 * and wires the render planet. Given a camera matrix, updates then measure the distance and either
 * list the star with its field or activate the planet. resolutionChanged derives the switching
 * distance and brightness, so initialise runs it before the first comparison. applySurfaceStates
 * works from the distance the latest update left behind.
 */
#include "StarImpl.h"

#include <math.h>

#include "SkyPlacement.h"
#include "StarBatch.h"
#include "misc/HVRenderHelper.h"
#include "misc/ScreenExtent.h"
#include "stars/StarSurfaceRenderer.h"
#include "stars/StarsSymbols.h"
#include "stars/StoredFields.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zscenerenderables/Camera.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// A star drawn closer than this many radii uses the detailed surface shader.
constexpr float kDetailedRadii = 16.0f;

ZUtils::Ptr<ZRender::ShaderClass> profileShader(const char* name)
{
    ZRender::CProfileShaderClass shader;
    ZUtils::CSymbolManager symbols;
    if (!shader || !symbols)
        return nullptr;
    shader->setClassName(symbols->intern(name));
    return ZUtils::Ptr<ZRender::ShaderClass>(shader.get());
}

} // namespace

// The resolution manager holds its listeners, so a star it tells is only destroyed
// once the manager has let it go: there is no listener to withdraw here.
StarImpl::~StarImpl()
{
    // The field's map is keyed by the bare star pointer, so the entry must go before this object
    // does.
    if (mStarField)
        mStarField->removeStar(this);
}

// Inverse-square falloff with a ceiling: 1.5e11 gives 1e26 / 2.25e22, about 4444, while anything
// closer than about 4.1e10 gives 60000. A distance of 0 divides to infinity, which fminf also
// turns into 60000.
float StarImpl::getIntensityAtDistance(float distance)
{
    return fminf(1e26f / (distance * distance), 60000.0f);
}

// Leaves the old field while the pointer to it is still held. Setting the same field again does
// not mark the node modified.
ZUtils::Result StarImpl::setStarField(StarField* field)
{
    if (field != mStarField.get()) {
        if (mStarField)
            mStarField->removeStar(this);
        mStarField = field;
        markStoredModified();
    }
    return ZUtils::kSuccess;
}

void StarImpl::initialise()
{
    if (!mCameraMatrix) {
        if (auto camera = ZStore::findNamedObject<ZShell::AttributeProvider>("CameraTransform"))
            camera->getAttribute(ZScene::kAttrWorldMatrix, 0, mCameraMatrix.put());
    }
    ZUtils::Ptr<ResolutionManager> resolutions(kResolutionManagerClass);
    if (resolutions)
        resolutions->addListener(this);
    resolutionChanged(ModeSize{});
    // Starts as a sprite; the same update may then call enterSurfaceMode, which takes the star out
    // of the field again.
    mSurfaceMode = false;
    if (mStarField)
        mStarField->addStar(this);
    if (mRenderPlanet) {
        ZUtils::Ptr<ZScene::Node> source;
        uint32_t sourceId = 0;
        uint32_t sourceSlot = 0;
        getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot);
        mRenderPlanet->setInput(ZScene::kAttrWorldMatrix, 0, source.get(), ZScene::kAttrWorldMatrix, 0);
        ZUtils::Ptr<Renderer> chunkRenderer;
        ZUtils::Ptr<StarSurfaceRenderer> surface;
        if (ZUtils::succeeded(mRenderPlanet->getDefaultChunkRenderer(chunkRenderer.put())) && chunkRenderer &&
            ZUtils::succeeded(surface.query(chunkRenderer.get())))
            surface->setStar(this);
        mRenderPlanet->setSun(this);
    }
    mInitialised = true;
}

void StarImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    // Asked for before any early return, so the request stands even while there is no camera
    // matrix.
    state.wantsUpdate = true;
    if (!mInitialised)
        initialise();
    const ZMath::Matrix4f* camera = mCameraMatrix ? mCameraMatrix->getMatrix4f() : nullptr;
    if (!camera)
        return;
    const ZMath::Vec3<float>& eye = camera->position();
    const ZMath::Vec3<float>& star = mInput.parentMatrix()->position();
    float x = eye.x - star.x;
    float y = eye.y - star.y;
    float z = eye.z - star.z;
    float squared = x * x + y * y + z * z;
    // Beyond about 1.8e19 the square overflows float to infinity, which still compares as farther
    // than a finite transition distance.
    mCameraDistance = squared > 0.0f ? sqrtf(squared) : squared;
    if (mTransitionDistance < mCameraDistance) {
        leaveSurfaceMode();
        return;
    }
    enterSurfaceMode();
    if (mRenderPlanet)
        mRenderPlanet->update(context, state, flags);
}

// Acts only on a change of mode, so one approach makes one removal from the field and one
// activation of the planet.
void StarImpl::enterSurfaceMode()
{
    if (mSurfaceMode)
        return;
    mSurfaceMode = true;
    if (mStarField)
        mStarField->removeStar(this);
    if (mRenderPlanet)
        mRenderPlanet->activate();
}

void StarImpl::leaveSurfaceMode()
{
    if (!mSurfaceMode)
        return;
    mSurfaceMode = false;
    if (mStarField)
        mStarField->addStar(this);
    if (mRenderPlanet)
        mRenderPlanet->deactivate();
}

void StarImpl::resolutionChanged(const ModeSize&)
{
    // Solves the disc's share of the view height for distance: diameter / share is the view height
    // needed, and half of that over the tangent of half the angle is the distance. A 90 degree
    // angle gives radius / 0.0048828125, or 204.8 radii. Without a camera the previous distance
    // stays.
    if (auto camera = ZStore::findNamedObject<ZScene::Camera>("Camera"))
        mTransitionDistance = ((2.0f * mRadius) / kSurfaceScreenShare) * 0.5f / tanf(camera->getVAngle() * 0.5f);

    // Without a screen the surface takes no pixels.
    int32_t width = 0;
    int32_t height = 0;
    screenExtent(width, height);
    float h = float(height);
    float p = h * kSurfaceScreenShare;
    float area = (p * 0.5f) * 3.1415927f * (p * 0.5f);
    float flux = magnitudeFlux(mMagnitude);
    float distance = parallaxDistance(mParallax);
    // Each multiplication by distance is followed by a division, because distance squared on its
    // own overflows float beyond about 1.8e19.
    mTransitionBrightness = flux * distance / mTransitionDistance * distance / mTransitionDistance / area;
    // The area grows with h * h as well, so a nonzero height cancels out of the result.
    mTransitionBrightness *= (mStarField ? mStarField->getStarBrightness() : 1.0f) * h * h;
    float logarithm = logf(flux * distance);
    // t falls from 1 at a colour index of -0.4 to about 0.04 at 1.9; dividing by 2.4 and not by
    // the clamped span of 2.3 keeps it above 0. An index of 0.8 gives 0.5.
    float t = 1.0f - (fminf(fmaxf(mBV, -0.4f), 1.9f) + 0.4f) / 2.4f;
    // Zero means not chosen: this value and the next two are derived only then, and a nonzero
    // result is kept by later calls.
    if (mNoiseSpeed == 0.0f)
        mNoiseSpeed = logarithm * t / 100.0f;
    if (mNoiseScale == 0.0f)
        mNoiseScale = fmaxf(sqrtf(logarithm) * t, 1.0f);
    if (mMaxSurfaceBrightness == 0.0f)
        mMaxSurfaceBrightness = logarithm * 100.0f;
    // Must follow the derivation of the maximum, which could otherwise still be 0 and wipe out the
    // result. With a height of 0 the product above becomes infinity times 0, a NaN, and fminf then
    // returns the maximum.
    mTransitionBrightness = fminf(mTransitionBrightness, mMaxSurfaceBrightness);
}

ZUtils::Result StarImpl::applySurfaceStates(ZRender::RenderContext* context, ZDraw::Renderer* device, bool& detailed)
{
    device->setState(ZDraw::StateWorldMatrix, 0, *mInput.parentMatrix());
    device->setState(kStarSurfaceCurrentTime, 0, float(uint32_t(context->getUserValue())) / 30.0f);
    device->setState(kStarSurfaceNoiseSpeed, 0, mNoiseSpeed);
    device->setState(kStarSurfaceNoiseScale, 0, mNoiseScale);
    device->setState(kStarSurfaceNoiseMultiplier, 0, mNoiseMultiplier);
    // Level 2 gives 4 octaves, level 0 gives 3 and other levels give 5, as does a star without a
    // field.
    int32_t level = mStarField ? mStarField->getBatchLevel() : 4;
    device->setState(kStarSurfaceNoiseOctaves, 0, level == 2 ? 4.0f : level == 0 ? 3.0f : 5.0f);
    // Blends by squared distance: up to 4 radii f is 0 and the surface brightness stands alone.
    // With a transition distance of 204.8 radii, a camera at 106.4 radii gives f = 0.5, so a
    // quarter of the transition brightness and three quarters of the surface brightness.
    float f = fminf(fmaxf((mCameraDistance - 4.0f * mRadius) / mTransitionDistance, 0.0f), 1.0f);
    device->setState(kStarSurfaceBrightness, 0, f * f * mTransitionBrightness + (1.0f - f * f) * mSurfaceBrightness);
    device->setState(kStarSurfaceBaseColour, 0, ZDraw::Vec4f(0.2f, 0.1f, 0.1f, 1.0f));
    ZMath::Color4b colour = bvColour(mBV);
    device->setState(kStarSurfaceColour, 0,
                     ZDraw::Vec4f(float(colour.red()) / 255.0f, float(colour.green()) / 255.0f,
                                  float(colour.blue()) / 255.0f, 1.0f));
    for (auto [texture, sampler] :
         {std::pair{mPermTexture.get(), kStarPermSampler}, std::pair{mGradTexture.get(), kStarGradSampler}}) {
        ZUtils::Ptr<ZDraw::Sampler> drawSampler;
        if (texture && ZUtils::succeeded(texture->getDrawTexture(device, context, drawSampler.put())))
            device->setSampler(sampler, 0, drawSampler.get());
    }
    detailed = mCameraDistance / mRadius < kDetailedRadii;
    return ZUtils::kSuccess;
}

ZUtils::Result StarImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                        ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    if (!mSurfaceMode)
        return ZUtils::kFalse;
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    if (!helper || !helper->isMainProfile(profile))
        return ZUtils::kFalse;
    ZUtils::Ptr<ZRender::Renderable> planet;
    if (!mRenderPlanet || ZUtils::failed(planet.query(mRenderPlanet.get())))
        return ZUtils::kFalse;
    return planet->scheduleRender(context, device, profile, extra, flags);
}

ZUtils::Result StarImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    bool detailed = false;
    applySurfaceStates(context, device, detailed);
    ZMath::Matrix4f scale = ZMath::Matrix4f::identity;
    scale.applyScale(mRadius);
    ZMath::Matrix4f world;
    world.product(scale, *mInput.parentMatrix());
    // Set after applySurfaceStates, which leaves the unscaled matrix in this state; the shared
    // sphere needs the radius applied.
    device->setState(ZDraw::StateWorldMatrix, 0, world);
    ZRender::ShaderClass* shader = detailed ? mSurfaceShader.get() : mSimpleSurfaceShader.get();
    if (!shader || !mStarField)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> parameters;
    bool rebuilt = false;
    if (shader->beginPhase(context, device, profile, phase, drawShader.put(), parameters.put(), rebuilt) !=
            ZUtils::kSuccess ||
        !drawShader)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Model> sphere;
    if (ZUtils::failed(mStarField->getSphereModel(device, sphere.put())))
        return ZUtils::kSuccess;
    {
        ZUtils::ErrorSuppression quiet(kModelMissing);
        drawShader->renderModel(sphere.get(), 0);
    }
    shader->endPhase(context, device, profile, phase, parameters.get());
    return ZUtils::kSuccess;
}

ZUtils::Result StarImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version == 1)
        return ZUtils::raiseError(ZUtils::kFailure);
    // Versions 0 and 2 carry two extra floats, read into a throwaway variable to keep the codec in
    // step with the stored order.
    bool old = version == 0 || version == 2;
    ZUtils::Result result = ZUtils::kSuccess;
    // Keeps the first failure: later results no longer replace it, and the && chains stop at it.
    auto step = [&](ZUtils::Result r) {
        if (ZUtils::succeeded(result))
            result = r;
        return ZUtils::succeeded(result);
    };
    float dropped = 0.0f;
    if (old)
        step(codec->codeFloat("emissive", &dropped));
    step(codec->codeFloat("radius", &mRadius)) && step(codec->codeFloat("magnitude", &mMagnitude)) &&
        step(codec->codeFloat("bv", &mBV));
    if (old)
        step(codec->codeFloat("transitiondistance", &dropped));
    step(ZIO::codeObjectLink(codec, "starfield", mStarField, kReferenceFlags));
    if (version >= 2)
        step(codec->codeFloat("parallax", &mParallax)) &&
            step(ZIO::codeObjectLink(codec, "permTex", mPermTexture, kReferenceFlags)) &&
            step(ZIO::codeObjectLink(codec, "gradTex", mGradTexture, kReferenceFlags));
    if (version >= 3)
        step(codec->codeFloat("surfaceBrightness", &mSurfaceBrightness)) &&
            step(codec->codeFloat("noiseScale", &mNoiseScale)) && step(codec->codeFloat("noiseSpeed", &mNoiseSpeed)) &&
            step(codec->codeFloat("noiseMulitplier", &mNoiseMultiplier));
    if (version >= 4)
        step(codec->codeFloat("maxSurfaceBrightness", &mMaxSurfaceBrightness));
    if (version >= 5)
        step(ZIO::codeObjectLink(codec, "RenderPlanet", mRenderPlanet, kReferenceFlags));
    // Version 6 keeps the parent link too: a stored sun keeps its place, from which its
    // planets are lit.
    if (version >= 6)
        step(mInput.persist(codec, "parent"));
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result StarImpl::onLoaded()
{
    mInput.refreshParentMatrix();
    mSurfaceShader = profileShader("star-surface");
    mSimpleSurfaceShader = profileShader("star-surface-simple");
    return ZUtils::kSuccess;
}

} // namespace HV
