// A sound buffer: a secondary buffer (bytes in memory, played through an OpenAL source
// fed in short queued blocks) or the primary buffer (the output's format and the
// listener).
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "Efx.h"
#include "Output.h"
#include "zdsound/DSound.h"

namespace DSound {

struct Settings3D {
    DWORD mode = DS3DMODE_NORMAL;
    D3DVECTOR position{0, 0, 0};
    D3DVECTOR velocity{0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 1000000000.0f;
};

struct PlacedEffect {
    EffectClass effect;
    std::vector<uint8_t> parameters;
    DWORD preset = 0;
};

class SoundBufferImpl : public IDirectSoundBuffer8 {
public:
    SoundBufferImpl(std::shared_ptr<Output> output, const DSBUFFERDESC& description);
    ~SoundBufferImpl() override;
    // Whether the OpenAL objects could be made.
    bool valid() const { return mValid; }

    HRESULT QueryBuffer8(IDirectSoundBuffer8** out) override;
    HRESULT Query3DBuffer(IDirectSound3DBuffer** out) override;
    HRESULT QueryListener(IDirectSound3DListener** out) override;
    HRESULT GetCaps(DWORD* flags, DWORD* bytes) override;
    HRESULT GetFormat(WAVEFORMATEX* format) override;
    HRESULT SetFormat(const WAVEFORMATEX* format) override;
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                 DWORD flags) override;
    HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) override;
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
    HRESULT SetCurrentPosition(DWORD play) override;
    HRESULT AcquireResources(DWORD flags, DWORD effects, DWORD* results) override;
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
    HRESULT Stop() override;
    HRESULT GetStatus(DWORD* status) override;
    HRESULT SetVolume(LONG volume) override;
    HRESULT GetVolume(LONG* volume) override;
    HRESULT SetPan(LONG pan) override;
    HRESULT GetPan(LONG* pan) override;
    HRESULT SetFrequency(DWORD frequency) override;
    HRESULT GetFrequency(DWORD* frequency) override;
    HRESULT SetFX(DWORD count, const DSEFFECTDESC* effects, DWORD* results) override;
    HRESULT GetObjectInPath(EffectClass effect, DWORD index, IDirectSoundFXParams** out) override;

    // 3D settings: applied now, or kept until the next commit.
    HRESULT set3D(const Settings3D& settings, DWORD apply);
    const Settings3D& deferred3D() const { return mDeferred3D; }
    // Applies the kept 3D settings (a commit of the listener).
    void commit3D();
    std::vector<PlacedEffect>& effects() { return mEffects; }
    // The parameters of the index-th effect changed: the first effect is heard.
    void effectChanged(size_t index);

private:
    struct Block {
        ALuint buffer;
        DWORD offset;
        DWORD length;
    };

    bool isPrimary() const { return (mFlags & DSBCAPS_PRIMARYBUFFER) != 0; }
    // Hands finished blocks back and queues the next ones; notices the end.
    void service();
    void queueAhead();
    void unqueueAll();
    void applyPlacement();
    DWORD blockBytes() const;
    DWORD playCursor();

    std::shared_ptr<Output> mOutput;
    DWORD mFlags;
    WAVEFORMATEX mFormat{};
    ALenum mALFormat = 0;
    std::vector<uint8_t> mData;
    bool mValid = false;
    ALuint mSource = 0;
    std::vector<ALuint> mFreeBuffers;
    std::deque<Block> mQueue;
    bool mPlaying = false;
    bool mLooping = false;
    bool mLocked = false;
    // Where the next block is read from; where the cursor stands while stopped.
    DWORD mNextOffset = 0;
    DWORD mStoppedCursor = 0;
    bool mAtEnd = false;
    LONG mVolume = 0;
    LONG mPan = 0;
    DWORD mFrequency = 0;
    Settings3D mApplied3D;
    Settings3D mDeferred3D;
    bool mHas3DSettings = false;
    std::vector<PlacedEffect> mEffects;
    // The OpenAL form of the first effect, when it has one.
    std::unique_ptr<EfxSlot> mEfx;
};

} // namespace DSound
