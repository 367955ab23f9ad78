// The factories of the networking library's classes, installed when the library is
// loaded and removed when it is unloaded.
#include "http/HTTPObject.h"
#include "netstream/NetStreamImpl.h"
#include "netstream/NetStreamServerImpl.h"
#include "netstream/PingPong.h"
#include "rtsp/RTSPObject.h"
#include "server/ServerImpl.h"
#include "socket/AddressImpl.h"
#include "socket/SocketImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZNet {

namespace {

// Nothing refers to the constants below by name: constructing each one installs a factory under a
// class ID, and destroying it removes that factory. Within this file they are constructed from top
// to bottom and destroyed in reverse. Code elsewhere reaches the classes through the IDs declared
// in the public headers, so it needs no implementation header. This string is a compile-time
// constant, so it is ready before the first registration reads it.
constexpr const char* kLibrary = "znet";

// CAddress's default constructor passes this same kCLSID to its Ptr, so the ID registered and the
// ID asked for come from one constant and cannot drift apart.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<AddressImpl>> sAddress(CAddress::kCLSID,
                                                                                            "ZNet::CAddress",
                                                                                            "Internet address",
                                                                                            kLibrary);

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SocketImpl>> sSocket(CSocket::kCLSID,
                                                                                          "ZNet::CSocket",
                                                                                          "Network socket", kLibrary);

// The waits set through HTTPTimeouts hold for every http exchange in the process, which is why the
// handler is registered with the singleton factory and not the kind used for sockets and
// addresses.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<HTTPProtocol>> sHTTPProtocol(kHTTPProtocolClass,
                                                                                            "ZNet::HTTPProtocol",
                                                                                            "The HTTP URI Scheme",
                                                                                            kLibrary, 25);

// Not a singleton, because setup gives each connection a URI and an RTP socket pair of its own.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<RTSPObject>> sRTSPObject(
    kRTSPConnectionClass, "ZNet::CRTSPConnection", "Connect to an rtsp server", kLibrary);

// This is the scheme handler, with an ID separate from the connection class above: a client can
// create a connection directly by its ID or open an "rtsp" URI through the URI manager.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<RTSPProtocol>> sRTSPProtocol(kRTSPProtocolClass,
                                                                                            "ZNet::RTSPProtocol",
                                                                                            "The RTSP URI scheme",
                                                                                            kLibrary, 50);

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ServerImpl>> sServer(CServer::kCLSID,
                                                                                          "ZNet::CServer",
                                                                                          "Generic network server",
                                                                                          kLibrary);

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<NetStreamImpl>> sNetStream(
    kNetStreamClass, "ZNet::CNetStream", "An object which buffers writing objects to a socket", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<NetStreamServerImpl>> sNetStreamServer(
    kNetStreamServerClass, "ZNet::CNetStreamServer", "A server for managing NetStream connections", kLibrary);

// Ping and Pong are on every stream's allow-list without an allowClass call.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Ping>> sPing(kPingClass, "ZNet::Ping",
                                                                                  "NetStream Ping packet", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Pong>> sPong(kPongClass, "ZNet::Pong",
                                                                                  "NetStream Pong packet", kLibrary);

} // namespace

} // namespace ZNet
