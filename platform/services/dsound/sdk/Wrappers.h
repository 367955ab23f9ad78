// The interfaces a buffer hands out: its 3D settings, the listener (of the primary
// buffer) and the parameters of a placed effect.
#pragma once

#include <memory>

#include "Output.h"
#include "SoundBufferImpl.h"
#include "zdsound/DSound.h"

namespace DSound {

class Buffer3DImpl : public IDirectSound3DBuffer {
public:
    explicit Buffer3DImpl(SoundBufferImpl* buffer) : mBuffer(buffer) { mBuffer->AddRef(); }
    ~Buffer3DImpl() override { mBuffer->Release(); }

    HRESULT SetMode(DWORD mode, DWORD apply) override;
    HRESULT GetMode(DWORD* mode) override;
    HRESULT SetPosition(float x, float y, float z, DWORD apply) override;
    HRESULT SetVelocity(float x, float y, float z, DWORD apply) override;
    HRESULT SetMinDistance(float distance, DWORD apply) override;
    HRESULT SetMaxDistance(float distance, DWORD apply) override;

private:
    // Applies (or keeps, by `apply`) the buffer's 3D settings with one change made.
    template <class Change>
    HRESULT change3D(DWORD apply, Change change)
    {
        Settings3D settings = mBuffer->deferred3D();
        change(settings);
        return mBuffer->set3D(settings, apply);
    }

    SoundBufferImpl* mBuffer;
};

class ListenerImpl : public IDirectSound3DListener {
public:
    explicit ListenerImpl(std::shared_ptr<Output> output) : mOutput(std::move(output)) {}

    HRESULT SetAllParameters(const DS3DLISTENER* listener, DWORD apply) override;
    HRESULT GetAllParameters(DS3DLISTENER* listener) override;
    HRESULT CommitDeferredSettings() override;

private:
    void apply();

    std::shared_ptr<Output> mOutput;
    DS3DLISTENER mDeferred{sizeof(DS3DLISTENER), {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1, 1, 1};
    bool mPending = false;
};

class FXParamsImpl : public IDirectSoundFXParams {
public:
    FXParamsImpl(SoundBufferImpl* buffer, size_t index);
    ~FXParamsImpl() override { mBuffer->Release(); }

    EffectClass effectClass() const override { return mEffect; }
    HRESULT GetAllParameters(void* block, DWORD size) override;
    HRESULT SetAllParameters(const void* block, DWORD size) override;
    HRESULT SetPreset(DWORD preset) override;
    HRESULT GetPreset(DWORD* preset) override;

private:
    // The placed effect, or null when the buffer's effects were replaced since.
    PlacedEffect* placed();

    SoundBufferImpl* mBuffer;
    size_t mIndex;
    EffectClass mEffect;
};

} // namespace DSound
