// The device object, the enumeration of output devices and reference counting.
#include <string.h>

#include <string>

#include "Output.h"
#include "SoundBufferImpl.h"
#include "zdsound/DSound.h"

namespace DSound {

DWORD IUnknown::AddRef()
{
    return ++mRefs;
}

DWORD IUnknown::Release()
{
    // The count is copied to a local because mRefs is gone once the object has deleted itself, and
    // the result is still needed.
    DWORD count = --mRefs;
    if (count == 0)
        delete this;
    return count;
}

namespace {

// One planned failure: code is handed out while count is above zero, so the default values mean
// that nothing is planned.
struct Injected {
    HRESULT code = DS_OK;
    uint32_t count = 0;
};
// Indexed by the numeric value of Operation, so a value of 3 or more would need a longer array.
Injected sInjected[3];

// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string toUtf16(const char* text)
{
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t code = *p;
        int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (code >= 0x80 && more == 0) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        // Strips the length marker from the lead byte. For example F0 9F 98 80 yields 0x1F600,
        // which is written below as the pair D83D DE00.
        code &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        ++p;
        bool bad = false;
        for (int i = 0; i < more; ++i, ++p) {
            // The terminating zero fails this test too, so a sequence cut short does not run past
            // the end of the text. The failing byte is not skipped: the outer loop reads it as a
            // new start.
            if ((*p & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        if (bad || code > 0x10FFFF) {
            out.push_back(0xFFFD);
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

class DirectSound8Impl : public IDirectSound8 {
public:
    explicit DirectSound8Impl(std::shared_ptr<Output> output) : mOutput(std::move(output)) {}

    // Only checks its arguments. The level is not stored, so it changes nothing for later calls.
    HRESULT SetCooperativeLevel(HWND window, DWORD level) override
    {
        if (!window || (level != DSSCL_NORMAL && level != DSSCL_PRIORITY))
            return DSERR_INVALIDPARAM;
        return DS_OK;
    }

    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer8** buffer, IUnknown* outer) override
    {
        // Comes first because the result is nulled next, which leaves the caller with a null
        // pointer on each later failure.
        if (!buffer)
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (outer)
            return DSERR_NOAGGREGATION;
        if (!description || description->dwSize != sizeof(DSBUFFERDESC))
            return DSERR_INVALIDPARAM;
        DWORD flags = description->dwFlags;
        bool primary = (flags & DSBCAPS_PRIMARYBUFFER) != 0;
        if (primary)
            if (HRESULT failure = injectedFailure(Operation::CreatePrimaryBuffer))
                return failure;
        if (!primary && (flags & DSBCAPS_CTRL3D) && (flags & DSBCAPS_CTRLPAN))
            return DSERR_INVALIDPARAM;
        if (!primary && (flags & DSBCAPS_CTRLFX) && (flags & DSBCAPS_CTRLFREQUENCY))
            return DSERR_INVALIDPARAM;
        auto* made = new SoundBufferImpl(mOutput, *description);
        // The constructor cannot return a code, so the new buffer is asked afterwards and, if
        // unusable, dropped through its reference count.
        if (!made->valid()) {
            made->Release();
            return DSERR_BADFORMAT;
        }
        *buffer = made;
        return DS_OK;
    }

    const Output& output() const { return *mOutput; }

private:
    std::shared_ptr<Output> mOutput;
};

} // namespace

// A new plan replaces the old one for that operation; counts do not add up. With count 2 the next
// two checks fail and the third passes; 0 cancels the plan.
void failNext(Operation operation, HRESULT code, uint32_t count)
{
    sInjected[static_cast<int>(operation)] = {code, count};
}

HRESULT injectedFailure(Operation operation)
{
    Injected& injected = sInjected[static_cast<int>(operation)];
    if (injected.count == 0)
        return DS_OK;
    --injected.count;
    return injected.code;
}

HRESULT DirectSoundEnumerateW(LPDSENUMCALLBACKW callback, void* context)
{
    if (!callback)
        return DSERR_INVALIDPARAM;
    // Has to precede the first OpenAL call, since the library reads its driver choice from the
    // environment when it starts.
    Output::chooseBackend();
    if (!callback(nullptr, u"Primary Sound Driver", u"", context))
        return DS_OK;
    bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* names = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    std::u16string module = u"OpenAL Soft";
    // The list is a run of zero-terminated names closed by an empty one, so each step skips a name
    // and its terminator.
    for (const ALCchar* name = names; name && *name; name += strlen(name) + 1) {
        // Lives for one callback only; a callback that wants to keep it must copy it. It carries
        // the device name, which DirectSoundCreate8 passes to Output::open.
        DeviceGuid guid{};
        strncpy(guid.name, name, sizeof(guid.name) - 1);
        if (!callback(&guid, toUtf16(name).c_str(), module.c_str(), context))
            break;
    }
    return DS_OK;
}

HRESULT DirectSoundCreate8(const DeviceGuid* guid, IDirectSound8** out, IUnknown* outer)
{
    if (!out)
        return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (outer)
        return DSERR_NOAGGREGATION;
    Output::chooseBackend();
    std::shared_ptr<Output> output = Output::open(guid ? guid->name : nullptr);
    // Only a request for the default device falls back to silence; a named device that does not
    // open is reported as missing.
    if (!output && !guid)
        output = Output::openSilent();
    if (!output)
        return DSERR_NODRIVER;
    *out = new DirectSound8Impl(std::move(output));
    return DS_OK;
}

bool playsToSilence(IDirectSound8* sound)
{
    // Gives null for a null pointer or another implementation of the interface, and both then
    // answer false.
    auto* impl = dynamic_cast<DirectSound8Impl*>(sound);
    return impl && impl->output().isSilent();
}

} // namespace DSound
