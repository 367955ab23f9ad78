// The classes of the engine message service, installed while the library is loaded.
#include "CallbackQueueImpl.h"
#include "FieldImpl.h"
#include "MessageImpl.h"
#include "MessageManagerImpl.h"
#include "TickBroadcasterImpl.h"
#include "zutils/FactoryRegistration.h"

namespace ZMessage {

namespace {

constexpr const char* kLibrary = "zmessage";

// A singleton factory makes every creation by this class id give the same service, so
// subscriptions and posted messages are shared by all who create it.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<MessageManagerImpl>> sMessageManager(
    CMessageManager::kCLSID, "ZMessage::CMessageManager", "The engine message service", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<MessageImpl>> sMessage(CMessage::kCLSID,
                                                                                            "ZMessage::CMessage",
                                                                                            "An engine message",
                                                                                            kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<FieldImpl>> sField(
    CField::kCLSID, "ZMessage::CField", "A typed field of an engine message", kLibrary);
// Not a singleton: each broadcaster has its own serial number and may turn private, while the
// sharing comes from the registry behind them.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TickBroadcasterImpl>> sTickBroadcaster(
    CTickBroadcaster::kCLSID, "ZMessage::CTickBroadcaster", "The engine's tick broadcaster", kLibrary);
// One queue for all creators, so callbacks posted through separate handles keep one posting order.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<CallbackQueueImpl>> sCallbackQueue(
    CCallbackQueue::kCLSID, "ZMessage::CCallbackQueue", "The engine's queue of deferred calls", kLibrary);

} // namespace

} // namespace ZMessage
