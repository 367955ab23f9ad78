/*
 * Gives input devices, input holders and input mappings their property pages in the host. Three
 * handlers build their pages in their constructors; rows are bound either to member functions or,
 * where the interface has no fitting pair, to small free functions that adapt it. The device
 * handler also adds the mapping's value operator classes to a registry that the host passes in.
 * Devices are described by interface alone, while holders and mappings also have a concrete class.
 * The constants at the end register all this when the module loads.
 */
#include "zsscene/InputEditors.h"

#include <string>

#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "zinput/Device.h"
#include "zscene/InputHolder.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostInternals.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"
#include "zutils/String.h"

namespace ZStudio {

namespace {

using ZInput::Device;
using ZInput::InputMapping;
using ZScene::InputHolder;

// A game pad.
constexpr const char* kPadPicture[] = {
    "                ", "                ", "                ", "   ##########   ",
    "  #oooooooooo#  ", " #oo.ooooooxoo# ", " #o...oooxoxoo# ", " #oo.ooooooxoo# ",
    " #oooooooooooo# ", " #ooo##oo##ooo# ", "  #oo#  ##oo#   ", "   ##      ##   ",
    "                ", "                ", "                ", "                ",
};

// One colour line per pixel character, with None as transparent. The picture serves all three
// handlers, so an edit here shows on each of them.
constexpr const char* kPadColours = "  c None\n# c #202020\no c #909090\n. c #303030\nx c #C03030\n";

// The picture is the same for each caller, but the key differs, so the three icons are registered
// under separate names.
ZUtils::Ptr<Icon> padIcon(const char* key)
{
    return registerPictureIcon(key, kPadPicture, kPadColours, LargeImage::SameSize);
}

// The type symbol's display name, in one text of the plug-in that every read empties
// first; the value copies it at once.
const char* deviceType(int, Device* device)
{
    // Clearing matters because appendSymbolName adds to what is there: without it, a second read
    // of "Pad" would give "PadPad". The text is static so that the returned pointer outlives the
    // call, and the next read of any device overwrites it.
    static ZUtils::String text;
    text = ZUtils::String();
    return appendSymbolName(device->getType(), text);
}

// The int is a placeholder: the adapter passes an extra argument ahead of the object, and these
// functions have no use for one.
bool mappingActive(int, InputMapping* mapping)
{
    return mapping->isActive();
}

// Turns one boolean into the two separate calls of the interface and passes on their result, so a
// failed activation reaches the caller.
ZUtils::Result setMappingActive(int, InputMapping* mapping, bool active)
{
    return active ? mapping->activate() : mapping->deactivate();
}

// Fixes the extra argument to int for values read through free functions. The ArgumentAccess
// objects given with them are built with {}, so that argument is 0, and the functions ignore it.
template <class I, class T>
using ArgValue = AdaptArgFnValueImpl<I, T, int>;

// Shows a device's type, name and connection state, and doubles as the plug-in that lists internal
// classes. The rows have a null setter, so the page offers no way to write to the device.
class InputDeviceHandlerImpl final : public PageHandler<Device, InternalsPlugin> {
public:
    InputDeviceHandlerImpl()
    {
        // Only the interface id is listed, as this code registers no concrete device class.
        describe("Input Device", "A generic input device.", padIcon("zstudio:scene:inputdevice").get(), {Device::kIID});
        mPage.setGroup(createPageDesc("Input Device", nullptr, nullptr, "zstudio/scene/inputdevice"));
        // The type goes through deviceType because getType() yields a symbol, which has to be
        // turned into text before a text row can show it.
        mPage.addRow(
            makeTextValueDesc({kInputDeviceTypeKey, "Type", nullptr, nullptr}, 0),
            bindValue<ArgValue<Device, const char*>>(&deviceType, nullptr, ArgumentAccess<Device, const char*, int>{}));
        mPage.addRow(makeTextValueDesc({kInputDeviceNameKey, "Name", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<Device, const char*>>(&Device::getName, nullptr));
        mPage.addRow(makePlainValueDesc(
                         {kInputDeviceConnectedKey, "Connected", "Is the device physically connected?", nullptr}, 0),
                     bindValue<FnValueImpl<Device, bool>>(&Device::isConnected, nullptr));
    }

    // The input mapping's value operators.
    ZUtils::Result registerInternals(ZUtils::UUIDCollector* registry) override
    {
        // Adds the six ids one at a time, hence the count of 1 with the address of a single id. An
        // operator class added to the input mapping would need its id in this list.
        for (const ZUtils::UUID& id : {ZInput::kBindValueClass, ZInput::kMaxValueClass, ZInput::kMinValueClass,
                                       ZInput::kSumValueClass, ZInput::kScaleValueClass, ZInput::kVectorValueClass})
            registry->add(1, &id);
        return ZUtils::kSuccess;
    }
};

class InputHolderHandlerImpl final : public PageHandler<InputHolder> {
public:
    InputHolderHandlerImpl()
    {
        describe("InputHolder", "A Node that can be used to hold an input mapping.",
                 padIcon("zstudio:scene:inputholder").get(), {InputHolder::kIID, ZScene::CInputHolder::kCLSID});
        mPage.setGroup(createPageDesc("InputHolder", nullptr, nullptr, "zstudio/scene/inputholder"));
        // The row accepts an object that offers the InputMapping interface; the interface id in
        // the description and the type in the binding must agree.
        mPage.addRow(
            makeObjectValueDesc(
                {kInputHolderInputMappingKey, "Input Mapping", "The input mapping held by this holder", nullptr},
                InputMapping::kIID, 1, true, true),
            bindValue<PtrFnValueImpl<InputHolder, InputMapping>>(&InputHolder::getInputMap, &InputHolder::setInputMap));
    }
};

class InputMappingHandlerImpl final : public PageHandler<InputMapping> {
public:
    InputMappingHandlerImpl()
    {
        describe("InputMapping", "A mapping of physical inputs to logical inputs.",
                 padIcon("zstudio:scene:inputmapping").get(), {InputMapping::kIID, ZInput::CInputMapping::kCLSID});
        mPage.setGroup(createPageDesc("InputMapping", nullptr, nullptr, "zstudio/scene/inputmapping"));
        // Reading and writing go through mappingActive and setMappingActive, since the mapping is
        // switched by two calls and has no single setter that the row could be bound to.
        mPage.addRow(makePlainValueDesc({kInputMappingActiveKey, "Active", "Is the mapping active?", nullptr}, 0),
                     bindValue<ArgValue<InputMapping, bool>>(&mappingActive, &setMappingActive,
                                                             ArgumentAccess<InputMapping, bool, int>{}));
    }
};

// The device handler and its interface description are registered separately, because
// SceneEditorClasses also expects a class description, and there is none for devices.
const PluginSingleton<InputDeviceHandlerImpl> sDeviceHandler(kInputDeviceHandlerClass,
                                                             "ZStudio::InputDeviceHandlerImpl", "InputDeviceHandler",
                                                             "zsscene");
using DeviceSceneInterfaceDescBase0 = SceneInterfaceDescOf<Device>;
using DeviceSceneInterfaceDescBase = DeviceSceneInterfaceDescBase0;
const SceneDescClass<DeviceSceneInterfaceDescBase> sDeviceDesc(Device::kIID, "ZInput::Device", "zsscene");
using InputHolderSceneInterfaceDescBase0 = SceneInterfaceDescOf<InputHolder>;
using InputHolderSceneInterfaceDescBase = InputHolderSceneInterfaceDescBase0;
using CInputHolderSceneClassDescBase0 = SceneClassDescOf<ZScene::CInputHolder>;
using CInputHolderSceneClassDescBase = CInputHolderSceneClassDescBase0;
// Registers handler, interface and class of the holder in one object. The ids and names have to
// follow the order of the template arguments.
const SceneEditorClasses<InputHolderHandlerImpl, InputHolderSceneInterfaceDescBase, CInputHolderSceneClassDescBase>
    sInputHolderClasses(kInputHolderHandlerClass, InputHolder::kIID, "ZScene::InputHolder",
                        ZScene::CInputHolder::kCLSID, "ZScene::CInputHolder", "zsscene");
using InputMappingSceneInterfaceDescBase0 = SceneInterfaceDescOf<InputMapping>;
using InputMappingSceneInterfaceDescBase = InputMappingSceneInterfaceDescBase0;
using CInputMappingSceneClassDescBase0 = SceneClassDescOf<ZInput::CInputMapping>;
using CInputMappingSceneClassDescBase = CInputMappingSceneClassDescBase0;
// The mapping's interface and class come from ZInput, but are registered under the same module
// name, "zsscene", as the holder's.
const SceneEditorClasses<InputMappingHandlerImpl, InputMappingSceneInterfaceDescBase, CInputMappingSceneClassDescBase>
    sInputMappingClasses(kInputMappingHandlerClass, InputMapping::kIID, "ZInput::InputMapping",
                         ZInput::CInputMapping::kCLSID, "ZInput::CInputMapping", "zsscene");

} // namespace

} // namespace ZStudio
