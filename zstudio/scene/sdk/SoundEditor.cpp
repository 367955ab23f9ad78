/*
 * Makes sounds editable: it supplies a property page, a list of animatable attributes, a create
 * command and the descriptions of the sound interface and class. The handler's constructor fills
 * two tables, mPage with rows that pair a control description with a getter and setter of Sound,
 * and mItems with attribute items. Some descriptions go into both tables, so a value looks the
 * same on the page and as an attribute. Later calls draw on these tables: createControls builds a
 * page for one object, getItems hands out the attribute items, and buildUI adds the create
 * command. The constants at the end tie the handler and both descriptions to their ids and names.
 */
#include "zsscene/SoundEditor.h"

#include <string>

#include "AttrItem.h"
#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "PlaybackVolume.h"
#include "SelectionPage.h"
#include "SoundSamples.h"
#include "TypeDescs.h"
#include "zscene/Audio.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/UIBuilders.h"
#include "zsscene/CreateTools.h"
#include "zutils/ClassFactory.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

using ZScene::Sound;

// bit 0 clear: the host offers the create command for sounds.
constexpr uint32_t kSoundClassFlags = 2;

// A loudspeaker sending waves.
constexpr const char* kSoundPicture[] = {
    "                ", "         #      ", "    ##    #  #  ", "   #o#  #  #  # ",
    "  #oo#   #  #  #", "####o#   #  #  #", "#..#o#   #  #  #", "#..#o#   #  #  #",
    "#..#o#   #  #  #", "####o#   #  #  #", "  #oo#   #  #  #", "   #o#  #  #  # ",
    "    ##    #  #  ", "         #      ", "                ", "                ",
};
// One line for each character drawn in kSoundPicture, the space being the transparent background.
// A new character in the picture needs its own line here.
constexpr const char* kSoundColours = "  c None\n# c #303030\no c #A0A0A0\n. c #606060\n";

class SoundHandlerImpl final : public SceneHandlerBase<SoundHandler, UIBuilder, ScenePlugin> {
public:
    SoundHandlerImpl()
    {
        // Both the interface id and the class id are given, so the handler is described for the
        // two together.
        describe("Sound", "Plays one or more audio samples at a 3D position.",
                 registerPictureIcon("zstudio:scene:sound", kSoundPicture, kSoundColours, LargeImage::SameSize).get(),
                 {Sound::kIID, ZScene::CSound::kCLSID});
        mPage.setGroup(
            createPageDesc("Sound", "Sound properties", "<H3>Sound Properties</H3><P></P>", "zstudio/scene/sound"));
        // Member function pointers let one loop build all float rows that share this kind of
        // description. The bool, volume and object values need other descriptions and are added
        // one by one below.
        struct Row {
            const char* key;
            const char* label;
            const char* tip;
            uint32_t attribute; // 0: not animated
            float (Sound::*get)();
            ZUtils::Result (Sound::*set)(float);
        };
        // The order here is the order of the rows on the page. These four, with Multi-Channel,
        // Volume and AutoRemove below, make the seven values of the page.
        const Row rows[] = {
            {kSoundFalloffKey, "Falloff",
             "The distance at which the volume of the sound is half of the volume at the source", ZScene::kAttrFalloff,
             &Sound::getFalloff, &Sound::setFalloff},
            {kSoundRangeKey, "Range", "The distance within which the sound can be heard", 0, &Sound::getRange,
             &Sound::setRange},
            {kSoundFadeInKey, "Fade In",
             "The time taken, when the sound starts playing, for the volume to fade up from silence to full",
             ZScene::kAttrFadeIn, &Sound::getFadeIn, &Sound::setFadeIn},
            {kSoundFadeOutKey, "Fade Out",
             "The time taken, before the sound stops playing, for the volume to fade down from full to silence",
             ZScene::kAttrFadeOut, &Sound::getFadeOut, &Sound::setFadeOut},
        };
        for (const Row& row : rows) {
            ZUtils::Ptr<ControlDesc> description = createNonNegativeValueDesc(row.key, row.label, row.tip, nullptr);
            mPage.addRow(description, bindValue<FnValueImpl<Sound, float>>(row.get, row.set));
            // Range carries 0, so it gets a page row but no attribute item; the other three get
            // both, sharing one description.
            if (row.attribute)
                mItems.addItem(makeAttrItem(row.attribute, row.label, description.get(), kFloatAttribute).get());
        }
        // The pitch is animated under the symbol of its own name; lists of attributes
        // show it by its display name rather than by that symbol.
        if (ZUtils::CSymbolManager symbols; symbols) {
            // Pitch is the reverse case of Range: it becomes an attribute item but gets no row on
            // the page.
            ZUtils::Ptr<ControlDesc> pitch = createNonNegativeValueDesc(
                kSoundPitchKey, "Pitch", "How fast the samples play: 1 as recorded, 2 twice as fast", nullptr);
            // The id is interned at run time instead of being a constant. Without a symbol manager
            // only this item is missing; the rest of the handler is set up as usual.
            mItems.addItem(makeAttrItem(symbols->intern("ZScene::Pitch"), "Pitch", pitch.get(), kFloatAttribute).get());
        }
        // This row and the two after it have no attribute item, so these values can be edited on
        // the page but are not listed by getItems.
        mPage.addRow(makePlainValueDesc({kSoundMultiChannelKey, "Multi-Channel",
                                         "If checked multiple playbacks of the sound can occur concurrently.",
                                         "<H3>Multi-Channel</H3><P>A single-channel sound will play only one sound "
                                         "at once, i.e. if the sound is played a second time the first playback "
                                         "will stop. A multi-channel sound can playback multiple times "
                                         "concurrently.</P>"},
                                        0),
                     bindValue<FnValueImpl<Sound, bool>>(&Sound::isMultiChannel, &Sound::setMultiChannel));
        mPage.addRow(createPlaybackVolumeDesc(kSoundVolumeKey),
                     bindValue<FnValueImpl<Sound, float>>(&Sound::getVolume, &Sound::setVolume));
        mPage.addRow(makeObjectValueDesc({kSoundAutoRemoveKey, "AutoRemove",
                                          "This node is removed from the container of the sound as soon as it "
                                          "finished playing.",
                                          nullptr},
                                         ZScene::Node::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<Sound, ZScene::Node>>(&Sound::getAutoRemove, &Sound::setAutoRemove));
    }

    // The seven values, then the table of samples.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Another id, such as the class id also given to describe, builds nothing and still counts
        // as success.
        if (id != Sound::kIID)
            return ZUtils::kSuccess;
        return buildWithControl(mPage, id, object, page, mSamples.get());
    }

    // The request is passed on unchanged; the only thing added is the class of the tool that
    // creates sounds.
    ZUtils::Result buildUI(int32_t kind, UIItemList* target, bool flag) override
    {
        return buildCommandUI(kind, target, flag, kCreateSoundToolClass);
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

private:
    ValueGroupTable mPage;
    ScenePluginBase mItems;
    // Initialised before the constructor's body runs and kept for the handler's lifetime, so each
    // page built by createControls uses this same description.
    ZUtils::Ptr<ControlDesc> mSamples = StdObjSoundHelpers::createSamplesControlDesc();
};

const PluginSingleton<SoundHandlerImpl> sSoundHandler(kSoundHandlerClass, "ZStudio::CSoundHandler", "SoundHandler",
                                                      "zsscene");
using SoundSceneInterfaceDescBase = BasedInterfaceDesc<Sound>;
const SceneDescClass<SoundSceneInterfaceDescBase> sSoundInterfaceDesc(Sound::kIID, "ZScene::Sound", "zsscene");
using CSoundSceneClassDescBase = FlaggedClassDesc<ZScene::CSound, kSoundClassFlags>;
// With flags of 2, bit 0 is clear (2 & 1 is 0), so the create command is offered; a value of 3
// would withdraw it.
const SceneDescClass<CSoundSceneClassDescBase> sSoundClassDesc(ZScene::CSound::kCLSID, "ZScene::CSound", "zsscene");

} // namespace

} // namespace ZStudio
