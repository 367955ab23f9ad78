/*
 * Ties the subscription to the counter's life: made in the constructor and ended in the
 * destructor, both only when a source was given.
 */
#include "zstudiohosttest/MessageCounter.h"

#include "zsdescriptions/StudioServices.h"

namespace ZStudioHostTest {

MessageCounter::MessageCounter(uint32_t type, ZUtils::Unknown* source) : mType(type), mSource(source)
{
    if (mSource)
        ZStudio::getMessageService()->subscribe(mSource, this);
}

MessageCounter::~MessageCounter()
{
    if (mSource)
        ZStudio::getMessageService()->unsubscribe(mSource, this);
}

ZUtils::Result MessageCounter::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    // Recorded before the type is compared: with mType 5, messages of types 5, 7, 5 give three
    // `types` and a `count` of 2.
    types.push_back(message->getType());
    if (mType == kEveryType || message->getType() == mType)
        ++count;
    return ZUtils::kSuccess;
}

} // namespace ZStudioHostTest
