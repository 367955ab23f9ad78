/*
 * Turns a DirectInput device into attributes that read straight from one state buffer. The
 * constructor asks the device for its objects, gives each a byte offset, sizes the buffer once and
 * then builds attributes that point into it. From then on update() refreshes every value by
 * refilling the buffer, and afterwards turns buffered records into press and release events by
 * looking up their offsets. The buffer must therefore keep its address and layout for the life of
 * the device.
 */
#include "DX9Device.h"

#include <string.h>

#include "zinput/Symbols.h"

namespace ZInput {

namespace {

struct ScanRow {
    uint8_t scanCode;
    uint32_t symbol;
};

// Holds the codes that fall outside the runs keySymbolForScanCode computes. Two codes, 0x2B and
// 0x56, share the backslash symbol.
constexpr ScanRow kExtendedKeys[] = {
    {0x2B, KeyBACKSLASH}, {0x37, KeyMULTIPLY},    {0x56, KeyBACKSLASH},    {0x57, KeyF11},      {0x58, KeyF12},
    {0x9C, KeyNUMENTER},  {0x9D, KeyRIGHTCTRL},   {0xB5, KeyDIVIDE},       {0xB7, KeyPRNTSCRN}, {0xB8, KeyRIGHTALT},
    {0xC5, KeyPAUSE},     {0xC7, KeyHOME},        {0xC8, KeyUP},           {0xC9, KeyPGUP},     {0xCB, KeyLEFT},
    {0xCD, KeyRIGHT},     {0xCF, KeyEND},         {0xD0, KeyDOWN},         {0xD1, KeyPGDOWN},   {0xD2, KeyINSERT},
    {0xD3, KeyDELETE},    {0xDB, KeyLEFTWINDOWS}, {0xDC, KeyRIGHTWINDOWS},
};

// The buttons of the "GIC USB Joystick" by instance number.
constexpr uint32_t kGicButtons[16] = {
    DualShockTriangleButton, DualShockCircleButton, DualShockCrossButton, DualShockSquareButton,
    DualShockL2Button,       DualShockR2Button,     DualShockL1Button,    DualShockR1Button,
    DualShockSelectButton,   DualShockL3Button,     DualShockR3Button,    DualShockStartButton,
    DualShockUpButton,       DualShockRightButton,  DualShockDownButton,  DualShockLeftButton,
};

constexpr const char* kGicName = "GIC USB Joystick";
constexpr uint32_t kBufferedRecords = 32;

ZUtils::String utf8Name(const std::u16string& name)
{
    std::u16string terminated = name;
    return ZUtils::String(terminated.c_str());
}

// The bytes an object takes in the state buffer. 0 tells buildFormat to leave the object out of
// the format.
uint32_t objectWidth(ZDInput::ObjectGuid guid)
{
    switch (guid) {
    case ZDInput::ObjectGuid::XAxis:
    case ZDInput::ObjectGuid::YAxis:
    case ZDInput::ObjectGuid::ZAxis:
    case ZDInput::ObjectGuid::RxAxis:
    case ZDInput::ObjectGuid::RyAxis:
    case ZDInput::ObjectGuid::RzAxis:
    case ZDInput::ObjectGuid::Slider:
        return 4;
    case ZDInput::ObjectGuid::Button:
    case ZDInput::ObjectGuid::Key:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// Codes up to 0x53, except 0x2B and 0x37, map by a fixed offset: 0x1E gives 0x1005D. The rest are
// searched in the table, so 0 and 0x54 both end as 0.
uint32_t keySymbolForScanCode(uint32_t scanCode)
{
    if ((scanCode >= 0x01 && scanCode <= 0x2A) || (scanCode >= 0x2C && scanCode <= 0x36) ||
        (scanCode >= 0x38 && scanCode <= 0x53))
        return 0x1003F + scanCode;
    for (const ScanRow& row : kExtendedKeys)
        if (row.scanCode == scanCode)
            return row.symbol;
    return 0;
}

DX9DeviceBase::DX9DeviceBase(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance,
                             uint32_t type)
    : DeviceBase(type, utf8Name(instance.name))
{
    bool gic = type == DeviceTypeJoystick && strcmp(mName.utf8(), kGicName) == 0;
    mDevice = input.createDevice(instance.guid);
    if (mDevice)
        buildFormat();
    // Must come after buildFormat, which sets the size, and before buildAttributes, which stores
    // raw pointers into this buffer. Resizing it later would leave those pointers dangling.
    mState.assign(mDataSize, 0);
    buildAttributes(gic);
    if (mDevice) {
        mDevice->setCooperativeLevel(window, 0);
        mDevice->setBufferSize(kBufferedRecords);
    }
    // Changed only now because makeAxis and buildAttributes test for the joystick type; an earlier
    // change would cost the pad its range scaling.
    if (gic)
        mType = DeviceTypeGamepad;
    addStandardAttributes();
}

void DX9DeviceBase::buildFormat()
{
    mDevice->enumObjects([this](const ZDInput::ObjectInstance& object) {
        if (uint32_t width = objectWidth(object.guid)) {
            // The running size is the object's offset: two axes followed by two buttons land at 0,
            // 4, 8 and 9.
            mObjects.push_back({mDataSize, object.type});
            mDataSize += width;
        }
        return true;
    });
    // Rounds up to a multiple of four, so 10 bytes become 12.
    mDataSize = (mDataSize + 3) & ~3u;
    ZDInput::DataFormat format;
    format.dataSize = mDataSize;
    format.objects = mObjects;
    mDevice->setDataFormat(format);
}

// Only joystick axes are scaled; other devices keep raw values with centre 0 and scale 1. A range
// of 0 to 65535 gives centre 32767 and scale 2/65535, which spreads the axis over about -1 to 1.
void DX9DeviceBase::makeAxis(const ZDInput::ObjectFormat& object, uint32_t instance)
{
    int32_t centre = 0;
    float scale = 1.0f, deadZone = 0.0f;
    int32_t minimum = 0, maximum = 0;
    if (mType == DeviceTypeJoystick && mDevice->getRange(object.offset, minimum, maximum) == ZDInput::kOk &&
        maximum > minimum) {
        // Centred on the middle of the range, wherever the range starts.
        int64_t range = static_cast<int64_t>(maximum) - minimum;
        centre = static_cast<int32_t>(minimum + range / 2);
        scale = static_cast<float>(2.0 / static_cast<double>(range));
        deadZone = 0.2f;
    }
    // mAxes has six places, so axes with higher instance numbers are dropped.
    if (instance > 5)
        return;
    const auto* value = reinterpret_cast<const int32_t*>(mState.data() + object.offset);
    mAxes[instance] = ZUtils::make<AnalogueValue<int32_t>>(0, 0, value, centre, scale, deadZone);
}

void DX9DeviceBase::makeButton(const ZDInput::ObjectFormat& object, uint32_t instance, bool gicJoystick)
{
    uint32_t id = 0, slot = 0;
    if (mType == DeviceTypeMouse) {
        // Mouse buttons count from instance 3, so instance 3 becomes slot 0 and instance 5 slot 2.
        if (instance < 3)
            return;
        id = MouseButton;
        slot = instance - 3;
    } else if (mType == DeviceTypeKeyboard) {
        // For a keyboard the instance number is the scan code itself.
        id = keySymbolForScanCode(instance);
    } else if (gicJoystick) {
        if (instance < 16)
            id = kGicButtons[instance];
    } else {
        id = JoystickButton;
        slot = instance;
    }
    // No symbol means no attribute: this drops unmapped keys and GIC buttons from instance 16 up.
    if (id == 0)
        return;
    ZUtils::Ptr<ByteValue> button = ZUtils::make<ByteValue>(id, slot, mState.data() + object.offset);
    if (!button)
        return;
    // The map keeps a bare pointer; the attribute list filled on the next line holds the reference
    // that keeps it valid.
    mOffsetMap[object.offset] = button.get();
    addAttribute(button.get());
}

void DX9DeviceBase::buildAttributes(bool gicJoystick)
{
    for (const ZDInput::ObjectFormat& object : mObjects) {
        // The low byte is the kind and the next 16 bits the instance: 0x304 is kind 4, instance 3.
        // Kinds 1 to 3 are relative or absolute axes; 4, 8 and 12 are push or toggle buttons.
        uint32_t kind = object.type & 0xFF;
        uint32_t instance = (object.type >> 8) & 0xFFFF;
        if (kind >= 1 && kind <= 3)
            makeAxis(object, instance);
        else if (kind == 4 || kind == 8 || kind == 12)
            makeButton(object, instance, gicJoystick);
    }
    // An index of -1 leaves that component without an axis, as does an axis the device never
    // reported.
    auto vector = [this](uint32_t id, int x, int y, int z) {
        ZShell::Attribute* none = nullptr;
        addAttribute(ZUtils::make<AxisValue>(id, 0, x >= 0 ? mAxes[x].get() : none, y >= 0 ? mAxes[y].get() : none,
                                             z >= 0 ? mAxes[z].get() : none, true)
                         .get());
    };
    if (gicJoystick) {
        vector(DualShockAnalogLeft, 0, 1, -1);
        vector(DualShockAnalogRight, 2, 5, -1);
        // The right stick has used these axes. Left in place, axis 5 would appear again in the
        // rotation vector below.
        mAxes[2] = nullptr;
        mAxes[5] = nullptr;
    } else if (mAxes[0] || mAxes[1] || mAxes[2]) {
        vector(mType == DeviceTypeMouse ? MouseAxisRelative : JoystickAxis, 0, 1, 2);
    }
    if ((mType == DeviceTypeJoystick) && (mAxes[3] || mAxes[4] || mAxes[5]))
        vector(JoystickAxisRotation, 3, 4, 5);
    for (ZUtils::Ptr<ZShell::Attribute>& axis : mAxes)
        axis = nullptr;
}

ZUtils::Result DX9DeviceBase::update()
{
    // A device that cannot be acquired is no error for the caller; the attributes keep the values
    // of the last poll.
    if (!mDevice || mDevice->acquire() != ZDInput::kOk)
        return ZUtils::kSuccess;
    // Read before the events go out, so a client handling a press already sees the new state.
    mDevice->getDeviceState(mDataSize, mState.data());
    if (hasEventQueue()) {
        ZDInput::DeviceRecord record;
        uint32_t count = 0;
        // Takes one record at a time until none is left, so a press and release between two polls
        // both arrive. Axis records have no entry in the map and are passed over.
        while (mDevice->getDeviceData(sizeof(uint32_t) * 5, &record, count) == ZDInput::kOk && count == 1) {
            auto found = mOffsetMap.find(record.offset);
            if (found != mOffsetMap.end())
                postEvent(record.data != 0, found->second);
        }
    }
    afterPoll();
    return ZUtils::kSuccess;
}

DX9Keyboard::DX9Keyboard(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance)
    : DX9DeviceBase(input, window, instance, DeviceTypeKeyboard)
{}

DX9Device::DX9Device(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance)
    : DX9DeviceBase(input, window, instance, DeviceTypeJoystick)
{}

DX9Mouse::DX9Mouse(ZDInput::DirectInput& input, uint32_t window, const ZDInput::DeviceInstance& instance)
    : DX9DeviceBase(input, window, instance, DeviceTypeMouse)
{
    if (mDevice)
        mDevice->setRelativeAxisMode();
    ZUtils::Ptr<ZShell::Attribute> relative;
    // Finds the vector the base constructor built. A mouse that reported no axes has none, and
    // then gets no absolute position either.
    if (ZUtils::succeeded(getAttribute(MouseAxisRelative, 0, relative.put()))) {
        mAbsolute = ZUtils::make<DX9AbsAxisValue>(MouseAxisAbsolute, relative.get());
        addAttribute(mAbsolute.get());
    }
}

// Runs once per successful poll, when the buffer holds fresh relative motion; a second call would
// count the same motion twice.
void DX9Mouse::afterPoll()
{
    if (mAbsolute)
        mAbsolute->accumulate();
}

} // namespace ZInput
