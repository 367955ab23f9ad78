// One opened OpenAL output: the device, its context and the secondary buffers made on it
// (so that a commit of deferred 3D settings reaches them all). The silent output is
// OpenAL's loopback device, whose mix is made (and thrown away) as time passes, so that
// playing buffers advance as on a real device.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <memory>
#include <vector>

namespace DSound {

class SoundBufferImpl;

class Output {
public:
    // Opens the named device (the default one with null); null when it cannot.
    static std::shared_ptr<Output> open(const char* name);
    // The silent output; null when OpenAL cannot make one.
    static std::shared_ptr<Output> openSilent();
    // Before OpenAL's first use in the process: unless OpenAL's output is configured
    // (ALSOFT_DRIVERS), a machine without any sound output gets OpenAL's silent
    // output, so that no output is probed (and no probe complains) in vain.
    static void chooseBackend();
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Makes this output's context the current one of the process; the silent output
    // first mixes the time passed since it was last current.
    void makeCurrent();
    bool isSilent() const;
    void add(SoundBufferImpl* buffer) { mBuffers.push_back(buffer); }
    void remove(SoundBufferImpl* buffer);
    const std::vector<SoundBufferImpl*>& buffers() const { return mBuffers; }

private:
    using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

    Output(ALCdevice* device, ALCcontext* context) : mDevice(device), mContext(context) {}
    // Mixes the frames of the time passed since the last call (at most a second's).
    void renderPassedTime();

    ALCdevice* mDevice;
    ALCcontext* mContext;
    RenderSamples mRender = nullptr;
    std::chrono::steady_clock::time_point mRendered;
    std::vector<SoundBufferImpl*> mBuffers;
};

// Whether the machine has a sound output OpenAL could open: a sound server's address
// (may be null or empty), its socket in the runtime folder (may be null), or a
// playback device of the kernel's sound system in the device folder.
bool soundOutputPresent(const char* deviceFolder, const char* runtimeFolder, const char* serverAddress);

} // namespace DSound
