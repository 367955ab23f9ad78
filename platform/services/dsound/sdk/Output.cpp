/*
 * Opens an OpenAL device with its context, and decides when the process has to do without sound.
 * The backend choice is made once and must come before other OpenAL calls. Both ways of opening
 * end in the same preparation, which makes the context current and sets the distance model. A
 * loopback output has no clock of its own, so each makeCurrent call also renders the time passed
 * since the last one, which keeps its sources moving.
 */
#include "Output.h"

#include <AL/alext.h>
#include <stdint.h>

#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "SoundBufferImpl.h"

namespace DSound {

namespace {

// The silent output's mix: stereo 16-bit frames at this rate, made in blocks.
constexpr ALCint kSilentRate = 22050;
// Also sizes the scratch buffer on the stack: 1024 stereo frames are 2048 samples, or 4096 bytes.
constexpr ALCsizei kSilentBlock = 1024;

// Set when this process chose OpenAL's silent output for want of any sound output.
bool sSilentBackend = false;

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Makes the output's context current and sets DirectSound's rolloff: inverse distance,
// held at the maximum distance.
std::shared_ptr<Output> prepared(std::shared_ptr<Output> output)
{
    // The distance model belongs to the current context, so this has to come first.
    output->makeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return output;
}

} // namespace

bool soundOutputPresent(const char* deviceFolder, const char* runtimeFolder, const char* serverAddress)
{
    // A configured server address counts as an output without being contacted.
    if (serverAddress && *serverAddress)
        return true;
    if (runtimeFolder && *runtimeFolder && exists(std::string(runtimeFolder) + "/pulse/native"))
        return true;
    const std::string devices(deviceFolder ? deviceFolder : "");
    if (exists(devices + "/dsp"))
        return true;
    DIR* sound = opendir((devices + "/snd").c_str());
    if (!sound)
        return false;
    bool playback = false;
    while (dirent* entry = readdir(sound)) {
        // ALSA's playback devices: pcmC<card>D<device>p.
        const size_t length = strlen(entry->d_name);
        // Accepts pcmC0D0p, but not pcmC0D0c, which is a capture device, nor controlC0.
        if (strncmp(entry->d_name, "pcmC", 4) == 0 && length > 4 && entry->d_name[length - 1] == 'p') {
            playback = true;
            break;
        }
    }
    closedir(sound);
    return playback;
}

void Output::chooseBackend()
{
    static std::once_flag chosen;
    std::call_once(chosen, [] {
        // A driver choice already in the environment is left alone, and no search for devices is
        // made.
        if (getenv("ALSOFT_DRIVERS"))
            return;
        if (soundOutputPresent("/dev", getenv("XDG_RUNTIME_DIR"), getenv("PULSE_SERVER")))
            return;
        // OpenAL Soft reads this variable when it starts, so setting it after the first OpenAL
        // call would have no effect.
        setenv("ALSOFT_DRIVERS", "null", 1);
        sSilentBackend = true;
    });
}

bool Output::isSilent() const
{
    // Silence has two sources: this output is a loopback device, or the whole process runs on the
    // null driver.
    return mRender != nullptr || sSilentBackend;
}

// A null name opens the default device. On success the Output owns both device and context; on
// failure nothing stays open.
std::shared_ptr<Output> Output::open(const char* name)
{
    ALCdevice* device = alcOpenDevice(name);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return prepared(std::shared_ptr<Output>(new Output(device, context)));
}

std::shared_ptr<Output> Output::openSilent()
{
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        return nullptr;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<RenderSamples>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render)
        return nullptr;
    ALCdevice* device = openLoopback(nullptr);
    if (!device)
        return nullptr;
    // A loopback device has no hardware format to adopt, so the context has to state one. It must
    // match the 16-bit stereo scratch buffer in renderPassedTime.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, kSilentRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    std::shared_ptr<Output> output(new Output(device, context));
    // Both fields are set before prepared(), whose makeCurrent call already renders and measures
    // from mRendered.
    output->mRender = render;
    output->mRendered = std::chrono::steady_clock::now();
    return prepared(std::move(output));
}

Output::~Output()
{
    // A context must not be current while it is destroyed, and the device can be closed only after
    // its context is gone.
    if (alcGetCurrentContext() == mContext)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
}

void Output::makeCurrent()
{
    if (alcGetCurrentContext() != mContext)
        alcMakeContextCurrent(mContext);
    if (mRender)
        renderPassedTime();
}

void Output::renderPassedTime()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const double passed = std::chrono::duration<double>(now - mRendered).count();
    // After a long pause the mix catches up at most a second: nobody hears the rest.
    int64_t frames = static_cast<int64_t>(std::min(passed, 1.0) * kSilentRate);
    // Returns without moving mRendered, so very short intervals add up until they make a whole
    // frame.
    if (frames <= 0)
        return;
    // Moves on by the length of the rendered frames rather than to now, so the fraction of a frame
    // left over counts next time. After 0.1 s 2205 frames are due, in blocks of 1024, 1024 and
    // 157; after 3 s only 22050 are rendered and the rest is dropped.
    mRendered = passed > 1.0 ? now
                             : mRendered + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(double(frames) / kSilentRate));
    int16_t scratch[kSilentBlock * 2];
    while (frames > 0) {
        const ALCsizei block = static_cast<ALCsizei>(std::min<int64_t>(frames, kSilentBlock));
        mRender(mDevice, scratch, block);
        frames -= block;
    }
}

void Output::remove(SoundBufferImpl* buffer)
{
    // Only the list entry goes; the buffer itself is not deleted. A buffer that is not listed is
    // ignored.
    auto found = std::find(mBuffers.begin(), mBuffers.end(), buffer);
    if (found != mBuffers.end())
        mBuffers.erase(found);
}

} // namespace DSound
