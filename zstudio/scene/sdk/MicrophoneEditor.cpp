#include "zsscene/MicrophoneEditor.h"

#include <string>

#include "AttrItem.h"
#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zscene/Audio.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/UIBuilders.h"
#include "zsscene/CreateTools.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Microphone;

// bit 0 clear: the host offers the create command for microphones.
constexpr uint32_t kMicrophoneClassFlags = 2;

// A microphone on its stand.
constexpr const char* kMicrophonePicture[] = {
    "                ", "      ####      ", "     #oooo#     ", "     #o..o#     ",
    "     #oooo#     ", "     #o..o#     ", "     #oooo#     ", "      ####      ",
    "   #   ##   #   ", "    #  ##  #    ", "     ######     ", "       ##       ",
    "       ##       ", "       ##       ", "    ########    ", "                ",
};
constexpr const char* kMicrophoneColours = "  c None\n# c #303030\no c #A0A0A0\n. c #606060\n";

// The type goes through functions of its own: the host's choice is its index.
using TypeValue = AdaptArgFnValueImpl<Microphone, uint32_t, int>;

uint32_t typeOf(int, Microphone* microphone)
{
    return microphone->getType();
}

ZUtils::Result setType(int, Microphone* microphone, uint32_t type)
{
    return microphone->setType(type);
}

class MicrophoneHandlerImpl final : public PageHandler<Microphone, UIBuilder, ScenePlugin> {
public:
    MicrophoneHandlerImpl()
    {
        describe("Microphone", "Picks up sounds and transmits them to the Speakers.",
                 registerPictureIcon("zstudio:scene:microphone", kMicrophonePicture, kMicrophoneColours,
                                     LargeImage::SameSize)
                     .get(),
                 {Microphone::kIID, ZScene::CMicrophone::kCLSID});
        mPage.setGroup(createPageDesc("Microphone", "Microphone properties", "<H3>Microphone Properties</H3><P></P>",
                                      "zstudio/scene/microphone"));
        mPage.addRow(
            createChoiceValueDesc({kMicrophoneTypeKey, "Type", "What type of input the microphone receives", nullptr},
                                  0, {"Simple", "Head"}),
            bindValue<TypeValue>(&typeOf, &setType, ArgumentAccess<Microphone, uint32_t, int>{}));
        ZUtils::Ptr<ControlDesc> volume =
            createVolumeValueDesc(kMicrophoneVolumeKey, "Volume", "The volume of the microphone recording", nullptr);
        mPage.addRow(volume, bindValue<FnValueImpl<Microphone, float>>(&Microphone::getVolume, &Microphone::setVolume));
        // The attribute's value is shown under a description of its own, so that a page
        // tells it from the property's row.
        ZUtils::String name;
        mAttributeDesc = createVolumeValueDesc(appendSymbolName(ZScene::kAttrVolume, name), "Volume",
                                               "The volume of the microphone recording", nullptr);
        mItems.addItem(makeAttrItem(ZScene::kAttrVolume, "Volume", mAttributeDesc.get(), kFloatAttribute).get());
    }

    // A page that shows the volume attribute beside the volume property links the two:
    // a change of either reads the other again.
    ZUtils::Result createConstraints(const ZUtils::UUID& id, ZUtils::Unknown*, ZUtils::Unknown* page) override
    {
        ZUtils::Ptr<ControlGroup> group;
        ZUtils::Ptr<Value> attribute, property;
        ZUtils::Ptr<MultiValueWatcher> link;
        if (id != Microphone::kIID || !page || ZUtils::failed(group.query(page)) ||
            ZUtils::failed(group->findValue(mAttributeDesc.get(), attribute.put())) || !attribute ||
            ZUtils::failed(group->findValue(mPage.rowDesc(kVolumeRow), property.put())) || !property ||
            ZUtils::failed(link.create(kMultiValueWatcherClass)) || !link)
            return ZUtils::kSuccess;
        link->watchValue(attribute.get());
        link->watchValue(property.get());
        if (ZUtils::Ptr<ConstraintList> constraints; ZUtils::succeeded(constraints.query(page)) && constraints)
            constraints->addConstraint(link.get());
        else
            group->addValue(link.get());
        return ZUtils::kSuccess;
    }

    ZUtils::Result buildUI(int32_t kind, UIItemList* target, bool flag) override
    {
        return buildCommandUI(kind, target, flag, kCreateMicrophoneToolClass);
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

private:
    static constexpr uint32_t kVolumeRow = 1;

    ScenePluginBase mItems;
    ZUtils::Ptr<ControlDesc> mAttributeDesc;
};

const PluginSingleton<MicrophoneHandlerImpl> sMicrophoneHandler(kMicrophoneHandlerClass, "ZStudio::CMicrophoneHandler",
                                                                "MicrophoneHandler", "zsscene");
using MicrophoneSceneInterfaceDescBase = BasedInterfaceDesc<Microphone>;
const SceneDescClass<MicrophoneSceneInterfaceDescBase> sMicrophoneInterfaceDesc(Microphone::kIID, "ZScene::Microphone",
                                                                                "zsscene");
using CMicrophoneSceneClassDescBase = FlaggedClassDesc<ZScene::CMicrophone, kMicrophoneClassFlags>;
const SceneDescClass<CMicrophoneSceneClassDescBase> sMicrophoneClassDesc(ZScene::CMicrophone::kCLSID,
                                                                         "ZScene::CMicrophone", "zsscene");

} // namespace

} // namespace ZStudio
