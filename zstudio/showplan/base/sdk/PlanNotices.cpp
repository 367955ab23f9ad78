// Marking plan objects modified and posting their notices.
#include "zsshowplanbase/PlanNotices.h"

#include "zmessage/MessageManager.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

// Marks storable objects modified, ignoring null and objects that cannot be stored, and builds a
// notice only when someone subscribes to it.
void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (object && ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

void postNotice(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID& interfaceId,
                const std::function<void(ZMessage::Message*)>& fill)
{
    ZMessage::CMessageManager manager;
    // Without a subscriber fill is not called, so it must not do work the caller relies on.
    if (!manager || !manager->hasSubscribers(sender, type, interfaceId))
        return;
    ZMessage::CMessage message;
    if (!message)
        return;
    message->setType(type);
    message->setInterfaceId(interfaceId);
    // Runs before this function returns, so fill may use the caller's pointers.
    fill(message.get());
    manager->post(sender, nullptr, message.get());
}

} // namespace ZShowPlan
