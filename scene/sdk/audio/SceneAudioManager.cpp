/*
 * Owns the audio library's manager for the scene and runs the list of sounds that are playing. The
 * constructor takes the device manager and gives it to the audio cache; init then selects a driver
 * and starts the device. From then on a sound joins through addRenderable, and update gives it a
 * turn per frame until it reports that it has ended. A shutdown raises a process-wide count, which
 * sounds compare with their own saved copy to learn that their voices are stale. With no device
 * manager, most calls do nothing or fail, as each one states.
 */
#include "SceneAudioManager.h"

#include <algorithm>

#include "AudioCache.h"
#include "zaudio/Device.h"
#include "zmath/Quat.h"
#include "zscene/Screen.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The audio driver's start block with its defaults: no window (the driver takes the
// host's), the default output device, cooperative mode 1, the driver's own format.
struct DefaultDriverRecord {
    void* window = nullptr;
    const char* deviceName = nullptr;
    uint32_t cooperativeMode = 1;
    uint32_t sampleRate = 0;
    uint32_t bitsPerSample = 0;
    uint32_t channels = 0;
};

// Shared by every manager object, so a sound can compare counts without knowing which manager shut
// down.
uint32_t sShutdowns = 0;

} // namespace

AudioManagerImpl::AudioManagerImpl()
{
    ZAudio::CAudioManager device;
    mDevice = device.get();
    if (mDevice)
        AudioCache::instance().setDevice(mDevice.get());
}

AudioManagerImpl::~AudioManagerImpl()
{
    // The member list is emptied before the sounds are released, so a release that calls back into
    // this object finds an empty list, not one half destroyed.
    std::vector<ZUtils::Ptr<AudioRenderable>> renderables;
    renderables.swap(mRenderables);
}

ZUtils::Result AudioManagerImpl::setOutputMode(int32_t mode)
{
    if (mode == mOutputMode)
        return ZUtils::kSuccess;
    // Remembered even without a device, so getOutputMode answers with the last mode asked for.
    mOutputMode = mode;
    if (!mDevice)
        return ZUtils::kSuccess;
    // The device counts its modes from 0: 1 becomes 0, 3 becomes 2 and 4 becomes 3. Mode 2 and any
    // value outside 1 to 4 become 1, so 7 gives 1.
    uint32_t code = mode == 1 ? 0 : mode == 3 ? 2 : mode == 4 ? 3 : 1;
    return mDevice->setOutputMode(code);
}

ZUtils::Result AudioManagerImpl::setCacheSize(uint32_t bytes)
{
    if (!mDevice)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, sceneCategory().id());
    uint32_t maximum = mDevice->getMaxCacheSize();
    // Too large a size is cut, not refused: with a maximum of 1000, a request for 1500 logs a
    // warning and sets 1000.
    if (bytes > maximum) {
        Z_LOG_WARNING("scene", "Audio cache size truncated from %d to the maximum size allowed %d",
                      static_cast<int>(bytes), static_cast<int>(maximum));
        bytes = maximum;
    }
    return mDevice->setCacheSize(bytes);
}

ZUtils::Result AudioManagerImpl::setMasterVolume(float decibels)
{
    if (!mDevice)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, sceneCategory().id());
    return mDevice->setMasterVolume(decibels);
}

ZUtils::Result AudioManagerImpl::addRenderable(AudioRenderable* renderable)
{
    if (!renderable)
        return ZUtils::kInvalidData;
    // A sound is listed once at most, so update gives it one turn per pass however often it is
    // added.
    for (const ZUtils::Ptr<AudioRenderable>& listed : mRenderables)
        if (listed.get() == renderable)
            return ZUtils::kSuccess;
    mRenderables.emplace_back(renderable);
    return ZUtils::kSuccess;
}

ZUtils::Result AudioManagerImpl::removeRenderable(AudioRenderable* renderable)
{
    auto found =
        std::find_if(mRenderables.begin(), mRenderables.end(),
                     [renderable](const ZUtils::Ptr<AudioRenderable>& listed) { return listed.get() == renderable; });
    if (found == mRenderables.end())
        return ZUtils::kFailure;
    // The list's reference may be the last: the sound goes after the list is whole.
    ZUtils::Ptr<AudioRenderable> held = std::move(*found);
    mRenderables.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result AudioManagerImpl::shutdown()
{
    if (!mDevice)
        return ZUtils::kSuccess;
    // Raised before the sounds are released, so one that checks the count on its way out already
    // sees the new value.
    ++sShutdowns;
    std::vector<ZUtils::Ptr<AudioRenderable>> renderables;
    // Sounds go first, then the cached buffers, then the device they were made on.
    renderables.swap(mRenderables);
    renderables.clear();
    AudioCache::instance().clear();
    return mDevice->shutdown();
}

ZUtils::Result AudioManagerImpl::init(ZUtils::ClassFactory* driver, ZDraw::Renderer* host, uint32_t paramSize,
                                      void* param)
{
    if (!mDevice) {
        Z_LOG_ERROR("scene", "failed to initialize audio, cannot load zaudio library");
        return ZUtils::kFailure;
    }
    // A second init on a running device changes nothing, and its arguments are ignored.
    if (mDevice->isInitialized())
        return ZUtils::kSuccess;
    DefaultDriverRecord defaults;
    // Without a param the defaults stand in and paramSize is ignored, so size and pointer describe
    // the same block.
    ZAudio::SoundDriverParam block{param ? paramSize : static_cast<uint32_t>(sizeof(defaults)),
                                   param ? param : &defaults};
    if (ZUtils::failed(mDevice->createDevice(driver))) {
        Z_LOG_ERROR("scene", "failed to initialize audio, cannot select audio driver");
        // Without a driver the object behaves as if the library had not loaded: volumes and sizes
        // read 0, and a later init fails at its first check.
        mDevice = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result result = mDevice->initDevice(&block, host);
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("scene", "failed to initialize audio");
        // Here mDevice is kept, so init can be tried again.
        return ZUtils::raiseError(result, nullptr, sceneCategory().id());
    }
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    mDevice->setListener(origin, origin, ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f));
    return ZUtils::kSuccess;
}

ZUtils::Result AudioManagerImpl::update(ZUtils::Time now)
{
    if (!mDevice)
        return ZUtils::kSuccess;
    mDevice->update();
    // An index is used, not an iterator, since a sound's turn may add to or remove from the list.
    // When B of A, B, C ends, C slides to index 1 and index stays 1, so C is not skipped.
    size_t index = 0;
    while (index < mRenderables.size()) {
        // Held through its pass: the pass may drop the list's reference.
        ZUtils::Ptr<AudioRenderable> renderable = mRenderables[index];
        bool keep = false;
        renderable->updateAudio(now, &keep);
        // The entry is compared again after the turn: if the sound took itself off the list,
        // another one now sits at this index and must neither be erased nor passed over.
        if (index < mRenderables.size() && mRenderables[index].get() == renderable.get() && !keep)
            mRenderables.erase(mRenderables.begin() + static_cast<ptrdiff_t>(index));
        else if (index < mRenderables.size() && mRenderables[index].get() == renderable.get())
            ++index;
    }
    return ZUtils::kSuccess;
}

ZUtils::Ptr<AudioManager> screenAudioManager()
{
    ZUtils::Ptr<AudioManager> manager;
    CScreen screen;
    if (!screen)
        return manager;
    ZUtils::Ptr<ZUtils::Unknown> held;
    if (ZUtils::succeeded(screen->getAudioManager(held.put())) && held)
        manager.query(held.get());
    return manager;
}

uint32_t audioShutdowns()
{
    return sShutdowns;
}

float silenceLevel()
{
    // A positive level means not yet known, so 1.0 makes the first call ask the device. The first
    // answer at or below 0 is kept for the life of the process.
    static float level = 1.0f;
    if (level > 0.0f) {
        ZAudio::CAudioManager device;
        if (device)
            level = device->getMinimumVolume();
    }
    return level;
}

} // namespace ZScene
