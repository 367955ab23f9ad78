// The two kinds of sound: non-positional (with a pan) and positional (with a position,
// a velocity and a distance range). SoundBase answers the shared operations of the
// kind's interface through SoundImpl.
#pragma once

#include "SoundImpl.h"

namespace ZAudio {

// Joins a sound interface T to the shared code in SoundImpl. Both bases have functions of the same
// names, so the overrides here answer a call made through T by passing it to SoundImpl. An
// operation that belongs to one kind, such as pan or position, goes into the derived class
// instead.
template <class T>
class SoundBase : public T, public SoundImpl {
public:
    // The SoundImpl:: prefix here and in the forwarders below is needed: a qualified call is bound
    // at compile time. Without it the call would find this override again and recurse until the
    // stack runs out.
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        return SoundImpl::queryInterface(id, out);
    }
    uint32_t addRef() override { return SoundImpl::addRef(); }
    uint32_t release() override { return SoundImpl::release(); }

    uint32_t getState() override { return SoundImpl::getState(); }
    ZUtils::Result setBuffer(Buffer* buffer) override { return SoundImpl::setBuffer(buffer); }
    float getDuration() override { return SoundImpl::getDuration(); }
    float getTimePosition() override { return SoundImpl::getTimePosition(); }
    ZUtils::Result setTimePosition(float position) override { return SoundImpl::setTimePosition(position); }
    ZUtils::Result play() override { return SoundImpl::play(); }
    ZUtils::Result stop() override { return SoundImpl::stop(); }
    ZUtils::Result pause() override { return SoundImpl::pause(); }
    ZUtils::Result resume() override { return SoundImpl::resume(); }
    ZUtils::Result getFade(FadeParams* fade) override { return SoundImpl::getFade(fade); }
    ZUtils::Result fadeTo(const FadeParams* fade) override { return SoundImpl::fadeTo(fade); }
    ZUtils::Result getContext(Context** context) override { return SoundImpl::getContext(context); }
    float getVolume() override { return SoundImpl::getVolume(); }
    bool getLoop() override { return SoundImpl::getLoop(); }
    ZUtils::Result setContext(Context* context) override { return SoundImpl::setContext(context); }
    ZUtils::Result setVolume(float volume) override { return SoundImpl::setVolume(volume); }
    ZUtils::Result setLoop(bool loop) override { return SoundImpl::setLoop(loop); }
    ZUtils::Result getBuffer(Buffer** buffer) override { return SoundImpl::getBuffer(buffer); }
    ZUtils::Result clone(Sound** sound) override { return SoundImpl::clone(sound); }

    // Lists the same three ids that interfaceFor answers. Change the two together, or an object
    // will list an interface that it then refuses to hand out.
    static void _getIds(ZUtils::IIDAccumulator* accumulator)
    {
        accumulator->add(ZUtils::Unknown::kIID);
        accumulator->add(Sound::kIID);
        accumulator->add(T::kIID);
    }

protected:
    explicit SoundBase(bool positional) : SoundImpl(positional) {}

    // The result is a void pointer that the caller reads as the interface it asked for, so the
    // cast to T* matters: T and SoundImpl are separate bases at different addresses. One T* serves
    // all three ids, which needs Sound and Unknown to sit at the start of T. An unknown id gives
    // null.
    void* interfaceFor(const ZUtils::UUID& id) override
    {
        if (id == ZUtils::Unknown::kIID || id == Sound::kIID || id == T::kIID)
            return static_cast<T*>(this);
        return nullptr;
    }
};

class Sound2DImpl : public SoundBase<Sound2D> {
public:
    Sound2DImpl() : SoundBase(false) {}

    float getPan() override { return mPan; }
    ZUtils::Result setPan(float pan) override;

protected:
    SoundImpl* makeSibling() override;
};

class Sound3DImpl : public SoundBase<Sound3D> {
public:
    // The distance getters below read mPositional without a null check, so it has to exist for the
    // whole life of a positional sound.
    Sound3DImpl() : SoundBase(true) {}

    ZUtils::Result getPosition(float position[3]) override;
    ZUtils::Result getVelocity(float velocity[3]) override;
    float getMinDistance() override { return mPositional->minDistance; }
    float getMaxDistance() override { return mPositional->maxDistance; }
    ZUtils::Result setPosition(const float position[3]) override;
    ZUtils::Result setVelocity(const float velocity[3]) override;
    ZUtils::Result setMinDistance(float distance) override;
    ZUtils::Result setMaxDistance(float distance) override;

protected:
    SoundImpl* makeSibling() override;

private:
    // Sends both distances to a playing voice.
    void sendDistances();
};

} // namespace ZAudio
