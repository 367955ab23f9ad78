// The standard effects as OpenAL effects (the EFX extension): an effect and its slot,
// fed by one send of a buffer's source, tuned from DirectSound's parameter blocks.
// DirectSound's compressor has no adjustable OpenAL form (it is only switched on); the
// gargle becomes a ring modulator and the Waves reverb a plain reverb, both
// approximations.
#pragma once

#include <AL/al.h>
#include <stdint.h>

#include <memory>
#include <vector>

#include "zdsound/DSound.h"

namespace DSound {

// The parameter block of the effect with DirectSound's defaults; empty for no effect.
std::vector<uint8_t> defaultParameters(EffectClass effect);

class EfxSlot {
public:
    // Places the effect on the source (its first send); null without the extension.
    static std::unique_ptr<EfxSlot> place(EffectClass effect, ALuint source);
    ~EfxSlot();
    EfxSlot(const EfxSlot&) = delete;
    EfxSlot& operator=(const EfxSlot&) = delete;

    // Tunes the effect from its parameter block (and the I3DL2 preset).
    void apply(const std::vector<uint8_t>& parameters, DWORD preset);

private:
    EfxSlot(EffectClass effect, ALuint source, ALuint effectId, ALuint slot)
        : mEffect(effect), mSource(source), mEffectId(effectId), mSlot(slot)
    {}

    EffectClass mEffect;
    ALuint mSource;
    ALuint mEffectId;
    ALuint mSlot;
};

} // namespace DSound
