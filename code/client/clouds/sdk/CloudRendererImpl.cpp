/*
 * Draws the cloud shell and keeps the base cloud maps it starts from. scheduleRender queues the
 * layer for the shader's phases, and render then feeds the parameters and the clock to the device,
 * opens the phase and draws one grid for each group whose maps the shell can supply. getCloudMap
 * starts a CloudGenerator for a group on its first request; the task calls applyCloudStates while
 * drawing and setCloudMap when done, after which requests get the map directly. The planet has to
 * be set before maps can be requested, and rebuildCloudMaps empties the slots so that the cycle
 * starts again.
 */
#include "CloudRendererImpl.h"

#include <cmath>

#include "CloudGenerator.h"
#include "misc/AppServices.h"
#include "misc/HVRenderHelper.h"
#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "task/Scheduler.h"
#include "zdraw/DrawTypes.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zrender/PhaseQueue.h"
#include "zrender/RenderContext.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

ZUtils::LogCategory sClouds("clouds");

// The reference flags of the layer's links to its shader and noise textures.
constexpr uint32_t kLinkFlags = 1;

// The device states the layer changes while it draws, put back as they were after.
class SavedDrawStates {
public:
    explicit SavedDrawStates(ZDraw::Renderer* device) : mDevice(device)
    {
        // The flags and the factors sit in separate tables because the device reads the former as
        // bool and the latter as int32_t. The value arrays take their size from the tables, so a
        // state added to a table is saved and restored without further changes.
        for (size_t i = 0; i < std::size(kFlags); ++i)
            device->getState(kFlags[i], 0, mFlags[i]);
        for (size_t i = 0; i < std::size(kFactors); ++i)
            device->getState(kFactors[i], 0, mFactors[i]);
    }
    ~SavedDrawStates()
    {
        for (size_t i = 0; i < std::size(kFlags); ++i)
            mDevice->setState(kFlags[i], 0, mFlags[i]);
        for (size_t i = 0; i < std::size(kFactors); ++i)
            mDevice->setState(kFactors[i], 0, mFactors[i]);
    }
    // A copy would put the states back a second time, at a moment when others may have changed
    // them.
    SavedDrawStates(const SavedDrawStates&) = delete;
    SavedDrawStates& operator=(const SavedDrawStates&) = delete;

    static constexpr uint32_t kFlags[] = {ZDraw::StateBlending, ZDraw::StateColorWrite, ZDraw::StateDepthWrite,
                                          ZDraw::StateDepthTest, ZDraw::StateCullBackFacing};
    static constexpr uint32_t kFactors[] = {ZDraw::StateSourceBlendFactor, ZDraw::StateDestinationBlendFactor};

private:
    ZDraw::Renderer* mDevice;
    bool mFlags[std::size(kFlags)] = {};
    int32_t mFactors[std::size(kFactors)] = {};
};

// The one cooperative scheduler of the library, made at the first map request.
ZUtils::Ptr<Scheduler>& coopScheduler()
{
    static ZUtils::Ptr<Scheduler> sScheduler;
    // A failed creation leaves the pointer null, so the next map request tries again.
    if (!sScheduler)
        sScheduler.create(kCoopSchedulerClass);
    return sScheduler;
}

} // namespace

ZUtils::Result CloudRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                 ZRender::ShaderProfile* profile, ZUtils::Unknown* extra,
                                                 uint32_t flags)
{
    // The planet and the shader are checked again in render, since the queued draw runs later than
    // this call.
    if (!mPlanet || !mPlanet->isActive() || !mShader)
        return ZUtils::kFalse;
    return ZRender::queueInShaderPhases(mShader.get(), context, device, profile, this, extra,
                                        static_cast<uint8_t>(flags));
}

void CloudRendererImpl::followDateClock()
{
    // Without a date service the time member keeps its last value and the clouds stand still.
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return;
    const double julian = date->getJulianDate();
    // A date set back before the first frame starts the count again there.
    if (mFirstJulianDate < 0.0 || julian < mFirstJulianDate)
        mFirstJulianDate = julian;
    // Julian dates count days, so 1.5 days after the first frame gives 129600 seconds. Rounding
    // keeps a difference just below a whole second from losing that second. The remainder by 2 to
    // the power 32 keeps the cast in range; the count wraps to 0 after about 136 years of
    // simulated time.
    mTime = static_cast<uint32_t>(std::fmod(std::round((julian - mFirstJulianDate) * 86400.0), 4294967296.0));
}

ZUtils::Result CloudRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                         ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    // Nothing to draw with before the planet, the shader and both noise textures.
    if (!mPlanet || !mShader || !mPermutationTexture || !mGradientTexture)
        return ZUtils::kSuccess;
    mPlanet->applyRenderStates(device, context, profile);
    // Saved after the planet has applied its own states, so what is put back at the end is the
    // planet's setting. The destructor restores them on the early return below as well.
    SavedDrawStates saved(device);
    {
        // The layer sets all of its states; the draw program declares only those it
        // reads (and none before its first phase): the others are not missed.
        ZUtils::ErrorSuppression unread(ZDraw::kStateInvalid);
        applyCloudStates(device, context);
        // The clock is followed before the time is fed, so the frame shows the current date and
        // not that of the frame before.
        followDateClock();
        device->setState(kCloudCurrentTime, 0, float(mTime));
        device->setState(kCloudColour, 0, mColour);
        device->setState(kCloudTransparency, 0, 0.2f);
    }
    ZUtils::Ptr<HVRenderHelper> helper(kHVRenderHelperClass);
    // In this profile alone the shadow offset is half the layer's height: 100000 for the default
    // height of 200000.
    if (helper && helper->isTransparentShadowmapCastProfile(profile))
        device->setState(kCloudShadowOffset, 0, mHeight * 0.5f);

    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    bool rebuilt = false;
    // 1: the shader takes no part in the phase; nothing to undo then.
    if (mShader->beginPhase(context, device, profile, phase, drawShader.put(), phaseState.put(), rebuilt) !=
        ZUtils::kSuccess)
        return ZUtils::kSuccess;
    // A phase can begin without giving a draw shader. Nothing is drawn then, but endPhase still
    // runs to close the phase.
    if (drawShader) {
        // Alpha-blended, depth-tested but not written.
        device->setState(ZDraw::StateBlending, 0, true);
        device->setState(ZDraw::StateColorWrite, 0, true);
        device->setState(ZDraw::StateDepthWrite, 0, false);
        device->setState(ZDraw::StateDepthTest, 0, true);
        device->setState(ZDraw::StateSourceBlendFactor, 0, int32_t(6));
        device->setState(ZDraw::StateDestinationBlendFactor, 0, int32_t(7));
        ZUtils::CSymbolManager symbols;
        // This sampler entry is looked up by name, as it is not among the fixed CLOUD ids.
        const uint32_t normalEntry = symbols ? symbols->intern("normalmap") : 0;
        // The shell over every group, whatever the view: the program turns it east as the
        // clock runs, so that the clouds over the ground in view may come from anywhere.
        // The planet's world matrix holds while the groups are drawn. Seen from outside
        // the shell, its far side lies behind the planet: only the near side is drawn.
        mPlanet->applyWorldMatrix(device);
        float lowest = 0.0f, highest = 0.0f;
        mPlanet->getScaledDisplacementRange(&lowest, &highest);
        ZMath::Matrix4f inverseWorldView;
        // Read after applyWorldMatrix, because the matrix depends on the planet's world matrix.
        // Its position is the eye in the planet's own space, so its length is the distance from
        // the planet's centre.
        device->getState(ZDraw::StateInverseWorldViewMatrix, 0, inverseWorldView);
        // With a highest ground of 6380000 and a layer height of 200000, back faces are culled
        // once the eye is farther than 6580000 from the centre. Nearer than that the eye may be
        // under the clouds and look at the inside of the shell, which culling would remove.
        device->setState(ZDraw::StateCullBackFacing, 0, inverseWorldView.position().length() > highest + mHeight);
        const uint32_t groups = mPlanet->getGroupCount();
        bool drawn = false;
        for (uint32_t group = 0; group < groups; ++group) {
            ZUtils::Ptr<Texture> cover, normals;
            // A group without both maps is passed over for this frame and asked for again in the
            // next, so the shell fills in group by group.
            if (!mShell.groupMaps(mPlanet, group, cover, normals))
                continue;
            ZDraw::Model* grid = mShell.groupGrid(device, mPlanet, group);
            ZUtils::Ptr<ZDraw::Sampler> coverSampler, normalSampler;
            if (!grid || ZUtils::failed(cover->getDrawSampler(coverSampler.put())) ||
                ZUtils::failed(normals->getDrawSampler(normalSampler.put())))
                continue;
            drawShader->setSampler(kCloudHeightMap, 0, coverSampler.get());
            drawShader->setSampler(normalEntry, 0, normalSampler.get());
            drawShader->renderModel(grid, 0);
            drawn = true;
        }
        // Only a frame that drew no group needs the preparing draw; a real draw has already made
        // the device compile the program.
        if (!drawn)
            prepareProgram(device, drawShader.get());
    }
    mShader->endPhase(context, device, profile, phase, phaseState.get());
    return ZUtils::kSuccess;
}

void CloudRendererImpl::prepareProgram(ZDraw::Renderer* device, ZDraw::Shader* drawShader)
{
    // Only the latest device is remembered. It is noted before the attempt, so a preparation that
    // fails is not repeated every frame on the same device.
    if (mPreparedOn == device)
        return;
    mPreparedOn = device;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
    ZUtils::Ptr<Texture> standIn(kVideoRenderTextureClass);
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    ZDraw::Model* grid = mPlanet->getGroupCount() > 0 ? mShell.groupGrid(device, mPlanet, 0) : nullptr;
    if (!format || !standIn || !grid ||
        ZUtils::failed(standIn->initialise(CloudGenerator::kMapSize, CloudGenerator::kMapSize, format.get())) ||
        ZUtils::failed(standIn->getDrawSampler(sampler.put())))
        return;
    // No opacity: every fragment is dropped, the picture left as it is.
    device->setState(kCloudColour, 0, ZMath::Vec4f(mColour.x, mColour.y, mColour.z, 0.0f));
    drawShader->setSampler(kCloudHeightMap, 0, sampler.get());
    drawShader->renderModel(grid, 0);
    // The real colour goes back by hand, because SavedDrawStates does not cover the cloud
    // parameters.
    device->setState(kCloudColour, 0, mColour);
}

ZUtils::Result CloudRendererImpl::collectAttributes(AssetSource*, ZUtils::UnknownCollector*)
{
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::setSource(ZRender::Shader* shader)
{
    if (mShader.get() != shader) {
        mShader = shader;
        ZScene::markModified(static_cast<ZIO::Persistent*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::getSource(ZRender::Shader** out)
{
    *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::setPlanet(Planet* planet)
{
    // The first planet given stays for the layer's life, and later calls succeed without effect.
    // The pointer takes no reference, so the planet has to outlive the layer's use of it.
    if (!mPlanet)
        mPlanet = planet;
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::setColour(float red, float green, float blue, float alpha)
{
    return change(mColour, ZMath::Vec4f(red, green, blue, alpha));
}

ZUtils::Result CloudRendererImpl::getColour(float& red, float& green, float& blue, float& alpha)
{
    red = mColour.x;
    green = mColour.y;
    blue = mColour.z;
    alpha = mColour.w;
    return ZUtils::kSuccess;
}

void CloudRendererImpl::bindNoiseTexture(ZRender::Texture* texture, const char* entry, ZDraw::Renderer* device,
                                         ZRender::RenderContext* context)
{
    ZUtils::CSymbolManager symbols;
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    // When the texture, the symbol manager or the device texture is lacking, the sampler entry is
    // left as it was and no error is reported.
    if (texture && symbols && ZUtils::succeeded(texture->getDrawTexture(device, context, sampler.put())))
        device->setSampler(symbols->intern(entry), 0, sampler.get());
}

ZUtils::Result CloudRendererImpl::applyCloudStates(ZDraw::Renderer* device, ZRender::RenderContext* context)
{
    // Called both by render and by CloudGenerator, so a parameter set here reaches the drawn shell
    // and the generated base maps alike. Time, colour and transparency are set by render alone.
    device->setState(kCloudHeight, 0, mHeight);
    device->setState(kCloudMaxHeight, 0, mHeight + mDepth);
    device->setState(kCloudNoiseMinimum, 0, mNoiseMinimum);
    device->setState(kCloudNoiseFrequency, 0, mNoiseFrequency);
    device->setState(kCloudNoiseAmplitude, 0, mNoiseAmplitude);
    device->setState(kCloudNoiseSpeed, 0, mNoiseSpeed);
    // The octave count is held as an integer but passed as a float, so 6 reaches the shader as
    // 6.0.
    device->setState(kCloudNoiseOctaves, 0, float(mNoiseOctaves));
    bindNoiseTexture(mPermutationTexture.get(), "permsampler", device, context);
    bindNoiseTexture(mGradientTexture.get(), "gradsampler", device, context);
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient)
{
    // One held texture is enough to refuse the call, so the pair is never mixed from two calls.
    if (mPermutationTexture || mGradientTexture)
        return ZUtils::raiseError(ZUtils::kFailure, "The cloud noise textures are set already", sClouds.id());
    mPermutationTexture = permutation;
    mGradientTexture = gradient;
    ZScene::markModified(static_cast<ZIO::Persistent*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::getNoiseTextures(ZRender::Texture** permutation, ZRender::Texture** gradient)
{
    if (!mPermutationTexture || !mGradientTexture)
        return ZUtils::kFailure;
    *permutation = ZUtils::Ptr<ZRender::Texture>(mPermutationTexture).detach();
    *gradient = ZUtils::Ptr<ZRender::Texture>(mGradientTexture).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::getCloudMap(ChunkRuntime* chunk, Texture** map, TaskHandle** task)
{
    *map = nullptr;
    *task = nullptr;
    // Both outputs are already null here, so a caller finds no map and no task after any of the
    // failures below.
    if (!mPlanet || !chunk)
        return ZUtils::raiseError(ZUtils::kFailure);
    const uint32_t groups = mPlanet->getShapeGroupCount();
    const uint32_t group = chunk->getKey().group;
    if (group >= groups)
        return ZUtils::raiseError(ZUtils::kFailure, "Cloud map requested for a texture group the planet lacks",
                                  sClouds.id());
    // The two vectors grow together and never shrink. setCloudMap and rebuildCloudMaps check only
    // the size of mCloudMaps before they index both, so resizing one alone would break them.
    if (mCloudMaps.size() < groups) {
        mCloudMaps.resize(groups);
        mGenerators.resize(groups);
    }
    if (mCloudMaps[group]) {
        *map = ZUtils::Ptr<Texture>(mCloudMaps[group]).detach();
        return ZUtils::kSuccess;
    }
    // A handle in the slot means that the map is already being made; further requests for the
    // group share that task instead of starting another.
    if (!mGenerators[group]) {
        ZUtils::Ptr<Scheduler>& scheduler = coopScheduler();
        ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
        if (!scheduler || !format)
            return ZUtils::raiseError(ZUtils::kFailure);
        ZUtils::Ptr<CloudGenerator> generator = ZUtils::make<CloudGenerator>(this, group, format.get(), chunk);
        // The texture is made before scheduling, so a failure reaches the caller at once. The slot
        // stays empty then, and the next request starts afresh.
        ZUtils::Result result = generator->createTexture();
        if (ZUtils::failed(result))
            return result;
        result = scheduler->schedule(generator.get(), mGenerators[group].put());
        if (ZUtils::failed(result))
            return result;
    }
    *task = ZUtils::Ptr<TaskHandle>(mGenerators[group]).detach();
    // The caller waits for the task and then asks again, when the map is found in its slot.
    return kTaskNotFinished;
}

ZUtils::Result CloudRendererImpl::setCloudMap(uint32_t group, Texture* map)
{
    // Only groups a map request has made room for: any other would write past the slots.
    if (group >= mCloudMaps.size())
        return ZUtils::raiseError(ZUtils::kFailure, "Cloud map given for a texture group without a slot", sClouds.id());
    mCloudMaps[group] = map;
    // Dropping the handle marks the group as no longer being made. If the map is dropped later,
    // the next request can then start a new task.
    mGenerators[group] = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::rebuildCloudMaps()
{
    for (size_t group = 0; group < mCloudMaps.size(); ++group) {
        // The task is cancelled before its handle goes, since a task left running would call
        // setCloudMap and fill the slot with a map made from the old parameters. The slots
        // themselves stay, so their number still matches the groups.
        if (mGenerators[group]) {
            mGenerators[group]->cancel();
            mGenerators[group] = nullptr;
        }
        mCloudMaps[group] = nullptr;
    }
    // The root chunks' maps were made from the dropped ones.
    mShell.release();
    return ZUtils::kSuccess;
}

ZUtils::Result CloudRendererImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result;
    // Each value is coded only when those before it succeeded, so a failure leaves the later
    // members untouched. The names belong to the stored form and have to stay as they are, even
    // where one differs from its member, as with the noise speed.
    if (ZUtils::failed(result = ZIO::codeObjectLink(codec, "shader", mShader, kLinkFlags)) ||
        ZUtils::failed(result = codec->codeVec4f("colour", &mColour)) ||
        ZUtils::failed(result = codec->codeFloat("height", &mHeight)) ||
        ZUtils::failed(result = codec->codeFloat("depth", &mDepth)) ||
        ZUtils::failed(result = codec->codeFloat("noiseMinimum", &mNoiseMinimum)) ||
        ZUtils::failed(result = codec->codeFloat("noiseFrequency", &mNoiseFrequency)) ||
        ZUtils::failed(result = codec->codeFloat("noiseAmplitude", &mNoiseAmplitude)) ||
        ZUtils::failed(result = codec->codeFloat("noise", &mNoiseSpeed)) ||
        ZUtils::failed(result = codec->codeUInt32("noiseOctaves", &mNoiseOctaves)) ||
        ZUtils::failed(result = ZIO::codeObjectLink(codec, "permtexture", mPermutationTexture, kLinkFlags)))
        return result;
    return ZIO::codeObjectLink(codec, "gradtexture", mGradientTexture, kLinkFlags);
}

} // namespace HV
