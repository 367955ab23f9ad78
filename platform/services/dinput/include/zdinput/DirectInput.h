// The part of DirectInput 8 that the engine's input devices use, over devices of our
// own: a keyboard and a mouse fed by the window layer's events, and joysticks fed by
// SDL (or by tests). Each device reports its objects (axes, buttons, keys) with the
// type word DirectInput gives them, fills a state buffer laid out by a data format
// the client sets, and keeps buffered records of button and key changes.
//
//     ZDInput::DirectInput& input = ZDInput::directInput();
//     input.enumDevices([&](const ZDInput::DeviceInstance& d) { ... return true; });
//     std::shared_ptr<ZDInput::Device> device = input.createDevice(d.guid);
//
// Tests add devices and play them through the same objects (Device::press, setAxis ...).
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zwindow/Window.h"

namespace ZWindow {
struct Event;
}

namespace ZDInput {

// DirectInput device types (low byte of DeviceInstance::devType).
inline constexpr uint32_t kDevTypeMouse = 0x12;
inline constexpr uint32_t kDevTypeKeyboard = 0x13;
inline constexpr uint32_t kDevTypeJoystick = 0x14;
inline constexpr uint32_t kDevTypeGamepad = 0x15;

// What an object is (DirectInput tells it by a type GUID).
enum class ObjectGuid : uint8_t { XAxis, YAxis, ZAxis, RxAxis, RyAxis, RzAxis, Slider, Button, Key, Pov, Unknown };

// Low bytes of an object's type word.
inline constexpr uint32_t kTypeRelAxis = 0x01;
inline constexpr uint32_t kTypeAbsAxis = 0x02;
inline constexpr uint32_t kTypePushButton = 0x04;
inline constexpr uint32_t kTypePov = 0x10;

// Results.
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kNotAcquired = static_cast<int32_t>(0x8007000Cu);
inline constexpr int32_t kInvalidParam = static_cast<int32_t>(0x80070057u);
inline constexpr int32_t kNotFound = static_cast<int32_t>(0x80070002u);

struct DeviceInstance {
    uint32_t guid = 0;      // the instance identifier
    uint32_t productId = 0; // USB product id << 16 | vendor id
    uint32_t devType = 0;   // kDevType... in the low byte
    std::u16string name;    // the instance name, UTF-16 as DirectInput gives it
};

struct ObjectInstance {
    ObjectGuid guid = ObjectGuid::Unknown;
    uint32_t type = 0; // low byte: kind; bits 8..23: the instance number
};

// One entry of a data format: which object (by its type word) lands at which offset.
struct ObjectFormat {
    uint32_t offset = 0;
    uint32_t type = 0;
};

struct DataFormat {
    uint32_t size = 24;
    uint32_t objectSize = 16;
    uint32_t flags = 0;
    uint32_t dataSize = 0;
    std::vector<ObjectFormat> objects;
};

// One buffered record: the data offset of the object and its new value.
struct DeviceRecord {
    uint32_t offset = 0;
    uint32_t data = 0;
    uint32_t timeStamp = 0;
    uint32_t sequence = 0;
    uintptr_t appData = 0;
};

class Device {
public:
    // The device's objects, in the order it reports them.
    Device(DeviceInstance instance, std::vector<ObjectInstance> objects);

    const DeviceInstance& instance() const { return mInstance; }
    void enumObjects(const std::function<bool(const ObjectInstance&)>& visit) const;
    int32_t setDataFormat(const DataFormat& format);
    int32_t setCooperativeLevel(uint32_t window, uint32_t flags);
    // The number of buffered records kept between reads; the oldest are lost beyond it.
    int32_t setBufferSize(uint32_t records);
    int32_t setRelativeAxisMode();
    // The range of the axis at the data offset (joysticks report their own range).
    int32_t getRange(uint32_t offset, int32_t& minimum, int32_t& maximum) const;
    // Fails while the cooperative window does not have the focus.
    int32_t acquire();
    // A key or button pressed since the last read reads as down once, though it went
    // up again meanwhile.
    int32_t getDeviceState(uint32_t size, void* data);
    // Takes the oldest buffered record; kOk with count 0 when none waits.
    int32_t getDeviceData(uint32_t recordSize, DeviceRecord* record, uint32_t& count);

    // Playing the device: keys and buttons by instance number, axes by object index.
    void setButton(uint32_t instance, bool down, uint32_t kindMask = 0x0C);
    void setAxis(ObjectGuid axis, int32_t value);
    void moveAxis(ObjectGuid axis, int32_t delta);
    void setAxisRange(ObjectGuid axis, int32_t minimum, int32_t maximum);
    // Called on every acquisition to bring the values up to date (null: nothing).
    void setRefresh(std::function<void()> refresh) { mRefresh = std::move(refresh); }
    // Releases every held key and button (the window lost the focus).
    void releaseAll();
    bool isDown(uint32_t instance) const;
    uint32_t cooperativeWindow() const { return mWindow; }
    uint32_t bufferSize() const { return mBufferSize; }
    bool relativeAxes() const { return mRelative; }
    size_t pendingRecords() const { return mRecords.size(); }

private:
    struct ObjectState {
        ObjectInstance object;
        int32_t value = 0;
        int32_t minimum = 0;
        int32_t maximum = 65535;
        int32_t offset = -1;      // in the data format; -1 when not in it
        bool unreadPress = false; // pressed since the last state read
    };
    ObjectState* findButton(uint32_t instance, uint32_t kindMask);
    ObjectState* findAxis(ObjectGuid axis);
    void record(const ObjectState& state);

    DeviceInstance mInstance;
    std::vector<ObjectState> mObjects;
    uint32_t mDataSize = 0;
    bool mFormatSet = false;
    uint32_t mWindow = 0;
    uint32_t mBufferSize = 0;
    bool mRelative = false;
    uint32_t mSequence = 0;
    std::deque<DeviceRecord> mRecords;
    std::function<void()> mRefresh;
};

class DirectInput {
public:
    DirectInput();
    ~DirectInput();
    DirectInput(const DirectInput&) = delete;
    DirectInput& operator=(const DirectInput&) = delete;

    // Calls visit for every attached device while it answers true.
    int32_t enumDevices(const std::function<bool(const DeviceInstance&)>& visit) const;
    // The device of the instance identifier, or null.
    std::shared_ptr<Device> createDevice(uint32_t guid) const;

    // Attaching devices (the system keyboard and mouse are attached at construction).
    std::shared_ptr<Device> attach(DeviceInstance instance, std::vector<ObjectInstance> objects);
    // Back to the system keyboard and mouse alone, in the foreground.
    void reset();
    std::shared_ptr<Device> keyboard() const { return mKeyboard; }
    std::shared_ptr<Device> mouse() const { return mMouse; }
    // A joystick with the axes (range 0..65535, or its own) and buttons given.
    std::shared_ptr<Device> attachJoystick(const std::string& name, uint32_t productId,
                                           const std::vector<ObjectGuid>& axes, uint32_t buttons);

    // Whether the application may use the devices (another program may hold them
    // exclusively); acquiring fails without it.
    void setForeground(bool foreground);
    bool isForeground() const { return mForeground; }

    // Feeds one window event: keys to the keyboard, movement, wheel and buttons to the
    // mouse; a lost focus releases every held key and button.
    void feedWindowEvent(const ZWindow::Event& event);
    // Feeds the events of the window system's window with the number (the application
    // window) from now on, without consuming them; false when there is no such window.
    bool listenToWindow(uint32_t windowId);
    void stopListening();
    // The number of the window fed from (0 when none).
    uint32_t listenedWindow() const { return mFedWindow; }

private:
    class WindowFeed final : public ZWindow::EventListener {
    public:
        explicit WindowFeed(DirectInput& input) : mInput(input) {}
        bool handleEvent(ZWindow::Window*, const ZWindow::Event& event) override;

    private:
        DirectInput& mInput;
    };

    WindowFeed mFeed{*this};
    uint32_t mFedWindow = 0;
    std::vector<std::shared_ptr<Device>> mDevices;
    std::shared_ptr<Device> mKeyboard;
    std::shared_ptr<Device> mMouse;
    uint32_t mNextGuid = 1;
    bool mForeground = true;
    // The pointer's last position in the window, for the mouse's relative axes.
    std::optional<std::pair<int32_t, int32_t>> mLastPosition;
};

// The process-wide DirectInput of the engine's input devices.
DirectInput& directInput();

// The DirectInput scan code of a key by its position (USB HID usage of the keyboard
// page), 0 for keys without one.
uint32_t scanCodeForUsage(uint32_t usage);

} // namespace ZDInput
