#include "Output.h"

#include <AL/alext.h>
#include <stdint.h>

#include <algorithm>

#include "SoundBufferImpl.h"

namespace DSound {

namespace {

// The silent output's mix: stereo 16-bit frames at this rate, made in blocks.
constexpr ALCint kSilentRate = 22050;
constexpr ALCsizei kSilentBlock = 1024;

// Makes the output's context current and sets DirectSound's rolloff: inverse distance,
// held at the maximum distance.
std::shared_ptr<Output> prepared(std::shared_ptr<Output> output)
{
    output->makeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return output;
}

} // namespace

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
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, kSilentRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    std::shared_ptr<Output> output(new Output(device, context));
    output->mRender = render;
    output->mRendered = std::chrono::steady_clock::now();
    return prepared(std::move(output));
}

Output::~Output()
{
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
    if (frames <= 0)
        return;
    mRendered = passed > 1.0 ? now : mRendered + std::chrono::duration_cast<Clock::duration>(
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
    auto found = std::find(mBuffers.begin(), mBuffers.end(), buffer);
    if (found != mBuffers.end())
        mBuffers.erase(found);
}

} // namespace DSound
