#include "Output.h"

#include <algorithm>

#include "SoundBufferImpl.h"

namespace DSound {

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
    std::shared_ptr<Output> output(new Output(device, context));
    output->makeCurrent();
    // DirectSound's rolloff: inverse distance, held at the maximum distance.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return output;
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
}

void Output::remove(SoundBufferImpl* buffer)
{
    auto found = std::find(mBuffers.begin(), mBuffers.end(), buffer);
    if (found != mBuffers.end())
        mBuffers.erase(found);
}

} // namespace DSound
