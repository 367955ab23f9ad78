// The factories of the networking library's classes, installed when the library is
// loaded and removed when it is unloaded.
#include "http/HTTPObject.h"
#include "socket/AddressImpl.h"
#include "socket/SocketImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZNet {

namespace {

constexpr const char* kLibrary = "znet";

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<AddressImpl>> sAddress(
    CAddress::kCLSID, "ZNet::CAddress", "Internet address", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SocketImpl>> sSocket(
    CSocket::kCLSID, "ZNet::CSocket", "Network socket", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<HTTPProtocol>> sHTTPProtocol(
    kHTTPProtocolClass, "ZNet::HTTPProtocol", "The HTTP URI Scheme", kLibrary, 25);

} // namespace

} // namespace ZNet
