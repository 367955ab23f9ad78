// The scene's audio: the scene audio manager (the scene's one door to the audio
// library), 3D sound nodes heard through microphone nodes, and 2D sounds.
//
//     ZUtils::Ptr<ZScene::AudioManager> audio;      // the Screen's: getAudioManager
//     audio->init(nullptr, renderer, 0, nullptr);   // the configured driver
//     ZScene::CSound sound;
//     sound->addSample(symbols->intern("step"), media);
//     sound->play(step, false);                     // heard by the microphones in range
//     audio->update(now);                           // once per frame (the Screen does it)
//
// The audio library's listener never moves: each microphone that hears a 3D sound gets
// a voice of its own, placed relative to the microphone, at the microphone's volume plus
// the sound's (decibels, at most 0).
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Time.h"

namespace ZDraw {
class Renderer;
}
namespace ZIO {
class MediaObject;
}
namespace ZUtils {
class ClassFactory;
}

namespace ZScene {

// Attribute symbols of the sound objects.
inline constexpr uint32_t kAttrVolume = 0x3001d;
inline constexpr uint32_t kAttrFalloff = 0x3001e;
inline constexpr uint32_t kAttrFadeIn = 0x30020;
inline constexpr uint32_t kAttrFadeOut = 0x30021;
inline constexpr uint32_t kAttrPan = 0x30032;

// Results of the audio cache: media missing, absent or not mono (remembered); media
// larger than the cache or than what eviction frees.
inline constexpr ZUtils::Result kUnusableAudioMedia = ZUtils::resultCode(0x80040b07);
inline constexpr ZUtils::Result kAudioCacheFull = ZUtils::resultCode(0x80040b08);
// Sample ids: already present / not present.
inline constexpr ZUtils::Result kSampleExists = ZUtils::resultCode(0x80040008);
inline constexpr ZUtils::Result kNoSuchSample = ZUtils::resultCode(0x80040009);

class Microphone;

// The audio face of a playing sound, run by the audio manager's per-frame pass and
// told by microphones when they hear it, move, change volume or leave.
class AudioRenderable : public ZUtils::Unknown {
public:
    Z_INTERFACE(AudioRenderable, ZUtils::Unknown, "{CCA30A12-DE18-11DC-8658-001BFC65C205}");

    // `keep` false: the manager drops the sound from its pass.
    virtual ZUtils::Result updateAudio(ZUtils::Time now, bool* keep) = 0;
    // `matrix` is the microphone's world matrix; it stays valid while the microphone
    // hears the sound.
    virtual ZUtils::Result addMicrophone(Microphone* microphone, const ZMath::Matrix4f* matrix) = 0;
    virtual ZUtils::Result removeMicrophone(Microphone* microphone, bool fade) = 0;
    virtual ZUtils::Result microphoneMoved(Microphone* microphone) = 0;
    virtual ZUtils::Result microphoneVolumeChanged(Microphone* microphone) = 0;
};

class AudioManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(AudioManager, ZUtils::Unknown, "{CCA30A13-DE18-11DC-8658-001BFC65C205}");

    virtual int32_t getOutputMode() = 0;
    virtual ZUtils::Result setOutputMode(int32_t mode) = 0;
    // Bytes; 0 without an audio device.
    virtual uint32_t getMaxCacheSize() = 0;
    virtual uint32_t getCacheSize() = 0;
    // A request above the maximum sets the maximum (with a warning).
    virtual ZUtils::Result setCacheSize(uint32_t bytes) = 0;
    // Decibels; 0 without an audio device.
    virtual float getMasterVolume() = 0;
    virtual ZUtils::Result setMasterVolume(float decibels) = 0;
    // The device's silence level in decibels.
    virtual float getMinimumVolume() = 0;
    // Sounds in the per-frame pass, each listed once, in the order added.
    virtual ZUtils::Result addRenderable(AudioRenderable* renderable) = 0;
    virtual ZUtils::Result removeRenderable(AudioRenderable* renderable) = 0;
    virtual ZUtils::Result shutdown() = 0;
    // Starts the audio device once: `driver` (null: the configured or first installed
    // driver), through the host's window; `param` null gives the default start block.
    virtual ZUtils::Result init(ZUtils::ClassFactory* driver, ZDraw::Renderer* host, uint32_t paramSize,
                                void* param) = 0;
    // The per-frame audio pass.
    virtual ZUtils::Result update(ZUtils::Time now) = 0;
};

// A scene node that plays named samples at its position, heard by the microphones
// inside the cube of half size `range` around it.
class Sound : public Node {
public:
    Z_INTERFACE(Sound, Node, "{6732F381-983E-11D8-9190-0211060037C6}");

    virtual ZUtils::Result addSample(uint32_t id, ZIO::MediaObject* media) = 0;
    // With a stream size the sample loads streamed (0 gives 8192 bytes).
    virtual ZUtils::Result addSample(uint32_t id, ZIO::MediaObject* media, bool hasStreamSize, uint32_t streamSize) = 0;
    virtual ZUtils::Result removeSample(uint32_t id) = 0;
    // Each out may be null.
    virtual ZUtils::Result getSampleInfo(uint32_t id, uint32_t* channels, float* duration,
                                         ZIO::MediaObject** media) = 0;
    virtual ZUtils::Result getSampleIds(ZUtils::SymbolIDCollector** out) = 0;
    virtual float getFalloff() = 0;
    virtual ZUtils::Result setFalloff(float falloff) = 0;
    virtual float getRange() = 0;
    virtual ZUtils::Result setRange(float range) = 0;
    virtual float getFadeIn() = 0;
    virtual float getFadeOut() = 0;
    virtual ZUtils::Result setFadeIn(float seconds) = 0;
    virtual ZUtils::Result setFadeOut(float seconds) = 0;
    virtual bool isMultiChannel() = 0;
    virtual ZUtils::Result setMultiChannel(bool multiChannel) = 0;
    virtual float getVolume() = 0;
    virtual ZUtils::Result setVolume(float decibels) = 0;
    virtual ZUtils::Result play(uint32_t id, bool loop) = 0;
    virtual ZUtils::Result stop() = 0;
    virtual bool isPlaying() = 0;
    virtual ZUtils::Result getAutoRemove(Node** out) = 0;
    virtual ZUtils::Result setAutoRemove(Node* node) = 0;
    virtual float getPitch() = 0;
    virtual ZUtils::Result setPitch(float ratio) = 0;
};

// One sample played without a position (not a node).
class Sound2D : public ZUtils::Unknown {
public:
    Z_INTERFACE(Sound2D, ZUtils::Unknown, "{E54998F0-AA3A-11D8-9DDC-02004C4F4F50}");

    virtual ZUtils::Result getSample(ZIO::MediaObject** out) = 0;
    virtual ZUtils::Result setSample(ZIO::MediaObject* media) = 0;
    virtual ZUtils::Result setSample(ZIO::MediaObject* media, bool hasStreamSize, uint32_t streamSize) = 0;
    virtual uint32_t getStreamSize() = 0;
    virtual float getFadeIn() = 0;
    virtual float getFadeOut() = 0;
    virtual float getVolume() = 0;
    virtual float getPan() = 0;
    virtual ZUtils::Result setFadeIn(float seconds) = 0;
    virtual ZUtils::Result setFadeOut(float seconds) = 0;
    virtual ZUtils::Result setVolume(float decibels) = 0;
    virtual ZUtils::Result setPan(float pan) = 0;
    virtual ZUtils::Result play(bool loop, float startTime) = 0;
    virtual ZUtils::Result stop() = 0;
    virtual bool isPlaying() = 0;
    // Seconds: the voice's play position, else the start time.
    virtual float getTime() = 0;
    virtual float getDuration() = 0;
    virtual float getPitch() = 0;
    virtual ZUtils::Result setPitch(float ratio) = 0;
};

// The listener node: a point that hears every sound whose range box holds it.
class Microphone : public Node {
public:
    Z_INTERFACE(Microphone, Node, "{6732F380-983E-11D8-9190-0211060037C6}");

    virtual uint32_t getType() = 0;
    virtual ZUtils::Result setType(uint32_t type) = 0;
    // Decibels, added to the volume of every sound it hears.
    virtual float getVolume() = 0;
    virtual ZUtils::Result setVolume(float decibels) = 0;
};

class CAudioManager : public ZUtils::Ptr<AudioManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7EFD3B09-2C57-11DF-A853-001BFC65C205}");
    CAudioManager() : Ptr(kCLSID) {}
};

class CSound : public ZUtils::Ptr<Sound> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FFA2EC01-983F-11D8-9190-0211060037C6}");
    CSound() : Ptr(kCLSID) {}
};

class CSound2D : public ZUtils::Ptr<Sound2D> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E5E88470-AA3A-11D8-9DDC-02004C4F4F50}");
    CSound2D() : Ptr(kCLSID) {}
};

class CMicrophone : public ZUtils::Ptr<Microphone> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FFA2EC00-983F-11D8-9190-0211060037C6}");
    CMicrophone() : Ptr(kCLSID) {}
};

} // namespace ZScene
