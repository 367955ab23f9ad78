#include "OceanRendererImpl.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "CameraInPlanet.h"
#include "PixelSpan.h"
#include "ProfileSwitch.h"
#include "StoredLinks.h"
#include "misc/HVRenderHelper.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "planet/SphereSlotDrawing.h"
#include "zdraw/QueuedDrawing.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The fade distance the ocean shaders are given.
constexpr float kWaveFadeDistance = 1500.0f;
// Ground this little above the sea still lies under it (metres), as in the sea's shader.
constexpr float kLevelTolerance = 0.01f;
// The sea lies over its level by half the wave base size, but by no more than this
// share of the planet's relief, as in the sea's vertex shader: on a planet of little
// relief a raise of the waves' size would float the sea far over its coasts, and the
// land would show through the sea's holes shifted along the eye's rays, cut off where
// the raised sea covers it.
constexpr float kRaiseShareOfRelief = 0.05f;

// How far the sea's edges may move on the screen where its vertices are raised by
// their distance from the eye (pixels).
constexpr float kRaisedShareOfPixel = 0.5f;

// The raise per unit of distance from the eye that moves a point by kRaisedShareOfPixel
// on the current target at most (0 for a parallel projection or no target).
float raisePerDistance(ZDraw::Renderer* device)
{
    return kRaisedShareOfPixel * pixelSpanPerDistance(device);
}

uint32_t samplerEntry(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name) : 0;
}

bool differ(const ZMath::Vec3<float>& a, const ZMath::Vec3<float>& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

} // namespace

void OceanRendererImpl::declareAttributes()
{
    declareUIntAttribute(&mWaveDetailMode, kOceanWaveDetailAttribute, 0);
    declareFloatAttribute(&mFalloffStart, kOceanFalloffStartState, 0);
    declareFloatAttribute(&mFalloffEnd, kOceanFalloffEndState, 0);
    declareFloatAttribute(&mOpacity, kOceanOpacityState, 0);
    declareFloatAttribute(&mRefractionIndex, kOceanRefractionIndexState, 0);
    declareFloatAttribute(&mSpecularModulation, kOceanSpecularModulationState, 0);
    declareFloatAttribute(&mSpecularShininess, kOceanSpecularShininessState, 0);
    declareVec3fAttribute(&mBlue, kOceanBlueColourState, 0);
    declareVec3fAttribute(&mGreen, kOceanGreenColourState, 0);
}

ZUtils::Result OceanRendererImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    if (id == kOceanWaveDetailAttribute)
        mWaveMaps.setDetailMode(mWaveDetailMode);
    return AttributeProviderBase::attributeChanged(id, slot, attribute);
}

ZUtils::Result OceanRendererImpl::setFalloff(float start, float end)
{
    return store(std::tie(mFalloffStart, mFalloffEnd), std::tuple(start, end));
}

ZUtils::Result OceanRendererImpl::getFalloff(float& start, float& end)
{
    start = mFalloffStart;
    end = mFalloffEnd;
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::setSpecular(float modulation, float shininess)
{
    return store(std::tie(mSpecularModulation, mSpecularShininess), std::tuple(modulation, shininess));
}

ZUtils::Result OceanRendererImpl::getSpecular(float& modulation, float& shininess)
{
    modulation = mSpecularModulation;
    shininess = mSpecularShininess;
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::setColours(const ZMath::Vec3<float>& blue, const ZMath::Vec3<float>& green)
{
    if (differ(blue, mBlue) || differ(green, mGreen)) {
        mBlue = blue;
        mGreen = green;
        markModified(static_cast<OceanRenderer*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::getColours(ZMath::Vec3<float>& blue, ZMath::Vec3<float>& green)
{
    blue = mBlue;
    green = mGreen;
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::setOceanShaders(ZRender::Shader* first, ZRender::Shader* second)
{
    if (first != mOceanShaders[0].get() || second != mOceanShaders[1].get()) {
        mOceanShaders[0] = first;
        mOceanShaders[1] = second;
        markModified(static_cast<OceanRenderer*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::setWaveReduction(float factor, float depthStart, float minimumSize)
{
    return store(std::tie(mWaveReductionFactor, mWaveDepthStart, mWaveMinimumSize),
                 std::tuple(factor, depthStart, minimumSize));
}

ZUtils::Result OceanRendererImpl::getWaveReduction(float& factor, float& depthStart, float& minimumSize)
{
    factor = mWaveReductionFactor;
    depthStart = mWaveDepthStart;
    minimumSize = mWaveMinimumSize;
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::storeShape(float& field, float value)
{
    if (field != value) {
        field = value;
        mWaveMaps.waves().reset();
        markModified(static_cast<OceanRenderer*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::getNodes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result OceanRendererImpl::findDependentNodes(ZScene::Node*, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result OceanRendererImpl::getRoot(ZScene::Node** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result OceanRendererImpl::initialise()
{
    mWaveMaps.initialise();
    mWaveMaps.setDrawnLayers(kSeaNormalLayers);
    mEnvironment.setUp(static_cast<ZScene::Container*>(this));
    mLastWaveFrame = -1;
    mapParameters.clear();
    mapParameters[kHeightMapKey] = samplerEntry("heightmap");
    if (mHasTypeData)
        mapParameters[kTypeMapKey] = samplerEntry("typemap");
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                 ZRender::ShaderProfile* profile, ZUtils::Unknown* extra,
                                                 uint32_t flags)
{
    if (!mEnabled || !planet)
        return ZUtils::kFalse;
    setSource(mOceanShaders[planet->getInitialBaseRadius() >= planet->getBaseRadius() ? 0 : 1].get());
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    if (!helper || !helper->isMainProfile(profile)) {
        if (mEnvironment.isProfile(profile))
            context->queueRenderable(this, kEnvironmentPhase, 0, extra, static_cast<uint8_t>(flags), 0);
        return ZUtils::kSuccess;
    }
    const bool frozen = profileSwitch(profile, kOceanWavesFrozenVariable, false);
    if (!profileSwitch(profile, kOceanDrawnVariable, true) || !shader)
        return ZUtils::kFalse;
    if (ZUtils::Result result = ensureInitialised(); ZUtils::failed(result))
        return result;
    const int32_t frame = context->getUserValue();
    if (frame != mLastWaveFrame && !frozen) {
        ZMath::Vec3<float> camera(0.0f, 0.0f, 0.0f);
        const ZUtils::Result result = cameraInPlanet(planet, camera)
                                          ? mWaveMaps.update(camera, planet->getRadius(), device, context, profile)
                                          : ZUtils::kFailure;
        if (ZUtils::failed(result))
            return result;
        mLastWaveFrame = frame;
        ZUtils::Ptr<ZImageTools::PixelFormat> format(OceanWaveMaps::kFormats[1]);
        if (ZUtils::succeeded(makeWaveSamplers(device)))
            mReadCopies.copy(OceanReadCopies::kNormals, device, mWaveSamplers[1].get(), format.get(),
                             OceanWaveMaps::kLayers);
    }
    // The environment cube is copied as the frames before left it, before this frame
    // draws its face: that drawing is done by now, so the copy waits for nothing, and
    // the sea reads the cube one face behind (of six drawn in turn). Until the first
    // copy the sea reads the drawn cube.
    if (mEnvironmentSampler) {
        ZUtils::Ptr<ZImageTools::PixelFormat> cubeFormat;
        if (mEnvironment.cube())
            mEnvironment.cube()->getFormat(cubeFormat.put());
        mReadCopies.copy(OceanReadCopies::kEnvironment, device, mEnvironmentSampler.get(), cubeFormat.get(), 1);
    }
    // One face of the environment map, drawn before any pass of the frame: it reads
    // nothing the frame draws, and the sea's passes then read it (or its copy) without
    // waiting for the planet's surface.
    mEnvironment.update(planet, device, context);
    if (!mEnvironmentSampler && mEnvironment.cube())
        mEnvironment.cube()->getDrawTexture(device, context, mEnvironmentSampler.put());
    return SimplePlanetRendererBaseExt::scheduleRender(context, device, profile, extra, flags);
}

ZUtils::Result OceanRendererImpl::makeWaveSamplers(ZDraw::Renderer* device)
{
    TextureArray* arrays[2] = {mWaveMaps.displacementMaps(), mWaveMaps.normalMaps()};
    for (int i = 0; i < 2; ++i) {
        if (mWaveSamplers[i] || !arrays[i])
            continue;
        ZUtils::Ptr<ZDraw::TextureArray> deviceArray;
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        arrays[i]->getDrawTexture(deviceArray.put());
        ZUtils::Result result = deviceArray ? device->createSampler(sampler.put()) : ZUtils::kFailure;
        if (ZUtils::succeeded(result))
            result = sampler->setTexture(deviceArray.get());
        if (ZUtils::failed(result))
            return result;
        mWaveSamplers[i] = sampler;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result OceanRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                         ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    if (mEnvironment.isProfile(profile)) {
        mEnvironment.pass(planet, context, device, profile, phase);
        return ZUtils::kSuccess;
    }
    // The drawing queued before the sea (its wave maps) is done while the sea's chunks
    // are prepared.
    ZUtils::Ptr<ZDraw::QueuedDrawing> queue;
    if (ZUtils::succeeded(queue.query(device)))
        queue->submitQueuedDraws();
    return SimplePlanetRendererBaseExt::render(context, device, profile, phase, extra);
}

ZUtils::Result OceanRendererImpl::bindChunkMaps(AssetSource* runtime, ZDraw::Shader* drawShader,
                                                ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                                                ZRender::RenderContext* context, int64_t& minimum, int64_t& maximum)
{
    // The wave maps' arrays, each through one sampler, and the environment cube; the
    // normal layers and the cube as copied after their drawing where the device copies
    // (the sea's program does not read the displacement layers).
    if (ZUtils::Result result = makeWaveSamplers(device); ZUtils::failed(result))
        return result;
    if (mWaveSamplers[0])
        drawShader->setSampler(kOceanDisplacementMapsEntry, 0, mWaveSamplers[0].get());
    if (mWaveSamplers[1])
        drawShader->setSampler(kOceanNormalMapsEntry, 0, seaNormalMaps());
    if (!mEnvironmentSampler && mEnvironment.cube())
        mEnvironment.cube()->getDrawTexture(device, context, mEnvironmentSampler.put());
    if (mEnvironmentSampler)
        drawShader->setSampler(kOceanEnvironmentMapEntry, 0, seaEnvironmentMap());
    return SimplePlanetRendererBaseExt::bindChunkMaps(runtime, drawShader, device, profile, context, minimum, maximum);
}

bool OceanRendererImpl::drawsChunkSlot(int64_t minimum, int64_t)
{
    if (!planet)
        return true;
    // As the sea's shader has it: the sea level in the scaled displacement range and
    // the ground's heights (thousandths of a metre, scaled) both above the reference
    // sphere, and ground within the level tolerance of the sea still under water.
    float lowest = 0.0f, highest = 0.0f;
    if (ZUtils::failed(planet->getScaledDisplacementRange(&lowest, &highest)))
        return true;
    const float sea = lowest + (highest - lowest) * planet->getBaseRadius() - planet->getInitialRadius();
    const float ground = float(minimum) / 1000.0f * planet->getHeightScale();
    return ground <= sea + kLevelTolerance;
}

void OceanRendererImpl::drawSlot(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot,
                                 ZDraw::Shader* drawShader, int64_t minimum, int64_t maximum)
{
    ZUtils::Ptr<SphereSlotDrawing> sphere;
    float lowest = 0.0f, highest = 0.0f;
    if (ZUtils::failed(sphere.query(planet)) || ZUtils::failed(planet->getScaledDisplacementRange(&lowest, &highest))) {
        SimplePlanetRendererBaseExt::drawSlot(device, view, slot, drawShader, minimum, maximum);
        return;
    }
    const float raise = std::min(mWaveMaps.shape().baseSize * 0.5f, (highest - lowest) * kRaiseShareOfRelief);
    const float radius = lowest + (highest - lowest) * planet->getBaseRadius() + raise;
    // The raise per distance the sea's shader was given with the chunk states, so that its
    // grids dip no further than it raises them; none without it (the grids then keep to
    // the raise alone).
    ZMath::Vec4f eye;
    float perDistance = 0.0f;
    if (ZUtils::failed(device->getState(kEyePositionState, 0, eye)) ||
        ZUtils::failed(device->getState(kOceanRaisePerDistanceState, 0, perDistance)))
        perDistance = 0.0f;
    sphere->drawChunkSlotOnSphere(device, view, slot, drawShader, minimum, maximum, radius, raise, eye.xyz(),
                                  perDistance);
}

ZUtils::Result OceanRendererImpl::applyChunkStates(ChunkRuntime* runtime, ZDraw::Shader* drawShader,
                                                   ZDraw::Renderer* device, ZRender::ShaderProfile* profile)
{
    const float baseSize = mWaveMaps.shape().baseSize;
    const std::pair<uint32_t, float> floats[] = {
        {kOceanWaveMapScaleState, mWaveMaps.waveMapScale()},
        {kOceanSeaLevelState, planet ? planet->getBaseRadius() : 0.0f},
        {kOceanFalloffStartState, mFalloffStart},
        {kOceanFalloffEndState, mFalloffEnd},
        {kOceanOpacityState, mOpacity},
        {kOceanRefractionIndexState, mRefractionIndex},
        {kOceanSpecularModulationState, mSpecularModulation},
        {kOceanSpecularShininessState, mSpecularShininess},
        {kOceanWaveReductionFactorState, mWaveReductionFactor},
        {kOceanWaveDepthStartState, mWaveDepthStart},
        {kOceanWaveMinimumSizeState, mWaveMinimumSize},
        {kOceanWaveFadeDistanceState, kWaveFadeDistance},
        {kOceanWaveBaseSizeState, baseSize},
        {kOceanWaveHalfBaseSizeState, baseSize * 0.5f},
        {kOceanRaisePerDistanceState, raisePerDistance(device)},
    };
    const std::pair<uint32_t, ZMath::Vec4f> colours[] = {
        {kOceanBlueColourState, ZMath::Vec4f(mBlue, 1.0f)},
        {kOceanGreenColourState, ZMath::Vec4f(mGreen, 1.0f)},
    };
    // The states a shader does not read are declared here, once per device, so that
    // every one can be set.
    const bool declare = device != mDeclaredOn;
    mDeclaredOn = device;
    auto known = [&](uint32_t id, uint32_t type) {
        uint32_t held = 0;
        const char* text = nullptr;
        if (declare && ZUtils::failed(device->getUserStateInfo(id, 0, held, text)))
            device->declareUserState(id, 0, type, "ocean");
    };
    for (const auto& [id, value] : floats) {
        known(id, ZDraw::kStateFloat);
        device->setState(id, 0, value);
    }
    for (const auto& [id, value] : colours) {
        known(id, ZDraw::kStateVec4f);
        device->setState(id, 0, value);
    }
    known(kFrameMatrixState, ZDraw::kStateMatrix);
    device->setState(kFrameMatrixState, 0, mWaveMaps.cameraFrame());
    // The sea's shader places the sea level in the planet's scaled displacement range,
    // as drawsChunkSlot does: set for every chunk, since the data creators leave their
    // own ranges (unscaled, or about the planet's radius) in the same state.
    float lowest = 0.0f, highest = 0.0f;
    if (planet && ZUtils::succeeded(planet->getScaledDisplacementRange(&lowest, &highest))) {
        known(kPlanetDisplacementRangeState, ZDraw::kStateVec4f);
        device->setState(kPlanetDisplacementRangeState, 0, ZMath::Vec4f(lowest, highest, 0.0f, 0.0f));
    }
    return SimplePlanetRendererBaseExt::applyChunkStates(runtime, drawShader, device, profile);
}

ZUtils::Result OceanRendererImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = SimplePlanetRendererBaseExt::persist(codec, version);
    if (ZUtils::failed(result) || version <= 1)
        return result;
    result = codec->codeBool("hasTypeData", &mHasTypeData);
    if (ZUtils::succeeded(result) && version == 2) {
        float oceanHeight = 0.0f;
        result = codec->codeFloat("oceanHeight", &oceanHeight);
    }
    const std::pair<const char*, float*> constants[] = {
        {"falloffStart", &mFalloffStart},
        {"falloffEnd", &mFalloffEnd},
        {"opacity", &mOpacity},
        {"refractionIndex", &mRefractionIndex},
        {"specularModulation", &mSpecularModulation},
        {"specularShininess", &mSpecularShininess},
    };
    for (const auto& [name, field] : constants)
        if (ZUtils::succeeded(result))
            result = codec->codeFloat(name, field);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("blueColour", &mBlue);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("greenColour", &mGreen);
    for (ZUtils::Ptr<ZRender::Shader>& oceanShader : mOceanShaders) {
        if (ZUtils::failed(result))
            break;
        if (version < 4)
            oceanShader = shader;
        else
            result = codeChunkLink(codec, "oceanShader", oceanShader);
    }
    if (ZUtils::succeeded(result) && version >= 5) {
        result = codec->codeFloat("waveReductionFactor", &mWaveReductionFactor);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("waveDepthStart", &mWaveDepthStart);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("waveMinimumSize", &mWaveMinimumSize);
    }
    if (ZUtils::succeeded(result) && version >= 6)
        result = codec->codeBool("enabled", &mEnabled);
    if (ZUtils::succeeded(result) && version >= 7)
        result = codec->codeBool("shadows", &mShadows);
    if (ZUtils::succeeded(result) && version >= 8)
        result = persistWaveShape(codec);
    return result;
}

ZUtils::Result OceanRendererImpl::persistWaveShape(ZIO::Codec* codec)
{
    OceanWaveShape& shape = mWaveMaps.shape();
    const std::pair<const char*, float*> values[] = {
        {"waveBaseSize", &shape.baseSize},
        {"waveSizeDecay", &shape.sizeDecay},
        {"waveLengthScale", &shape.lengthScale},
    };
    ZUtils::Result result = ZUtils::kSuccess;
    for (const auto& [name, field] : values)
        if (ZUtils::succeeded(result))
            result = codec->codeFloat(name, field);
    // Waves made before the shape was read are made again with it.
    if (codec->isReading())
        mWaveMaps.waves().reset();
    return result;
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<OceanRendererImpl>> sOceanRenderer(
    kOceanRendererClass, "HV::COceanRenderer", "Ocean renderer", "planet");

} // namespace

} // namespace HV
