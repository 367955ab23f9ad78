/*
 * Turns DirectSound effect settings into OpenAL EFX objects attached to a source. Parameters
 * travel as raw bytes: defaultParameters packs a struct, and apply unpacks it by effect class,
 * converts the units, limits the values and loads the result into the slot. Placing an effect
 * creates the effect and its slot, connects them to the source and applies the defaults, so a
 * placed effect is heard at once. The EFX functions are looked up once and shared by all slots.
 * The calls act on the current OpenAL context, so the context that owns the source must be
 * current.
 */
#include "Efx.h"

#include <AL/alc.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>
#include <math.h>
#include <string.h>

#include <algorithm>

namespace DSound {

namespace {

// Extension functions are not linked directly but fetched by name at run time, so each pointer
// stays null until efx() fills it.
struct EfxFunctions {
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;
};

// The functions of the current context's device; null when it has no EFX.
const EfxFunctions* efx()
{
    static EfxFunctions functions;
    static bool loaded = false;
    // Set only after a device with EFX was found, so an attempt without a context or without the
    // extension is repeated on the next call. After a successful look the same table is used from
    // then on.
    if (!loaded) {
        ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
        if (!device || !alcIsExtensionPresent(device, "ALC_EXT_EFX"))
            return nullptr;
        functions.genEffects = reinterpret_cast<LPALGENEFFECTS>(alGetProcAddress("alGenEffects"));
        functions.deleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
        functions.effecti = reinterpret_cast<LPALEFFECTI>(alGetProcAddress("alEffecti"));
        functions.effectf = reinterpret_cast<LPALEFFECTF>(alGetProcAddress("alEffectf"));
        functions.genSlots =
            reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(alGetProcAddress("alGenAuxiliaryEffectSlots"));
        functions.deleteSlots =
            reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
        functions.sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(alGetProcAddress("alAuxiliaryEffectSloti"));
        functions.slotf = reinterpret_cast<LPALAUXILIARYEFFECTSLOTF>(alGetProcAddress("alAuxiliaryEffectSlotf"));
        loaded = true;
    }
    const EfxFunctions& f = functions;
    // One missing function makes the whole table unusable, which spares the callers a test before
    // each call.
    bool complete =
        f.genEffects && f.deleteEffects && f.effecti && f.effectf && f.genSlots && f.deleteSlots && f.sloti && f.slotf;
    return complete ? &functions : nullptr;
}

// Several classes map to the nearest OpenAL type, and both reverbs share one. AL_EFFECT_NULL tells
// place() that there is nothing to create.
ALint alType(EffectClass effect)
{
    switch (effect) {
    case EffectClass::Chorus:
        return AL_EFFECT_CHORUS;
    case EffectClass::Flanger:
        return AL_EFFECT_FLANGER;
    case EffectClass::Compressor:
        return AL_EFFECT_COMPRESSOR;
    case EffectClass::Distortion:
        return AL_EFFECT_DISTORTION;
    case EffectClass::Echo:
        return AL_EFFECT_ECHO;
    case EffectClass::Gargle:
        return AL_EFFECT_RING_MODULATOR;
    case EffectClass::I3DL2Reverb:
    case EffectClass::WavesReverb:
        return AL_EFFECT_REVERB;
    case EffectClass::ParamEq:
        return AL_EFFECT_EQUALIZER;
    case EffectClass::None:
        break;
    }
    return AL_EFFECT_NULL;
}

// Copies the struct byte for byte, so Block must be a plain struct without pointers or owned data.
// blockOf is the reverse.
template <class Block>
std::vector<uint8_t> bytesOf(const Block& block)
{
    std::vector<uint8_t> bytes(sizeof block);
    memcpy(bytes.data(), &block, sizeof block);
    return bytes;
}

template <class Block>
Block blockOf(const std::vector<uint8_t>& bytes)
{
    // Zeroed first because the bytes may be fewer than the struct: 8 bytes read into a 20-byte
    // block leave the last 12 at zero. Surplus bytes are ignored.
    Block block{};
    memcpy(&block, bytes.data(), std::min(bytes.size(), sizeof block));
    return block;
}

// Hundredths of a decibel, or decibels, as a gain.
float fromMillibels(float millibels)
{
    // The divisor is 2000 because 100 millibels make a decibel and 20 decibels make a factor of
    // ten in amplitude: -1000 gives about 0.316, 0 gives 1.
    return powf(10.0f, millibels / 2000.0f);
}
float fromDecibels(float decibels)
{
    return powf(10.0f, decibels / 20.0f);
}

// The I3DL2 environments 1 (generic) to 23 (underwater), in the same order.
const EFXEAXREVERBPROPERTIES kEnvironments[] = {
    EFX_REVERB_PRESET_GENERIC,    EFX_REVERB_PRESET_PADDEDCELL,    EFX_REVERB_PRESET_ROOM,
    EFX_REVERB_PRESET_BATHROOM,   EFX_REVERB_PRESET_LIVINGROOM,    EFX_REVERB_PRESET_STONEROOM,
    EFX_REVERB_PRESET_AUDITORIUM, EFX_REVERB_PRESET_CONCERTHALL,   EFX_REVERB_PRESET_CAVE,
    EFX_REVERB_PRESET_ARENA,      EFX_REVERB_PRESET_HANGAR,        EFX_REVERB_PRESET_CARPETEDHALLWAY,
    EFX_REVERB_PRESET_HALLWAY,    EFX_REVERB_PRESET_STONECORRIDOR, EFX_REVERB_PRESET_ALLEY,
    EFX_REVERB_PRESET_FOREST,     EFX_REVERB_PRESET_CITY,          EFX_REVERB_PRESET_MOUNTAINS,
    EFX_REVERB_PRESET_QUARRY,     EFX_REVERB_PRESET_PLAIN,         EFX_REVERB_PRESET_PARKINGLOT,
    EFX_REVERB_PRESET_SEWERPIPE,  EFX_REVERB_PRESET_UNDERWATER,
};

} // namespace

// The values are listed in the field order of each struct, so reordering a struct's fields would
// silently change the defaults. The result is in DirectSound's units; conversion and limiting are
// left to apply().
std::vector<uint8_t> defaultParameters(EffectClass effect)
{
    switch (effect) {
    case EffectClass::Chorus:
        return bytesOf(DSFXChorus{50.0f, 10.0f, 25.0f, 1.1f, 1, 16.0f, 3});
    case EffectClass::Flanger:
        return bytesOf(DSFXFlanger{50.0f, 100.0f, -50.0f, 0.25f, 1, 2.0f, 2});
    case EffectClass::Compressor:
        return bytesOf(DSFXCompressor{0.0f, 10.0f, 200.0f, -20.0f, 3.0f, 4.0f});
    case EffectClass::Distortion:
        return bytesOf(DSFXDistortion{-18.0f, 15.0f, 2400.0f, 2400.0f, 8000.0f});
    case EffectClass::Echo:
        return bytesOf(DSFXEcho{50.0f, 50.0f, 500.0f, 500.0f, 0});
    case EffectClass::Gargle:
        return bytesOf(DSFXGargle{20, 0});
    case EffectClass::I3DL2Reverb:
        return bytesOf(
            DSFXI3DL2Reverb{-1000, -100, 0.0f, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100.0f, 100.0f, 5000.0f});
    case EffectClass::ParamEq:
        return bytesOf(DSFXParamEq{8000.0f, 12.0f, 0.0f});
    case EffectClass::WavesReverb:
        return bytesOf(DSFXWavesReverb{0.0f, 0.0f, 1000.0f, 0.001f});
    case EffectClass::None:
        break;
    }
    return {};
}

std::unique_ptr<EfxSlot> EfxSlot::place(EffectClass effect, ALuint source)
{
    const EfxFunctions* f = efx();
    ALint type = alType(effect);
    if (!f || type == AL_EFFECT_NULL)
        return nullptr;
    // Clears any error left by earlier calls, so that the check below reports on the two creations
    // alone.
    alGetError();
    ALuint effectId = 0;
    ALuint slot = 0;
    f->genEffects(1, &effectId);
    f->genSlots(1, &slot);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    // The type comes before any parameter, because an effect accepts only the parameters of its
    // present type and setting the type resets them.
    f->effecti(effectId, AL_EFFECT_TYPE, type);
    // Done here because apply() sets nothing for the compressor.
    if (effect == EffectClass::Compressor)
        f->effecti(effectId, AL_COMPRESSOR_ONOFF, AL_TRUE);
    f->sloti(slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effectId));
    // Connects send 0 of the source to the slot, with no filter on the way. The dry signal is not
    // touched by this.
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot), 0, AL_FILTER_NULL);
    std::unique_ptr<EfxSlot> placed(new EfxSlot(effect, source, effectId, slot));
    // Runs through the same path as later changes, so the defaults get the same conversion and
    // limits. Preset 0 selects no environment.
    placed->apply(defaultParameters(effect), 0);
    return placed;
}

// Undoes place() from the source inwards: a slot still fed by a source cannot be deleted, nor can
// an effect be released cleanly before its slot lets go. The source must therefore still exist and
// its context be current when this runs.
EfxSlot::~EfxSlot()
{
    const EfxFunctions* f = efx();
    alSource3i(mSource, AL_AUXILIARY_SEND_FILTER, 0, 0, AL_FILTER_NULL);
    if (!f)
        return;
    f->sloti(mSlot, AL_EFFECTSLOT_EFFECT, 0);
    f->deleteSlots(1, &mSlot);
    f->deleteEffects(1, &mEffectId);
}

void EfxSlot::apply(const std::vector<uint8_t>& parameters, DWORD preset)
{
    const EfxFunctions* f = efx();
    if (!f)
        return;
    // OpenAL rejects a value outside the parameter's range and keeps the former one, so values are
    // pulled to the nearest limit instead.
    auto set = [&](ALenum parameter, float value, float low, float high) {
        f->effectf(mEffectId, parameter, std::clamp(value, low, high));
    };
    // Stays at full level for the effects whose block has no wet/dry mix.
    float wet = 1.0f;
    switch (mEffect) {
    case EffectClass::Chorus:
    case EffectClass::Flanger: {
        // Both effects are read through DSFXChorus, so DSFXFlanger must keep the same layout. They
        // differ only in the OpenAL names and in the longest delay: 16 ms for the chorus, 4 ms for
        // the flanger.
        bool chorus = mEffect == EffectClass::Chorus;
        auto b = blockOf<DSFXChorus>(parameters);
        // DirectSound: 0 triangle, 1 sine; OpenAL: 0 sine, 1 triangle.
        f->effecti(mEffectId, chorus ? AL_CHORUS_WAVEFORM : AL_FLANGER_WAVEFORM, b.lWaveform == 0 ? 1 : 0);
        // DirectSound counts the phase in steps of 90 degrees from -180: 0 gives -180, 2 gives 0,
        // and the chorus default 3 gives 90.
        f->effecti(mEffectId, chorus ? AL_CHORUS_PHASE : AL_FLANGER_PHASE,
                   std::clamp<ALint>((b.lPhase - 2) * 90, -180, 180));
        set(chorus ? AL_CHORUS_RATE : AL_FLANGER_RATE, b.fFrequency, 0.0f, 10.0f);
        set(chorus ? AL_CHORUS_DEPTH : AL_FLANGER_DEPTH, b.fDepth / 100.0f, 0.0f, 1.0f);
        set(chorus ? AL_CHORUS_FEEDBACK : AL_FLANGER_FEEDBACK, b.fFeedback / 100.0f, -1.0f, 1.0f);
        set(chorus ? AL_CHORUS_DELAY : AL_FLANGER_DELAY, b.fDelay / 1000.0f, 0.0f, chorus ? 0.016f : 0.004f);
        // Percent to a fraction: the default 50 becomes a slot gain of 0.5.
        wet = b.fWetDryMix / 100.0f;
        break;
    }
    case EffectClass::Echo: {
        // Delays arrive in milliseconds and OpenAL takes seconds, with short limits: the default
        // 500 ms on both sides is held at 0.207 and 0.404.
        auto b = blockOf<DSFXEcho>(parameters);
        set(AL_ECHO_DELAY, b.fLeftDelay / 1000.0f, 0.0f, 0.207f);
        set(AL_ECHO_LRDELAY, b.fRightDelay / 1000.0f, 0.0f, 0.404f);
        set(AL_ECHO_FEEDBACK, b.fFeedback / 100.0f, 0.0f, 0.99f);
        wet = b.fWetDryMix / 100.0f;
        break;
    }
    case EffectClass::Distortion: {
        // With the defaults the edge of 15 percent becomes 0.15 and the gain of -18 dB about
        // 0.126. The lower gain limit of 0.01 equals -40 dB.
        auto b = blockOf<DSFXDistortion>(parameters);
        set(AL_DISTORTION_EDGE, b.fEdge / 100.0f, 0.0f, 1.0f);
        set(AL_DISTORTION_GAIN, fromDecibels(b.fGain), 0.01f, 1.0f);
        set(AL_DISTORTION_LOWPASS_CUTOFF, b.fPreLowpassCutoff, 80.0f, 24000.0f);
        set(AL_DISTORTION_EQCENTER, b.fPostEQCenterFrequency, 80.0f, 24000.0f);
        set(AL_DISTORTION_EQBANDWIDTH, b.fPostEQBandwidth, 80.0f, 24000.0f);
        break;
    }
    case EffectClass::Gargle: {
        // The default rate of 20 Hz passes unchanged; rates above 8000 Hz are held there.
        auto b = blockOf<DSFXGargle>(parameters);
        set(AL_RING_MODULATOR_FREQUENCY, static_cast<float>(b.dwRateHz), 0.0f, 8000.0f);
        // DirectSound: 0 triangle, 1 square; OpenAL has no triangle (sine is nearest).
        f->effecti(mEffectId, AL_RING_MODULATOR_WAVEFORM, b.dwWaveShape == 1 ? 2 : 0);
        break;
    }
    case EffectClass::I3DL2Reverb: {
        // Levels are in millibels: the default reflections of -2602 give a gain of about 0.05, and
        // the default late reverb of 200 gives about 1.26.
        auto b = blockOf<DSFXI3DL2Reverb>(parameters);
        set(AL_REVERB_GAIN, fromMillibels(static_cast<float>(b.lRoom)), 0.0f, 1.0f);
        set(AL_REVERB_GAINHF, fromMillibels(static_cast<float>(b.lRoomHF)), 0.0f, 1.0f);
        set(AL_REVERB_ROOM_ROLLOFF_FACTOR, b.flRoomRolloffFactor, 0.0f, 10.0f);
        set(AL_REVERB_DECAY_TIME, b.flDecayTime, 0.1f, 20.0f);
        set(AL_REVERB_DECAY_HFRATIO, b.flDecayHFRatio, 0.1f, 2.0f);
        set(AL_REVERB_REFLECTIONS_GAIN, fromMillibels(static_cast<float>(b.lReflections)), 0.0f, 3.16f);
        set(AL_REVERB_REFLECTIONS_DELAY, b.flReflectionsDelay, 0.0f, 0.3f);
        set(AL_REVERB_LATE_REVERB_GAIN, fromMillibels(static_cast<float>(b.lReverb)), 0.0f, 10.0f);
        set(AL_REVERB_LATE_REVERB_DELAY, b.flReverbDelay, 0.0f, 0.1f);
        set(AL_REVERB_DIFFUSION, b.flDiffusion / 100.0f, 0.0f, 1.0f);
        set(AL_REVERB_DENSITY, b.flDensity / 100.0f, 0.0f, 1.0f);
        // A preset is written after the block and so overrides it; 0 or a number above 23 leaves
        // the block's values in force. Presets count from 1, hence the index minus one: 23 reads
        // the last entry.
        if (preset >= 1 && preset <= 23) {
            const EFXEAXREVERBPROPERTIES& e = kEnvironments[preset - 1];
            set(AL_REVERB_DENSITY, e.flDensity, 0.0f, 1.0f);
            set(AL_REVERB_DIFFUSION, e.flDiffusion, 0.0f, 1.0f);
            set(AL_REVERB_GAIN, e.flGain, 0.0f, 1.0f);
            set(AL_REVERB_GAINHF, e.flGainHF, 0.0f, 1.0f);
            set(AL_REVERB_DECAY_TIME, e.flDecayTime, 0.1f, 20.0f);
            set(AL_REVERB_DECAY_HFRATIO, e.flDecayHFRatio, 0.1f, 2.0f);
            set(AL_REVERB_REFLECTIONS_GAIN, e.flReflectionsGain, 0.0f, 3.16f);
            set(AL_REVERB_REFLECTIONS_DELAY, e.flReflectionsDelay, 0.0f, 0.3f);
            set(AL_REVERB_LATE_REVERB_GAIN, e.flLateReverbGain, 0.0f, 10.0f);
            set(AL_REVERB_LATE_REVERB_DELAY, e.flLateReverbDelay, 0.0f, 0.1f);
            set(AL_REVERB_AIR_ABSORPTION_GAINHF, e.flAirAbsorptionGainHF, 0.892f, 1.0f);
            set(AL_REVERB_ROOM_ROLLOFF_FACTOR, e.flRoomRolloffFactor, 0.0f, 10.0f);
        }
        break;
    }
    case EffectClass::WavesReverb: {
        // Adding the two decibel values multiplies their gains; with both at 0 the gain is 1. The
        // default time of 1000 ms becomes 1 second, and the default ratio of 0.001 ends at the
        // lower limit of 0.1.
        auto b = blockOf<DSFXWavesReverb>(parameters);
        set(AL_REVERB_GAIN, fromDecibels(b.fInGain + b.fReverbMix), 0.0f, 1.0f);
        set(AL_REVERB_DECAY_TIME, b.fReverbTime / 1000.0f, 0.1f, 20.0f);
        set(AL_REVERB_DECAY_HFRATIO, b.fHighFreqRTRatio * 2.0f, 0.1f, 2.0f);
        break;
    }
    case EffectClass::ParamEq: {
        // A centre outside 200 to 3000 Hz is moved to the limit, so the default 8000 becomes 3000.
        // The default bandwidth of 12 semitones is one octave, and the gain limits are about -18
        // and +18 dB.
        auto b = blockOf<DSFXParamEq>(parameters);
        set(AL_EQUALIZER_MID1_CENTER, b.fCenter, 200.0f, 3000.0f);
        // Semitones to octaves.
        set(AL_EQUALIZER_MID1_WIDTH, b.fBandwidth / 12.0f, 0.01f, 1.0f);
        set(AL_EQUALIZER_MID1_GAIN, fromDecibels(b.fGain), 0.126f, 7.943f);
        break;
    }
    case EffectClass::Compressor:
    case EffectClass::None:
        break;
    }
    // A slot takes a copy of the effect's settings when the effect is attached, so without
    // attaching it again the changes above would not be heard.
    f->sloti(mSlot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(mEffectId));
    f->slotf(mSlot, AL_EFFECTSLOT_GAIN, std::clamp(wet, 0.0f, 1.0f));
}

} // namespace DSound
