// The window keyboard: one press and one release per key of its table as the
// application window's key goes down and up, a character event per typed character,
// key states kept before an event queue is set, and its attributes.
#include "InputTestSupport.h"
#include "Win32Impl.h"
#include "zdinput/DirectInput.h"
#include "zinput/Symbols.h"
#include "zinput/WindowsDevice.h"
#include "zutils/Symbol.h"
#include "zwindow/Event.h"

namespace {

using InputTest::InputFixture;

// Sets up one application window and a keyboard device that listens to it. No queue is attached
// here: each test that wants events calls giveQueue itself, because what the device does before
// that moment is tested too.
class WindowsDeviceTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        window = mWindows.createWindow({"Planet", ZWindow::Rect::fromSize(0, 0, 640, 480)});
        ASSERT_TRUE(window);
        // Direct input must know the window before the device is made; a device made after
        // stopListening, as in WithoutAnApplicationWindowItSeesNoKey, gets no key.
        ASSERT_TRUE(ZDInput::directInput().listenToWindow(window->id()));
        device = ZUtils::make<ZInput::Win32Impl>();
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, the device before the window whose events it
        // receives.
        device = nullptr;
        window.reset();
        InputFixture::TearDown();
    }

    // Dispatches one event addressed to the fixture's window. The tests check the results straight
    // after the call, so they rely on the device handling an event before dispatch returns. Key
    // events leave the text empty; text events pass 0 as the key.
    void send(ZWindow::EventType type, uint32_t virtualKey, const std::string& text = "")
    {
        ZWindow::Event event;
        event.type = type;
        event.windowId = window->id();
        event.virtualKey = virtualKey;
        event.text = text;
        mWindows.dispatch(event);
    }
    // The posted events as "press 0x1005d", "release ...", "char 97".
    std::vector<std::string> posted() const
    {
        std::vector<std::string> lines;
        for (const InputTest::PostedEvent& event : queue->events) {
            char line[64];
            // A character event carries its code point as an unsigned value, while a key event
            // carries the key's attribute, of which only the id is printed. Whatever is neither a
            // character nor a press prints as "release".
            if (event.type == ZInput::EventChar)
                snprintf(line, sizeof line, "char %u", event.value->getUInt());
            else
                snprintf(line, sizeof line, "%s 0x%x", event.type == ZInput::EventPress ? "press" : "release",
                         event.value->getId());
            lines.push_back(line);
        }
        return lines;
    }

    std::unique_ptr<ZWindow::Window> window;
    ZUtils::Ptr<ZInput::Win32Impl> device;
    ZUtils::Ptr<InputTest::RecordingQueue> queue = ZUtils::make<InputTest::RecordingQueue>();
};

TEST_F(WindowsDeviceTest, PostsAPressAndAReleasePerKeyOfItsTableAndACharacterPerTypedOne)
{
    // One event to send, in the order of send's parameters.
    struct Step {
        ZWindow::EventType type;
        uint32_t key;
        const char* text;
    };
    using T = ZWindow::EventType;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> posted;
    };
    // Each row gives the events sent and the exact list posted for them. In the first, key 65 goes
    // down three times and up once, yet only the first key-down posts a press, since the key is
    // already held at the others. In the text row one event posts two characters: the bytes C3 A9
    // decode to 233 and E2 82 AC to 8364.
    const Case cases[] = {
        {"a held key repeats its key-down",
         {{T::KeyDown, 65, ""}, {T::KeyDown, 65, ""}, {T::KeyDown, 65, ""}, {T::KeyUp, 65, ""}},
         {"press 0x1005d", "release 0x1005d"}},
        {"the generic shift has no row", {{T::KeyDown, 16, ""}, {T::KeyUp, 16, ""}}, {}},
        {"the left and right shifts have",
         {{T::KeyDown, 160, ""}, {T::KeyDown, 161, ""}},
         {"press 0x10069", "press 0x10075"}},
        {"a key-up of a key never down", {{T::KeyUp, 27, ""}}, {}},
        {"typing a",
         {{T::KeyDown, 65, ""}, {T::Text, 0, "a"}, {T::KeyUp, 65, ""}},
         {"press 0x1005d", "char 97", "release 0x1005d"}},
        {"characters beyond ASCII", {{T::Text, 0, "\xC3\xA9\xE2\x82\xAC"}}, {"char 233", "char 8364"}},
        {"the last row and a code past the table",
         {{T::KeyDown, 92, ""}, {T::KeyDown, 300, ""}, {T::KeyDown, 255, ""}},
         {"press 0x100a8"}},
    };
    for (const Case& c : cases) {
        // Some cases end with keys still down, such as both shifts, so each case needs a new
        // device; a held key left over would swallow the next press. The queue is replaced as well
        // because posted() reads the member.
        device = ZUtils::make<ZInput::Win32Impl>();
        queue = ZUtils::make<InputTest::RecordingQueue>();
        giveQueue(device.get(), queue.get());
        for (const Step& step : c.steps)
            send(step.type, step.key, step.text);
        EXPECT_EQ(posted(), c.posted) << c.name;
        EXPECT_EQ(queue->malformed, 0) << c.name;
    }
}

TEST_F(WindowsDeviceTest, KeepsKeyStatesBeforeItHasAQueue)
{
    // With no queue the key-down still changes the key's state, but the typed "x" is lost: no
    // "char 120" turns up in the list checked after the queue is given.
    send(ZWindow::EventType::KeyDown, 27, "");
    send(ZWindow::EventType::Text, 0, "x");
    // Fetched once and read again after the key-up, which shows that the attribute follows the key
    // rather than keeping a copy of its state.
    ZUtils::Ptr<ZShell::Attribute> escape = attribute(device.get(), ZInput::KeyESC);
    ASSERT_TRUE(escape);
    EXPECT_TRUE(escape->getBool());
    giveQueue(device.get(), queue.get());
    // Held while the queue came: no press, only the release.
    send(ZWindow::EventType::KeyDown, 27, "");
    send(ZWindow::EventType::KeyUp, 27, "");
    EXPECT_EQ(posted(), (std::vector<std::string>{"release 0x10040"}));
    EXPECT_FALSE(escape->getBool());
    EXPECT_EQ(escape->getFloat(), 0.0f);
}

TEST_F(WindowsDeviceTest, HoldsItsKeysThenItsStandardAttributes)
{
    EXPECT_EQ(device->getType(), ZInput::DeviceTypeKeyboard);
    EXPECT_STREQ(device->getName(), "Win32 Keyboard");
    // The keyboard reports itself unconnected even though it has a window and receives its keys.
    EXPECT_FALSE(device->isConnected());
    const std::vector<ZUtils::Ptr<ZShell::Attribute>> all = attributes(device.get());
    // 101 keys at indices 0 to 100, then the three standard attributes at 101 to 103. The size is
    // asserted because the fixed indices below depend on it.
    ASSERT_EQ(all.size(), 104u);
    EXPECT_EQ(all.front()->getId(), ZInput::KeyESC);
    EXPECT_EQ(all[100]->getId(), ZInput::KeyRIGHTWINDOWS);
    EXPECT_EQ(all[101]->getId(), ZInput::EventQueue);
    EXPECT_EQ(all[102]->getId(), ZInput::DeviceType);
    EXPECT_EQ(all[103]->getId(), ZInput::DeviceName);
    for (size_t i = 0; i < 101; ++i) {
        EXPECT_EQ(all[i]->getType(), uint32_t(ZShell::kAttributeFloat));
        EXPECT_TRUE(all[i]->isReadOnly());
        EXPECT_EQ(all[i]->getSlot(), 0u);
    }
    ZUtils::Ptr<ZShell::Attribute> name;
    ASSERT_EQ(device->getAttribute(ZInput::DeviceName, 0, name.put()), ZUtils::kSuccess);
    EXPECT_STREQ(name->getString(), "Win32 Keyboard");
    EXPECT_TRUE(name->isReadOnly());
    ZUtils::Ptr<ZShell::Attribute> missing;
    // The key exists in slot 0 only, so a known id with slot 1 fails, with exactly this result
    // code.
    EXPECT_EQ(device->getAttribute(ZInput::KeyA, 1, missing.put()), ZUtils::Result(0x80040201));
}

TEST_F(WindowsDeviceTest, WithoutAnApplicationWindowItSeesNoKey)
{
    // Listening has to stop before the second device is made. The fixture's own device still
    // exists but has no queue, so anything in the queue could only come from the new one.
    ZDInput::directInput().stopListening();
    ZUtils::Ptr<ZInput::Win32Impl> alone = ZUtils::make<ZInput::Win32Impl>();
    giveQueue(alone.get(), queue.get());
    send(ZWindow::EventType::KeyDown, 65, "");
    EXPECT_FALSE(attribute(alone.get(), ZInput::KeyA)->getBool());
    EXPECT_TRUE(queue->events.empty());
}

TEST(WindowsDeviceClass, IsOneDeviceForTheProcess)
{
    // Both pointers are made from the class id alone, without the fixture or a window, and must
    // share one object.
    ZUtils::Ptr<ZInput::Device> first(ZInput::kWindowsDeviceClass), second(ZInput::kWindowsDeviceClass);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_STREQ(first->getName(), "Win32 Keyboard");
}

} // namespace
