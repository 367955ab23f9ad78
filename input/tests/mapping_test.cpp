// Input mappings: devices gathered by type and port, bindings moved to whatever device
// is present, activation and the event queue.
#include "InputTestSupport.h"
#include "zdinput/DirectInput.h"
#include "zinput/Symbols.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zxinput/XInput.h"

namespace {

using InputTest::InputFixture;
using InputTest::RecordingQueue;
using ZDInput::directInput;

// Button offsets on the simulated keyboards, not the ZInput key identifiers: a test presses
// kScanSpace and reads the result through KeySPACE.
constexpr uint32_t kScanSpace = 0x39;
constexpr uint32_t kScanW = 0x11;
constexpr uint32_t kScanS = 0x1F;
constexpr uint32_t kScanD = 0x20;

// Gives each test a fresh mapping without a manager. A test calls useManager when it needs
// devices, names the device types it wants, adds bindings, and then drives everything through
// update, which connects devices and refreshes their state.
class InputMappingTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        ASSERT_EQ(mMapping.create(ZInput::CInputMapping::kCLSID), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // The fixture object is destroyed only after TearDown returns, so both pointers are
        // cleared by hand. Otherwise they would still hold their objects while the base fixture is
        // being taken down.
        mMapping = nullptr;
        mManager = nullptr;
        InputFixture::TearDown();
    }
    // A mapping over a manager of the test's own.
    void useManager()
    {
        // Keyboards and joysticks have to be attached before this call, since the manager lists
        // them when it is initialized. Pads may come later, because they are probed again on
        // update.
        mManager = makeManager();
        mMapping->setInputManager(mManager.get());
    }
    // Makes a binding for one identifier and slot and, if listed, adds it to the mapping, which is
    // what ties it to a device. The result is the general attribute interface, so tests read a
    // binding as any client would.
    ZUtils::Ptr<ZShell::Attribute> binding(uint32_t id, uint32_t slot = 0, bool listed = true)
    {
        ZUtils::Ptr<ZInput::BindAttribute> bind;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // compiles only in a function returning void.
        EXPECT_EQ(bind.create(ZInput::kBindValueClass), ZUtils::kSuccess);
        bind->setId(id);
        bind->setSlot(slot);
        if (listed)
            mMapping->addAttribute(bind.get());
        return ZUtils::Ptr<ZShell::Attribute>(bind.get());
    }
    // Sets the key on the given keyboard, or on the default one when none is passed, and then
    // updates the mapping once. Without that update the binding would still read the old state.
    void hold(uint32_t scanCode, bool down, ZDInput::Device* keyboard = nullptr)
    {
        (keyboard ? keyboard : directInput().keyboard().get())->setButton(scanCode, down);
        mMapping->update();
    }

    ZUtils::Ptr<ZInput::InputManager> mManager;
    ZUtils::Ptr<ZInput::InputMapping> mMapping;
};

TEST_F(InputMappingTest, ABindingReadsTheKeyOfAnyKeyboard)
{
    useManager();
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    ZUtils::Ptr<ZShell::Attribute> space = binding(ZInput::KeySPACE);
    EXPECT_EQ(mMapping->getType(), ZInput::DeviceTypeVirtual);
    EXPECT_STREQ(mMapping->getName(), "virtual");
    mMapping->update();
    EXPECT_EQ(space->getFloat(), 0.0f);
    hold(kScanSpace, true);
    EXPECT_EQ(space->getFloat(), 1.0f);
    hold(kScanSpace, false);
    EXPECT_EQ(space->getFloat(), 0.0f);
    // Looking up by identifier returns the very object that was added, not a copy or the
    // keyboard's own attribute.
    EXPECT_EQ(attribute(mMapping.get(), ZInput::KeySPACE).get(), space.get());
}

TEST_F(InputMappingTest, WithoutDeviceTypesNothingIsConnected)
{
    useManager();
    ZUtils::Ptr<ZShell::Attribute> space = binding(ZInput::KeySPACE);
    // The key really is down and a manager is set. The binding stays at 0 because no device type
    // was asked for, so update has no device to connect.
    hold(kScanSpace, true);
    EXPECT_EQ(space->getFloat(), 0.0f);
}

TEST_F(InputMappingTest, PortsLimitTheDevicesConnected)
{
    // The key's object type carries its button offset above the low eight bits: 0x39 << 8 is
    // 0x3900. This keyboard has that one key only.
    auto second = directInput().attach({0, 0, ZDInput::kDevTypeKeyboard, u"Second"},
                                       {{ZDInput::ObjectGuid::Key, ZDInput::kTypePushButton | (kScanSpace << 8)}});
    useManager();
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    // Ports 0 to 3 are pads, 4 the default keyboard and 5 the mouse, so the second keyboard sits
    // on port 6. Space on the default keyboard must therefore have no effect.
    mMapping->addPort(6);
    ZUtils::Ptr<ZShell::Attribute> space = binding(ZInput::KeySPACE);
    hold(kScanSpace, true);
    EXPECT_EQ(space->getFloat(), 0.0f);
    hold(kScanSpace, true, second.get());
    EXPECT_EQ(space->getFloat(), 1.0f);
}

TEST_F(InputMappingTest, APadUnpluggedAndPluggedBackIsConnectedOnceAndBoundAgain)
{
    useManager();
    ZUtils::Ptr<RecordingQueue> queue = ZUtils::make<RecordingQueue>();
    giveQueue(mMapping.get(), queue.get());
    mMapping->addDeviceType(ZInput::DeviceTypeGamepad);
    ZUtils::Ptr<ZShell::Attribute> a = binding(ZInput::XboxAButton);
    ZXInput::pad(3).connect();
    // Connects the pad while A is still up, so that the press that follows is a change the queue
    // can report.
    mMapping->update();
    ZXInput::pad(3).press(ZXInput::kA);
    mMapping->update();
    EXPECT_EQ(a->getFloat(), 1.0f);
    ZXInput::pad(3).disconnect();
    mMapping->update();
    EXPECT_EQ(a->getFloat(), 0.0f); // unbound
    ZXInput::pad(3).connect();
    // A must be seen up once after the return, or the next press would not be a change from up to
    // down.
    ZXInput::pad(3).release(ZXInput::kA);
    mMapping->update();
    ZXInput::pad(3).press(ZXInput::kA);
    mMapping->update();
    EXPECT_EQ(a->getFloat(), 1.0f);
    // One read of the manager's probe and one of the poll: the pad is polled once.
    uint32_t reads = ZXInput::pad(3).stateReads();
    mMapping->update();
    EXPECT_EQ(ZXInput::pad(3).stateReads() - reads, 2u);
    int presses = 0;
    // Releases and other events may be queued as well, so only presses are counted: one before the
    // unplugging and one after. A pad connected twice would post extra ones.
    for (const InputTest::PostedEvent& event : queue->events)
        presses += event.type == ZInput::EventPress;
    EXPECT_EQ(presses, 2);
}

TEST_F(InputMappingTest, TheActiveAttributeUnbindsAndReconnects)
{
    useManager();
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    ZUtils::Ptr<ZShell::Attribute> space = binding(ZInput::KeySPACE);
    hold(kScanSpace, true);
    ZUtils::Ptr<ZShell::Attribute> active = attribute(mMapping.get(), ZInput::DeviceActive);
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->getBool());
    active->setBool(false);
    EXPECT_FALSE(mMapping->isActive());
    // Clearing the flag unbinds at once, with no update in between. The update that follows shows
    // that an inactive mapping does not reconnect, though the key is still held.
    EXPECT_EQ(space->getFloat(), 0.0f);
    mMapping->update();
    EXPECT_EQ(space->getFloat(), 0.0f);
    active->setBool(true);
    EXPECT_TRUE(mMapping->isActive());
    // Activation alone is not what is tested here: the binding is read after an update, which
    // finds the keyboard again. The key was held all along, so the 1 comes from rebinding and not
    // from a new press.
    mMapping->update();
    EXPECT_EQ(space->getFloat(), 1.0f);
}

TEST_F(InputMappingTest, TheEventQueueReachesConnectedAndLaterDevices)
{
    useManager();
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    mMapping->addDeviceType(ZInput::DeviceTypeGamepad);
    // Connects the keyboard before there is a queue, so the queue has to be passed on to a device
    // already connected. The pad further down covers the other case, a device that connects after
    // the queue was given.
    mMapping->update();
    ZUtils::Ptr<RecordingQueue> queue = ZUtils::make<RecordingQueue>();
    giveQueue(mMapping.get(), queue.get());
    hold(kScanD, true);
    ASSERT_EQ(queue->events.size(), 1u);
    EXPECT_EQ(queue->events[0].value->getId(), ZInput::KeyD);
    ZXInput::pad(0).connect();
    mMapping->update();
    ZXInput::pad(0).press(ZXInput::kB);
    mMapping->update();
    // Exactly two events in all: D and B. Connecting the pad posts nothing, and a key that stays
    // down is not reported again on later updates.
    ASSERT_EQ(queue->events.size(), 2u);
    EXPECT_EQ(queue->events[1].value->getId(), ZInput::XboxBButton);
}

TEST_F(InputMappingTest, ListsKeepOneEntryPerValueAndRefuseAbsentRemovals)
{
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    ZUtils::Ptr<ZUtils::SymbolIDCollector> types;
    ASSERT_EQ(mMapping->getDeviceTypes(types.put()), ZUtils::kSuccess);
    // No manager is needed for the lists. Adding the keyboard type twice succeeds but leaves one
    // entry.
    EXPECT_EQ(types->remaining(), 1u);
    EXPECT_EQ(mMapping->removeDeviceType(ZInput::DeviceTypeMouse), ZUtils::kFailure);
    EXPECT_EQ(mMapping->removePort(3), ZUtils::kFailure);
    ZUtils::Ptr<ZShell::Attribute> w = binding(ZInput::KeyW);
    // binding() has already added W, so this is the second time. It is answered with success, yet
    // the count below stays at two.
    EXPECT_EQ(mMapping->addAttribute(w.get()), ZUtils::kSuccess);
    EXPECT_EQ(attributes(mMapping.get()).size(), 2u); // the active attribute, then W
    EXPECT_EQ(mMapping->removeAttribute(w.get()), ZUtils::kSuccess);
    EXPECT_EQ(mMapping->removeAttribute(w.get()), ZUtils::kFailure);
}

// W and S as one axis: +1, -1, or 0 when both are held.
TEST_F(InputMappingTest, ASumOfScaledBindingsActsAsOneAxis)
{
    useManager();
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    ZUtils::Ptr<ZInput::ScaledAttribute> forward, back;
    ASSERT_EQ(forward.create(ZInput::kScaleValueClass), ZUtils::kSuccess);
    ASSERT_EQ(back.create(ZInput::kScaleValueClass), ZUtils::kSuccess);
    // Only the two bindings are listed in the mapping. The scaled attributes and the sum stay
    // outside it and work their values out from their sources when read, so updating the mapping
    // is enough.
    forward->setSourceAttribute(binding(ZInput::KeyW).get());
    forward->setScale(1.0f);
    back->setSourceAttribute(binding(ZInput::KeyS).get());
    back->setScale(-1.0f);
    ZUtils::Ptr<ZInput::CompoundAttribute> sum;
    ASSERT_EQ(sum.create(ZInput::kSumValueClass), ZUtils::kSuccess);
    sum->addSource(forward.get());
    sum->addSource(back.get());
    mMapping->update();
    hold(kScanW, true);
    // W alone gives 1 * 1 + 0 * -1 = 1, both keys give 1 - 1 = 0, and S alone gives -1.
    EXPECT_EQ(sum->getFloat(), 1.0f);
    hold(kScanS, true);
    EXPECT_EQ(sum->getFloat(), 0.0f);
    hold(kScanW, false);
    EXPECT_EQ(sum->getFloat(), -1.0f);
}

TEST_F(InputMappingTest, AVectorOfBindings)
{
    useManager();
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    ZUtils::Ptr<ZInput::VectorAttribute> vector;
    ASSERT_EQ(vector.create(ZInput::kVectorValueClass), ZUtils::kSuccess);
    vector->setAxis(0, binding(ZInput::KeyD).get());
    vector->setAxis(2, binding(ZInput::KeyW).get());
    hold(kScanD, true);
    // Starts at 9 so that a component left unwritten would show. D is held and gives x = 1, axis 1
    // has no source and reads 0, and W is up, so z is 0.
    ZMath::Vec3<float> v(9, 9, 9);
    ASSERT_EQ(vector->getVec3f(v), ZUtils::kSuccess);
    EXPECT_EQ(v, ZMath::Vec3<float>(1.0f, 0.0f, 0.0f));
}

TEST_F(InputMappingTest, ABindingToAJoystickAxisReadsItsVector)
{
    auto stick = directInput().attachJoystick("Stick", 0, {ZDInput::ObjectGuid::XAxis, ZDInput::ObjectGuid::YAxis}, 0);
    useManager();
    mMapping->addDeviceType(ZInput::DeviceTypeJoystick);
    ZUtils::Ptr<ZShell::Attribute> axis = binding(ZInput::JoystickAxis);
    // There has been no update yet, so the binding is not tied to the stick: it calls itself a
    // float and its vector is zero. After the update it takes on the type of the joystick axis.
    EXPECT_EQ(axis->getType(), ZShell::kAttributeFloat);
    ZMath::Vec3<float> v(9, 9, 9);
    EXPECT_EQ(axis->getVec3f(v), ZUtils::kSuccess);
    EXPECT_EQ(v, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
    stick->setAxis(ZDInput::ObjectGuid::XAxis, 65535);
    // 32767 is the centre of the axis and must read exactly 0, while 65535 is the far end and
    // reads about 1.
    stick->setAxis(ZDInput::ObjectGuid::YAxis, 32767);
    mMapping->update();
    EXPECT_EQ(axis->getType(), ZShell::kAttributeVec3f);
    ASSERT_EQ(axis->getVec3f(v), ZUtils::kSuccess);
    EXPECT_NEAR(v.x, 1.0f, 1e-4);
    EXPECT_EQ(v.y, 0.0f);
}

// Takes the class identifier of the codec as its parameter, so the same round trip is tested for
// each storage format.
class StoredMappingTest : public InputMappingTest, public ::testing::WithParamInterface<ZUtils::UUID> {};

TEST_P(StoredMappingTest, AStoredMappingBindsItsAttributesToThePresentDevice)
{
    mMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    mMapping->addPort(4);
    binding(ZInput::KeySPACE);
    // A mapping starts out active, so storing an inactive one shows that the state was read back
    // and is not just the default.
    mMapping->deactivate();
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(mMapping.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> read = InputTest::roundTrip(stored.get(), GetParam());
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZInput::InputMapping> loaded;
    ASSERT_EQ(loaded.query(read.get()), ZUtils::kSuccess);
    EXPECT_FALSE(loaded->isActive());
    EXPECT_FALSE(attribute(loaded.get(), ZInput::DeviceActive)->getBool());
    ZUtils::Ptr<ZUtils::UInt32Collector> ports;
    loaded->getPorts(ports.put());
    uint32_t port = 0, fetched = 0;
    ASSERT_EQ(ports->next(1, &port, &fetched), ZUtils::kSuccess);
    EXPECT_EQ(port, 4u);

    // Kept in the member so that TearDown releases it. The loaded mapping comes back without a
    // manager and inactive, so it needs the manager, activation and an update before its binding
    // can find a keyboard.
    mManager = makeManager();
    loaded->setInputManager(mManager.get());
    loaded->activate();
    loaded->update();
    ZUtils::Ptr<ZShell::Attribute> space = attribute(loaded.get(), ZInput::KeySPACE);
    ASSERT_TRUE(space);
    // hold() would update mMapping, not the loaded mapping, so the key is set directly and the
    // loaded mapping updated by hand.
    directInput().keyboard()->setButton(kScanSpace, true);
    loaded->update();
    EXPECT_EQ(space->getFloat(), 1.0f);
}

// An attribute the mapping holds besides its bindings keeps its text when stored.
TEST_P(StoredMappingTest, AStoredMappingKeepsTheTextOfItsAttributes)
{
    ZShell::CAttribute label;
    ASSERT_TRUE(label);
    label->setId(ZInput::KeyF1);
    // The characters &, < and > are markup in XML, so the text survives that codec only if they
    // are escaped on writing and restored on reading.
    label->setString("jump & <run>");
    ASSERT_EQ(mMapping->addAttribute(label.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(mMapping.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> read = InputTest::roundTrip(stored.get(), GetParam());
    ZUtils::Ptr<ZInput::InputMapping> loaded;
    // The && stops at a null result, so the query runs only on an object that was really read.
    ASSERT_TRUE(read && ZUtils::succeeded(loaded.query(read.get())));
    ZUtils::Ptr<ZShell::Attribute> text = attribute(loaded.get(), ZInput::KeyF1);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getType(), ZShell::kAttributeString);
    EXPECT_STREQ(text->getString(), "jump & <run>");
}

INSTANTIATE_TEST_SUITE_P(BothCodecs, StoredMappingTest,
                         ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID));

} // namespace
