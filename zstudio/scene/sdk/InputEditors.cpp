#include "zsscene/InputEditors.h"

#include <string>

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

ZUtils::Ptr<Icon> padIcon(const char* key)
{
    const std::string picture =
        pictureXpm(kPadPicture, "  c None\n# c #202020\no c #909090\n. c #303030\nx c #C03030\n", 5, 1);
    return registerIcon(key, picture.c_str(), picture.c_str());
}

// The type symbol's display name, in one text of the plug-in that every read empties
// first; the value copies it at once.
const char* deviceType(int, Device* device)
{
    static ZUtils::String text;
    text = ZUtils::String();
    return appendSymbolName(device->getType(), text);
}

bool mappingActive(int, InputMapping* mapping)
{
    return mapping->isActive();
}

ZUtils::Result setMappingActive(int, InputMapping* mapping, bool active)
{
    return active ? mapping->activate() : mapping->deactivate();
}

template <class I, class T>
using ArgValue = AdaptArgFnValueImpl<I, T, int>;

class InputDeviceHandlerImpl final : public SceneHandlerBase<InternalsPlugin> {
public:
    InputDeviceHandlerImpl()
    {
        setName("Input Device");
        setDescription("A generic input device.");
        setIcon(padIcon("zstudio:scene:inputdevice").get());
        addUUID(Device::kIID);
        mPage.setGroup(createPageDesc("Input Device", nullptr, nullptr));
        mPage.addRow(
            makeTextValueDesc({kInputDeviceTypeKey, "Type", nullptr, nullptr}, 0),
            bindValue<ArgValue<Device, const char*>>(&deviceType, nullptr, ArgumentAccess<Device, const char*, int>{}));
        mPage.addRow(makeTextValueDesc({kInputDeviceNameKey, "Name", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<Device, const char*>>(&Device::getName, nullptr));
        mPage.addRow(makePlainValueDesc(
                         {kInputDeviceConnectedKey, "Connected", "Is the device physically connected?", nullptr}, 0),
                     bindValue<FnValueImpl<Device, bool>>(&Device::isConnected, nullptr));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Device::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

    // The input mapping's value operators.
    ZUtils::Result registerInternals(ZUtils::UUIDCollector* registry) override
    {
        for (const ZUtils::UUID& id : {ZInput::kBindValueClass, ZInput::kMaxValueClass, ZInput::kMinValueClass,
                                       ZInput::kSumValueClass, ZInput::kScaleValueClass, ZInput::kVectorValueClass})
            registry->add(1, &id);
        return ZUtils::kSuccess;
    }

private:
    ValueGroupTable mPage;
};

class InputHolderHandlerImpl final : public SceneHandlerBase<> {
public:
    InputHolderHandlerImpl()
    {
        setName("InputHolder");
        setDescription("A Node that can be used to hold an input mapping.");
        setIcon(padIcon("zstudio:scene:inputholder").get());
        addUUID(InputHolder::kIID);
        addUUID(ZScene::CInputHolder::kCLSID);
        mPage.setGroup(createPageDesc("InputHolder", nullptr, nullptr));
        mPage.addRow(
            makeObjectValueDesc(
                {kInputHolderInputMappingKey, "Input Mapping", "The input mapping held by this holder", nullptr},
                InputMapping::kIID, 1, true, true),
            bindValue<PtrFnValueImpl<InputHolder, InputMapping>>(&InputHolder::getInputMap, &InputHolder::setInputMap));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != InputHolder::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class InputMappingHandlerImpl final : public SceneHandlerBase<> {
public:
    InputMappingHandlerImpl()
    {
        setName("InputMapping");
        setDescription("A mapping of physical inputs to logical inputs.");
        setIcon(padIcon("zstudio:scene:inputmapping").get());
        addUUID(InputMapping::kIID);
        addUUID(ZInput::CInputMapping::kCLSID);
        mPage.setGroup(createPageDesc("InputMapping", nullptr, nullptr));
        mPage.addRow(makePlainValueDesc({kInputMappingActiveKey, "Active", "Is the mapping active?", nullptr}, 0),
                     bindValue<ArgValue<InputMapping, bool>>(&mappingActive, &setMappingActive,
                                                             ArgumentAccess<InputMapping, bool, int>{}));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != InputMapping::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class DeviceSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    DeviceSceneInterfaceDescBase0() { setId(Device::kIID); }
};
class DeviceSceneInterfaceDescBase final : public DeviceSceneInterfaceDescBase0 {};

class InputHolderSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    InputHolderSceneInterfaceDescBase0() { setId(InputHolder::kIID); }
};
class InputHolderSceneInterfaceDescBase final : public InputHolderSceneInterfaceDescBase0 {};

class CInputHolderSceneClassDescBase0 : public SceneClassDescBase {
public:
    CInputHolderSceneClassDescBase0() { setClassId(ZScene::CInputHolder::kCLSID); }
};
class CInputHolderSceneClassDescBase final : public CInputHolderSceneClassDescBase0 {};

class InputMappingSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    InputMappingSceneInterfaceDescBase0() { setId(InputMapping::kIID); }
};
class InputMappingSceneInterfaceDescBase final : public InputMappingSceneInterfaceDescBase0 {};

class CInputMappingSceneClassDescBase0 : public SceneClassDescBase {
public:
    CInputMappingSceneClassDescBase0() { setClassId(ZInput::CInputMapping::kCLSID); }
};
class CInputMappingSceneClassDescBase final : public CInputMappingSceneClassDescBase0 {};

template <class T>
using Singleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<InputDeviceHandlerImpl> sDeviceHandler(kInputDeviceHandlerClass, "ZStudio::InputDeviceHandlerImpl",
                                                       "InputDeviceHandler", "zsscene");
const SceneDescClass<DeviceSceneInterfaceDescBase> sDeviceDesc(Device::kIID, "ZInput::Device", "zsscene");
const SceneEditorClasses<InputHolderHandlerImpl, InputHolderSceneInterfaceDescBase, CInputHolderSceneClassDescBase>
    sInputHolderClasses(kInputHolderHandlerClass, InputHolder::kIID, "ZScene::InputHolder",
                        ZScene::CInputHolder::kCLSID, "ZScene::CInputHolder", "zsscene");
const SceneEditorClasses<InputMappingHandlerImpl, InputMappingSceneInterfaceDescBase, CInputMappingSceneClassDescBase>
    sInputMappingClasses(kInputMappingHandlerClass, InputMapping::kIID, "ZInput::InputMapping",
                         ZInput::CInputMapping::kCLSID, "ZInput::CInputMapping", "zsscene");

} // namespace

} // namespace ZStudio
