// Context effects: pitch through the buffers' frequency, or one of the standard effects
// placed on each voice's buffer and tuned through its parameter block.
#include <stddef.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "DX8Device.h"
#include "DX8Errors.h"
#include "zutils/LogSite.h"

namespace ZAudio {

namespace {

using DSound::EffectClass;

// Ties a public parameter id to the byte offset of a four-byte field in an effect's parameter
// block.
struct FieldOfId {
    uint32_t id;
    size_t offset;
};

// Describes one standard effect as data, so that placing it and changing its parameters take the
// same code path for every effect. The three messages are used as format strings, and each must
// keep its single %s for the error text.
struct EffectSpec {
    EffectClass effect;
    DSound::DWORD blockSize; // the effect's whole parameter block
    const char* placing;
    const char* reading;
    const char* writing;
    // Found by linear search, so the ids need neither order nor a gapless range, but each must be
    // unique within its effect.
    std::vector<FieldOfId> fields;
};

// Every parameter block fits the buffer parameterStep reads it into.
constexpr size_t kMaxBlock = 64;

template <typename Block>
constexpr DSound::DWORD blockSize()
{
    // Checked at compile time: a larger block added later stops the build instead of overrunning
    // the stack buffer.
    static_assert(sizeof(Block) <= kMaxBlock);
    return sizeof(Block);
}

// The offset comes from offsetof, so the tables follow the struct layouts without numbers kept by
// hand.
#define Z_FIELD(id, block, field)                                                                                      \
    FieldOfId                                                                                                          \
    {                                                                                                                  \
        id, offsetof(DSound::block, field)                                                                             \
    }

// Id 1 selects a whole preset and has no field of its own; parameterStep handles it before it
// searches this table.
const EffectSpec kReverb{EffectClass::I3DL2Reverb,
                         blockSize<DSound::DSFXI3DL2Reverb>(),
                         "Could not set reverb FX : %s",
                         "Could not obtain reverb parameters : %s",
                         "Could not set reverb parameters : %s",
                         {Z_FIELD(123, DSFXI3DL2Reverb, lRoom), Z_FIELD(124, DSFXI3DL2Reverb, lRoomHF),
                          Z_FIELD(125, DSFXI3DL2Reverb, flRoomRolloffFactor),
                          Z_FIELD(126, DSFXI3DL2Reverb, flDecayTime), Z_FIELD(127, DSFXI3DL2Reverb, flDecayHFRatio),
                          Z_FIELD(128, DSFXI3DL2Reverb, lReflections),
                          Z_FIELD(129, DSFXI3DL2Reverb, flReflectionsDelay), Z_FIELD(130, DSFXI3DL2Reverb, lReverb),
                          Z_FIELD(131, DSFXI3DL2Reverb, flReverbDelay), Z_FIELD(132, DSFXI3DL2Reverb, flDiffusion),
                          Z_FIELD(133, DSFXI3DL2Reverb, flDensity), Z_FIELD(134, DSFXI3DL2Reverb, flHFReference)}};

// DirectSound gives chorus and flanger the same fields in the same order, so one table and the
// DSFXChorus layout serve both.
std::vector<FieldOfId> modulationFields()
{
    return {Z_FIELD(100, DSFXChorus, fWetDryMix), Z_FIELD(101, DSFXChorus, fDepth),
            Z_FIELD(102, DSFXChorus, fFeedback),  Z_FIELD(103, DSFXChorus, fFrequency),
            Z_FIELD(104, DSFXChorus, lWaveform),  Z_FIELD(105, DSFXChorus, fDelay),
            Z_FIELD(106, DSFXChorus, lPhase)};
}

const EffectSpec kChorus{EffectClass::Chorus,
                         blockSize<DSound::DSFXChorus>(),
                         "Could not set chorus FX : %s",
                         "Could not obtain chorus parameters : %s",
                         "Could not set chorus parameters : %s",
                         modulationFields()};
const EffectSpec kFlanger{EffectClass::Flanger,
                          blockSize<DSound::DSFXChorus>(),
                          "Could not set flanger FX : %s",
                          "Could not obtain Flanger parameters : %s",
                          "Could not set Flanger parameters : %s",
                          modulationFields()};
const EffectSpec kCompressor{EffectClass::Compressor,
                             blockSize<DSound::DSFXCompressor>(),
                             "Could not set compressor FX : %s",
                             "Could not obtain compressor parameters : %s",
                             "Could not set compressor parameters : %s",
                             {Z_FIELD(107, DSFXCompressor, fGain), Z_FIELD(108, DSFXCompressor, fAttack),
                              Z_FIELD(109, DSFXCompressor, fRelease), Z_FIELD(110, DSFXCompressor, fRatio),
                              Z_FIELD(111, DSFXCompressor, fPredelay), Z_FIELD(142, DSFXCompressor, fThreshold)}};
const EffectSpec kDistortion{EffectClass::Distortion,
                             blockSize<DSound::DSFXDistortion>(),
                             "Could not set distortion FX : %s",
                             "Could not obtain distortion parameters : %s",
                             "Could not set distortion parameters : %s",
                             {Z_FIELD(112, DSFXDistortion, fGain), Z_FIELD(113, DSFXDistortion, fEdge),
                              Z_FIELD(114, DSFXDistortion, fPostEQCenterFrequency),
                              Z_FIELD(115, DSFXDistortion, fPostEQBandwidth),
                              Z_FIELD(116, DSFXDistortion, fPreLowpassCutoff)}};
// Ids 100 and 102 also occur in the chorus and flanger table, but here they lead to offsets in
// DSFXEcho. An id therefore has a meaning only together with the effect in force.
const EffectSpec kEcho{EffectClass::Echo,
                       blockSize<DSound::DSFXEcho>(),
                       "Could not set echo FX : %s",
                       "Could not obtain echo parameters : %s",
                       "Could not set echo parameters : %s",
                       {Z_FIELD(100, DSFXEcho, fWetDryMix), Z_FIELD(102, DSFXEcho, fFeedback),
                        Z_FIELD(117, DSFXEcho, fLeftDelay), Z_FIELD(118, DSFXEcho, fRightDelay),
                        Z_FIELD(120, DSFXEcho, lPanDelay)}};
// Both fields are integers, so their values belong in setContextIntParameter, not in the float
// method.
const EffectSpec kGargle{EffectClass::Gargle,
                         blockSize<DSound::DSFXGargle>(),
                         "Could not set gargle FX : %s",
                         "Could not obtain gargle parameters : %s",
                         "Could not set gargle parameters : %s",
                         {Z_FIELD(121, DSFXGargle, dwRateHz), Z_FIELD(122, DSFXGargle, dwWaveShape)}};
const EffectSpec kParamEq{
    EffectClass::ParamEq,
    blockSize<DSound::DSFXParamEq>(),
    "Could not set paramEq FX : %s",
    "Could not obtain paramEq parameters : %s",
    "Could not set paramEq parameters : %s",
    {Z_FIELD(135, DSFXParamEq, fCenter), Z_FIELD(136, DSFXParamEq, fBandwidth), Z_FIELD(137, DSFXParamEq, fGain)}};
const EffectSpec kWavesReverb{EffectClass::WavesReverb,
                              blockSize<DSound::DSFXWavesReverb>(),
                              "Could not set wavesReverb FX : %s",
                              "Could not obtain waves reverb parameters : %s",
                              "Could not set waves reverb parameters : %s",
                              {Z_FIELD(138, DSFXWavesReverb, fInGain), Z_FIELD(139, DSFXWavesReverb, fReverbMix),
                               Z_FIELD(140, DSFXWavesReverb, fReverbTime),
                               Z_FIELD(141, DSFXWavesReverb, fHighFreqRTRatio)}};

#undef Z_FIELD

// The standard effect of a kind, or null (none, pitch, or a kind with no effect).
const EffectSpec* effectOf(uint32_t kind)
{
    switch (kind) {
    // Both reverb kinds lead to the same effect and the same parameter ids.
    case kEffectReverb:
    case kEffectI3DL2Reverb:
        return &kReverb;
    case kEffectChorus:
        return &kChorus;
    case kEffectCompressor:
        return &kCompressor;
    case kEffectDistortion:
        return &kDistortion;
    case kEffectEcho:
        return &kEcho;
    case kEffectFlanger:
        return &kFlanger;
    case kEffectGargle:
        return &kGargle;
    case kEffectParamEq:
        return &kParamEq;
    case kEffectWavesReverb:
        return &kWavesReverb;
    default:
        return nullptr;
    }
}

// Scales the sample rate kept in the record, not the frequency now in force, so repeated calls do
// not add up: a ratio of 1.5 at 44100 Hz gives 66150 each time, and 1.0 brings back the normal
// rate. The cast drops any fraction.
void setFrequency(DX8SoundBuffer& buffer, const uint8_t value[4])
{
    float ratio = 0.0f;
    memcpy(&ratio, value, 4);
    auto frequency = static_cast<DSound::DWORD>(ratio * static_cast<float>(buffer.sampleRate));
    DSound::HRESULT hr = buffer.buffer->SetFrequency(frequency);
    if (DSound::FAILED(hr))
        Z_LOG_ERROR("audio", "Could not set frequency : %s", errorText(hr));
}

// Writes one parameter into the effect's block.
ZUtils::Result parameterStep(const EffectSpec& spec, DSound::IDirectSoundFXParams* effect, uint32_t id,
                             const uint8_t value[4])
{
    DSound::HRESULT hr;
    if (spec.effect == EffectClass::I3DL2Reverb && id == 1) {
        uint32_t preset = 0;
        memcpy(&preset, value, 4);
        // Presets count from 0 for the caller and from 1 in DirectSound: 0 becomes 1 and 22
        // becomes 23. Anything above 22 selects the default preset.
        hr = effect->SetPreset(preset <= 22 ? preset + 1 : DSound::DSFX_I3DL2_ENVIRONMENT_PRESET_DEFAULT);
        if (DSound::FAILED(hr))
            Z_LOG_ERROR("audio", "Could not set reverb preset : %s", errorText(hr));
        return DSound::FAILED(hr) ? ZUtils::kFailure : ZUtils::kSuccess;
    }
    // DirectSound takes the parameters only as a whole block, so the current block is read, four
    // bytes are patched and all of it is written back. Writing without the read would reset the
    // other fields.
    uint8_t block[kMaxBlock] = {};
    DSound::DWORD size = spec.blockSize;
    hr = effect->GetAllParameters(block, size);
    if (DSound::FAILED(hr))
        Z_LOG_ERROR("audio", spec.reading, errorText(hr));
    auto field =
        std::find_if(spec.fields.begin(), spec.fields.end(), [id](const FieldOfId& entry) { return entry.id == id; });
    // An id that belongs to another effect ends here, with nothing written.
    if (field == spec.fields.end())
        return ZUtils::kFailure;
    // The raw bits go in unconverted, which works for float and integer fields alike as long as
    // each listed field is four bytes wide.
    memcpy(block + field->offset, value, 4);
    hr = effect->SetAllParameters(block, size);
    if (DSound::FAILED(hr))
        Z_LOG_ERROR("audio", spec.writing, errorText(hr));
    return ZUtils::kSuccess;
}

// Returns null, after logging, when the effect is not on the buffer. Otherwise the caller owns a
// reference and must release it. Index 0 is enough because setBufferEffect places at most one
// effect on a buffer.
DSound::IDirectSoundFXParams* effectObject(const EffectSpec& spec, DX8SoundBuffer& buffer)
{
    DSound::IDirectSoundFXParams* effect = nullptr;
    DSound::HRESULT hr = buffer.buffer->GetObjectInPath(spec.effect, 0, &effect);
    if (DSound::FAILED(hr)) {
        Z_LOG_ERROR("audio", "Could not retrieve FX object from buffer : %s", errorText(hr));
        return nullptr;
    }
    return effect;
}

} // namespace

ZUtils::Result DX8Device::setContextEffect(uint32_t id, uint32_t kind)
{
    DX8Context* context = lookup(mContexts, id);
    if (!context)
        return ZUtils::kInvalidData;
    // Setting the same kind again keeps the stored parameters; only a real change clears them.
    if (kind == context->effectKind)
        return ZUtils::kSuccess;
    context->effectKind = kind;
    // The old values must not reach the new effect, since ids overlap: 100 set for a chorus would
    // otherwise be replayed into an echo. The new effect starts with its own defaults.
    context->effectParameters.clear();
    for (DX8Voice* voice : context->voices)
        if (voice->soundBuffer)
            setBufferEffect(*voice->soundBuffer, kind, voice->pendingFlags);
    return ZUtils::kSuccess;
}

ZUtils::Result DX8Device::clearContextEffect(uint32_t id)
{
    return setContextEffect(id, 0);
}

// The second key is ignored. The float travels as its bit pattern, 0.5 as 0x3F000000, so that both
// setters can share setContextParameter.
ZUtils::Result DX8Device::setContextFloatParameter(uint32_t id, uint32_t key1, uint32_t, float value)
{
    DX8Context* context = lookup(mContexts, id);
    if (!context)
        return ZUtils::kInvalidData;
    uint8_t bytes[4];
    memcpy(bytes, &value, 4);
    return setContextParameter(*context, key1, bytes);
}

ZUtils::Result DX8Device::setContextIntParameter(uint32_t id, uint32_t key1, uint32_t, uint32_t value)
{
    DX8Context* context = lookup(mContexts, id);
    if (!context)
        return ZUtils::kInvalidData;
    // Nothing converts the value later, so the caller must pick the method that fits the field's
    // type: an integer 1 put into a float field would read as about 1.4e-45.
    uint8_t bytes[4];
    memcpy(bytes, &value, 4);
    return setContextParameter(*context, key1, bytes);
}

// Moves a buffer to another effect kind. Going into or out of kind 1 needs a new DirectSound
// buffer, which takes over the data, position and play state of the old one; between other kinds
// the effect is swapped on the existing buffer. pendingFlags belongs to the voice and gains the
// settings that have to be sent again.
void DX8Device::setBufferEffect(DX8SoundBuffer& buffer, uint32_t kind, uint32_t& pendingFlags)
{
    if (buffer.effectKind == kind)
        return;
    uint32_t oldKind = buffer.effectKind;
    // Kind 1 puts no effect on the buffer, so leaving it for 0 needs no reset. From 3 to 0 gives
    // reset without rebuild; from 1 to 0 gives rebuild without reset.
    bool reset = oldKind != 1 && kind == 0;
    bool rebuild = buffer.buffer && ((oldKind == 1) != (kind == 1));
    // Must precede the rebuild, so that createDirectSoundBuffer gets a record that already carries
    // the new kind.
    buffer.effectKind = kind;
    bool wasPlaying = false;
    bool wasLooping = false;
    DSound::DWORD cursor = 0;
    if (rebuild) {
        DSound::IDirectSoundBuffer8* old = buffer.buffer;
        buffer.buffer = nullptr;
        if (ZUtils::failed(createDirectSoundBuffer(buffer))) {
            // No new buffer could be made, so the old one goes back and its sound carries on.
            buffer.buffer = old;
        } else {
            // Borrows the old buffer so that copyBufferData can read from it. Its destructor
            // releases the buffer at the end of this block.
            DX8SoundBuffer previous;
            previous.buffer = old;
            if (ZUtils::failed(copyBufferData(previous, buffer))) {
                buffer.releaseBuffer();
                buffer.buffer = old;
                // The old buffer is in use again, so previous has to let go of it, or its
                // destructor would release it.
                previous.buffer = nullptr;
            } else {
                DSound::DWORD status = 0;
                if (DSound::SUCCEEDED(old->GetStatus(&status)) && (status & DSound::DSBSTATUS_PLAYING)) {
                    // The new buffer has received none of these settings yet, so they are marked
                    // to be sent again.
                    pendingFlags |= kPendingPan | kPendingPosition | kPendingVelocity | kPendingDistances;
                    // Position and looping are read before Stop, while the status still describes
                    // the running sound.
                    old->GetCurrentPosition(&cursor, nullptr);
                    wasLooping = (status & DSound::DSBSTATUS_LOOPING) != 0;
                    wasPlaying = true;
                    old->Stop();
                }
                // previous releases the old buffer.
            }
        }
    }
    if (buffer.buffer) {
        if (const EffectSpec* spec = effectOf(kind)) {
            DSound::DSEFFECTDESC description{sizeof(DSound::DSEFFECTDESC), 0, spec->effect, 0, 0};
            // SetFX replaces the whole effect chain, so a change from one effect to another needs
            // no reset in between.
            DSound::HRESULT hr = buffer.buffer->SetFX(1, &description, nullptr);
            if (DSound::FAILED(hr))
                Z_LOG_ERROR("audio", spec->placing, errorText(hr));
        } else if (reset) {
            DSound::HRESULT hr = buffer.buffer->SetFX(0, nullptr, nullptr);
            if (DSound::FAILED(hr))
                Z_LOG_ERROR("audio", "Could not reset FX : %s", errorText(hr));
        }
    }
    // Playback resumes only now because DirectSound accepts SetFX only on a stopped buffer. The
    // sound goes on from the position the old buffer had reached.
    if (wasPlaying) {
        buffer.buffer->SetCurrentPosition(cursor);
        buffer.buffer->Play(0, 0, wasLooping ? DSound::DSBPLAY_LOOPING : 0);
    }
}

// Replays all stored parameters of the context on one buffer, for a buffer that was not there when
// they were set. The effect itself must already be on the buffer, or effectObject finds nothing.
void DX8Device::applyContextEffect(DX8Context& context, DX8SoundBuffer& buffer)
{
    if (!buffer.buffer)
        return;
    if (context.effectKind == kEffectPitch) {
        // Pitch has a single parameter, the frequency ratio under id 0. With none stored the
        // frequency stays as it is.
        auto found = context.effectParameters.find(0);
        if (found != context.effectParameters.end())
            setFrequency(buffer, found->second.data());
        return;
    }
    const EffectSpec* spec = effectOf(context.effectKind);
    if (!spec || context.effectParameters.empty())
        return;
    DSound::IDirectSoundFXParams* effect = effectObject(*spec, buffer);
    if (!effect)
        return;
    // One effect object serves the whole loop and is released once after it. A parameter the
    // effect does not know is skipped, and the rest still apply.
    for (const auto& [id, value] : context.effectParameters)
        parameterStep(*spec, effect, id, value.data());
    effect->Release();
}

ZUtils::Result DX8Device::setContextParameter(DX8Context& context, uint32_t id, const uint8_t value[4])
{
    std::array<uint8_t, 4> stored;
    memcpy(stored.data(), value, 4);
    // Stored before any voice is touched, so the value is kept even when no voice has a buffer
    // yet, and applyContextEffect can send it later. A second value for the same id replaces the
    // first.
    context.effectParameters[id] = stored;
    const EffectSpec* spec = effectOf(context.effectKind);
    for (DX8Voice* voice : context.voices) {
        // Voices without a DirectSound buffer, such as those playing a stream, are passed over.
        if (!voice->soundBuffer || !voice->soundBuffer->buffer)
            continue;
        if (context.effectKind == kEffectPitch) {
            if (id != 0)
                return ZUtils::kFailure;
            setFrequency(*voice->soundBuffer, value);
        } else if (spec) {
            if (DSound::IDirectSoundFXParams* effect = effectObject(*spec, *voice->soundBuffer)) {
                parameterStep(*spec, effect, id, value);
                effect->Release();
            }
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZAudio
