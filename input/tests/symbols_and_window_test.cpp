// The input symbols, and the draw device's window handed to the input manager.
#include "InputManagerImpl.h"
#include "InputTestSupport.h"
#include "zdinput/DirectInput.h"
#include "zdraw/WindowInputSink.h"
#include "zinput/Symbols.h"
#include "zutils/Symbol.h"
#include "zwindow/Event.h"

namespace {

using InputTest::InputFixture;

// Runs the manager as a symbol provider without initializing it, so neither a window nor devices
// are needed. The identifiers are written out as numbers because changing a constant in the header
// would otherwise change both sides of the comparison.
TEST(InputSymbols, TheProviderBindsEveryNameToItsFixedIdentifier)
{
    ZUtils::CSymbolManager symbols;
    ASSERT_TRUE(symbols);
    ZInput::CInputManager manager;
    ZUtils::Ptr<ZUtils::SymbolProvider> provider;
    ASSERT_EQ(provider.query(manager.get()), ZUtils::kSuccess);
    ASSERT_EQ(provider->addSymbols(symbols.get()), ZUtils::kSuccess);
    ASSERT_EQ(provider->addSymbols(symbols.get()), ZUtils::kSuccess); // again: nothing changes
    struct Case {
        uint32_t id;
        const char* name;
    } cases[] = {{0x10000, "ZInput::DeviceTypeMouse"},
                 {0x10040, "ZInput::KeyESC"},
                 {0x100A8, "ZInput::KeyRIGHTWINDOWS"},
                 {0x10400, "ZInput::MouseAxisRelative"},
                 {0x10483, "ZInput::WiiBalanceAverageWeight"},
                 {0x1000C, "ZInput::EventValue"},
                 {0x10022, "ZInput::DeviceActive"},
                 {0x1043C, "ZInput::XboxRightMotor"}};
    for (const Case& c : cases) {
        // Both directions are checked, since a name could be found by identifier and still lead
        // back to another one.
        EXPECT_STREQ(symbols->name(c.id), c.name);
        EXPECT_EQ(symbols->lookup(c.name), c.id);
    }
    // Directly after EventValue (0x1000C) lies an identifier without a name, which must stay
    // unmapped.
    EXPECT_FALSE(symbols->isMapped(0x1000D));
}

class WindowHandOffTest : public InputFixture {};

// The manager's window sink takes the draw device's window (as the draw devices hand
// it out); the keys of that window then reach the keyboard.
TEST_F(WindowHandOffTest, TheSinkTakesTheWindowAndItsKeys)
{
    // Made directly, without makeManager and so without a window: the sink is the only way one can
    // reach it.
    ZUtils::Ptr<ZInput::InputManager> manager = ZUtils::make<ZInput::InputManagerImpl>();
    ZUtils::Ptr<ZDraw::WindowInputSink> sink;
    ASSERT_EQ(sink.query(manager.get()), ZUtils::kSuccess);

    std::unique_ptr<ZWindow::Window> window =
        mWindows.createWindow({"Planet", ZWindow::Rect::fromSize(0, 0, 640, 480)});
    ASSERT_TRUE(window);
    ASSERT_EQ(sink->attachWindow(window.get()), ZUtils::kSuccess);
    // Attaching the window is enough to bring up the keyboard (bit 4) and mouse (bit 5).
    EXPECT_EQ(manager->getDeviceMask(), 0x30u);

    ZUtils::Ptr<ZInput::Device> keyboard = device(manager.get(), ZInput::DeviceTypeKeyboard);
    ZWindow::Event key;
    key.type = ZWindow::EventType::KeyDown;
    key.windowId = window->id();
    // Window events number their keys differently from the simulated keyboard, where space is
    // 0x39, so this also covers the translation.
    key.scancode = 0x2C; // space
    mWindows.dispatch(key);
    // The dispatched key shows in the attribute once the keyboard has been updated.
    keyboard->update();
    EXPECT_EQ(attribute(keyboard.get(), ZInput::KeySPACE)->getFloat(), 1.0f);
}

} // namespace
