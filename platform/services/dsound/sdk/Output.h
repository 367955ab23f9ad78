// One opened OpenAL output: the device, its context and the secondary buffers made on it
// (so that a commit of deferred 3D settings reaches them all).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <vector>

namespace DSound {

class SoundBufferImpl;

class Output {
public:
    // Opens the named device (the default one with null); null when it cannot.
    static std::shared_ptr<Output> open(const char* name);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Makes this output's context the current one of the process.
    void makeCurrent();
    void add(SoundBufferImpl* buffer) { mBuffers.push_back(buffer); }
    void remove(SoundBufferImpl* buffer);
    const std::vector<SoundBufferImpl*>& buffers() const { return mBuffers; }

private:
    Output(ALCdevice* device, ALCcontext* context) : mDevice(device), mContext(context) {}

    ALCdevice* mDevice;
    ALCcontext* mContext;
    std::vector<SoundBufferImpl*> mBuffers;
};

} // namespace DSound
