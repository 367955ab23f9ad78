/*
 * Keeps the list of sources that one receiver listens to and passes each change on to the message
 * service. subscribe and setSubscribed edit the list and the service together, and the destructor
 * uses the list to cancel what is left.
 */
#include "zsframework/ReceiverBase.h"

#include <algorithm>

#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

ReceiverBase::~ReceiverBase()
{
    // Without this, the service could still deliver to mSelf after the owner is gone.
    ZUtils::Ptr<MessageService> messages = getMessageService();
    if (messages)
        for (ZUtils::Unknown* source : mSources)
            messages->unsubscribe(source, mSelf);
    mSources.clear();
}

ZUtils::Result ReceiverBase::subscribe(ZUtils::Unknown* source)
{
    if (!source)
        return ZUtils::kInvalidData;
    // Sources are compared by pointer; a second request for a listed one fails and adds no second
    // subscription.
    if (std::find(mSources.begin(), mSources.end(), source) != mSources.end())
        return ZUtils::kFailure;
    mSources.push_back(source);
    ZUtils::Ptr<MessageService> messages = getMessageService();
    return messages ? messages->subscribe(source, mSelf) : ZUtils::kFailure;
}

ZUtils::Result ReceiverBase::setSubscribed(ZUtils::Unknown* source, bool on)
{
    if (on)
        return subscribe(source);
    auto found = std::find(mSources.begin(), mSources.end(), source);
    if (found == mSources.end())
        return ZUtils::kFailure;
    mSources.erase(found);
    ZUtils::Ptr<MessageService> messages = getMessageService();
    return messages ? messages->unsubscribe(source, mSelf) : ZUtils::kFailure;
}

} // namespace ZStudio
