/*
 * Redraws the ocean's displacement and normal maps on each update, one sprite pass after another
 * into the elements of two texture arrays. update advances the time, derives scale, frame and
 * shift from the camera, and hands over to renderMaps, which brings the wave textures up to date,
 * creates missing arrays and goes through the layers. Index 0 means displacement and 1 means
 * normals throughout, for generators, arrays and formats alike. Displacement has to be drawn
 * first, since the normal pass samples it, and the passes for each layer read the members that
 * update has just set.
 */
#include "OceanWaveMaps.h"

#include <math.h>

#include <algorithm>

#include "RenderablePhase.h"
#include "planet/FixedSymbols.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zrender/ShaderProfile.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

constexpr const char* kGeneratorNames[2] = {"ocean-displacementmap-gen", "ocean-normalmap-gen"};
constexpr float kWhole[4] = {0.0f, 0.0f, 1.0f, 1.0f};

uint32_t samplerEntry(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name) : 0;
}

// Makes the array's element current as the device's render target.
ZUtils::Result targetElement(TextureArray* array, uint32_t index, ZDraw::Renderer* device)
{
    ZUtils::Ptr<Texture> element;
    ZUtils::Result result = array->getElement(index, element.put());
    ZUtils::Ptr<VideoRenderTexture> renderable;
    if (ZUtils::succeeded(result))
        result = renderable.query(element.get());
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    if (ZUtils::succeeded(result))
        result = renderable->getRenderTarget(target.put());
    return ZUtils::succeeded(result) ? device->setRenderTarget(target.get()) : result;
}

} // namespace

OceanWaveMaps::OceanWaveMaps() : mSprites(kSpriteRendererClass) {}

void OceanWaveMaps::initialise()
{
    mTime = 0.0f;
    for (int i = 0; i < 2; ++i)
        mGenerators[i] = ZStore::findNamedObject<ZRender::Shader>(kGeneratorNames[i]);
}

void OceanWaveMaps::setDetailMode(uint32_t mode)
{
    mDetailMode = mode;
    // A mode above 2 keeps the wave count, but texturesSummed then yields 0, so the displacement
    // layers get no draw at all. A changed count makes the next update build a new wave table.
    if (mode <= 2)
        mShape.count = OceanWaves::waveCountOfMode(mode);
}

void OceanWaveMaps::setDrawnLayers(uint32_t count)
{
    // 0 becomes 1 and 9 becomes 4, so the layer loop draws at least one layer and stays inside the
    // arrays.
    mDrawnLayers = std::clamp(count, 1u, kLayers);
}

ZUtils::Result OceanWaveMaps::update(const ZMath::Vec3<float>& camera, float radius, ZDraw::Renderer* device,
                                     ZRender::RenderContext* context, ZRender::ShaderProfile* profile)
{
    // The step is per call, not per elapsed second: 30 calls add 8, and a second call within one
    // frame would run the waves ahead.
    mTime = float(double(mTime) + 8.0 * (1.0 / 30.0));
    mScale = OceanWaves::waveMapScale(double(camera.length()) - double(radius));
    ZMath::Vec3<float> side, forward, up;
    ZMath::Vec2<float> angles;
    mTracker.update(camera, side, forward, up, angles);
    // The axes stand in the columns, so a row vector d times this matrix gives its dot products
    // with side, forward and up, and a w of 0.
    mCameraFrame =
        ZMath::Matrix4f(ZMath::Vec4f(side.x, forward.x, up.x, 0.0f), ZMath::Vec4f(side.y, forward.y, up.y, 0.0f),
                        ZMath::Vec4f(side.z, forward.z, up.z, 0.0f), ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    // Angle times radius is the arc travelled: an angle of 0.001 at radius 6000000 shifts the maps
    // by -6000.
    mOffset = ZMath::Vec4f(-angles.x * radius, -angles.y * radius, 0.0f, 1.0f);
    return renderMaps(device, context, profile);
}

ZUtils::Result OceanWaveMaps::renderMaps(ZDraw::Renderer* device, ZRender::RenderContext* context,
                                         ZRender::ShaderProfile* profile)
{
    // Comes first because the displacement pass takes its textures and their count from mWaves.
    // Until the loop below starts, a failure can return at once, as the render target is still the
    // caller's.
    ZUtils::Result result = mWaves.update(mShape, device);
    if (ZUtils::failed(result))
        return result;
    if (!mGenerators[0] || !mGenerators[1])
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::RenderTarget> previous;
    result = device->getRenderTarget(previous.put());
    if (ZUtils::failed(result))
        return result;
    for (uint32_t kind = 0; kind < 2 && ZUtils::succeeded(result); ++kind) {
        if (!mMaps[kind]) {
            // Stored in mMaps only once initialised, so a failed creation is tried again on the
            // next update and no half-made array is ever drawn to.
            ZUtils::Ptr<TextureArray> array(kVideoRenderTextureArrayClass);
            ZUtils::Ptr<ZImageTools::PixelFormat> format(kFormats[kind]);
            result = array && format ? array->initialise(kLayers, kExtent, kExtent, format.get()) : ZUtils::kFailure;
            if (ZUtils::succeeded(result))
                mMaps[kind] = array;
        }
        for (uint32_t layer = 0; layer < mDrawnLayers && ZUtils::succeeded(result); ++layer) {
            result = targetElement(mMaps[kind].get(), layer, device);
            if (ZUtils::succeeded(result))
                result = kind == 0 ? renderDisplacement(layer, device, context, profile)
                                   : renderNormals(layer, device, context, profile);
        }
    }
    // Reached after a failed layer too, because the loops end on a bad result instead of
    // returning.
    device->setRenderTarget(previous.get());
    return result;
}

// Set once the generator's phase has begun: the device knows the states of a program
// from its first use on.
void OceanWaveMaps::setLayerStates(uint32_t layer, ZDraw::Renderer* device)
{
    device->setState(kOceanWaveTimeState, 0, mTime);
    // Layers 0 to 3 get 1, 2, 4 and 8 times the base scale.
    device->setState(kOceanWaveMapScaleState, 0, float(1u << layer) * mScale);
}

ZUtils::Result OceanWaveMaps::renderDisplacement(uint32_t layer, ZDraw::Renderer* device,
                                                 ZRender::RenderContext* context, ZRender::ShaderProfile* profile)
{
    return drawInFirstPhase(mGenerators[0].get(), context, device, profile, [&](ZDraw::Shader* parameters) {
        setLayerStates(layer, device);
        device->setState(kOceanWaveOffsetState, 0, mOffset);
        // The blend states belong to the device, so they are read here and put back at the end;
        // otherwise the additive blending would carry over into the next layer's first draw.
        int32_t source = 0, destination = 0;
        bool blending = false;
        device->getState(ZDraw::StateSourceBlendFactor, 0, source);
        device->getState(ZDraw::StateDestinationBlendFactor, 0, destination);
        device->getState(ZDraw::StateBlending, 0, blending);
        device->setState(ZDraw::StateDepthTest, 0, false);
        // The textures add up: the first is drawn as it is, the others blended one to one.
        const uint32_t summed = OceanWaves::texturesSummed(mDetailMode, layer, mWaves.textureCount());
        const uint32_t wave = samplerEntry("wavemap");
        ZUtils::Result result = ZUtils::kSuccess;
        for (uint32_t t = 0; t < summed && t < mWaves.textures().size() && ZUtils::succeeded(result); ++t) {
            parameters->setSampler(wave, 0, mWaves.textures()[t].sampler.get());
            // Switched once, since the states hold for the remaining draws: with four textures,
            // draws 1 to 3 are added to draw 0, and with a single texture this is not reached.
            if (t == 1) {
                device->setState(ZDraw::StateSourceBlendFactor, 0, ZDraw::kBlendOne);
                device->setState(ZDraw::StateDestinationBlendFactor, 0, ZDraw::kBlendOne);
                device->setState(ZDraw::StateBlending, 0, true);
            }
            // A failure ends the loop without leaving the lambda, so the states below are still
            // restored.
            result = mSprites ? mSprites->render(kWhole, kWhole, parameters, device) : ZUtils::kFailure;
        }
        device->setState(ZDraw::StateDepthTest, 0, true);
        device->setState(ZDraw::StateSourceBlendFactor, 0, source);
        device->setState(ZDraw::StateDestinationBlendFactor, 0, destination);
        device->setState(ZDraw::StateBlending, 0, blending);
        return result;
    });
}

ZUtils::Result OceanWaveMaps::renderNormals(uint32_t layer, ZDraw::Renderer* device, ZRender::RenderContext* context,
                                            ZRender::ShaderProfile* profile)
{
    return drawInFirstPhase(mGenerators[1].get(), context, device, profile, [&](ZDraw::Shader* parameters) {
        setLayerStates(layer, device);
        ZUtils::Ptr<Texture> displacement;
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        // The displacement array exists by now, because renderMaps finishes kind 0 for the same
        // layers before it starts kind 1.
        ZUtils::Result result = mMaps[0]->getElement(layer, displacement.put());
        if (ZUtils::succeeded(result))
            result = displacement->getDrawSampler(sampler.put());
        if (ZUtils::succeeded(result)) {
            parameters->setState(ZDraw::StateUserInteger, 0, int32_t(layer));
            parameters->setSampler(samplerEntry("displacementmap"), 0, sampler.get());
            result = mSprites ? mSprites->render(kWhole, kWhole, parameters, device) : ZUtils::kFailure;
        }
        return result;
    });
}

} // namespace HV
