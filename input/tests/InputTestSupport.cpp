/*
 * Holds the plumbing the input tests share. Sent and posted messages end up in postDelayed, which
 * unpacks the device and value fields into a record the test can compare and counts messages that
 * do not fit. The fixture functions reset the input layers around a test, build a manager and look
 * up devices and attributes. The round trips add the onLoaded call to what the codec helpers
 * return.
 */
#include "InputTestSupport.h"

#include "InputManagerImpl.h"
#include "zdinput/DirectInput.h"
#include "zinput/Symbols.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmessage/Message.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zxinput/XInput.h"

namespace InputTest {

namespace {

// The comma expression makes the three calls while static data is initialized, before a test body
// runs, and then yields true.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zio.so"),
                                        ZTest::keepPluginLoaded("zshell.so"), true);

} // namespace

ZUtils::Result RecordingQueue::send(ZUtils::Unknown* sender, ZMessage::Receiver* receiver, ZMessage::Message* message)
{
    return postDelayed(sender, receiver, message, 0.0);
}

ZUtils::Result RecordingQueue::postDelayed(ZUtils::Unknown* sender, ZMessage::Receiver*, ZMessage::Message* message,
                                           double)
{
    ZUtils::Ptr<ZMessage::Field> device, value;
    PostedEvent event{message->getType(), nullptr, nullptr};
    if (message->getInterfaceId() != ZInput::Device::kIID ||
        ZUtils::failed(message->getField(ZInput::EventDevice, device.put())) ||
        ZUtils::failed(message->getField(ZInput::EventValue, value.put()))) {
        // The device is told of success even here, so its poll goes on and the test sees the
        // problem in the count.
        ++malformed;
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZUtils::Unknown> deviceIdentity;
    device->getObject(ZUtils::Unknown::kIID, deviceIdentity.putVoid());
    event.device = deviceIdentity.get();
    value->getObject(ZShell::Attribute::kIID, event.value.putVoid());
    // The sender is the device itself.
    ZUtils::Ptr<ZUtils::Unknown> senderIdentity;
    if (sender)
        sender->queryInterface(ZUtils::Unknown::kIID, senderIdentity.putVoid());
    // Pointers to different interfaces of one object may differ, but its Unknown is the same, so
    // identities are compared. A mismatch raises the count, yet the event is still recorded.
    if (senderIdentity.get() != event.device)
        ++malformed;
    events.push_back(std::move(event));
    return ZUtils::kSuccess;
}

void InputFixture::SetUp()
{
    ZDInput::directInput().reset();
    ZXInput::resetPads();
}

void InputFixture::TearDown()
{
    ZDInput::directInput().reset();
    ZXInput::resetPads();
}

ZUtils::Ptr<ZInput::InputManager> InputFixture::makeManager(uint32_t window)
{
    ZUtils::Ptr<ZInput::InputManager> manager = ZUtils::make<ZInput::InputManagerImpl>();
    uint32_t record[2] = {window, 0};
    // EXPECT, because a failed ASSERT returns without a value and so cannot be used in a function
    // with a result.
    EXPECT_EQ(manager->initialize(record), ZUtils::kSuccess);
    return manager;
}

void InputFixture::giveQueue(ZShell::AttributeProvider* device, ZUtils::Unknown* queue)
{
    ZUtils::Ptr<ZShell::Attribute> attribute;
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(device->getAttribute(ZInput::EventQueue, 0, attribute.put()), ZUtils::kSuccess);
    ASSERT_EQ(attribute->setUnknown(queue), ZUtils::kSuccess);
}

ZUtils::Ptr<ZShell::Attribute> InputFixture::attribute(ZShell::AttributeProvider* provider, uint32_t id, uint32_t slot)
{
    ZUtils::Ptr<ZShell::Attribute> found;
    // The result is not reported: tests check for a missing attribute by expecting a null pointer.
    provider->getAttribute(id, slot, found.put());
    return found;
}

std::vector<ZUtils::Ptr<ZShell::Attribute>> InputFixture::attributes(ZShell::AttributeProvider* provider)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    if (ZUtils::failed(provider->getAttributes(collector.put())))
        return {};
    return ZUtils::objectsOf<ZShell::Attribute>(collector.get());
}

ZUtils::Ptr<ZInput::Device> InputFixture::device(ZInput::InputManager* manager, uint32_t type)
{
    ZUtils::Ptr<ZInput::Device> found;
    manager->findDevice(type, found.put());
    return found;
}

namespace {

// The object read back, told that it was loaded as a database tells it.
ZUtils::Ptr<ZIO::Persistent> loaded(ZUtils::Ptr<ZIO::Persistent> object)
{
    // A failed read gives null, which is passed on for the test to check.
    if (object)
        object->onLoaded();
    return object;
}

} // namespace

ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object, const ZUtils::UUID& codecClass, std::string* bytes)
{
    return loaded(ZIOTest::roundTrip(object, codecClass, bytes));
}

ZUtils::Ptr<ZIO::Persistent> readBack(const std::string& bytes, const ZUtils::UUID& codecClass)
{
    return loaded(ZIOTest::readBack(bytes, codecClass));
}

} // namespace InputTest
