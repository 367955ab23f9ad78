/*
 * Puts a coloured, noise-animated surface on a render planet that does the geometry work. Most
 * planet calls are handed to that planet, and several fail or do nothing without it. A frame runs
 * in three steps: update measures the camera's distance, scheduleRender makes the surface sampler
 * if there is none and schedules the render planet, and applySurfaceStates puts the shader values
 * on the device. attachRenderPlanet ties the two planets together, both after loading and when an
 * input is set.
 */
#include "JovianImpl.h"

#include "SurfaceRamp.h"
#include "jovian/JovianRenderer.h"
#include "jovian/JovianSymbols.h"
#include "stars/StoredFields.h"
#include "zdraw/DrawTypes.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscene/Transform.h"
#include "zstore/DatabaseManager.h"
#include "zstore/ObjectName.h"
#include "zutils/Random.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The full surface shader draws within this many render-planet radii of the camera.
constexpr float kNearRadii = 16.0f;
// The deepest chunk level the surface shader resolves.
constexpr int32_t kMaxNodeLevelClamp = 5;

// Lives at namespace scope because getCameraPosition returns a pointer, which must stay valid
// after the call.
const ZMath::Vec3<float> kZeroVector{0.0f, 0.0f, 0.0f};

} // namespace

ZUtils::Result JovianImpl::setSurfaceTexture(ZRender::Texture* texture)
{
    if (texture != mSurfaceTexture.get()) {
        mSurfaceTexture = texture;
        markStoredModified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result JovianImpl::setNoiseOctaves(uint32_t octaves)
{
    // Refused before the store, so the octaves held stay as they were.
    if (octaves == 0)
        return ZUtils::kInvalidData;
    mNoiseOctaves = octaves;
    return ZUtils::kSuccess;
}

// The symbol is looked up once and kept; 0 means not found yet. An object that has no name at the
// first call gets its symbol from a later one, but a name changed after that is not noticed.
uint32_t JovianImpl::getNameSymbol()
{
    if (mNameSymbol != 0)
        return mNameSymbol;
    const char* name = ZStore::objectName(static_cast<Planet*>(this));
    ZUtils::CSymbolManager symbols;
    if (symbols && name && *name)
        mNameSymbol = symbols->intern(name);
    return mNameSymbol;
}

// There is no terrain to give. Both results are cleared before the failure is returned, so a
// caller does not go on with old pointers.
ZUtils::Result JovianImpl::getFractalHeightMap(ChunkRuntime*, ZImageTools::Image** map, TaskHandle** task)
{
    *map = nullptr;
    *task = nullptr;
    return ZUtils::kFailure;
}

const ZMath::Vec3<float>* JovianImpl::getCameraPosition()
{
    return mRenderPlanet ? mRenderPlanet->getCameraPosition() : &kZeroVector;
}

// Looks the camera up by its name in the store. When the object or its attributes are missing,
// mCameraMatrix stays null and the next update searches again.
void JovianImpl::findCameraMatrix()
{
    ZUtils::Ptr<ZScene::Transform> camera = ZStore::findNamedObject<ZScene::Transform>("CameraTransform");
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    if (camera && ZUtils::succeeded(attributes.query(camera.get())))
        attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, mCameraMatrix.put());
}

void JovianImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    if (mRenderPlanet)
        mRenderPlanet->update(context, state, flags);
    if (!mCameraMatrix)
        findCameraMatrix();
    // A camera that gives no matrix leaves the distance as it was.
    const ZMath::Matrix4f* camera = mCameraMatrix ? mCameraMatrix->getMatrix4f() : nullptr;
    if (!camera)
        return;
    // The distance runs from the camera to the jovian's centre, both taken from the position part
    // of their world matrices: an eye at (0, 3, 4) and a centre at the origin give 5.
    // applySurfaceStates later compares it with the radius.
    const ZMath::Vec3<float>& eye = camera->position();
    const ZMath::Vec3<float>& centre = mInput.parentMatrix()->position();
    const ZMath::Vec3<float> offset{centre.x - eye.x, centre.y - eye.y, centre.z - eye.z};
    mCameraDistance = offset.length();
}

// Needs a render planet; both callers check for one. The render planet is given the jovian's own
// source, so that both follow the same node, and a chunk renderer that is a jovian renderer learns
// which jovian to ask for its states. Any other chunk renderer is left alone.
void JovianImpl::attachRenderPlanet()
{
    // Without a source of its own (the link is not stored) the jovian leaves the render
    // planet's link as it is.
    if (mInput.sourceNode())
        mRenderPlanet->setInput(ZScene::kAttrWorldMatrix, 0, mInput.sourceNode(), ZScene::kAttrWorldMatrix, 0);
    ZUtils::Ptr<Renderer> chunkRenderer;
    ZUtils::Ptr<JovianRenderer> renderer;
    if (ZUtils::succeeded(mRenderPlanet->getDefaultChunkRenderer(chunkRenderer.put())) && chunkRenderer &&
        ZUtils::succeeded(renderer.query(chunkRenderer.get())))
        renderer->setJovian(this);
}

ZUtils::Result JovianImpl::setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                                    uint32_t sourceSlot)
{
    const ZUtils::Result result = mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
    if (ZUtils::failed(result))
        return result;
    // Setting a null source is accepted, but the render planet keeps the link it had.
    if (source && mRenderPlanet)
        attachRenderPlanet();
    markStoredModified();
    return ZUtils::kSuccess;
}

ZUtils::Result JovianImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    return mRenderPlanet ? mRenderPlanet->getBoundingBox(box, matrix) : ZUtils::kFailure;
}

void JovianImpl::activate()
{
    mInput.refreshParentMatrix();
    if (mRenderPlanet)
        mRenderPlanet->activate();
}

void JovianImpl::deactivate()
{
    if (mRenderPlanet)
        mRenderPlanet->deactivate();
}

// Reports success even without a render planet, and the planet's own result is dropped.
// untrackOverlap mirrors this.
ZUtils::Result JovianImpl::trackOverlap(ZScene::Overlappable* other)
{
    ZUtils::Ptr<ZScene::Overlappable> planet;
    if (mRenderPlanet && ZUtils::succeeded(planet.query(mRenderPlanet.get())))
        planet->trackOverlap(other);
    return ZUtils::kSuccess;
}

ZUtils::Result JovianImpl::untrackOverlap(ZScene::Overlappable* other)
{
    ZUtils::Ptr<ZScene::Overlappable> planet;
    if (mRenderPlanet && ZUtils::succeeded(planet.query(mRenderPlanet.get())))
        planet->untrackOverlap(other);
    return ZUtils::kSuccess;
}

ZUtils::Result JovianImpl::makeSurface(ZDraw::Renderer* device, ZRender::RenderContext* context)
{
    // A given texture wins over the seed, which is then neither used nor drawn.
    if (mSurfaceTexture)
        return mSurfaceTexture->getDrawTexture(device, context, mSurfaceSampler.put());
    // A drawn seed is kept (and stored by the next save) without marking the jovian
    // modified.
    if (mSurfaceTextureSeed == 0) {
        ZUtils::CStrongRandomGenerator strong;
        if (!strong)
            return ZUtils::lastError();
        mSurfaceTextureSeed = strong->nextUInt32();
    }
    return makeSurfaceRamp(device, mSurfaceTextureSeed, mSurfaceSampler.put());
}

ZUtils::Result JovianImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    ZUtils::Ptr<ZRender::Renderable> planet;
    if (!mRenderPlanet || ZUtils::failed(planet.query(mRenderPlanet.get())))
        return ZUtils::kFailure;
    // A failure leaves the sampler null, so the next scheduling tries again; the planet is not
    // scheduled meanwhile.
    if (!mSurfaceSampler) {
        const ZUtils::Result made = makeSurface(device, context);
        if (ZUtils::failed(made))
            return made;
    }
    return planet->scheduleRender(context, device, profile, extra, flags);
}

ZUtils::Result JovianImpl::applySurfaceStates(ZRender::RenderContext* context, ZDraw::Renderer* device, bool& near)
{
    // Set before the first return, so the caller has a defined value even on failure.
    near = false;
    if (!mRenderPlanet)
        return ZUtils::kFailure;
    device->setState(ZDraw::StateWorldMatrix, 0, *mInput.parentMatrix());
    // Turns the context's user value into the shader's time at 30 to the unit: 90 gives 3.0.
    device->setState(kJovianCurrentTime, 0, float(uint32_t(context->getUserValue())) / 30.0f);
    device->setState(kJovianNoiseSpeed, 0, mNoiseSpeed);
    device->setState(kJovianNoiseFrequency, 0, mNoiseFrequency);
    device->setState(kJovianNoiseAmplitude, 0, mNoiseAmplitude);
    device->setState(kJovianNoiseOctaves, 0, float(mNoiseOctaves));
    device->setState(kJovianMaxNodeLevelClamp, 0, kMaxNodeLevelClamp);
    ZUtils::CSymbolManager symbols;
    for (auto [texture, name] :
         {std::pair{mPermTexture.get(), "permsampler"}, std::pair{mGradTexture.get(), "gradsampler"}}) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        // A noise texture that is missing or gives no sampler is skipped, and the other values are
        // still set.
        if (!texture || !symbols || ZUtils::failed(texture->getDrawTexture(device, context, sampler.put())) || !sampler)
            continue;
        // Wrapping lets the noise shader read past the texture's edge and come round to the other
        // side.
        sampler->setAddressMode(ZDraw::kAddressWrap, ZDraw::kAddressWrap, ZDraw::kAddressWrap);
        device->setSampler(symbols->intern(name), 0, sampler.get());
    }
    if (mSurfaceSampler)
        device->setSampler(kJovianSurfaceSampler, 0, mSurfaceSampler.get());
    // The comparison is strict: with a radius of 1000, a distance of 15999 is near and 16000 is
    // not.
    near = mCameraDistance / mRenderPlanet->getInitialRadius() < kNearRadii;
    return ZUtils::kSuccess;
}

ZUtils::Result JovianImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = ZIO::codeObjectLink(codec, "surfaceTexture", mSurfaceTexture, kReferenceFlags);
    // Keeps the first failure. The test before each call is needed as well, because the argument
    // is evaluated before step runs and the codec would otherwise be used after a failure.
    auto step = [&](ZUtils::Result next) {
        if (ZUtils::succeeded(result))
            result = next;
    };
    if (ZUtils::succeeded(result))
        step(codec->codeUInt32("surfaceTextureSeed", &mSurfaceTextureSeed));
    if (ZUtils::succeeded(result))
        step(codec->codeFloat("noiseFrequency", &mNoiseFrequency));
    if (ZUtils::succeeded(result))
        step(codec->codeFloat("noiseAmplitude", &mNoiseAmplitude));
    if (ZUtils::succeeded(result))
        step(codec->codeFloat("noiseSpeed", &mNoiseSpeed));
    if (ZUtils::succeeded(result))
        step(ZIO::codeObjectLink(codec, "renderPlanet", mRenderPlanet, kReferenceFlags));
    if (ZUtils::succeeded(result))
        step(ZIO::codeObjectLink(codec, "permTex", mPermTexture, kReferenceFlags));
    if (ZUtils::succeeded(result))
        step(ZIO::codeObjectLink(codec, "gradTex", mGradTexture, kReferenceFlags));
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result JovianImpl::onLoaded()
{
    mInput.refreshParentMatrix();
    // persist fills the render planet's link directly, so the tie to its chunk renderer is made
    // here. An input set later passes the source on.
    if (mRenderPlanet)
        attachRenderPlanet();
    return ZUtils::kSuccess;
}

} // namespace HV
