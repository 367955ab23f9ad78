/*
 * Turns a DirectSound result code into a readable sentence by walking a fixed table from top to
 * bottom. The table holds success codes as well as failures, so a caller can pass whatever a call
 * returned. A code that matches no row gets a fallback text, so the result is never null and can
 * go straight into the %s of a log line. The texts are string literals: they last as long as the
 * program and must not be freed.
 */
#include "DX8Errors.h"

namespace ZAudio {

namespace {

struct ErrorEntry {
    DSound::HRESULT code;
    const char* text;
};

// Rows are compared for equality one by one, so their order matters only if two names share a
// value; the first such row then wins.
const ErrorEntry kErrors[] = {
    {DSound::DS_OK, "Successfull"},
    {DSound::DS_NO_VIRTUALIZATION, "The call succeeded, but we had to substitute the 3D algorithm"},
    {DSound::DSERR_ALLOCATED,
     "The call failed because resources (such as a priority level) were already being used by another caller"},
    {DSound::DSERR_CONTROLUNAVAIL, "The control (vol, pan, etc.) requested by the caller is not available"},
    {DSound::DSERR_INVALIDPARAM, "An invalid parameter was passed to the returning function"},
    {DSound::DSERR_INVALIDCALL, "This call is not valid for the current state of this object"},
    {DSound::DSERR_GENERIC, "An undetermined error occurred inside the DirectSound subsystem"},
    {DSound::DSERR_PRIOLEVELNEEDED, "The caller does not have the priority level required for the function to succeed"},
    {DSound::DSERR_OUTOFMEMORY, "Not enough free memory is available to complete the operation"},
    {DSound::DSERR_BADFORMAT, "The specified WAVE format is not supported"},
    {DSound::DSERR_UNSUPPORTED, "The function called is not supported at this time"},
    {DSound::DSERR_NODRIVER, "No sound driver is available for use"},
    {DSound::DSERR_ALREADYINITIALIZED, "This object is already initialized"},
    {DSound::DSERR_NOAGGREGATION, "This object does not support aggregation"},
    {DSound::DSERR_BUFFERLOST, "The buffer memory has been lost, and must be restored"},
    {DSound::DSERR_OTHERAPPHASPRIO, "Another app has a higher priority level, preventing this call from succeeding"},
    {DSound::DSERR_UNINITIALIZED, "This object has not been initialized"},
    {DSound::DSERR_NOINTERFACE, "The requested COM interface is not available"},
    {DSound::DSERR_ACCESSDENIED, "Access is denied"},
    {DSound::DSERR_BUFFERTOOSMALL, "Tried to create a DSBCAPS_CTRLFX buffer shorter than DSBSIZE_FX_MIN milliseconds"},
    {DSound::DSERR_DS8_REQUIRED, "Attempt to use DirectSound 8 functionality on an older DirectSound object"},
    {DSound::DSERR_SENDLOOP, "A circular loop of send effects was detected"},
    {DSound::DSERR_BADSENDBUFFERGUID, "The GUID specified in an audiopath file does not match a valid MIXIN buffer"},
    {DSound::DSERR_OBJECTNOTFOUND, "The object requested was not found"},
};

} // namespace

const char* errorText(DSound::HRESULT code)
{
    // DS_OK matches on the first row, while an unlisted code is compared with every row before the
    // loop ends.
    for (const ErrorEntry& entry : kErrors)
        if (entry.code == code)
            return entry.text;
    return "Unknown error code";
}

} // namespace ZAudio
