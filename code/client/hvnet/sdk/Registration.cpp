// The factories of the application networking's classes, installed when the library is
// loaded and removed when it is unloaded.
#include "AddressImpl.h"
#include "BufferImpl.h"
#include "CodecImpl.h"
#include "NetStreamImpl.h"
#include "PingPong.h"
#include "SocketImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HVNet {

namespace {

constexpr const char* kLibrary = "hvnet";

// For classes made on their own, without an outer object.
template <class T>
using Plain = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// For classes whose constructor takes an outer object, as PingImpl and PongImpl do.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Plain<AddressImpl> sAddress(CAddress::kCLSID, "HVNet::CAddress", "Internet address", kLibrary);
const Plain<SocketImpl> sSocket(CSocket::kCLSID, "HVNet::CSocket", "Network socket", kLibrary);
const Plain<NetStreamImpl> sNetStream(CNetStream::kCLSID, "HVNet::CNetStream", "NetStream", kLibrary);
// The id has to be the one KeepAliveMessage reports in getPersistentInfo(), because a stored
// message is identified by it when it is read back.
const Aggregatable<PingImpl> sPing(CPing::kCLSID, "HVNet::CPing", "Ping", kLibrary);
const Aggregatable<PongImpl> sPong(CPong::kCLSID, "HVNet::CPong", "Pong", kLibrary);
// encodeFrame() and decodeMessage() use this class and the codec below, and give up when either
// cannot be made.
const Plain<BufferImpl> sBuffer(HVIO::CBuffer::kCLSID, "HVIO::CBuffer", "Memory buffer", kLibrary);
const Plain<CodecImpl> sCodec(HVIO::CCodec::kCLSID, "HVIO::CCodec", "Persistence codec", kLibrary);

} // namespace

} // namespace HVNet
