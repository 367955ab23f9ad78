/*
 * Draws cascaded shadow maps from a cached set of objects: the maps, their textures and a copy of
 * the cast pass. drawFrame declares the states, picks the renderable to copy, builds the set
 * through createMaps when mMaps is empty, then draws slice by slice and binds the results.
 * releaseMaps drops the whole set at once, and the next frame that can draw builds it again, so
 * code that changes the map count or the cast pass only has to call it. The light matrix provider
 * is shared by the slices, so its frustum, the draw and the reading of its matrix belong together
 * in one pass of the loop.
 */
#include "zcascadebase/CascadeRenderBase.h"

#include <algorithm>

#include "zdraw/DX10Renderer.h"
#include "zdraw/DX11Renderer.h"
#include "zdraw/Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zio/Persistent.h"
#include "zrender/RenderContext.h"
#include "zrender/StateBlock.h"
#include "zshell/Attribute.h"
#include "zstore/CopyContext.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"

namespace ZRender {

namespace {

// How copies of the cast pass are made: its own objects come along, stored ones are shared.
constexpr uint32_t kCopyMode = 1;

// Writing hands the codec a plain copy of the pointer, so the member itself can't be changed by a
// save. Reading fills the member in place, and a failed read empties it so that no half-read
// object stays behind.
template <class I>
ZUtils::Result codeField(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& object)
{
    if (!codec->isReading()) {
        I* raw = object.get();
        return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&raw), 0);
    }
    ZUtils::Result result = codec->codeObject(name, nullptr, I::kIID, object.putVoid(), 0);
    if (ZUtils::failed(result))
        object.reset();
    return result;
}

// A new surface of class `clsid` in the database (a render texture or a render buffer)
// with the format, extent and scale options of `original`: its scale of the context's
// extent where it has one, else its own extent.
template <class Surface>
ZUtils::Result newSurfaceLike(ZStore::Database* database, const ZUtils::UUID& clsid, Surface* original,
                              ZUtils::Ptr<Surface>& copy)
{
    ZUtils::Result result = database->createObject(0, nullptr, clsid, Surface::kIID, copy.putVoid());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    original->getFormat(format.put());
    copy->setFormat(format.get());
    // A scale of 0 stands for no scale. Only one of scale and extent is carried over, so a scaled
    // copy goes on following the context's size.
    if (original->getExtentScale() != 0.0f) {
        copy->setExtentScale(original->getExtentScale());
    } else {
        int32_t width = 0, height = 0;
        original->getExtent(width, height);
        copy->setExtent(width, height);
    }
    copy->setScaleOptions(original->getScaleOptions());
    return ZUtils::kSuccess;
}

} // namespace

// The slice depths are 1, 2, 4, ... steps, which add up to 2^count - 1 steps over the range. For
// near 1, far 16 and four slices the step is 15 / 15 = 1: the slices start at 1, 2, 4 and 8 and
// end at 2, 4, 8 and 16, each end plus the overlap. A count outside 1..kMaxMaps gives an empty
// list.
std::vector<CascadeRenderBase::Slice> CascadeRenderBase::splitSlices(float nearDistance, float farDistance,
                                                                     uint32_t count, float overlap)
{
    std::vector<Slice> slices;
    if (count == 0 || count > kMaxMaps)
        return slices;
    const float range = farDistance - nearDistance;
    const float step = range / static_cast<float>((1u << count) - 1u);
    for (uint32_t i = 0; i < count; ++i)
        slices.push_back({nearDistance + step * static_cast<float>((1u << i) - 1u),
                          nearDistance + step * static_cast<float>((2u << i) - 1u) + overlap});
    return slices;
}

CascadeRenderBase::CascadeRenderBase(const CascadeStates& states, const CascadeRules& rules)
    : mStates(states), mRules(rules)
{
    // The member is set only once the database is created, writable and open. If a step fails it
    // stays null, and drawFrame then returns before it builds or draws anything.
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(database.create(ZStore::CMemoryDatabase::kCLSID)) &&
        ZUtils::succeeded(database->setMode(ZStore::ReadWrite)) && ZUtils::succeeded(database->open()))
        mMapDatabase = database;
}

CascadeRenderBase::~CascadeRenderBase()
{
    mMapDatabase = nullptr;
    mCalc = nullptr;
    mShadowTextures.clear();
    mMaps.clear();
}

void CascadeRenderBase::findDefaults(const char* castName, const char* providerName)
{
    mSubRenderable = ZStore::findNamedObject<VirtualRenderable>(castName);
    mCalc = ZStore::findNamedObject<LightMatrixProvider>(providerName);
    refreshViews();
}

void CascadeRenderBase::refreshViews()
{
    // Both views are cleared first, so an empty cast pass, or one lacking an interface, leaves no
    // view of the object held before.
    mVirtualRenderable = nullptr;
    mProfileRenderable = nullptr;
    if (!mSubRenderable)
        return;
    mVirtualRenderable.query(mSubRenderable.get());
    mProfileRenderable.query(mSubRenderable.get());
}

ZUtils::Result CascadeRenderBase::changeMapCount(uint32_t count)
{
    if (count == 0 || count > kMaxMaps)
        return ZUtils::kInvalidData;
    // Setting the present count again keeps the maps and does not mark the object modified. A real
    // change drops them, because createMaps sizes its lists by the count.
    if (count == mMapCount)
        return ZUtils::kSuccess;
    mMapCount = count;
    releaseMaps();
    markObjectModified();
    return ZUtils::kSuccess;
}

ZUtils::Result CascadeRenderBase::changeMaxDistance(float distance)
{
    if (distance != mMaxDistance) {
        // The maps stay, since the distance is read afresh in each drawFrame and affects only
        // where the slices lie, not how the maps are built.
        mMaxDistance = distance;
        markObjectModified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CascadeRenderBase::persistFields(ZIO::Codec* codec)
{
    if (!codec->isReading() && !mSubRenderable)
        createDefaults();
    // The order of the four fields is the stored form. Each is coded only if the ones before it
    // succeeded, so the first failure is the result returned.
    ZUtils::Result result = codeField(codec, "subRenderable", mSubRenderable);
    if (ZUtils::succeeded(result))
        result = codeField(codec, "calc", mCalc);
    size_t count = mMapCount;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("mapCount", &count);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("maxDistance", &mMaxDistance);
    // Clamped before narrowing: a stored 4294967300 would otherwise wrap to 4 and look valid. It
    // becomes 17 instead, which undoBadMapCount recognises as bad; a stored 0 stays 0 and is bad
    // too.
    if (ZUtils::succeeded(result) && codec->isReading())
        mMapCount = static_cast<uint32_t>(std::min<size_t>(count, kMaxMaps + 1));
    return result;
}

void CascadeRenderBase::loaded()
{
    // The maps and the cast copy were made from the cast pass held before loading, so they can't
    // serve the new one.
    releaseMaps();
    refreshViews();
}

bool CascadeRenderBase::resolveRenderable(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile)
{
    // A virtual cast pass is asked in every frame, as its choice may depend on the profile. If it
    // gives nothing, the frame is skipped but the maps are kept.
    if (mVirtualRenderable) {
        ZUtils::Ptr<Renderable> chosen;
        if (ZUtils::failed(mVirtualRenderable->getRenderable(context, device, profile, chosen.put())) || !chosen)
            return false;
        ZUtils::Ptr<ProfileRenderable> asProfile;
        asProfile.query(chosen.get());
        // The maps were modelled on the target of the former choice, so another choice drops them.
        // A choice that is no ProfileRenderable ends up as null here, and the function returns
        // false.
        if (asProfile.get() != mCurrentRenderable.get()) {
            releaseMaps();
            mCurrentRenderable = asProfile;
        }
    } else if (mProfileRenderable) {
        mCurrentRenderable = mProfileRenderable;
    }
    return static_cast<bool>(mCurrentRenderable);
}

// Without a provider or a map to draw into the frame draws nothing; counts outside
// 1..16 never get here (the setter and the stream refuse them, the attribute's
// writes are undone).
void CascadeRenderBase::drawFrame(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                  uint32_t phase, ZUtils::Unknown* extra)
{
    if (!mSubRenderable)
        createDefaults();
    if (!device || !context || mMapCount == 0 || mMapCount > kMaxMaps)
        return;
    declareStates(device);
    if (!resolveRenderable(context, device, profile) || !mCalc || !mMapDatabase)
        return;
    // An empty list means that nothing is built yet. A failed createMaps leaves its lists sized
    // and partly filled, so they must be released, or the next frame would take them for finished
    // maps.
    if (mMaps.empty() && ZUtils::failed(createMaps())) {
        releaseMaps();
        return;
    }
    if (mRules.publishDepthBias)
        device->setState(mStates.depthBias, 0, mRules.depthBias);
    device->setState(mStates.mapCountState, 0, static_cast<int32_t>(mMapCount));

    float nearDistance = context->getNearClip();
    float farDistance = context->getFarClip();
    float window[4];
    context->getViewport(window);
    if (mRules.swapReversedDepth && farDistance < nearDistance) {
        // The window belongs to the near distance, so it shrinks with it and keeps the same view
        // angles: near 100, far 1 and an edge at 50 give 0.5 at distance 1. This has to happen
        // before the swap, as it uses the unswapped distances.
        for (float& component : window)
            component = component * farDistance / nearDistance;
        std::swap(nearDistance, farDistance);
    }
    // Caps the depth before it is split, so the slices divide only the shortened range. A maximum
    // of 0 or less means no cap.
    if (mMaxDistance > 0.0f)
        farDistance = std::min(farDistance, mMaxDistance);

    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    attributes.query(mCalc.get());
    ZUtils::Ptr<ZUtils::Unknown> inherited;
    context->getInheritedObject(inherited.put());
    const float overlap = mRules.relativeOverlap ? (farDistance - nearDistance) * 0.001f : 0.001f;
    const std::vector<Slice> slices = splitSlices(nearDistance, farDistance, mMapCount, overlap);
    for (uint32_t i = 0; i < slices.size(); ++i) {
        device->setState(mStates.splits, i, slices[i].nearDistance);
        // The last boundary is the true far distance, without the overlap. For near 1, far 16 and
        // four maps the boundaries are 1, 2, 4, 8 and 16, while with the relative overlap the last
        // slice is fitted up to 16.015.
        if (i + 1 == slices.size())
            device->setState(mStates.splits, i + 1, farDistance);
        float sliceWindow[4];
        // The window grows in proportion to distance: a slice starting at 4 with the near distance
        // at 1 gets a window four times as wide.
        for (int c = 0; c < 4; ++c)
            sliceWindow[c] = window[c] * slices[i].nearDistance / nearDistance;
        // Must come before the render, because the cast copy takes its light view from this
        // provider. The light matrix is read after it and before the next slice replaces the
        // frustum; otherwise a map would be published with another slice's matrix.
        mCalc->setFrustum(slices[i].nearDistance, slices[i].farDistance, sliceWindow);
        if (mRules.switchInheritedObject)
            context->setInheritedObject(mMaps[i].get());
        mCastRenderable->setTarget(mMaps[i].get());
        mCastRenderable->render(context, device, profile, phase, extra);
        ZUtils::Ptr<ZShell::Attribute> matrix;
        // Where the provider has no matrix to give, the state is not written and keeps its former
        // value.
        if (attributes && ZUtils::succeeded(attributes->getAttribute(mStates.lightMatrix, 0, matrix.put())) && matrix &&
            matrix->getMatrix4f())
            device->setState(mStates.lightMatrix, i + 1, *matrix->getMatrix4f());
    }
    // Puts back the object that was inherited before the loop, so that the last map does not
    // remain the context's inherited object.
    if (mRules.switchInheritedObject)
        context->setInheritedObject(inherited.get());
    bindMaps(context, device);
}

void CascadeRenderBase::declareStates(ZDraw::Renderer* device)
{
    if (mRules.declareEveryFrame) {
        // Boundary 0 is declared apart because the loop starts at 1: there is one more boundary
        // than there are maps, and light matrices are numbered from 1.
        device->declareUserState(mStates.splits, 0, ZDraw::kStateFloat, "");
        for (uint32_t b = 1; b <= mMapCount; ++b) {
            device->declareUserState(mStates.lightMatrix, b, ZDraw::kStateMatrix, "");
            device->declareUserState(mStates.splits, b, ZDraw::kStateFloat, "");
        }
        return;
    }
    if (mStatesDeclared)
        return;
    // Covers the largest count, so a later change of the map count needs no further declarations.
    for (uint32_t i = 0; i <= kMaxMaps; ++i) {
        device->declareUserState(mStates.lightMatrix, i, ZDraw::kStateMatrix, "");
        device->declareUserState(mStates.splits, i, ZDraw::kStateFloat, "");
    }
    if (mRules.publishDepthBias)
        device->declareUserState(mStates.depthBias, 0, ZDraw::kStateFloat, "");
    mStatesDeclared = true;
}

void CascadeRenderBase::bindMaps(RenderContext* context, ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZDraw::DX10Renderer> direct3D10;
    ZUtils::Ptr<ZDraw::DX11Renderer> direct3D11;
    direct3D10.query(device);
    if (!direct3D10)
        direct3D11.query(device);
    for (uint32_t t = 0; t < mShadowTextures.size(); ++t) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        // A map whose sampler can't be had is skipped. Its slot keeps what was bound before, and
        // the other maps are still bound at their own indices.
        if (!mShadowTextures[t] || ZUtils::failed(mShadowTextures[t]->getDrawTexture(device, context, sampler.put())) ||
            !sampler)
            continue;
        if (direct3D10 || direct3D11) {
            // These devices bind textures and samplers separately, so the first map's sampler
            // serves for all maps and only the textures go to separate slots. Other devices get
            // one sampler per map, each bringing its own texture.
            if (t == 0)
                device->setSampler(mStates.shadowMap, 0, sampler.get());
            ZUtils::Ptr<ZDraw::TextureBase> texture;
            sampler->getTexture(texture.put());
            if (direct3D10)
                direct3D10->setTexture(mStates.shadowTex, t, texture.get());
            else
                direct3D11->setTexture(mStates.shadowTex, t, texture.get());
        } else {
            device->setSampler(mStates.shadowMap, t, sampler.get());
        }
    }
}

ZUtils::Result CascadeRenderBase::createMaps()
{
    // Sized before anything can fail, since buildMap writes by index. After a failure the lists
    // are therefore not empty, and the caller has to release them.
    mMaps.assign(mMapCount, nullptr);
    mShadowTextures.assign(mMapCount, nullptr);
    ZUtils::Ptr<RenderTarget> templateTarget;
    mCurrentRenderable->getTarget(templateTarget.put());
    if (!templateTarget)
        return ZUtils::kFailure;
    for (uint32_t j = 0; j < mMapCount; ++j) {
        ZUtils::Result result = buildMap(templateTarget.get(), j);
        if (ZUtils::failed(result))
            return result;
    }
    // A map without a texture could be drawn into but never sampled. This happens when the
    // template target has neither a texture as its last colour attachment nor a texture as its
    // depth.
    if (std::any_of(mShadowTextures.begin(), mShadowTextures.end(), [](const auto& t) { return !t; }))
        return ZUtils::kFailure;

    ZStore::CCopyContext copier;
    if (!copier)
        return ZUtils::kFailure;
    copier->setDatabase(mMapDatabase.get());
    ZUtils::Result result = copier->copyObject(static_cast<Renderable*>(mCurrentRenderable.get()), kCopyMode,
                                               ProfileRenderable::kIID, mCastRenderable.putVoid());
    if (ZUtils::failed(result) || !mCastRenderable)
        return ZUtils::failed(result) ? result : ZUtils::kFailure;
    // The cast copy gets a state block of its own, copied from the original's or made new, so that
    // the light view can be tied to the provider without altering the original cast pass.
    ZUtils::Ptr<StateBlock> block;
    mCurrentRenderable->getSetBlock(block.put());
    ZUtils::Ptr<StateBlock> blockCopy;
    if (block)
        copier->copyObject(block.get(), kCopyMode, StateBlock::kIID, blockCopy.putVoid());
    if (!blockCopy)
        blockCopy.create(CStateBlock::kCLSID);
    if (blockCopy) {
        mCastRenderable->setSetBlock(blockCopy.get());
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        provider.query(mCalc.get());
        // Ties the light view state to the provider itself and not to a fixed matrix, so one cast
        // copy serves all the slices.
        blockCopy->setAttributeProviderState(mStates.lightView, 0, provider.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CascadeRenderBase::buildMap(RenderTarget* templateTarget, uint32_t index)
{
    ZUtils::Result result =
        mMapDatabase->createObject(0, nullptr, CRenderTarget::kCLSID, RenderTarget::kIID, mMaps[index].putVoid());
    if (ZUtils::failed(result))
        return result;
    RenderTarget* map = mMaps[index].get();
    for (uint32_t k = 0; k < 16; ++k) {
        ZUtils::Ptr<RenderBuffer> colour;
        templateTarget->getAttachment(kColorAttachment, k, colour.put());
        // Colour attachments are taken to be contiguous: the first empty index ends the search.
        if (!colour)
            break;
        ZUtils::Ptr<RenderBuffer> buffer;
        ZUtils::Ptr<RenderTexture> texture;
        result = copyAttachment(colour.get(), buffer.put(), texture.put());
        if (ZUtils::failed(result))
            return result;
        map->attach(kColorAttachment, k, buffer.get());
        // Each colour attachment overwrites the entry, so the last one decides. A plain buffer
        // leaves null here, which lets a depth texture below take its place.
        mShadowTextures[index] = texture;
    }
    ZUtils::Ptr<RenderBuffer> depth;
    templateTarget->getAttachment(kDepthAttachment, 0, depth.put());
    if (!depth)
        return ZUtils::kSuccess;
    ZUtils::Ptr<RenderTextureBuffer> textureDepth;
    // A depth buffer that is no texture is not copied: the template's own buffer is attached to
    // every map. That works because the maps are drawn one after another.
    if (ZUtils::failed(textureDepth.query(depth.get())))
        return map->attach(kDepthAttachment, 0, depth.get());
    ZUtils::Ptr<RenderBuffer> buffer;
    ZUtils::Ptr<RenderTexture> texture;
    result = copyAttachment(depth.get(), buffer.put(), texture.put());
    if (ZUtils::failed(result))
        return result;
    map->attach(kDepthAttachment, 0, buffer.get());
    // Depth is published only where colour gave no texture.
    if (!mShadowTextures[index])
        mShadowTextures[index] = texture;
    return ZUtils::kSuccess;
}

ZUtils::Result CascadeRenderBase::copyAttachment(RenderBuffer* source, RenderBuffer** buffer, RenderTexture** texture)
{
    ZUtils::Ptr<RenderTextureBuffer> textureBuffer;
    if (ZUtils::succeeded(textureBuffer.query(source))) {
        ZUtils::Ptr<RenderTexture> original;
        textureBuffer->getTexture(original.put());
        if (!original)
            return ZUtils::kFailure;
        ZUtils::Ptr<RenderTexture> copy;
        ZUtils::Result result = newSurfaceLike(mMapDatabase.get(), CRenderTexture::kCLSID, original.get(), copy);
        if (ZUtils::failed(result))
            return result;
        // The level count is set before getBuffer below asks for the same level as the source's,
        // which must exist in the copy.
        copy->setLevels(original->getLevels());
        copy->setDoubleBuffered(original->isDoubleBuffered());
        uint32_t minification = 0, magnification = 0;
        original->getFilter(minification, magnification);
        copy->setFilter(minification, magnification);
        copy->setAnisotropy(original->getAnisotropy());
        uint32_t wrapX = 0, wrapY = 0;
        original->getWrap(wrapX, wrapY);
        copy->setWrap(wrapX, wrapY);
        ZDraw::Vec4f border;
        original->getBorderColor(border);
        copy->setBorderColor(border);
        result = copy->getBuffer(textureBuffer->getLevel(), buffer);
        if (ZUtils::failed(result))
            return result;
        *texture = copy.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<RenderBuffer> copy;
    ZUtils::Result result = newSurfaceLike(mMapDatabase.get(), CRenderBuffer::kCLSID, source, copy);
    if (ZUtils::failed(result))
        return result;
    *buffer = copy.detach();
    *texture = nullptr;
    // A null texture with success tells buildMap that this attachment can be drawn into but not
    // sampled. The caller takes over the reference given up by detach.
    return ZUtils::kSuccess;
}

void CascadeRenderBase::deleteStored(ZUtils::Unknown* object, int32_t flags)
{
    // Null objects, objects that can't be stored and objects in no database are passed over, so
    // releaseMaps can run on lists that are empty or only partly filled.
    ZUtils::Ptr<ZStore::Storable> stored;
    if (!object || ZUtils::failed(stored.query(object)))
        return;
    ZUtils::Ptr<ZStore::Database> database;
    stored->getDatabase(database.put());
    if (database)
        database->deleteObject(stored->getOid(), flags);
}

void CascadeRenderBase::releaseMaps()
{
    // The objects are deleted from their database while the lists still hold them, because the
    // lookup needs a live object; only then are the references dropped.
    for (auto& map : mMaps)
        deleteStored(map.get(), 0);
    for (auto& texture : mShadowTextures)
        deleteStored(texture.get(), 0);
    mMaps.clear();
    mShadowTextures.clear();
    deleteStored(mCastRenderable.get(), 1);
    mCastRenderable = nullptr;
}

bool CascadeRenderBase::undoBadMapCount()
{
    if (mMapCount != 0 && mMapCount <= kMaxMaps)
        return false;
    mMapCount = mAcceptedCount;
    return true;
}

void CascadeRenderBase::mapCountWritten()
{
    // With 4 accepted, a write of 0 brings 4 back, while a write of 6 stays and becomes the new
    // fallback. The maps are dropped in both cases.
    if (!undoBadMapCount())
        acceptMapCount();
    releaseMaps();
}

} // namespace ZRender
