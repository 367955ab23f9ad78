// What is where: colours, maps and switches; the state build; the alpha analysis of
// the diffuse map; the stored form.
#include "SimpleShaderImpl.h"

#include "ShaderSupport.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/Media.h"
#include "zio/URIManager.h"

namespace ZRender {

namespace {

constexpr int32_t kAlphaGreater = 4;

} // namespace

SimpleShaderImpl::SimpleShaderImpl(ZUtils::Unknown* outer) : CoreShaderInstance(outer) {}

// The class inherits several interfaces, so the cast names the one through which the object is
// passed on.
void SimpleShaderImpl::changed()
{
    markModified(static_cast<SimpleShader*>(this));
}

// Getters come through here as well, so merely reading a colour can create the block.
StateBlock* SimpleShaderImpl::states()
{
    if (!mCore.stateBlock()) {
        CStateBlock block;
        if (!block)
            return nullptr;
        // The block must be installed before the defaults are set: each setter calls states()
        // again and would otherwise find no block and recurse.
        mCore.setStateBlock(block.get());
        setEmissiveColor(ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
        setAmbientColor(ZDraw::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
        setDiffuseColor(ZDraw::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
        setSpecularColor(ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
        setShininess(1.0f);
    }
    return mCore.stateBlock();
}

ZUtils::Result SimpleShaderImpl::setColor(uint32_t state, const ZDraw::Vec4f& color)
{
    changed();
    StateBlock* block = states();
    return block ? block->setState(state, 0, color) : ZUtils::kFailure;
}

// When there is no block the colour is left untouched, so a caller can preset a fallback, as
// isTransparent does.
ZUtils::Result SimpleShaderImpl::getColor(uint32_t state, ZDraw::Vec4f& color)
{
    StateBlock* block = states();
    return block ? block->getState(state, 0, color) : ZUtils::kFailure;
}

ZUtils::Result SimpleShaderImpl::setDiffuseColor(const ZDraw::Vec4f& color)
{
    changed();
    StateBlock* block = states();
    if (!block)
        return ZUtils::kFailure;
    // The old colour has to be read before it is overwritten. The 1.0 stands in when the block
    // holds no diffuse value.
    ZDraw::Vec4f old(1.0f);
    block->getState(kDiffuse, 0, old);
    // A rebuild is needed when the alpha moves to or from exactly 1, since that switches blending
    // in buildStates. Going from 1.0 to 0.5 sets the dirty bit; going from 0.5 to 0.25 does not,
    // as blending is already on and just the colour changes.
    if ((old.w == 1.0f) != (color.w == 1.0f))
        mFlags |= kStatesDirty;
    return block->setState(kDiffuse, 0, color);
}

ZUtils::Result SimpleShaderImpl::setShininess(float shininess)
{
    changed();
    StateBlock* block = states();
    return block ? block->setState(ZDraw::StateShininess, 0, shininess) : ZUtils::kFailure;
}

float SimpleShaderImpl::getShininess()
{
    float shininess = 0.0f;
    if (StateBlock* block = states())
        block->getState(ZDraw::StateShininess, 0, shininess);
    return shininess;
}

// A different map can change the outcome of alphaDecision, so the states are rebuilt at the next
// beginPhase.
ZUtils::Result SimpleShaderImpl::setMap(uint32_t entry, Texture* texture)
{
    mFlags |= kStatesDirty;
    return mCore.setTexture(entry, texture);
}

ZUtils::Result SimpleShaderImpl::setNormalMap(Texture* texture)
{
    return setMap(symbolOf("normalMap"), texture);
}

// The caller receives a reference of its own and must release it. Looking up a missing entry
// through textureOf makes an empty one.
ZUtils::Result SimpleShaderImpl::getMap(uint32_t entry, Texture** out)
{
    *out = ZUtils::Ptr<Texture>(mCore.textureOf(entry)).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleShaderImpl::getNormalMap(Texture** out)
{
    const uint32_t entry = symbolOf("normalMap");
    // Checked first so that a mere query does not add a normal map entry to a shader that has
    // none.
    if (!mCore.hasEntry(entry))
        return ZUtils::kFailure;
    return getMap(entry, out);
}

ZUtils::Result SimpleShaderImpl::setFlag(uint32_t bit, bool on)
{
    // From the initial 0x8003, turning kAdditive (0x8) on gives 0x800B, and turning kDepthTest
    // (0x2) off gives 0x8001. The dirty bit is added afterwards, even if the switch already had
    // the requested value.
    mFlags = on ? (mFlags | bit) : (mFlags & ~bit);
    mFlags |= kStatesDirty;
    changed();
    return ZUtils::kSuccess;
}

// Relies on the flags and the diffuse colour without asking the map for its format. A masked map
// found by updateAlphaMask also counts as transparent, because kMapAlpha stays set beside
// kAlphaMask.
bool SimpleShaderImpl::isTransparent()
{
    ZDraw::Vec4f diffuse(1.0f);
    getColor(kDiffuse, diffuse);
    return (mFlags & (kMapAlpha | kVertexAlpha)) != 0 || diffuse.w < 1.0f;
}

bool SimpleShaderImpl::alphaDecision(bool makeSpecularEntry)
{
    if (makeSpecularEntry)
        mCore.textureOf(kSpecularMap);
    // Looked up before the flags are tested, so the diffuse entry exists even when the analysis
    // already settles the answer.
    Texture* diffuseMap = mCore.textureOf(kDiffuseMap);
    // A finished analysis outranks the format: a map whose format has an alpha channel but whose
    // texels are all opaque is drawn as opaque.
    if (mFlags & (kMapAlpha | kMapOpaque))
        return (mFlags & kMapAlpha) != 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (!diffuseMap || ZUtils::failed(diffuseMap->getFormat(format.put())) || !format)
        return false;
    return format->hasAlpha();
}

void SimpleShaderImpl::buildStates()
{
    StateBlock* block = states();
    if (!block)
        return;
    // The block is the sole home of the surface values, so they are copied out before clear() and
    // written back at the end. These initial values apply to states the block does not hold.
    ZDraw::Vec4f emissive(0.0f), ambient(1.0f), diffuse(1.0f), specular(0.0f);
    float shininess = 1.0f;
    block->getState(kEmissive, 0, emissive);
    block->getState(kAmbient, 0, ambient);
    block->getState(kDiffuse, 0, diffuse);
    block->getState(kSpecular, 0, specular);
    block->getState(ZDraw::StateShininess, 0, shininess);
    block->clear();

    const bool alpha = alphaDecision(true);
    // Remembers the decision behind this build, so that onLoaded can tell whether a stored block
    // still fits its map.
    mFlags = alpha ? (mFlags | kBuiltWithAlpha) : (mFlags & ~kBuiltWithAlpha);
    const bool additive = (mFlags & kAdditive) != 0;
    const int32_t destination = additive ? ZDraw::kBlendOne : ZDraw::kBlendOneMinusSourceAlpha;
    // Shared by the three blending cases. The blending switch is registered with addSavedState;
    // the two factors are just set.
    auto blend = [&](int32_t source, int32_t target) {
        block->addSavedState(ZDraw::StateBlending, 0);
        block->setState(ZDraw::StateBlending, 0, int32_t{1});
        block->setState(ZDraw::StateSourceBlendFactor, 0, source);
        block->setState(ZDraw::StateDestinationBlendFactor, 0, target);
    };
    if (alpha) {
        // A mask needs no blending: the alpha test compares against 0.5 and the depth write switch
        // is left as it was.
        if (mFlags & kAlphaMask) {
            block->addSavedState(ZDraw::StateAlphaTest, 0);
            block->setState(ZDraw::StateAlphaTest, 0, int32_t{1});
            block->setState(ZDraw::StateAlphaFunction, 0, kAlphaGreater);
            block->setState(ZDraw::StateAlphaReference, 0, 0.5f);
        } else {
            // Clearing kDepthWrite makes the check below turn depth writing off. The change stays
            // in the flags, so getDepthWrite then reports false. With an alpha format and initial
            // flags of 0x8003, the word becomes 0x8203, then 0x8282 here, and 0x0282 once the
            // dirty bit is cleared.
            mFlags = (mFlags & ~kDepthWrite) | kDepthWriteBlended;
            blend(ZDraw::kBlendSourceAlpha, destination);
        }
    }
    if (!(mFlags & kDepthWrite)) {
        block->addSavedState(ZDraw::StateDepthWrite, 0);
        block->setState(ZDraw::StateDepthWrite, 0, int32_t{0});
    }
    if (!(mFlags & kDepthTest)) {
        block->addSavedState(ZDraw::StateDepthTest, 0);
        block->setState(ZDraw::StateDepthTest, 0, int32_t{0});
    }
    // Comes after the map's case and applies on top of it, so a masked map with a diffuse alpha of
    // 0.5 gets both the alpha test and blending.
    if ((mFlags & kVertexAlpha) || diffuse.w < 1.0f) {
        block->addSavedState(ZDraw::StateDepthWrite, 0);
        blend(ZDraw::kBlendSourceAlpha, destination);
        block->setState(ZDraw::StateDepthWrite, 0, int32_t{0});
        // CombineModulate multiplies the inputs, so the alphas of map and surface both count.
        block->setState(ZDraw::StateAlphaCombine, 0, kCombineModulate);
    } else if (!alpha && additive) {
        // Additive drawing without any alpha adds source and destination at full weight, so source
        // alpha plays no part.
        block->addSavedState(ZDraw::StateDepthWrite, 0);
        blend(ZDraw::kBlendOne, ZDraw::kBlendOne);
        block->setState(ZDraw::StateDepthWrite, 0, int32_t{0});
    }
    if (mFlags & kVertexColor) {
        block->addSavedState(ZDraw::StateModulateAmbient, 0);
        block->addSavedState(ZDraw::StateModulateDiffuse, 0);
        block->setState(ZDraw::StateModulateAmbient, 0, int32_t{1});
        block->setState(ZDraw::StateModulateDiffuse, 0, int32_t{1});
    }
    block->setState(kEmissive, 0, emissive);
    block->setState(kAmbient, 0, ambient);
    block->setState(kDiffuse, 0, diffuse);
    block->setState(kSpecular, 0, specular);
    // Shininess is written as 0 when all four specular components are 0, and getShininess then
    // reads that 0 from the block.
    const bool noSpecular = specular.x == 0.0f && specular.y == 0.0f && specular.z == 0.0f && specular.w == 0.0f;
    block->setState(ZDraw::StateShininess, 0, noSpecular ? 0.0f : shininess);
    block->setState(ZDraw::StateLighting, 0, int32_t{1});
    // Cleared last. The early return for a missing block leaves the bit set, so the next
    // beginPhase tries again.
    mFlags &= ~kStatesDirty;
}

ZUtils::Result SimpleShaderImpl::beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                            uint32_t phase, ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState,
                                            bool& rebuilt)
{
    // Setters merely mark the states dirty, so several changes between two drawings cost one
    // rebuild.
    if (mFlags & kStatesDirty)
        buildStates();
    return mCore.beginPhase(context, device, extra, phase, drawShader, phaseState, rebuilt);
}

// Reads the first level of the diffuse map (a mip-map texture's stored image) and
// notes whether its texels are all opaque, mix transparent and opaque (a mask), or
// hold partial alpha (blending).
ZUtils::Result SimpleShaderImpl::updateAlphaMask()
{
    // The old verdict is dropped first. Each early return before the image has been read reports
    // success with kMapAlpha clear, so callers cannot tell an unreadable map from one without
    // alpha.
    mFlags &= ~kMapAlpha;
    Texture* diffuseMap = mCore.textureOf(kDiffuseMap);
    ZUtils::Ptr<MipMapTexture> levels;
    ZUtils::Ptr<ZIO::MediaObject> level;
    if (!diffuseMap || ZUtils::failed(levels.query(diffuseMap)) || ZUtils::failed(levels->getLevel(0, level.put())) ||
        !level)
        return ZUtils::kSuccess;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Source> source;
    if (!uris || ZUtils::failed(uris->createMediaHandler(level.get(), ZImageTools::Source::kIID, source.putVoid())) ||
        !source)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (ZUtils::failed(source->getPixelFormat(format.put())) || !format || !format->hasAlpha())
        return ZUtils::kSuccess;
    const uint32_t width = source->getWidth(), height = source->getHeight();
    // The extent is bounded before createImage allocates memory for it.
    if (width == 0 || height == 0 || width > ZImageTools::kMaxStoredExtent || height > ZImageTools::kMaxStoredExtent)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZImageTools::Image> image;
    if (ZUtils::failed(format->createImage(width, height, image.put())) ||
        ZUtils::failed(source->read(image.get(), 0, 0)))
        return ZUtils::kSuccess;

    // Blending is assumed from here on, and the scan below may narrow it to a mask or to opaque.
    // With vertex alpha the drawing blends anyway, so the scan is skipped.
    mFlags = (mFlags & ~kAlphaMask) | kMapAlpha;
    if (mFlags & kVertexAlpha)
        return ZUtils::kSuccess;
    bool transparent = false, opaque = false;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // The alpha is the top byte: 0x80FFFFFF gives 128, which is partial, so the scan stops
            // at once and the blending verdict stands.
            const uint32_t alpha = format->getPixel(image.get(), x, y) >> 24;
            if (alpha == 0)
                transparent = true;
            else if (alpha == 255)
                opaque = true;
            else
                return ZUtils::kSuccess;
        }
    }
    // A mask needs both extremes. A map whose texels all have alpha 0 matches neither branch and
    // keeps the blending verdict.
    if (transparent && opaque)
        mFlags |= kAlphaMask;
    else if (opaque)
        mFlags = (mFlags & ~kMapAlpha) | kMapOpaque;
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleShaderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    // Builds pending states before writing, so that the stored flags and the stored block agree.
    // When reading, both are about to be replaced.
    if (!codec->isReading() && (mFlags & kStatesDirty))
        buildStates();
    ZUtils::Result result = codec->codeUInt32("flags", &mFlags);
    return ZUtils::succeeded(result) ? mCore.persist(codec, version) : result;
}

ZUtils::Result SimpleShaderImpl::onLoaded()
{
    mCore.convertLegacyTextures();
    // Runs after the legacy conversion, since it looks up the diffuse map in the core. If the
    // flags say the block was built with alpha but the map now gives none, the states are rebuilt
    // at the next beginPhase.
    if (alphaDecision(false) != ((mFlags & kBuiltWithAlpha) != 0))
        mFlags |= kStatesDirty;
    return ZUtils::kSuccess;
}

} // namespace ZRender
