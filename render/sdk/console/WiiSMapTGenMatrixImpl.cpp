/*
 * Works out the texture matrices for a spot light's shadow map and ramp and sends them to the draw
 * device. Each update first makes sure the attributes exist, then looks for a spot light, computes
 * slots 2 and 3 from device state, and writes all four slots to the device. getAttribute hands out
 * those same attribute objects, so a holder sees the values of the latest update. The rampMap
 * sampler and the lightViewMat state must already be on the device when an update finds a spot
 * light.
 */
#include "WiiSMapTGenMatrixImpl.h"

#include <cstdio>

#include "ShadowmapTexGen.h"
#include "zdraw/WiiRenderer.h"
#include "zdrawstates/States.h"
#include "zrender/Light.h"
#include "zrender/RenderContext.h"
#include "zutils/Symbol.h"

namespace ZRender {

WiiSMapTGenMatrixImpl::WiiSMapTGenMatrixImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer)
{
    // Only entry 2 is ever computed; the others stay identity unless persist reads them.
    for (ZMath::Matrix4f& matrix : mTexGen)
        matrix = ZMath::Matrix4f::identity;
}

ZUtils::Result WiiSMapTGenMatrixImpl::makeAttributes()
{
    // Slot 0 can stand for all four, because the members are filled only after every create has
    // succeeded.
    if (mAttributes[0])
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZShell::Attribute> made[kMatrixCount];
    for (uint32_t slot = 0; slot < kMatrixCount; ++slot) {
        const ZUtils::Result result = made[slot].create(ZShell::CAttribute::kCLSID);
        if (ZUtils::failed(result))
            return result;
        made[slot]->setId(ZDraw::StateTextureMatrix);
        made[slot]->setSlot(slot);
        made[slot]->setMatrix4f(ZMath::Matrix4f::identity);
    }
    // A failed create returns before this point, so the members stay null and the next update
    // starts afresh.
    for (int slot = 0; slot < kMatrixCount; ++slot)
        mAttributes[slot] = std::move(made[slot]);
    return ZUtils::kSuccess;
}

ZUtils::Result WiiSMapTGenMatrixImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    // All four share the texture-matrix id, so the slot tells them apart: slot 3 gives the shadow
    // matrix, slot 4 matches nothing. The caller gets a reference of its own. Before the first
    // update every pointer is null and no request matches.
    for (auto& attribute : mAttributes)
        if (attribute && attribute->getId() == id && attribute->getSlot() == slot) {
            *out = ZUtils::Ptr<ZShell::Attribute>(attribute).detach();
            return ZUtils::kSuccess;
        }
    return ZShell::kNoSuchAttribute;
}

ZUtils::Result WiiSMapTGenMatrixImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result WiiSMapTGenMatrixImpl::update(RenderContext* context)
{
    ZUtils::Result result = makeAttributes();
    if (ZUtils::failed(result))
        return result;
    if (!context || context->getContextObjectState() == 0)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Light> light;
    ZUtils::Ptr<SpotLight> spot;
    // Having no spot light is not an error: the attributes keep their last values and nothing is
    // sent.
    if (ZUtils::failed(context->findLightData(0, light.put())) || ZUtils::failed(spot.query(light.get())))
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Renderer> device;
    context->getRenderer(device.put());
    if (!device)
        return ZUtils::kFailure;
    result = computeMatrices(spot.get(), device.get());
    if (ZUtils::failed(result))
        return result;
    // Slots 0 and 1 go out too, although computeMatrices never writes them.
    for (const auto& attribute : mAttributes)
        device->setState(ZDraw::StateTextureMatrix, attribute->getSlot(), *attribute->getMatrix4f());
    return ZUtils::kSuccess;
}

ZUtils::Result WiiSMapTGenMatrixImpl::computeMatrices(SpotLight* light, ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZDraw::WiiRenderer> console;
    ZUtils::Result result = console.query(device);
    if (ZUtils::failed(result))
        return result;
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return ZUtils::kFailure;
    // The ramp texture's width.
    ZUtils::Ptr<ZDraw::Sampler> ramp;
    result = device->getSampler(symbols->intern("rampMap"), 0, ramp.put());
    if (ZUtils::failed(result))
        return result;
    if (!ramp)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::TextureBase> bound;
    result = ramp->getTexture(bound.put());
    ZUtils::Ptr<ZDraw::Texture> texture;
    if (ZUtils::succeeded(result))
        result = texture.query(bound.get());
    // The query runs only after getTexture succeeded, so this one check covers both steps.
    if (ZUtils::failed(result))
        return result;
    uint32_t width = 0, height = 0;
    if (ZUtils::failed(texture->getLevelExtent(0, width, height)))
        width = 0;

    // The result of reading the world matrix is not checked, so identity is the fallback; a
    // missing light view matrix, in contrast, ends the computation.
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    ZMath::Matrix4f lightView;
    result = device->getState(symbols->intern("lightViewMat"), 0, lightView);
    if (ZUtils::failed(result))
        return result;
    console->convertLightViewMatrix(lightView, device->getFrontFace());

    ShadowmapTexGen out;
    result = computeShadowmapTexGen(world, lightView, static_cast<float>(width),
                                    {light->getFrontClip(), light->getRange(), light->getMaxAngle()}, out);
    if (ZUtils::failed(result))
        return result;
    // Reached only on success, so a failure above leaves the previous matrices whole. The stored
    // entry takes out.ramp, while the attribute of the same slot takes rampInLight.
    mTexGen[kRampSlot] = out.ramp;
    mAttributes[kRampSlot]->setMatrix4f(out.rampInLight);
    mAttributes[kShadowSlot]->setMatrix4f(out.shadowInLight);
    return ZUtils::kSuccess;
}

ZUtils::Result WiiSMapTGenMatrixImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kSuccess;
    for (int i = 0; i < kMatrixCount && ZUtils::succeeded(result); ++i)
        for (int j = 0; j < 4 && ZUtils::succeeded(result); ++j) {
            // Names run from texGen[0][0] to texGen[3][3], one per matrix row; each takes 12
            // characters and the terminator.
            char name[48];
            std::snprintf(name, sizeof name, "texGen[%d][%d]", i, j);
            result = codec->codeVec4f(name, &mTexGen[i][j]);
        }
    return result;
}

} // namespace ZRender
