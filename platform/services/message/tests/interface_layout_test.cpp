// The slots that other libraries rely on: the order of the operations is the
// interfaces' binary layout, fixed by their callers.
#include <stddef.h>
#include <string.h>

#include "MessageTestSupport.h"

namespace MessageTest {
namespace {

using namespace ZMessage;

// The table slot of a virtual operation. Under the Itanium C++ ABI a pointer to a
// virtual member function holds 1 plus the byte offset of its slot.
template <class Member>
size_t slotOf(Member member)
{
    struct Representation {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    };
    static_assert(sizeof(Member) == sizeof(Representation));
    Representation representation;
    memcpy(&representation, &member, sizeof representation);
    EXPECT_EQ(representation.pointer % sizeof(void*), 1u) << "not a virtual operation";
    return (representation.pointer - 1) / sizeof(void*);
}

TEST(InterfaceLayout, SlotsTheCallersRelyOn)
{
    EXPECT_EQ(slotOf(&Receiver::receive), 3u);

    EXPECT_EQ(slotOf(&MessageManager::send), 3u);
    EXPECT_EQ(slotOf(&MessageManager::subscribe), 11u);

    EXPECT_EQ(slotOf(&Message::getType), 3u);
    EXPECT_EQ(slotOf(&Message::setType), 4u);
    EXPECT_EQ(slotOf(&Message::getInterfaceId), 5u);
    EXPECT_EQ(slotOf(&Message::setInterfaceId), 6u);
    EXPECT_EQ(slotOf(&Message::getField), 9u);

    // The reading operations in the order of a typed value generator.
    EXPECT_EQ(slotOf(&Field::getType), 3u);
    EXPECT_EQ(slotOf(&Field::getInt), 6u);
    EXPECT_EQ(slotOf(&Field::getColor4b), 12u);

    using RemoveAll = ZUtils::Result (TickBroadcaster::*)(TickListener*);
    using RemoveTagged = ZUtils::Result (TickBroadcaster::*)(TickListener*, uint32_t);
    EXPECT_EQ(slotOf(&TickBroadcaster::addListener), 3u);
    EXPECT_EQ(slotOf(static_cast<RemoveAll>(&TickBroadcaster::removeListener)), 4u);
    EXPECT_EQ(slotOf(static_cast<RemoveTagged>(&TickBroadcaster::removeListener)), 5u);
    EXPECT_EQ(slotOf(&TickBroadcaster::advance), 7u);
    EXPECT_EQ(slotOf(&TickListener::tick), 3u);

    EXPECT_EQ(slotOf(&CallbackQueue::post), 3u);
    EXPECT_EQ(slotOf(&CallbackQueue::dispatch), 4u);
    EXPECT_EQ(slotOf(&Callback::invoke), 3u);
}

} // namespace
} // namespace MessageTest
