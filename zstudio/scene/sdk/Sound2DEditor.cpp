#include "zsscene/Sound2DEditor.h"

#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QSlider>
#include <QWidget>

#include "MediaTypeFilter.h"
#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "PlaybackVolume.h"
#include "SelectionPage.h"
#include "zio/Media.h"
#include "zscene/Audio.h"
#include "zscene/Screen.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AudioControlHandler.h"
#include "zsframework/GroupBox.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zutils/ClassFactory.h"
#include "zutils/Time.h"

namespace ZStudio {

namespace {

using ZScene::Sound2D;

// A note.
constexpr const char* kSound2DPicture[] = {
    "                ", "        ##      ", "        #o##    ", "        #ooo##  ",
    "        #  oo## ", "        #    o# ", "        #     # ", "        #       ",
    "        #       ", "    #####       ", "   #ooo.#       ", "  #oooo.#       ",
    "  #ooo..#       ", "   ####.        ", "                ", "                ",
};
constexpr const char* kSound2DColours = "  c None\n# c #303030\no c #A0A0A0\n. c #606060\n";

} // namespace

namespace StdObjSound2DHelpers {

// The engine's audio runs while a playback control is shown: the first one starts the
// Screen's audio manager on the configured driver, the last one to go shuts it down.
class AudioUse {
public:
    AudioUse()
    {
        ZScene::CScreen screen;
        ZUtils::Ptr<ZUtils::Unknown> held;
        if (!screen || ZUtils::failed(screen->getAudioManager(held.put())) || !held ||
            ZUtils::failed(mAudio.query(held.get())) ||
            (sUsers == 0 && ZUtils::failed(mAudio->init(nullptr, nullptr, 0, nullptr)))) {
            mAudio.reset();
            return;
        }
        ++sUsers;
    }
    ~AudioUse()
    {
        if (mAudio && --sUsers == 0)
            mAudio->shutdown();
    }
    AudioUse(const AudioUse&) = delete;
    AudioUse& operator=(const AudioUse&) = delete;

    // The audio pass (fades, sounds that ended).
    void update()
    {
        if (mAudio)
            mAudio->update(ZUtils::Time::now());
    }

private:
    static inline uint32_t sUsers = 0;
    ZUtils::Ptr<ZScene::AudioManager> mAudio;
};

// The page's playback control: plays the sound's sample on the engine's audio from
// the slider's position, pauses the display (the sound plays on) and stops it.
class SoundPlayback final : public AudioControlHandlerSS {
public:
    explicit SoundPlayback(Sound2D* sound) : mSound(sound)
    {
        if (mSound)
            mAudio = std::make_unique<AudioUse>();
    }
    ~SoundPlayback() override { mSound.reset(); }

    float soundLength() const { return mSound ? mSound->getDuration() : 0.0f; }

protected:
    // The host's refresh: the audio pass runs, and the position of a playing sound
    // shows; a sound whose control has gone is stopped.
    void update() override
    {
        if (!mSound)
            return;
        if (!stopButton()) {
            mSound->stop();
            return;
        }
        if (mAudio)
            mAudio->update();
        if (mSound->isPlaying())
            showPosition(mSound->getTime());
    }
    void onPlay() override
    {
        if (mSound && isPaused()) {
            ZUtils::Ptr<ZIO::MediaObject> sample;
            if (ZUtils::failed(mSound->getSample(sample.put())) || !sample) {
                showStopped();
                return;
            }
            mSound->play(isLooping(), static_cast<float>(positionSlider()->value()) / 100.0f * duration());
        } else if (mSound) {
            showPosition(mSound->getTime());
        }
        AudioControlHandlerSS::onPlay();
    }
    void onStop() override
    {
        if (mSound)
            mSound->stop();
        AudioControlHandlerSS::onStop();
    }

private:
    ZUtils::Ptr<Sound2D> mSound;
    std::unique_ptr<AudioUse> mAudio;
};

// The page's control: the "Playback" box around the sound's playback control.
class PlaybackHandler final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    PlaybackHandler(ZUtils::Unknown* parent, Control* control, int32_t option) : ControlHandlerBase(control)
    {
        ZUtils::Ptr<EntryControl> owner;
        if (control && ZUtils::succeeded(owner.query(control)) && owner)
            owner->getEntry(mEntry.put());
        ZUtils::Ptr<Sound2D> sound;
        if (mEntry && ZUtils::failed(mEntry->getObject(Sound2D::kIID, sound.putVoid())))
            sound.reset();
        mPlayback = std::make_unique<SoundPlayback>(sound.get());
        mBox = new PropsGroupBox(false, parentWidgetOf(parent), "AudioGroup");
        mBox->setTitle(QStringLiteral("Playback"));
        mBox->setChecked((option & kExpandedFlag) != 0);
        mPlayback->buildWidgets(mBox, mPlayback->soundLength());
        installPopupHelp(mBox.data());
        if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
            mSubscriptions.subscribe(entries.get());
    }
    ~PlaybackHandler() override { delete mBox.data(); }

    void* getWidget() override { return mBox.data(); }
    ZUtils::Result update() override { return ZUtils::kSuccess; }

    // A change of the sound (its sample) spans the slider over its new length.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message && message->getType() == kEntryChangedMessage && mEntry &&
            messageObject<Entry>(message, kEntryField).get() == mEntry.get()) {
            mPlayback->showStopped();
            mPlayback->setDuration(mPlayback->soundLength());
        }
        return ZUtils::kSuccess;
    }

private:
    static constexpr int32_t kExpandedFlag = 0x100;

    ZUtils::Ptr<Entry> mEntry;
    std::unique_ptr<SoundPlayback> mPlayback;
    QPointer<PropsGroupBox> mBox;
    ReceiverBase mSubscriptions{this};
};

} // namespace StdObjSound2DHelpers

namespace {

class Sound2DHandlerImpl final : public SceneHandlerBase<> {
public:
    Sound2DHandlerImpl()
    {
        describe(
            "Sound2D", "An audio object with no specified location in the scene.",
            registerPictureIcon("zstudio:scene:sound2d", kSound2DPicture, kSound2DColours, LargeImage::SameSize).get(),
            {Sound2D::kIID, ZScene::CSound2D::kCLSID});
        mPage.setGroup(createPageDesc("Sound2D", nullptr, nullptr, "zstudio/scene/sound2d"));
        mPage.addRow(createNonNegativeValueDesc(
                         kSound2DFadeInKey, "Fade In",
                         "The time taken, when the sound starts playing, for the volume to fade up from silence "
                         "to full",
                         nullptr),
                     bindValue<FnValueImpl<Sound2D, float>>(&Sound2D::getFadeIn, &Sound2D::setFadeIn));
        mPage.addRow(createNonNegativeValueDesc(
                         kSound2DFadeOutKey, "Fade Out",
                         "The time taken, before the sound stops playing, for the volume to fade down from full "
                         "to silence",
                         nullptr),
                     bindValue<FnValueImpl<Sound2D, float>>(&Sound2D::getFadeOut, &Sound2D::setFadeOut));
        mPage.addRow(createPlaybackVolumeDesc(kSound2DVolumeKey),
                     bindValue<FnValueImpl<Sound2D, float>>(&Sound2D::getVolume, &Sound2D::setVolume));
        ZUtils::Ptr<ControlDesc> sample =
            makeObjectValueDesc({kSound2DSampleKey, "Sample", "The media object supplying the sound data", nullptr},
                                ZIO::MediaObject::kIID, 1, true, true);
        offerMediaOfType(sample.get(), "audio/");
        mPage.addRow(sample,
                     bindValue<PtrFnValueImpl<Sound2D, ZIO::MediaObject>>(&Sound2D::getSample, &Sound2D::setSample));
    }

    // The four values, then the playback control.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Sound2D::kIID)
            return ZUtils::kSuccess;
        return buildWithControl(mPage, id, object, page, mPlayback.get());
    }

private:
    ValueGroupTable mPage;
    ZUtils::Ptr<SimpleControlDesc<StdObjSound2DHelpers::PlaybackHandler>> mPlayback =
        createSimpleControlDesc<StdObjSound2DHelpers::PlaybackHandler>("Playback");
};

using Sound2DSceneInterfaceDescBase0 = SceneInterfaceDescOf<Sound2D>;
using Sound2DSceneInterfaceDescBase = Sound2DSceneInterfaceDescBase0;
using CSound2DSceneClassDescBase0 = SceneClassDescOf<ZScene::CSound2D>;
using CSound2DSceneClassDescBase = CSound2DSceneClassDescBase0;
const SceneEditorClasses<Sound2DHandlerImpl, Sound2DSceneInterfaceDescBase, CSound2DSceneClassDescBase> sSound2DClasses(
    kSound2DHandlerClass, Sound2D::kIID, "ZScene::Sound2D", ZScene::CSound2D::kCLSID, "ZScene::CSound2D", "zsscene");

} // namespace

} // namespace ZStudio
