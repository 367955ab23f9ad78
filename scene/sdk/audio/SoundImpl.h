// The 3D sound node ("ZScene::CSound"): named samples played at the node's position,
// one audio voice per playback and per microphone that hears it.
//
// SoundNode.cpp holds the node (samples, settings, attributes, storage, copy);
// SoundPlayback.cpp holds play, stop, the audio pass and the microphone links.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "SceneAudioManager.h"
#include "SoundState.h"
#include "zattributes/PersistentAttributeProviderBase.h"
#include "zaudio/Context.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Audio.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class SoundImpl final
    : public ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<Sound, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                        AudioRenderable, Overlappable, ZIO::Persistent>>> {
public:
    static constexpr uint32_t kMultiChannel = 1;

    explicit SoundImpl(ZUtils::Unknown* outer) : PersistentAttributeProviderBase(outer) {}
    ~SoundImpl() override;

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Sound
    ZUtils::Result addSample(uint32_t id, ZIO::MediaObject* media) override;
    ZUtils::Result addSample(uint32_t id, ZIO::MediaObject* media, bool hasStreamSize, uint32_t streamSize) override;
    ZUtils::Result removeSample(uint32_t id) override;
    ZUtils::Result getSampleInfo(uint32_t id, uint32_t* channels, float* duration, ZIO::MediaObject** media) override;
    ZUtils::Result getSampleIds(ZUtils::SymbolIDCollector** out) override;
    float getFalloff() override { return mFalloff; }
    ZUtils::Result setFalloff(float falloff) override;
    float getRange() override { return mRange; }
    ZUtils::Result setRange(float range) override;
    float getFadeIn() override { return mFadeIn; }
    float getFadeOut() override { return mFadeOut; }
    ZUtils::Result setFadeIn(float seconds) override;
    ZUtils::Result setFadeOut(float seconds) override;
    bool isMultiChannel() override { return (mFlags & kMultiChannel) != 0; }
    ZUtils::Result setMultiChannel(bool multiChannel) override;
    float getVolume() override { return mVolume; }
    ZUtils::Result setVolume(float decibels) override;
    ZUtils::Result play(uint32_t id, bool loop) override;
    ZUtils::Result stop() override;
    bool isPlaying() override;
    ZUtils::Result getAutoRemove(Node** out) override { return ZUtils::handOut(mAutoRemove, out); }
    ZUtils::Result setAutoRemove(Node* node) override;
    float getPitch() override { return mPitch; }
    ZUtils::Result setPitch(float ratio) override;

    // AudioRenderable
    ZUtils::Result updateAudio(ZUtils::Time now, bool* keep) override;
    ZUtils::Result addMicrophone(Microphone* microphone, const ZMath::Matrix4f* matrix) override;
    ZUtils::Result removeMicrophone(Microphone* microphone, bool fade) override;
    ZUtils::Result microphoneMoved(Microphone* microphone) override;
    ZUtils::Result microphoneVolumeChanged(Microphone* microphone) override;

    // Overlappable: microphones find sounds, never the other way round.
    ZUtils::Result trackOverlap(Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result untrackOverlap(Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return false; }

    // Persistent
    static constexpr uint32_t kVersion = 3;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSound::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // What tests look at: the playbacks, their voices and the microphone links.
    const std::vector<ZUtils::Ptr<SoundState>>& states() const { return mStates; }
    const std::vector<MicrophoneLink>& links() const { return mLinks; }
    uint32_t streamSizeOf(uint32_t id) const;
    bool hasStreamSize(uint32_t id) const { return mStreamSizes.count(id) != 0; }

protected:
    void declareAttributes() override;

private:
    const ZMath::Matrix4f& worldMatrix() const { return *mInput.parentMatrix(); }
    ZUtils::Result persistSamples(ZIO::Codec* codec, uint32_t version);
    // Tells the attribute owner face that the attribute changed.
    void announce(uint32_t attribute) { ownerSide()->attributeChanged(attribute, 0, nullptr); }
    // Calls `set` (setMinDistance or setMaxDistance) with `distance` on every voice of every playback.
    void setVoiceDistances(ZUtils::Result (ZAudio::Sound3D::*set)(float), float distance);

    // Playback (SoundPlayback.cpp).
    float heardVolume(const MicrophoneLink& link) const;
    void createVoice(SoundState& state, VoiceSlot& slot, bool restart, ZUtils::Time now);
    void sendPlacement(MicrophoneLink& link, ZAudio::Sound3D* voice, ZUtils::Time now);
    void sendVolume(const MicrophoneLink& link, ZAudio::Sound3D* voice);
    void fadeBackIn(const MicrophoneLink& link, VoiceSlot& slot);
    // One state's part of the audio pass; false when the state ended.
    bool updateState(SoundState& state, ZUtils::Time now, bool* keep);
    void settleLinks();
    void eraseLink(size_t index);
    ptrdiff_t linkIndex(Microphone* microphone) const;
    void registerWithManager(bool listed);
    // After a shutdown of the scene's audio, the playbacks (their voices and buffers)
    // and the pitch context belong to a device that is gone: they end.
    void forgetOldDevice();

    std::map<uint32_t, ZUtils::Ptr<ZIO::MediaObject>> mSamples;
    std::map<uint32_t, uint32_t> mStreamSizes;
    float mFalloff = 10.0f;
    float mRange = 100.0f;
    float mFadeIn = 0.0f;
    float mFadeOut = 0.0f;
    float mVolume = 0.0f;
    uint32_t mFlags = 0;
    bool mStopped = true;
    ZUtils::Ptr<Node> mAutoRemove;
    float mPitch = 1.0f;
    ZUtils::Ptr<ZAudio::Context> mPitchContext;
    std::vector<ZUtils::Ptr<SoundState>> mStates;
    std::vector<MicrophoneLink> mLinks;
    uint32_t mShutdowns = audioShutdowns();
};

} // namespace ZScene
