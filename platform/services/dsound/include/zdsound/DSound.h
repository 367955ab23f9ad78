// The sound output service the audio driver is written against: the part of
// DirectSound 8 it uses (the device object, secondary buffers with lock, play cursor
// and controls, the primary buffer, 3D buffers and the listener with deferred
// settings, standard effect slots), implemented over OpenAL Soft.
//
//     DSound::IDirectSound8* sound = nullptr;
//     if (DSound::DirectSoundCreate8(nullptr, &sound, nullptr) == DSound::DS_OK) {
//         DSound::IDirectSoundBuffer8* buffer = nullptr;
//         sound->CreateSoundBuffer(&description, &buffer, nullptr);   // one reference
//         ...
//         buffer->Release();
//         sound->Release();
//     }
//
// A secondary buffer keeps its bytes in memory; while it plays it hands them to an
// OpenAL source in short queued blocks, so the play cursor runs through the buffer as
// it does in DirectSound (looping buffers wrap, a ring refilled behind the play cursor
// streams). The write cursor is the end of the bytes already handed over. The play
// state is brought up to date by every call on the buffer (cursor and status queries
// included), so the caller must ask at least every few tens of milliseconds, as the
// driver's per-frame update does.
//
// Positions follow DirectSound's left-handed axes; z is negated for OpenAL. Volumes are
// hundredths of a decibel, the pan -10000 (left) to 10000 (right) (a mono buffer moves
// on an arc in front of the listener, a stereo one turns its channels). A buffer's
// first standard effect is heard through OpenAL's effect extension (Efx.h); further
// effects keep their parameter blocks but are not heard. OpenAL's configuration
// chooses the output: ALSOFT_DRIVERS=null, or "wave"
// with a file, gives a machine without sound card. Unless that is configured, a
// machine without any sound output (no sound server, no playback device) gets the null
// output from the start, and a default device that cannot be opened falls back to
// silence (DirectSoundCreate8).
//
// Only the thread that drives the driver calls these objects.
#pragma once

#include <stdint.h>

namespace DSound {

using HRESULT = int32_t;
using DWORD = uint32_t;
using LONG = int32_t;
// A window handle; the service only checks it is given.
using HWND = void*;

constexpr HRESULT hresult(uint32_t bits)
{
    return static_cast<HRESULT>(bits);
}

inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DS_NO_VIRTUALIZATION = hresult(0x0878000A);
inline constexpr HRESULT DSERR_ALLOCATED = hresult(0x8878000A);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = hresult(0x8878001E);
inline constexpr HRESULT DSERR_INVALIDPARAM = hresult(0x80070057);
inline constexpr HRESULT DSERR_INVALIDCALL = hresult(0x88780032);
inline constexpr HRESULT DSERR_GENERIC = hresult(0x80004005);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = hresult(0x88780046);
inline constexpr HRESULT DSERR_OUTOFMEMORY = hresult(0x8007000E);
inline constexpr HRESULT DSERR_BADFORMAT = hresult(0x88780064);
inline constexpr HRESULT DSERR_UNSUPPORTED = hresult(0x80004001);
inline constexpr HRESULT DSERR_NODRIVER = hresult(0x88780078);
inline constexpr HRESULT DSERR_ALREADYINITIALIZED = hresult(0x88780082);
inline constexpr HRESULT DSERR_NOAGGREGATION = hresult(0x80040110);
inline constexpr HRESULT DSERR_BUFFERLOST = hresult(0x88780096);
inline constexpr HRESULT DSERR_OTHERAPPHASPRIO = hresult(0x887800A0);
inline constexpr HRESULT DSERR_UNINITIALIZED = hresult(0x887800AA);
inline constexpr HRESULT DSERR_NOINTERFACE = hresult(0x80004002);
inline constexpr HRESULT DSERR_ACCESSDENIED = hresult(0x80070005);
inline constexpr HRESULT DSERR_BUFFERTOOSMALL = hresult(0x887800B4);
inline constexpr HRESULT DSERR_DS8_REQUIRED = hresult(0x887800BE);
inline constexpr HRESULT DSERR_SENDLOOP = hresult(0x887800C8);
inline constexpr HRESULT DSERR_BADSENDBUFFERGUID = hresult(0x887800D2);
inline constexpr HRESULT DSERR_OBJECTNOTFOUND = hresult(0x88781161);

constexpr bool FAILED(HRESULT result)
{
    return result < 0;
}
constexpr bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}

// Cooperative levels.
inline constexpr DWORD DSSCL_NORMAL = 1;
inline constexpr DWORD DSSCL_PRIORITY = 2;

// Buffer description flags.
inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr DWORD DSBCAPS_CTRL3D = 0x10;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x40;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr DWORD DSBCAPS_CTRLFX = 0x200;
inline constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x8000;
inline constexpr DWORD DSBCAPS_LOCDEFER = 0x40000;

// Lock, play and status flags.
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x2;
inline constexpr DWORD DSBPLAY_LOOPING = 0x1;
inline constexpr DWORD DSBPLAY_LOCHARDWARE = 0x2;
inline constexpr DWORD DSBPLAY_LOCSOFTWARE = 0x4;
inline constexpr DWORD DSBSTATUS_PLAYING = 0x1;
inline constexpr DWORD DSBSTATUS_BUFFERLOST = 0x2;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x4;

// 3D modes and when 3D settings apply.
inline constexpr DWORD DS3DMODE_NORMAL = 0;
inline constexpr DWORD DS3DMODE_HEADRELATIVE = 1;
inline constexpr DWORD DS3DMODE_DISABLE = 2;
inline constexpr DWORD DS3D_IMMEDIATE = 0;
inline constexpr DWORD DS3D_DEFERRED = 1;

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX {
    uint16_t wFormatTag;
    uint16_t nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};

// The 3D algorithm of a buffer; only the default (null) one exists.
struct Algorithm3D {
    uint32_t words[4];
};

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    const WAVEFORMATEX* lpwfxFormat;
    Algorithm3D guid3DAlgorithm;
};

struct D3DVECTOR {
    float x, y, z;
};

struct DS3DLISTENER {
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
    float flDistanceFactor;
    float flRolloffFactor;
    float flDopplerFactor;
};

// The standard effect classes.
enum class EffectClass : uint32_t {
    None = 0,
    Chorus,
    Compressor,
    Distortion,
    Echo,
    Flanger,
    Gargle,
    I3DL2Reverb,
    ParamEq,
    WavesReverb,
};

struct DSEFFECTDESC {
    DWORD dwSize;
    DWORD dwFlags;
    EffectClass guidDSFXClass;
    uintptr_t dwReserved1;
    uintptr_t dwReserved2;
};

// Parameter blocks of the standard effects, field by field as DirectSound lays them out.
struct DSFXChorus {
    float fWetDryMix, fDepth, fFeedback, fFrequency;
    LONG lWaveform;
    float fDelay;
    LONG lPhase;
};
using DSFXFlanger = DSFXChorus;
struct DSFXCompressor {
    float fGain, fAttack, fRelease, fThreshold, fRatio, fPredelay;
};
struct DSFXDistortion {
    float fGain, fEdge, fPostEQCenterFrequency, fPostEQBandwidth, fPreLowpassCutoff;
};
struct DSFXEcho {
    float fWetDryMix, fFeedback, fLeftDelay, fRightDelay;
    LONG lPanDelay;
};
struct DSFXGargle {
    DWORD dwRateHz, dwWaveShape;
};
struct DSFXI3DL2Reverb {
    LONG lRoom, lRoomHF;
    float flRoomRolloffFactor, flDecayTime, flDecayHFRatio;
    LONG lReflections;
    float flReflectionsDelay;
    LONG lReverb;
    float flReverbDelay, flDiffusion, flDensity, flHFReference;
};
struct DSFXParamEq {
    float fCenter, fBandwidth, fGain;
};
struct DSFXWavesReverb {
    float fInGain, fReverbMix, fReverbTime, fHighFreqRTRatio;
};

// I3DL2 presets: 0 is the default, 1 (generic) to 23 (underwater) the environments.
inline constexpr DWORD DSFX_I3DL2_ENVIRONMENT_PRESET_DEFAULT = 0;
inline constexpr DWORD DSFX_I3DL2_ENVIRONMENT_PRESET_GENERIC = 1;
inline constexpr DWORD DSFX_I3DL2_ENVIRONMENT_PRESET_UNDERWATER = 23;

// Reference counting shared by every object of the service.
class IUnknown {
public:
    DWORD AddRef();
    DWORD Release();

protected:
    IUnknown() = default;
    virtual ~IUnknown() = default;
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

private:
    DWORD mRefs = 1;
};

// The parameter interface of an effect placed on a buffer. The block is the effect's
// DSFX... structure; its size must match.
class IDirectSoundFXParams : public IUnknown {
public:
    virtual EffectClass effectClass() const = 0;
    virtual HRESULT GetAllParameters(void* block, DWORD size) = 0;
    virtual HRESULT SetAllParameters(const void* block, DWORD size) = 0;
    // I3DL2 reverb only (DSERR_INVALIDCALL for the others); presets above 23 are refused.
    virtual HRESULT SetPreset(DWORD preset) = 0;
    virtual HRESULT GetPreset(DWORD* preset) = 0;
};

class IDirectSound3DBuffer : public IUnknown {
public:
    virtual HRESULT SetMode(DWORD mode, DWORD apply) = 0;
    virtual HRESULT GetMode(DWORD* mode) = 0;
    virtual HRESULT SetPosition(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT SetVelocity(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT SetMinDistance(float distance, DWORD apply) = 0;
    virtual HRESULT SetMaxDistance(float distance, DWORD apply) = 0;
};

class IDirectSound3DListener : public IUnknown {
public:
    virtual HRESULT SetAllParameters(const DS3DLISTENER* listener, DWORD apply) = 0;
    virtual HRESULT GetAllParameters(DS3DLISTENER* listener) = 0;
    // Applies every deferred setting of the listener and of the device's 3D buffers.
    virtual HRESULT CommitDeferredSettings() = 0;
};

class IDirectSoundBuffer8 : public IUnknown {
public:
    // The buffer's other interfaces, each with one reference (DSERR_NOINTERFACE when the
    // buffer lacks the control: 3D needs DSBCAPS_CTRL3D, the listener the primary
    // buffer with DSBCAPS_CTRL3D).
    virtual HRESULT QueryBuffer8(IDirectSoundBuffer8** out) = 0;
    virtual HRESULT Query3DBuffer(IDirectSound3DBuffer** out) = 0;
    virtual HRESULT QueryListener(IDirectSound3DListener** out) = 0;

    virtual HRESULT GetCaps(DWORD* flags, DWORD* bytes) = 0;
    virtual HRESULT GetFormat(WAVEFORMATEX* format) = 0;
    // Primary buffer only.
    virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
    // The span [offset, offset + bytes) in at most two parts (the second when it wraps).
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                         DWORD flags) = 0;
    virtual HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) = 0;
    virtual HRESULT GetCurrentPosition(DWORD* play, DWORD* write) = 0;
    virtual HRESULT SetCurrentPosition(DWORD play) = 0;
    virtual HRESULT AcquireResources(DWORD flags, DWORD effects, DWORD* results) = 0;
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT SetVolume(LONG volume) = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    virtual HRESULT SetPan(LONG pan) = 0;
    virtual HRESULT GetPan(LONG* pan) = 0;
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    virtual HRESULT GetFrequency(DWORD* frequency) = 0;
    // Replaces the buffer's effects (none with a count of 0); needs DSBCAPS_CTRLFX and a
    // stopped buffer.
    virtual HRESULT SetFX(DWORD count, const DSEFFECTDESC* effects, DWORD* results) = 0;
    // The parameter interface of the index-th effect of that class.
    virtual HRESULT GetObjectInPath(EffectClass effect, DWORD index, IDirectSoundFXParams** out) = 0;
};

class IDirectSound8 : public IUnknown {
public:
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer8** buffer,
                                      IUnknown* outer) = 0;
};

// An output device: its name as the sound system knows it. The default device is
// listed first, without an identity.
struct DeviceGuid {
    char name[256];
};

// Called for each output device; false ends the enumeration.
using LPDSENUMCALLBACKW = bool (*)(const DeviceGuid* guid, const char16_t* description, const char16_t* module,
                                   void* context);

HRESULT DirectSoundEnumerateW(LPDSENUMCALLBACKW callback, void* context);

// For tests: the next `count` calls of the operation fail with the code (0 clears).
enum class Operation { CreatePrimaryBuffer, Lock, GetCurrentPosition };
void failNext(Operation operation, HRESULT code, uint32_t count = 1);
// The failure injected for one call of the operation, or DS_OK.
HRESULT injectedFailure(Operation operation);
// Opens the output device (the default one with a null identity); DSERR_NODRIVER when
// a named device cannot be opened. When the default device cannot be opened (a machine
// without sound), the object plays to OpenAL's silent output instead: everything
// behaves as on a device, time passes for playing buffers, nothing is heard.
HRESULT DirectSoundCreate8(const DeviceGuid* guid, IDirectSound8** out, IUnknown* outer);
// Whether the object plays to the silent output (not a DirectSound operation).
bool playsToSilence(IDirectSound8* sound);

} // namespace DSound
