/*
 * Keeps the bound audio device and passes calls on to it, together with the state around it:
 * volume, listener, cache limits, codecs and the sounds to update. createDevice binds a device,
 * initDevice starts it, update then runs it and the watched sounds, and shutdown lets it go. A
 * change of device through bindDevice moves a shared generation count, by which holders of device
 * handles learn that their handles are void. The codec counter and the reference to the first
 * manager are likewise shared by the whole library.
 */
#include "AudioManagerImpl.h"

#include <math.h>

#include "AudioCategory.h"
#include "SoundImpl.h"
#include "zaudio/Sample.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/Config.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"

namespace ZAudio {

namespace {

// The manager constructed first; released when the library unloads.
ZUtils::Ptr<AudioManagerImpl> sManager;
// Numbers the codecs of every manager of the library.
uint32_t sCodecCounter = 0;
// Moves on whenever a manager binds a device or lets its device go.
uint32_t sDeviceGeneration = 0;

// Each manager registers these in this order, so the first one made gives them ids 1 to 6, and a
// second one, with no other codec registered in between, 7 to 12.
const char* const kBuiltInCodecs[] = {"Pcm",           "Microsoft Adpcm",  "Vag Adpcm",
                                      "Microsoft WMA", "Stereo Vag Adpcm", "Wii Dsp Adpcm"};

// Pairs of file extension and MIME type. A type listed here need not have a sample class: vag,
// svag and dsp have none in kSampleHandlers.
const char* const kFileTypes[][2] = {
    {"wav", "audio/x-wav"},    {"vag", "audio/x-vag"}, {"wma", "audio/x-ms-wma"},
    {"svag", "audio/x-s-vag"}, {"mp3", "audio/x-mp3"}, {"dsp", "audio/x-wii-dsp"},
};

struct SampleHandler {
    const char* mimeType;
    ZUtils::UUID classId;
};

// getMediaHandlers splits the rows into two parallel lists, so a class that serves two types is
// written once for each.
const SampleHandler kSampleHandlers[] = {
    {"audio/x-wav", kCLSIDWaveSample},
    {"audio/x-ms-wma", kCLSIDCompressedSample},
    {"audio/x-mp3", kCLSIDCompressedSample},
};

// What the renderer's window visit hands the device's init.
struct InitVisit {
    Device* device;
    SoundDriverParam* param;
};

// The untyped argument must be the InitVisit that initDevice passes along with this function; the
// cast checks nothing.
ZUtils::Result initThroughWindow(void* nativeWindow, void* argument)
{
    auto* visit = static_cast<InitVisit*>(argument);
    return visit->device->init(visit->param, nativeWindow);
}

} // namespace

AudioManagerImpl::AudioManagerImpl()
{
    for (const char* name : kBuiltInCodecs) {
        uint32_t id = 0;
        registerCodec(name, &id);
    }
    // The process's manager is the first one made (the class id's singleton, or a
    // test's own); one made later, as when every media handler registrar is asked for
    // its handlers, does not take its place.
    if (!sManager)
        sManager = this;
    // The statistic is given the address of mStatisticText, which updateStatistics rewrites in
    // place, so the text has to stay a member of this object.
    addStatistic(new (ZUtils::CAllocator::theAllocator())
                     ZUtils::StatisticImpl("Sounds", gAudioCategory.id(), 1, &mStatisticText));
}

// The watched sounds are dropped while mDevice is still set.
AudioManagerImpl::~AudioManagerImpl()
{
    mCodecs.clear();
    mUpdatedSounds.clear();
    mDevice = nullptr;
}

AudioManagerImpl* AudioManagerImpl::theManager()
{
    return sManager.get();
}

void AudioManagerImpl::setManagerForTesting(AudioManagerImpl* manager)
{
    sManager = manager;
}

// No reference is added, so the pointer should be asked for again at each use and not kept past a
// shutdown.
Device* audioDevice()
{
    AudioManagerImpl* manager = AudioManagerImpl::theManager();
    return manager ? manager->getDevice() : nullptr;
}

uint32_t deviceGeneration()
{
    return sDeviceGeneration;
}

// Each base can have an address of its own within the object, so the pointer is cast to the base
// asked for before it becomes void. Unknown is answered through AudioManager, which gives the same
// identity pointer in every query. For an id not listed, *out is null and no reference is added.
ZUtils::Result AudioManagerImpl::queryInterface(const ZUtils::UUID& id, void** out)
{
    void* found = nullptr;
    if (id == ZUtils::Unknown::kIID || id == AudioManager::kIID)
        found = static_cast<AudioManager*>(this);
    else if (id == ZIO::FileMimeProvider::kIID)
        found = static_cast<ZIO::FileMimeProvider*>(this);
    else if (id == ZIO::MediaHandlerRegistrar::kIID)
        found = static_cast<ZIO::MediaHandlerRegistrar*>(this);
    else if (id == ZUtils::StatsProvider::kIID)
        found = static_cast<ZUtils::StatsProvider*>(this);
    *out = found;
    if (!found)
        return ZUtils::kNoInterface;
    addRef();
    return ZUtils::kSuccess;
}

// Has to name the same ids that queryInterface answers.
void AudioManagerImpl::_getIds(ZUtils::IIDAccumulator* accumulator)
{
    accumulator->add(ZUtils::Unknown::kIID);
    accumulator->add(AudioManager::kIID);
    accumulator->add(ZIO::FileMimeProvider::kIID);
    accumulator->add(ZIO::MediaHandlerRegistrar::kIID);
    accumulator->add(ZUtils::StatsProvider::kIID);
}

// Drops the default context too, as its handle belonged to the device before. The count moves only
// when the device differs: null to A, A to B and B to null are three steps, null to null is none.
// It moves before the old reference is dropped, so code that runs during that release already
// finds its handles stale.
void AudioManagerImpl::bindDevice(Device* device)
{
    if (device != mDevice.get())
        ++sDeviceGeneration;
    mDevice = device;
    mDefaultContext = 0;
}

// Zero marks a context that is not made yet. A failed creation puts the zero back, whatever the
// device wrote, so the next call tries again.
ZUtils::Result AudioManagerImpl::defaultContext(uint32_t* handle)
{
    if (!mDevice)
        return kNoAudioDevice;
    if (mDefaultContext == 0) {
        ZUtils::Result result = mDevice->createContext(0.0f, 0, 0, 0, 0, &mDefaultContext);
        if (ZUtils::failed(result)) {
            mDefaultContext = 0;
            return result;
        }
    }
    *handle = mDefaultContext;
    return ZUtils::kSuccess;
}

// A failure at any step, from a missing entry to a class that cannot be created, gives null, and
// createDevice then turns to firstDevice.
ZUtils::Ptr<Device> AudioManagerImpl::configuredDevice()
{
    ZUtils::Ptr<Device> device;
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> section;
    if (!config || ZUtils::failed(config->openEntry("ZAudio", false, section.put())) || !section)
        return device;
    char text[1025] = {};
    uint32_t size = sizeof(text);
    if (ZUtils::failed(section->getString("Driver", text, &size)))
        return device;
    // Ends the text even if the entry filled the whole buffer.
    text[sizeof(text) - 1] = 0;
    // Class ids are written in braces; the braces are optional.
    ZUtils::UUID classId{};
    // Just the opening brace is skipped here; a closing one is left to decode.
    if (ZUtils::failed(classId.decode(text[0] == '{' ? text + 1 : text)) || classId.isNull())
        return device;
    ZUtils::CFactoryManager manager;
    if (!manager || ZUtils::failed(manager->createInstance(classId, nullptr, Device::kIID, device.putVoid())))
        device = nullptr;
    return device;
}

ZUtils::Ptr<Device> AudioManagerImpl::firstDevice()
{
    ZUtils::Ptr<Device> device;
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> factories;
    if (!manager || ZUtils::failed(manager->enumClasses(Device::kIID, factories.put())) || !factories)
        return device;
    ZUtils::forEachOffering<ZUtils::ClassFactory>(factories.get(), [&](ZUtils::ClassFactory* factory) {
        // A failed attempt clears the pointer, so the value returned below is true while there is
        // still no device and false once one was made.
        if (ZUtils::failed(factory->createInstance(nullptr, Device::kIID, device.putVoid())))
            device = nullptr;
        return !device;
    });
    return device;
}

// A given factory is the sole choice: if it fails, its error is returned without trying the
// configured or first driver. A failure on either path leaves the present device bound. On success
// the cache size starts at the new device's maximum and replaces a size set before.
ZUtils::Result AudioManagerImpl::createDevice(ZUtils::ClassFactory* driverFactory)
{
    ZUtils::Ptr<Device> device;
    if (driverFactory) {
        ZUtils::Result result = driverFactory->createInstance(nullptr, Device::kIID, device.putVoid());
        if (ZUtils::failed(result))
            return result;
    } else {
        device = configuredDevice();
        if (!device)
            device = firstDevice();
        if (!device) {
            Z_LOG_ERROR("audio", "Could not find driver");
            return ZUtils::kInvalidData;
        }
    }
    bindDevice(device.get());
    // Unlimited memory is written as the largest 32-bit value, which no size passed to
    // setCacheSize can exceed.
    mMaxCacheSize = mDevice->hasUnlimitedMemory() ? 0xFFFFFFFFu : mDevice->getMemorySize();
    mCacheSize = mMaxCacheSize;
    return ZUtils::kSuccess;
}

ZUtils::Result AudioManagerImpl::getCaps(SoundDriverParam* caps)
{
    if (!mDevice)
        return kNoAudioDevice;
    ZUtils::Result result = mDevice->getCaps(caps);
    if (ZUtils::failed(result))
        Z_LOG_ERROR("audio", "Could not get caps of device");
    return result;
}

int32_t AudioManagerImpl::getVoiceLimit()
{
    return mDevice ? mDevice->getVoiceLimit() : 0;
}

// A call after a successful start succeeds at once and ignores its arguments. With a renderer, the
// device is started from within visitWindow, which supplies the native window; without one it gets
// a null window. mInitialised is set only after success, so a failed start can be tried again.
ZUtils::Result AudioManagerImpl::initDevice(SoundDriverParam* param, ZDraw::Renderer* renderer)
{
    if (mInitialised)
        return ZUtils::kSuccess;
    if (!mDevice)
        return kNoAudioDevice;
    ZUtils::Result result;
    if (renderer) {
        // The visit lives in this stack frame, so the callback has to run before visitWindow
        // returns.
        InitVisit visit{mDevice.get(), param};
        result = renderer->visitWindow(&initThroughWindow, &visit);
    } else {
        result = mDevice->init(param, nullptr);
    }
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("audio", "Could not initialize device");
        return result;
    }
    mInitialised = true;
    // setMasterVolume merely stores its value until the device is started, so the stored value is
    // applied here.
    mDevice->setMasterVolume(mMasterVolume);
    return ZUtils::kSuccess;
}

ZUtils::Result AudioManagerImpl::shutdown()
{
    // Sounds released here may call back into the list; it is emptied first.
    std::vector<ZUtils::Ptr<SoundImpl>> sounds;
    sounds.swap(mUpdatedSounds);
    sounds.clear();
    // The handles that buffers, sounds and contexts hold now name nothing.
    bindDevice(nullptr);
    // A later start binds and starts a new device.
    mInitialised = false;
    return ZUtils::kSuccess;
}

// The device goes first, and if it fails no sound is updated in this pass. With sounds A, B and C,
// when B returns false at index 1 it is erased, C moves to index 1 and is still updated in the
// same pass.
ZUtils::Result AudioManagerImpl::update()
{
    if (!mDevice)
        return ZUtils::kSuccess;
    if (ZUtils::failed(mDevice->update()))
        return ZUtils::kInvalidData;
    // An index is used because the list can change during updateSound; an iterator would not
    // survive an added sound or a shutdown.
    size_t index = 0;
    while (index < mUpdatedSounds.size()) {
        // The copy keeps the sound alive through its update, even when the update drops
        // the list's reference (a fade that ends with a stop).
        ZUtils::Ptr<SoundImpl> sound = mUpdatedSounds[index];
        bool watched = sound && sound->updateSound();
        if (index >= mUpdatedSounds.size())
            break; // the update shut the manager down
        // The entry is read again because removeUpdatedSound may have emptied it during the
        // update, even if updateSound returned true.
        if (watched && mUpdatedSounds[index])
            ++index;
        else
            mUpdatedSounds.erase(mUpdatedSounds.begin() + static_cast<ptrdiff_t>(index));
    }
    return ZUtils::kSuccess;
}

// The maximum is 0 until createDevice has succeeded, so before that no size but 0 is accepted.
ZUtils::Result AudioManagerImpl::setCacheSize(uint32_t size)
{
    if (size > mMaxCacheSize)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, gAudioCategory.id(),
                                   "Cache size %u is larger than the maximum cache size %u", size, mMaxCacheSize);
    mCacheSize = size;
    return ZUtils::kSuccess;
}

float AudioManagerImpl::getMinimumVolume()
{
    return mDevice ? mDevice->getMinimumVolume() : -50.0f;
}

// The value is set to 0 when there is no device, so updateStatistics can ignore the result and
// show zeros.
ZUtils::Result AudioManagerImpl::getStatistic(uint32_t kind, uint32_t* value)
{
    if (!mDevice) {
        *value = 0;
        return ZUtils::kFailure;
    }
    return mDevice->getStatistic(kind, value);
}

ZUtils::Result AudioManagerImpl::resetStatistics()
{
    if (mDevice)
        mDevice->resetStatistics();
    return ZUtils::kSuccess;
}

// Values above 0 are cut to 0: 3 becomes 0, while -6 stays. The value is kept without a started
// device, and initDevice applies it later.
ZUtils::Result AudioManagerImpl::setMasterVolume(float volume)
{
    mMasterVolume = volume > 0.0f ? 0.0f : volume;
    if (mInitialised && mDevice)
        mDevice->setMasterVolume(mMasterVolume);
    return ZUtils::kSuccess;
}

// Each output may be null and is then skipped. The values come from the last setListener that
// found a device, not from the device itself.
ZUtils::Result AudioManagerImpl::getListener(float position[3], float velocity[3], ZMath::Quat4f* orientation)
{
    for (int i = 0; i < 3; ++i) {
        if (position)
            position[i] = mListenerPosition[i];
        if (velocity)
            velocity[i] = mListenerVelocity[i];
    }
    if (orientation)
        *orientation = mListenerOrientation;
    return ZUtils::kSuccess;
}

// Unlike in getListener, position and velocity are read without a null test, so both must be
// given. Without a device nothing is stored; with one, the members keep the new values even if the
// device then reports a failure.
ZUtils::Result AudioManagerImpl::setListener(const float position[3], const float velocity[3],
                                             const ZMath::Quat4f& orientation)
{
    if (!mDevice)
        return kNoAudioDevice;
    for (int i = 0; i < 3; ++i) {
        mListenerPosition[i] = position[i];
        mListenerVelocity[i] = velocity[i];
    }
    mListenerOrientation = orientation;
    return mDevice->setListener(position, velocity, orientation);
}

// The counter is not turned back when a codec is unregistered, so the next registration does not
// take over the old id. A null name is stored as an empty string, and equal names get separate
// entries.
ZUtils::Result AudioManagerImpl::registerCodec(const char* name, uint32_t* id)
{
    *id = ++sCodecCounter;
    mCodecs.push_back({*id, name ? name : ""});
    return ZUtils::kSuccess;
}

// The index is a position that shifts down when an earlier codec is unregistered, while the id
// stays. The name points into the list's own string, so copy it before codecs are registered or
// unregistered. The name output may be null, the id output may not.
ZUtils::Result AudioManagerImpl::getCodec(uint32_t index, const char** name, uint32_t* id)
{
    if (index >= mCodecs.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", gAudioCategory.id());
    if (name)
        *name = mCodecs[index].name.c_str();
    *id = mCodecs[index].id;
    return ZUtils::kSuccess;
}

// The pointer lasts no longer than the one from getCodec; an unknown id gives null.
const char* AudioManagerImpl::getCodecName(uint32_t id)
{
    for (const Codec& codec : mCodecs)
        if (codec.id == id)
            return codec.name.c_str();
    return nullptr;
}

ZUtils::Result AudioManagerImpl::unregisterCodec(uint32_t id)
{
    for (auto codec = mCodecs.begin(); codec != mCodecs.end(); ++codec) {
        if (codec->id == id) {
            // The erase makes the iterator invalid, so the loop is left at once.
            mCodecs.erase(codec);
            return ZUtils::kSuccess;
        }
    }
    return kNoSuchCodec;
}

// Duplicates are not looked for: a sound added twice is updated twice in a pass and needs two
// removals.
ZUtils::Result AudioManagerImpl::addUpdatedSound(SoundImpl* sound)
{
    mUpdatedSounds.emplace_back(sound);
    return ZUtils::kSuccess;
}

// The entry is emptied and not erased because this may run inside update, where an erase would
// shift the entries under its index. A sound that is not in the list is no error.
ZUtils::Result AudioManagerImpl::removeUpdatedSound(SoundImpl* sound)
{
    for (ZUtils::Ptr<SoundImpl>& entry : mUpdatedSounds) {
        if (entry.get() == sound) {
            entry = nullptr;
            break;
        }
    }
    return ZUtils::kSuccess;
}

// Entry n of one list belongs to entry n of the other. The outputs are written only on success,
// and detach leaves the caller to release the collectors.
ZUtils::Result AudioManagerImpl::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                  ZUtils::StringCollector** mimeTypes)
{
    ZUtils::CStringCollector names;
    ZUtils::CStringCollector types;
    if (!names || !types)
        return ZUtils::kFailure;
    for (const auto& entry : kFileTypes) {
        names->add(1, &entry[0]);
        types->add(1, &entry[1]);
    }
    *extensions = names.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

// Sample is the one interface served; for another the call fails and leaves the outputs untouched.
ZUtils::Result AudioManagerImpl::getMediaHandlers(const ZUtils::UUID& handlerInterface,
                                                  ZUtils::UUIDCollector** classIds, ZUtils::StringCollector** mimeTypes)
{
    if (handlerInterface != Sample::kIID)
        return ZUtils::kFailure;
    ZUtils::CUUIDCollector classes;
    ZUtils::CStringCollector types;
    if (!classes || !types)
        return ZUtils::kFailure;
    for (const SampleHandler& handler : kSampleHandlers) {
        classes->add(1, &handler.classId);
        types->add(1, &handler.mimeType);
    }
    *classIds = classes.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

// Both arguments are unused. The k stands for 1000 bytes: a total of 12345 with 4 voices reads
// "Total:12.3k Voices:4".
ZUtils::Result AudioManagerImpl::updateStatistics(uint32_t, float)
{
    uint32_t voices = 0;
    uint32_t total = 0;
    getStatistic(kStatisticVoices, &voices);
    getStatistic(kStatisticTotalBytes, &total);
    mStatisticText = ZUtils::String();
    mStatisticText.printf("Total:%3.1fk Voices:%d\n", static_cast<double>(total) / 1000.0, static_cast<int>(voices));
    return ZUtils::kSuccess;
}

} // namespace ZAudio
