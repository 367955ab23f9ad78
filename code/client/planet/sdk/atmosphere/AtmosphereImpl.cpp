/*
 * Draws a planet's atmosphere as a pass over the finished scene, reading the scene's colour and
 * depth and writing the result to the current target. scheduleRender() refreshes the scene buffers
 * and queues the object; render() later swaps those buffers and calls draw(), while
 * renderWithSceneMaps() calls draw() on maps its caller supplies. Both must begin a shader phase
 * first, because that fills the parameters draw() sets its samplers on. draw() builds the sun
 * extinction table when there is none and limits the pass to the part of the target the shell
 * covers.
 */
#include "AtmosphereImpl.h"

#include "PlanetLog.h"
#include "ProfileSwitch.h"
#include "RenderablePhase.h"
#include "SkyArea.h"
#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "planet/NodeWorldPosition.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "zdrawstates/KeptDepthStates.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/StoredVersion.h"
#include "zrender/PhaseQueue.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrender/Texture.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The table: 512 x 512 texels, drawn with half a texel of texture coordinates beyond
// each edge.
constexpr uint32_t kTableExtent = 512;
// 0.5 / 512, about 0.00098 of the table's width.
constexpr float kTableMargin = 0.5f / kTableExtent;

// Gives 0 when there is no symbol manager.
uint32_t samplerEntry(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name) : 0;
}

// Pixels beyond the shell's outline that the pass still draws: a pixel the outline
// crosses shows the mean of rays spread over it.
constexpr float kOutlineMargin = 2.0f;

// The part of the current target the shell of `radius` around `centre` covers, in the
// target's unit square.
AreaCovered skyArea(ZDraw::Renderer* device, const ZMath::Matrix4f& projection, const ZMath::Vec3<float>& centre,
                    float radius, float area[4])
{
    // The view matrix and the viewport come from the device, so the answer holds for the target
    // bound at the time of the call. When that target cannot be had, All makes the caller draw
    // everywhere, and `area` keeps the values the caller gave it.
    ZMath::Matrix4f view;
    device->getState(ZDraw::StateViewMatrix, 0, view);
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZDraw::Viewport viewport;
    if (ZUtils::failed(device->getRenderTarget(target.put())) || !target)
        return AreaCovered::All;
    target->getViewport(viewport);
    return sphereArea(view, projection, centre, radius, uint32_t(viewport.width), uint32_t(viewport.height),
                      kOutlineMargin, area);
}

} // namespace

// The sprite renderer is made with the object; the drawing methods test it before use.
AtmosphereImpl::AtmosphereImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer), mSprites(kSpriteRendererClass) {}

void AtmosphereImpl::declareAttributes()
{
    declareFloatAttribute(&mMieScattering, kAtmosphereMieScatteringAttribute, 0);
    declareFloatAttribute(&mRayleighScattering, kAtmosphereRayleighScatteringAttribute, 0);
    declareFloatAttribute(&mMiePhase, kAtmosphereMiePhaseAttribute, 0);
    declareVec4fAttribute(&mInScatteringModulation, kAtmosphereModulationAttribute, 0);
    declareFloatAttribute(&mSunIlluminance, kAtmosphereSunIlluminanceAttribute, 0);
    declareFloatAttribute(&mSizeScale, kAtmosphereSizeScaleAttribute, 0);
    declareFloatAttribute(&mFalloff, kAtmosphereFalloffAttribute, 0);
}

void AtmosphereImpl::markChanged()
{
    // The cast settles which of the object's bases is reported as modified.
    markModified(static_cast<Atmosphere*>(this));
}

ZUtils::Result AtmosphereImpl::setInScatteringModulation(const ZMath::Vec4f& value)
{
    const ZMath::Vec4f& held = mInScatteringModulation;
    // Only a real difference marks the object, so setting the same value again has no effect. A
    // NaN component never equals itself and so marks it at each call.
    if (held.x != value.x || held.y != value.y || held.z != value.z || held.w != value.w) {
        mInScatteringModulation = value;
        markChanged();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result AtmosphereImpl::getInScatteringModulation(ZMath::Vec4f* out)
{
    *out = mInScatteringModulation;
    return ZUtils::kSuccess;
}

ZUtils::Result AtmosphereImpl::getPlanet(Planet** out)
{
    *out = ZUtils::Ptr<Planet>(mPlanet).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AtmosphereImpl::getShader(ZRender::Shader** out)
{
    *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AtmosphereImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                              ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    // kFalse tells the caller that nothing was queued, which is not a failure: the profile
    // switches the atmosphere off, it is disabled, or it has no shader.
    if (!profileSwitch(profile, kAtmosphereDrawnVariable, true) || !mEnabled || !mShader)
        return ZUtils::kFalse;
    // Refreshed before queueing, as render() uses the record without looking anything up itself.
    ZUtils::Result result = updateSceneTargets(profile, mSceneTargets);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    result = mShader->getPhases(context, device, profile, phases.put());
    if (ZUtils::failed(result))
        return result;
    // Only the low eight bits of the flags are passed on.
    ZRender::queueInPhases(context, this, phases.get(), extra, static_cast<uint8_t>(flags));
    return ZUtils::kSuccess;
}

ZUtils::Result AtmosphereImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                      ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    bool rebuilt = false;
    // A phase that does not begin is passed over as success, before any buffer has been swapped.
    if (!mShader || mShader->beginPhase(context, device, profile, phase, mParameters.put(), mPhaseState.put(),
                                        rebuilt) != ZUtils::kSuccess)
        return ZUtils::kSuccess;
    // Without a colour buffer there is no scene to read. The phase has begun by now, so it must be
    // ended on this way out too.
    if (!mSceneTargets.colour) {
        mShader->endPhase(context, device, profile, phase, mPhaseState.get());
        return ZUtils::kSuccess;
    }
    // The buffers the scene has just drawn become the ones read; the pass draws into
    // the other colour buffer.
    mSceneTargets.colour->flip(context);
    // Swapped along with the colour so that the depth just drawn can be sampled.
    if (mSceneTargets.depth)
        mSceneTargets.depth->flip(context);
    // Bound after the swaps, so that drawing goes to the images that are now current.
    context->setRenderTarget(mSceneTargets.target.get());
    // A multisampled target still holds the scene's samples wherever the pass does not
    // draw; a target of single samples now draws into the other image, which the pass
    // must cover whole.
    ZUtils::Ptr<ZDraw::RenderTarget> drawTarget;
    // A target with 8 samples leaves the pass free to draw the shell's area alone; one with a
    // single sample makes draw() cover the whole target.
    const bool keepsScene = ZUtils::succeeded(mSceneTargets.target->getDrawTarget(device, context, drawTarget.put())) &&
                            drawTarget && drawTarget->getSampleCount() > 1;
    ZUtils::Ptr<ZDraw::Sampler> colour, depth;
    mSceneTargets.colour->getDrawTexture(device, context, colour.put());
    if (mSceneTargets.depth)
        mSceneTargets.depth->getDrawTexture(device, context, depth.put());

    {
        // Lives to the end of this block and then puts the depth states back, after both the
        // drawing and the end of the phase.
        const ZDraw::KeptDepthStates kept(device);
        // The pass is a flat rectangle that works from the sampled depth, so the depth test must
        // not reject it and it must not write a depth of its own.
        device->setState(ZDraw::StateDepthTest, 0, false);
        device->setState(ZDraw::StateDepthWrite, 0, false);
        draw(mPlanet, device, context, profile, colour.get(), depth.get(), !keepsScene);
        mShader->endPhase(context, device, profile, phase, mPhaseState.get());
    }

    // The scene's own depth buffer is current again for the passes after this one.
    if (mSceneTargets.depth)
        mSceneTargets.depth->flip(context);
    // Bound again so that the depth buffer just swapped back takes effect. The colour is not
    // swapped back: later passes draw on top of the atmosphere.
    context->setRenderTarget(mSceneTargets.target.get());
    return ZUtils::kSuccess;
}

// Leaves render targets and buffer swaps to the caller and asks for the whole target to be
// covered. Unlike render(), it reports kFailure when the phase does not begin, so the caller can
// tell that nothing was drawn.
ZUtils::Result AtmosphereImpl::renderWithSceneMaps(Planet* planet, ZDraw::Renderer* device,
                                                   ZRender::RenderContext* context, ZRender::ShaderProfile* profile,
                                                   ZDraw::Sampler* sceneColour, ZDraw::Sampler* sceneDepth)
{
    bool rebuilt = false;
    if (!mShader || mShader->beginPhase(context, device, profile, kAtmosphereEnvironmentPhase, mParameters.put(),
                                        mPhaseState.put(), rebuilt) != ZUtils::kSuccess)
        return ZUtils::kFailure;
    // The result is held back until the phase has been ended, whether or not the drawing worked.
    const ZUtils::Result result = draw(planet, device, context, profile, sceneColour, sceneDepth, true);
    mShader->endPhase(context, device, profile, kAtmosphereEnvironmentPhase, mPhaseState.get());
    return result;
}

ZUtils::Result AtmosphereImpl::draw(Planet* planet, ZDraw::Renderer* device, ZRender::RenderContext* context,
                                    ZRender::ShaderProfile* profile, ZDraw::Sampler* sceneColour,
                                    ZDraw::Sampler* sceneDepth, bool whole)
{
    // The parameters are those the caller's beginPhase() filled in.
    if (!planet || !mParameters)
        return ZUtils::kFailure;
    ZUtils::Ptr<Star> sun;
    planet->getSun(sun.put());
    ZMath::Vec3<float> sunPosition(0.0f, 0.0f, 0.0f), planetPosition(0.0f, 0.0f, 0.0f);
    worldPosition(sun.get(), sunPosition);
    planet->getPosition(&planetPosition);
    ZMath::Matrix4f inverseView, projection;
    device->getState(ZDraw::StateInverseViewMatrix, 0, inverseView);
    device->getState(ZDraw::StateProjectionMatrix, 0, projection);
    const ZMath::Vec3<float> camera = inverseView.position();

    ZMath::Vec3<float> direction;
    // Points from the sun to the planet, the way the light travels.
    ZMath::normalize(direction, planetPosition - sunPosition);
    // The cross product below needs an axis that is not parallel to the direction. The x axis
    // serves unless the direction lies along it: (1, 0, 0) takes the y axis and gives the
    // perpendicular (0, 0, 1).
    const ZMath::Vec3<float> axis = direction.y == 0.0f && direction.z == 0.0f ? ZMath::Vec3<float>(0.0f, 1.0f, 0.0f)
                                                                               : ZMath::Vec3<float>(1.0f, 0.0f, 0.0f);
    ZMath::Vec3<float> perpendicular;
    ZMath::normalize(perpendicular, ZMath::cross(direction, axis));
    const float radius = planet->getRadius();

    // Relative to the camera, while skyArea() below takes the planet's world position.
    device->setState(kAtmospherePlanetPositionState, 0, ZMath::Vec4f(planetPosition - camera, 0.0f));
    device->setState(kAtmosphereSunDirectionState, 0, ZMath::Vec4f(direction, 0.0f));
    device->setState(kAtmosphereSunPerpendicularState, 0, ZMath::Vec4f(perpendicular, 0.0f));
    // The planet's radius and the shell's: radius 6000 with a size scale of 1.05 gives 6000 and
    // 6300. The same product bounds the area drawn below, so the two must stay equal or the shell
    // is cut off.
    device->setState(kAtmosphereRadiiState, 0, ZMath::Vec4f(radius, radius * mSizeScale, 0.0f, 0.0f));
    device->setState(kAtmosphereScatteringState, 0, ZMath::Vec4f(mRayleighScattering, mMieScattering, 0.0f, 0.0f));
    device->setState(kAtmospherePhaseState, 0, ZMath::Vec4f(mMiePhase, mSunIlluminance, mFalloff, 0.0f));
    device->setState(kAtmosphereModulationState, 0, mInScatteringModulation);

    // Made at the first draw, when a device and a context are at hand, and kept for later ones. It
    // has to come before the table's sampler is handed over below.
    if (!mTable)
        makeSunExtinctionTable(profile, context, device);

    mParameters->setSampler(samplerEntry("sceneColormap"), 0, sceneColour);
    mParameters->setSampler(samplerEntry("sceneDepthmap"), 0, sceneDepth);
    mParameters->setSampler(samplerEntry("sunExtinctionmap"), 0, mTableSampler.get());

    ZMath::Matrix4f inverseProjection;
    inverseProjection.invert(projection);
    device->setState(kAtmosphereInverseProjectionState, 0, inverseProjection);
    device->setState(kAtmosphereInverseViewState, 0, inverseView);
    const float nearClip = context->getNearClip(), farClip = context->getFarClip();
    // The first two terms undo a depth d = x - y / z, giving z = y / (x - d). With near 1 and far
    // 101 both are 1.01: z = 1 has depth 0 and z = 101 has depth 1. The clip distances must
    // differ. The last term is a sign that follows the device's front face setting.
    device->setState(kAtmosphereDepthState, 0,
                     ZMath::Vec4f(farClip / (farClip - nearClip), farClip * nearClip / (farClip - nearClip), farClip,
                                  device->getFrontFace() == 1 ? -1.0f : 1.0f));

    // Starts as the whole target, which is what the pass draws if skyArea() reports All without
    // setting an area.
    float area[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const AreaCovered covered = skyArea(device, projection, planetPosition, radius * mSizeScale, area);
    // A target that must be covered whole gets the scene copied beside the shell, where
    // the pass would only give it back; without the copying shader the pass covers it.
    if (whole && covered != AreaCovered::All &&
        ZUtils::failed(copyBeside(covered, area, profile, context, device, sceneColour))) {
        // Nothing was copied, so the pass itself is widened to the whole target.
        area[0] = area[1] = 0.0f;
        area[2] = area[3] = 1.0f;
    } else if (covered == AreaCovered::None) {
        // The shell is out of view, and the target either keeps its scene or has just received a
        // full copy.
        return ZUtils::kSuccess;
    }
    // The same rectangle serves as destination and source, so each pixel reads the scene at its
    // own place.
    if (mSprites)
        mSprites->render(area, area, mParameters.get(), device);
    return ZUtils::kSuccess;
}

ZUtils::Result AtmosphereImpl::copyBeside(AreaCovered covered, const float area[4], ZRender::ShaderProfile* profile,
                                          ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZDraw::Sampler* sceneColour)
{
    if (!mSprites)
        return ZUtils::kFailure;
    // Looked up at first need and kept; while it is not found, each call looks again.
    if (!mCopier)
        mCopier = ZStore::findNamedObject<ZRender::Shader>("atmosphere-copy");
    if (!mCopier)
        return ZUtils::kFailure;
    // The whole target, or the strips below, above, left and right of the area.
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // The first two strips take the full width and the others only the height between them, so
    // nothing is drawn twice. An area of 0.25 to 0.75 both ways leaves two strips of 1 by 0.25 and
    // two of 0.25 by 0.5.
    const float strips[4][4] = {{0.0f, 0.0f, 1.0f, area[1]},
                                {0.0f, area[3], 1.0f, 1.0f},
                                {0.0f, area[1], area[0], area[3]},
                                {area[2], area[1], 1.0f, area[3]}};
    return drawInFirstPhase(mCopier.get(), context, device, profile, [&](ZDraw::Shader* parameters) {
        parameters->setSampler(samplerEntry("sceneColormap"), 0, sceneColour);
        // With no shell in view there is no area to leave out, so one rectangle copies everything.
        if (covered == AreaCovered::None)
            return mSprites->render(whole, whole, parameters, device);
        // Where the area touches an edge of the target, the strip there has no width or height and
        // is skipped.
        for (const float* strip : strips)
            if (strip[0] < strip[2] && strip[1] < strip[3])
                mSprites->render(strip, strip, parameters, device);
        return ZUtils::kSuccess;
    });
}

ZUtils::Result AtmosphereImpl::makeSunExtinctionTable(ZRender::ShaderProfile* profile, ZRender::RenderContext* context,
                                                      ZDraw::Renderer* device)
{
    if (!mTableGenerator) {
        mTableGenerator = ZStore::findNamedObject<ZRender::Shader>("sun-extinction-table-gen");
        // mTable is still null on this way out, so the next draw tries again and logs again.
        if (!mTableGenerator) {
            Z_LOG_ERROR(kPlanetCategory, "Cannot find the sun extinction table generating shader");
            return ZUtils::kFailure;
        }
    }
    mTable = nullptr;
    mTableSampler = nullptr;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA32F);
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Ptr<ZDraw::Buffer> level;
    // Each step runs only if those before it succeeded, and the first failure is the one returned.
    // The device's own target is not changed until all of them have passed.
    ZUtils::Result result = device->createSampler(mTableSampler.put());
    if (ZUtils::succeeded(result))
        result = device->createRenderTexture(format.get(), kTableExtent, kTableExtent, 1, mTable.put());
    if (ZUtils::succeeded(result))
        result = device->createRenderTarget(target.put());
    if (ZUtils::succeeded(result))
        result = mTable->getLevelBuffer(0, level.put());
    if (ZUtils::succeeded(result))
        result = target->attach(0, 0, level.get());
    // Remembered because the table is made in the middle of the atmosphere's pass, whose target
    // must be bound again afterwards.
    ZUtils::Ptr<ZDraw::RenderTarget> previous;
    if (ZUtils::succeeded(result))
        result = device->getRenderTarget(previous.put());
    if (ZUtils::failed(result))
        return result;

    // The generator's first renderable phase, begun over the atmosphere's context.
    result = drawInFirstPhase(mTableGenerator.get(), context, device, profile, [&](ZDraw::Shader* parameters) {
        device->setRenderTarget(target.get());
        // Widening the source by the margin m puts the outer texels' centres almost on 0 and 1:
        // the first centre lies m across the target and reads -m + m * (1 + 2m) = 2m², about
        // 0.000002.
        const float source[4] = {-kTableMargin, -kTableMargin, 1.0f + kTableMargin, 1.0f + kTableMargin};
        const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        if (mSprites)
            mSprites->render(whole, source, parameters, device);
        return ZUtils::kSuccess;
    });
    if (ZUtils::failed(result))
        return result;
    // The table stops being the render target before it is handed to the sampler that reads it.
    device->setRenderTarget(previous.get());
    return mTableSampler->setTexture(mTable.get());
}

ZUtils::Result AtmosphereImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Data below version 2 holds the shader link alone, so the other fields keep the values they
    // have.
    ZUtils::Result result = codeChunkLink(codec, "shader", mShader);
    if (ZUtils::failed(result) || version < 2)
        return result;
    // The strings are the stored names and differ from the fields' names, so renaming a field must
    // leave its string alone. After a failure the remaining values are not coded, and that failure
    // is returned.
    result = codec->codeBool("enabled", &mEnabled);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("mieScatteringConstant", &mMieScattering);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("miePhaseConstant", &mMiePhase);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("rayleighScatteringConstant", &mRayleighScattering);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("inScatteringModulation", &mInScatteringModulation);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("atmosphereSizeScale", &mSizeScale);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("sunIlluminanceAtAtmosphere", &mSunIlluminance);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("atmosphereFalloffConstant", &mFalloff);
    return result;
}

} // namespace HV
