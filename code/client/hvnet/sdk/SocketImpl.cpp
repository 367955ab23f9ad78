/*
 * Adapts one engine socket to the application's interfaces, translating addresses, results and
 * readiness callbacks. Reads and writes go through mIn and mOut, two interfaces of that same
 * engine socket, and their results pass through streamResult(). Listeners are kept here while the
 * engine sees only mBridge, which calls back to whichever listener is held. The usual order is to
 * set addresses, then connect(), or listen() followed by accept().
 */
#include "SocketImpl.h"

#include "AddressImpl.h"
#include "NetLog.h"

namespace HVNet {

// The temporary pointer lives until the delegated constructor has taken its own reference in
// mSocket.
SocketImpl::SocketImpl() : SocketImpl(ZUtils::Ptr<ZNet::Socket>(ZNet::CSocket::kCLSID).get()) {}

SocketImpl::SocketImpl(ZNet::Socket* socket) : mSocket(socket)
{
    // Without an engine socket both streams stay null, and read() and write() return kFailure.
    if (!mSocket)
        return;
    mIn.query(mSocket.get());
    mOut.query(mSocket.get());
}

SocketImpl::~SocketImpl()
{
    close();
}

ZUtils::Result SocketImpl::getLocalAddress(Address** address)
{
    // A bound socket's address is the one the system chose (its port).
    ZUtils::Ptr<ZNet::Address> bound;
    // A new wrapper is made only when the engine reports another address object, so repeated calls
    // hand out the same one. After binding to port 0 this is how the port actually given becomes
    // visible. If the engine has no address to report, the one set earlier is handed out.
    if (mSocket && ZUtils::succeeded(mSocket->getLocalAddress(bound.put())) && bound &&
        bound.get() != engineAddressOf(mLocal.get()))
        mLocal = ZUtils::make<AddressImpl>(bound.get());
    return ZUtils::handOut(mLocal.get(), address);
}

void SocketImpl::setRemoteAddress(Address* address)
{
    mRemote = address;
    if (mSocket)
        mSocket->setRemoteAddress(engineAddressOf(address));
}

void SocketImpl::setAddresses(Address* local, Address* remote)
{
    mLocal = local;
    mRemote = remote;
    if (mSocket)
        mSocket->setAddresses(engineAddressOf(local), engineAddressOf(remote));
}

void SocketImpl::setLocalAddress(Address* address)
{
    mLocal = address;
    if (mSocket)
        mSocket->setLocalAddress(engineAddressOf(address));
}

void SocketImpl::setReuseAddress(bool reuse)
{
    if (mSocket)
        mSocket->setReuseAddress(reuse);
}

ZUtils::Result SocketImpl::connect(bool wait)
{
    // An address without entries is refused before the engine is asked. Any engine failure after
    // that is reported as kInvalidAddress, whatever its cause.
    if (!mRemote || !mRemote->getEntries())
        return ZUtils::raiseError(kInvalidAddress, "invalid remote address", networkCategory());
    return ZUtils::succeeded(mSocket->connect(wait)) ? ZUtils::kSuccess : kInvalidAddress;
}

ZUtils::Result SocketImpl::listen()
{
    if (!mLocal || !mLocal->getEntries())
        return ZUtils::raiseError(kInvalidAddress, "no address to bind to", networkCategory());
    return ZUtils::succeeded(mSocket->bind()) ? ZUtils::kSuccess : kInvalidAddress;
}

ZUtils::Result SocketImpl::accept(Socket** socket)
{
    *socket = nullptr;
    ZUtils::Ptr<ZNet::Socket> accepted;
    ZUtils::Result result = mSocket ? mSocket->accept(accepted.put()) : ZUtils::kFailure;
    // Having no connection waiting is normal for a polled socket, so it is told apart before the
    // failure test and raises no error.
    if (result == ZIO::kNotYet)
        return HVIO::kWouldBlock;
    if (ZUtils::failed(result) || !accepted)
        return ZUtils::raiseError(kInvalidAddress, "accept failed", networkCategory());
    auto made = ZUtils::make<SocketImpl>(accepted.get());
    ZUtils::Ptr<ZNet::Address> remote;
    // If the engine cannot name the peer, the connection is still handed out, with mRemote left
    // empty.
    if (ZUtils::succeeded(accepted->getRemoteAddress(remote.put())) && remote)
        made->mRemote = ZUtils::make<AddressImpl>(remote.get());
    *socket = made.detach();
    return ZUtils::kSuccess;
}

void SocketImpl::close()
{
    // The listeners go first, so they are no longer registered when the engine socket closes. Both
    // calls succeed when nothing is registered, so closing twice or without an engine socket is
    // allowed.
    setReadListener(nullptr);
    setWriteListener(nullptr);
    if (mSocket)
        mSocket->close();
}

void SocketImpl::shutdown()
{
    if (mSocket)
        mSocket->shutdown();
}

ZUtils::Result SocketImpl::streamResult(ZUtils::Result result)
{
    // Tested first, so that callers can tell waiting from failure; readReady() and writeReady() in
    // the message stream close on the latter.
    if (result == ZIO::kNotYet)
        return HVIO::kWouldBlock;
    return ZUtils::failed(result) ? ZUtils::kFailure : ZUtils::kSuccess;
}

ZUtils::Result SocketImpl::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    return mIn ? streamResult(mIn->read(buffer, size, count, wait)) : ZUtils::kFailure;
}

ZUtils::Result SocketImpl::write(const void* data, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    return mOut ? streamResult(mOut->write(data, size, count, wait)) : ZUtils::kFailure;
}

template <class Stream, class EngineListener, class Listener>
ZUtils::Result SocketImpl::replaceListener(Listener* listener, Listener*& held, Stream* stream,
                                           ZUtils::Result (Stream::*set)(EngineListener*), const char* heldAlready)
{
    // A listener is never replaced silently, not even by itself; it must be removed with null
    // first.
    if (listener && held)
        return ZUtils::raiseError(kInvalidAddress, heldAlready, networkCategory());
    // Without a stream nothing can have been registered, so removal counts as done.
    if (!stream)
        return listener ? ZUtils::kFailure : ZUtils::kSuccess;
    if (!listener) {
        if (held)
            (stream->*set)(nullptr);
        held = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result result = (stream->*set)(&mBridge);
    // Recorded only once the engine has accepted the bridge, so after a failure the slot is still
    // free for another attempt.
    if (ZUtils::succeeded(result))
        held = listener;
    return result;
}

ZUtils::Result SocketImpl::setReadListener(HVIO::ReadListener* listener)
{
    return replaceListener(listener, mReadListener, mIn.get(), &ZIO::ReadStream::setReadListener,
                           "reader already registered");
}

ZUtils::Result SocketImpl::setWriteListener(HVIO::WriteListener* listener)
{
    return replaceListener(listener, mWriteListener, mOut.get(), &ZIO::WriteStream::setWriteListener,
                           "writer already registered");
}

void SocketImpl::Bridge::readDone(ZIO::ReadStream*)
{
    // The listener may drop the last other reference to the socket. Since the bridge is a member
    // of it, this reference keeps both alive until the call returns.
    ZUtils::Ptr<SocketImpl> owner(&mOwner);
    if (mOwner.mReadListener)
        mOwner.mReadListener->readReady(&mOwner);
}

void SocketImpl::Bridge::writeDone(ZIO::WriteStream*)
{
    ZUtils::Ptr<SocketImpl> owner(&mOwner);
    if (mOwner.mWriteListener)
        mOwner.mWriteListener->writeReady(&mOwner);
}

} // namespace HVNet
