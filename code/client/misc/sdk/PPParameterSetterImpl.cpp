/*
 * Carries post-processing settings from a scene node to the draw device and the main shader
 * profile. The float and radius settings go to the device each time the node is scheduled; the
 * glare iterations and the blur downsample become profile variables, written when they are set and
 * again after loading. Scheduling also puts the listed textures on filter 0, and the node's own
 * render call puts them on filter 1. The stored form has three versions, and older objects keep
 * the defaults for what they lack.
 */
#include "PPParameterSetterImpl.h"

#include <iterator>

#include "MiscLog.h"
#include "misc/HVRenderHelper.h"
#include "zdraw/Renderer.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The draw states the node sets every frame (user-defined float states).
constexpr uint32_t kDesiredLuminanceState = 0x100013F;
constexpr uint32_t kBrightPassThresholdState = 0x1000140;
constexpr uint32_t kBloomRadiusState = 0x1000141;
constexpr uint32_t kBloomMixState = 0x1000142;
constexpr uint32_t kGlareAttenuationState = 0x1000143;
constexpr uint32_t kGlareRadiusState = 0x1000144;
constexpr uint32_t kGlareMixState = 0x1000145;
constexpr uint32_t kFirstFactorState = 0x1000146;
constexpr uint32_t kSecondFactorState = 0x1000147;

// Profile variables: one per glare pass, and the downsample choice.
constexpr uint32_t kGlareVariables[] = {0x1000148, 0x1000149, 0x100014A, 0x100014B, 0x100014C};
constexpr uint32_t kHdrOnVariable = 0x100002A;
// Indexed by the choice made in updateDownsampleVariables: entry 0 for a downsample of 1, entry 1
// for 2, entry 2 for other non-zero values.
constexpr uint32_t kDownsampleVariables[] = {0x100014D, 0x100014E, 0x100014F};

// Reference mask of the stored texture references.
constexpr uint32_t kTextureReferenceMask = 1;

// The order matters to callers: after a lookup by name, getTexture's index is the position in this
// table.
constexpr const char* kSceneTextureNames[] = {
    "scene-quarter-size-color",
    "scene-color-64x64",
    "scene-bright-pass-color-bloom-1",
    "scene-bright-pass-color-left-streak-1",
    "scene-bright-pass-color-right-streak-1",
    "scene-bright-pass-color-up-streak-1",
    "scene-bright-pass-color-down-streak-1",
    "scene-bright-pass-color-bloom-2",
    "scene-bright-pass-color-right-streak-2",
    "scene-bright-pass-color-left-streak-2",
    "scene-bright-pass-color-up-streak-2",
    "scene-bright-pass-color-down-streak-2",
    "scene-luminance-64x64",
    "scene-luminance-16x16",
    "scene-luminance-4x4",
    "scene-luminance-1x1",
    "adapted-luminance",
};

// Null when the render helper is missing or hands out no profile; both update methods then leave
// the variables alone, while the fields keep their new values.
ZUtils::Ptr<ZRender::ShaderProfile> mainProfile()
{
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    if (helper)
        helper->getMainProfile(profile.put());
    return profile;
}

// A signed field stored through the unsigned coder.
ZUtils::Result codeSigned(ZIO::Codec* codec, const char* name, int32_t& value)
{
    // The cast keeps the bits, so a negative value survives the round trip: -1 is stored as
    // 4294967295 and read back as -1.
    uint32_t stored = static_cast<uint32_t>(value);
    ZUtils::Result result = codec->codeUInt32(name, &stored);
    // The field is written back only after a successful read; a failed one leaves its old value.
    if (ZUtils::succeeded(result) && codec->isReading())
        value = static_cast<int32_t>(stored);
    return result;
}

} // namespace

void PPParameterSetterImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    // The node has no extent of its own to report, and nothing in it changes with time, so it asks
    // for no further update.
    state.hasBox = false;
    state.wantsUpdate = false;
}

ZUtils::Result PPParameterSetterImpl::setGlareIterations(uint32_t iterations)
{
    // The field has to be stored first, because updateGlareVariables reads it. Setting an equal
    // value still marks the object modified and writes the variables again.
    store(mGlareIterations, iterations);
    updateGlareVariables();
    return ZUtils::kSuccess;
}

ZUtils::Result PPParameterSetterImpl::setBlurDownsample(int32_t downsample)
{
    // An unchanged value neither marks the object modified nor touches the profile.
    if (downsample == mBlurDownsample)
        return ZUtils::kSuccess;
    store(mBlurDownsample, downsample);
    updateDownsampleVariables();
    return ZUtils::kSuccess;
}

ZUtils::Result PPParameterSetterImpl::addTexture(ZRender::RenderTexture* texture)
{
    // Duplicates are told by address, so the list holds a texture once however often it is added;
    // a repeat is logged and refused.
    for (const ZUtils::Ptr<ZRender::RenderTexture>& listed : mTextures) {
        if (listed.get() == texture) {
            Z_LOG_ERROR(kMiscCategory, "Attempting to add the same texture multiple times");
            return ZUtils::kFailure;
        }
    }
    mTextures.emplace_back(texture);
    return ZUtils::kSuccess;
}

ZUtils::Result PPParameterSetterImpl::getTexture(uint32_t index, ZRender::RenderTexture** out)
{
    *out = nullptr;
    // The output was cleared above, so a caller with an index past the end finds null there along
    // with the error.
    if (index >= mTextures.size())
        return ZUtils::kInvalidData;
    return ZUtils::handOut(mTextures[index].get(), out);
}

ZUtils::Result PPParameterSetterImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                     ZRender::ShaderProfile*, ZUtils::Unknown* extra, uint32_t)
{
    // The node queues itself for kPhase, and that entry is what leads to render() later on.
    context->queueRenderable(this, kPhase, 0, extra, 0, 0);
    // The device takes these states once the profile has declared them; until then
    // it refuses them, which is no fault of the node's.
    device->setState(kDesiredLuminanceState, 0, mDesiredLuminance);
    device->setState(kBrightPassThresholdState, 0, mBrightPassThreshold);
    // The device state is a float, so the integer radius is converted: 16 is passed as 16.0.
    device->setState(kBloomRadiusState, 0, static_cast<float>(mBloomRadius));
    device->setState(kBloomMixState, 0, mBloomMix);
    device->setState(kGlareMixState, 0, mGlareMix);
    device->setState(kGlareAttenuationState, 0, mGlareAttenuation);
    device->setState(kGlareRadiusState, 0, static_cast<float>(mGlareRadius));
    device->setState(kFirstFactorState, 0, mFirstFactor);
    device->setState(kSecondFactorState, 0, mSecondFactor);
    // The textures stay on filter 0 from here until render() switches them to 1.
    setTextureFilters(0);
    return ZUtils::kSuccess;
}

ZUtils::Result PPParameterSetterImpl::render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                             uint32_t, ZUtils::Unknown*)
{
    setTextureFilters(1);
    return ZUtils::kSuccess;
}

void PPParameterSetterImpl::setTextureFilters(uint32_t filter)
{
    for (const ZUtils::Ptr<ZRender::RenderTexture>& texture : mTextures)
        texture->setFilter(filter, filter);
}

ZUtils::Result PPParameterSetterImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A version newer than 3 is refused before a field is touched, since its layout is unknown
    // here.
    if (version > kVersion)
        return ZUtils::kFailure;
    // The glare iterations and the glare mix are stored under the bright-pass
    // threshold's name: stored objects carry the three fields of that name in this
    // order, which tells them apart.
    ZUtils::Result result = codec->codeFloat("desiredLuminance", &mDesiredLuminance);
    // Each field is coded only while the ones before it succeeded, so a failure stops the chain
    // and the later fields keep their values.
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("brightPassThreshold", &mBrightPassThreshold);
    if (ZUtils::succeeded(result))
        result = codeSigned(codec, "bloomRadius", mBloomRadius);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("bloomMix", &mBloomMix);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("glareAttenuation", &mGlareAttenuation);
    if (ZUtils::succeeded(result))
        result = codeSigned(codec, "glareRadius", mGlareRadius);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("brightPassThreshold", &mGlareIterations);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("brightPassThreshold", &mGlareMix);
    // A version 1 object ends with the glare mix, a version 2 object with the textures. Reading
    // either into a new object leaves the blur downsample at its default of 2.
    if (ZUtils::succeeded(result) && version > 1)
        result = codeTextures(codec);
    if (ZUtils::succeeded(result) && version > 2)
        result = codeSigned(codec, "blurDownsample", mBlurDownsample);
    return result;
}

ZUtils::Result PPParameterSetterImpl::codeTextures(ZIO::Codec* codec)
{
    return ZIO::codeStoredList(codec, "textures", mTextures, [&](ZUtils::Ptr<ZRender::RenderTexture>& texture) {
        ZRender::RenderTexture* coded = texture.get(); // null when reading
        const ZUtils::Result result = codec->codeObject("element", nullptr, ZRender::RenderTexture::kIID,
                                                        reinterpret_cast<void**>(&coded), kTextureReferenceMask);
        // When writing, the local pointer only borrows the list's texture. Attaching it would take
        // over a reference that this function does not own, so writing ends here.
        if (!codec->isReading())
            return result;
        texture.attach(coded);
        // A texture read as nothing is left out as one that fails to load is.
        return ZUtils::succeeded(result) && !texture ? ZUtils::kFailure : result;
    });
}

ZUtils::Result PPParameterSetterImpl::onLoaded()
{
    // Textures stored with the object take precedence; the lookup by name serves version 1 objects
    // and empty lists. Its result is ignored, so loading succeeds even when a texture is missing
    // and the list stays empty.
    if (mTextures.empty())
        findSceneTextures();
    // persist() fills the fields without going through the setters, so the profile variables have
    // to be derived from them here.
    updateGlareVariables();
    updateDownsampleVariables();
    return ZUtils::kSuccess;
}

ZUtils::Result PPParameterSetterImpl::findSceneTextures()
{
    mTextures.assign(std::size(kSceneTextureNames), nullptr);
    for (size_t i = 0; i < std::size(kSceneTextureNames); ++i) {
        mTextures[i] = ZStore::findNamedObject<ZRender::RenderTexture>(kSceneTextureNames[i]);
        if (!mTextures[i]) {
            // The lookup gives all textures or none. A null entry must not stay behind, because
            // setTextureFilters calls through each entry without a test.
            mTextures.clear();
            return ZUtils::kFailure;
        }
    }
    return ZUtils::kSuccess;
}

void PPParameterSetterImpl::updateGlareVariables()
{
    ZUtils::Ptr<ZRender::ShaderProfile> profile = mainProfile();
    if (!profile)
        return;
    // A pass is on while its index is below the iteration count: 3 turns on passes 0, 1 and 2 and
    // turns off 3 and 4; 0 turns all five off, and 5 or more turns all on.
    for (uint32_t pass = 0; pass < std::size(kGlareVariables); ++pass)
        profile->setVariable(kGlareVariables[pass], mGlareIterations > pass);
}

void PPParameterSetterImpl::updateDownsampleVariables()
{
    ZUtils::Ptr<ZRender::ShaderProfile> profile = mainProfile();
    if (!profile)
        return;
    // Zero marks a symbol not yet asked for. Once interned it is kept in the object, and later
    // calls skip the symbol manager.
    if (mHdrOffSymbol == 0) {
        ZUtils::CSymbolManager symbols;
        if (symbols)
            mHdrOffSymbol = symbols->intern("hdr-off");
    }
    const bool on = mBlurDownsample != 0;
    profile->setVariable(kHdrOnVariable, on);
    // The two HDR variables are written as opposites. At 0 the method stops after them, and the
    // downsample variables keep whatever they held.
    profile->setVariable(mHdrOffSymbol, !on);
    if (!on)
        return;
    // 1 and 2 choose their own variable; every other value the last one.
    const uint32_t chosen = mBlurDownsample == 1 ? 0 : mBlurDownsample == 2 ? 1 : 2;
    // One variable ends up true and the other two false: the default downsample of 2 gives choice
    // 1, which turns on 0x100014E.
    for (uint32_t i = 0; i < std::size(kDownsampleVariables); ++i)
        profile->setVariable(kDownsampleVariables[i], i == chosen);
}

} // namespace HV
