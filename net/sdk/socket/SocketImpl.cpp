/*
 * Runs a socket through the states Closed, Bound, Connecting and Connected on one non-blocking
 * handle. Reads and writes try the system call first; when it would block they return ZIO::kNotYet
 * or wait through the socket manager and try again. Listeners are registered with the manager
 * under the handle's number, so they have to be taken back before that number changes. A connect
 * walks the remote address list with mCursor, and an attempt left pending is finished by
 * completeConnect().
 */
#include "SocketImpl.h"

#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AddressImpl.h"
#include "NetLog.h"
#include "SocketManager.h"
#include "zsys23.h"

namespace ZNet {

std::string systemErrorText(int error)
{
    char buffer[256];
    // The GNU form returns the text (which may not be the buffer).
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text ? text : "";
}

namespace {

void logFailure(const char* function, int error)
{
    Z_LOG_ERROR("network", "%s failed with error '%s'", function, systemErrorText(error).c_str());
}

// Seconds a waiting read waits before it tries again.
constexpr double kReadRound = 30.0;

} // namespace

SocketImpl::SocketImpl() : mManager(SocketManager::theManager()) {}

// Takes over the handle: close() or the destructor closes it. A failed address query is logged and
// leaves that address null, while the socket stays usable.
SocketImpl::SocketImpl(int handle) : mManager(SocketManager::theManager()), mState(Connected), mHandle(handle)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        mLocal = AddressImpl::fromSocketAddress(address, length, false);
    else
        logFailure("getsockname", errno);
    // getsockname overwrote the length with the size it used, so it is set back to the full
    // buffer.
    length = sizeof address;
    if (getpeername(handle, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        mRemote = AddressImpl::fromSocketAddress(address, length, false);
    else
        logFailure("getpeername", errno);
    // On Linux an accepted handle does not inherit O_NONBLOCK from the listening one, so it is set
    // here.
    makeNonBlocking();
}

SocketImpl::~SocketImpl()
{
    close();
    if (mWaitEvent >= 0)
        ZIF_DestroyEventCoop(mWaitEvent);
}

void SocketImpl::Waker::readDone(ZIO::ReadStream*)
{
    if (mOwner.mWaitEvent >= 0)
        ZIF_SetEventCoop(mOwner.mWaitEvent);
}

void SocketImpl::Waker::writeDone(ZIO::WriteStream*)
{
    if (mOwner.mWaitEvent >= 0)
        ZIF_SetEventCoop(mOwner.mWaitEvent);
}

void SocketImpl::setRemoteAddress(Address* address)
{
    mRemote = address;
    // mCursor points into the list of the former remote address, so it is dropped with it and the
    // next connect starts at the first entry.
    mCursor = nullptr;
}

void SocketImpl::setAddresses(Address* local, Address* remote)
{
    setLocalAddress(local);
    setRemoteAddress(remote);
}

void SocketImpl::setLocalAddress(Address* address)
{
    mLocal = address;
}

bool SocketImpl::isAlive()
{
    if (mState == Closed || mHandle < 0)
        return false;
    char byte;
    // MSG_PEEK leaves the byte for the next read. Unread data or an empty but open connection
    // counts as alive; 0, the peer's orderly end, does not.
    ssize_t n = recv(mHandle, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

void SocketImpl::makeNonBlocking()
{
    int flags = fcntl(mHandle, F_GETFL, 0);
    fcntl(mHandle, F_SETFL, flags | O_NONBLOCK);
}

void SocketImpl::setNoDelay()
{
    int on = 1;
    setsockopt(mHandle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

ZUtils::Result SocketImpl::connect(bool wait)
{
    if (!mRemote || !mRemote->getAddrInfo()) {
        Z_LOG_ERROR("network", "invalid remote address");
        return ZUtils::kInvalidData;
    }
    // The cursor is null at first and after every entry has failed, so connecting then starts from
    // the head of the list.
    if (!mCursor)
        mCursor = mRemote->getAddrInfo();
    return tryEntries(wait);
}

ZUtils::Result SocketImpl::tryEntries(bool wait)
{
    for (; mCursor; mCursor = mCursor->ai_next) {
        // A bound handle is kept, since a new one would lose its local address. Otherwise each
        // entry gets a fresh handle, because its family may differ: after a refused IPv6 entry,
        // the IPv4 one needs an IPv4 socket.
        if (mState != Bound) {
            close();
            mHandle = ::socket(mCursor->ai_family, mCursor->ai_socktype | SOCK_CLOEXEC, mCursor->ai_protocol);
        }
        if (mHandle < 0) {
            logFailure("socket", errno);
            return ZUtils::kInvalidData;
        }
        makeNonBlocking();
        if (::connect(mHandle, mCursor->ai_addr, mCursor->ai_addrlen) == 0) {
            mState = Connected;
            setNoDelay();
            return ZUtils::kSuccess;
        }
        if (errno == EINPROGRESS) {
            mState = Connecting;
            // Success here means the attempt has begun, not that it is connected. The outcome is
            // picked up when the manager finds the handle writable, which needs a write listener
            // registered.
            if (!wait)
                return ZUtils::kSuccess;
            int error = waitConnected();
            if (error == 0) {
                mState = Connected;
                setNoDelay();
                return ZUtils::kSuccess;
            }
            logFailure("connect", error);
            mState = Closed;
            continue;
        }
        logFailure("connect", errno);
        mState = Closed;
    }
    close();
    return ZUtils::kInvalidData;
}

int SocketImpl::waitConnected()
{
    for (;;) {
        pollfd ready{mHandle, POLLOUT, 0};
        // The zero timeout only asks for the state; the waiting is left to waitReady(), so that
        // the cooperative thread is not held in poll.
        if (::poll(&ready, 1, 0) > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            if (getsockopt(mHandle, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
            return error;
        }
        waitReady(true, kReadRound);
    }
}

void SocketImpl::completeConnect()
{
    int error = 0;
    socklen_t length = sizeof error;
    // SO_ERROR holds the result of a non-blocking connect, and reading it also clears it.
    if (getsockopt(mHandle, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error == 0) {
        mState = Connected;
        setNoDelay();
        return;
    }
    logFailure("connect", error);
    mState = Closed;
    if (mCursor && mCursor->ai_next) {
        // The listeners stay registered on the old handle: move them to the new one.
        ZIO::ReadListener* reader = mReadListener;
        // Both listeners are copied first, because close() unregisters them and sets the members
        // to null. It leaves mCursor alone, so the walk can go on from the entry that failed.
        ZIO::WriteListener* writer = mWriteListener;
        close();
        mCursor = mCursor->ai_next;
        tryEntries(false);
        if (reader)
            setReadListener(reader);
        if (writer)
            setWriteListener(writer);
    }
}

ZUtils::Result SocketImpl::bind()
{
    const addrinfo* entry = mLocal ? mLocal->getAddrInfo() : nullptr;
    if (!entry) {
        Z_LOG_ERROR("network", "no address to bind to");
        return ZUtils::kInvalidData;
    }
    // Binding again gives up the earlier handle together with its listeners.
    close();
    mHandle = ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
    if (mHandle < 0) {
        logFailure("socket", errno);
        return ZUtils::kInvalidData;
    }
    // SO_REUSEADDR has an effect only when set before the bind.
    if (mReuseAddress) {
        int on = 1;
        if (setsockopt(mHandle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
            logFailure("setsockopt", errno);
            return ZUtils::kInvalidData;
        }
    }
    if (::bind(mHandle, entry->ai_addr, entry->ai_addrlen) != 0) {
        logFailure("bind", errno);
        close();
        return ZUtils::kInvalidData;
    }
    bool datagram = entry->ai_socktype != SOCK_STREAM;
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // The address is read back because the system may have chosen part of it: after a bind to port
    // 0, the local address now gives the port really assigned.
    if (getsockname(mHandle, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
        mLocal = AddressImpl::fromSocketAddress(bound, length, datagram);
    if (!datagram)
        listen(mHandle, SOMAXCONN); // a burst of connects waits in the queue, none is refused
    mState = Bound;
    // A listening handle does not block either: a connection that went away before it
    // was accepted must not hold the cooperative thread in accept.
    makeNonBlocking();
    return ZUtils::kSuccess;
}

ZUtils::Result SocketImpl::accept(Socket** socket)
{
    *socket = nullptr;
    int handle = -1;
    do
        handle = ::accept4(mHandle, nullptr, nullptr, SOCK_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    // An empty queue is no error: kNotYet tells a caller that accepts in a loop to stop until the
    // next readDone.
    if (handle < 0 && mState == Bound && (errno == EAGAIN || errno == EWOULDBLOCK))
        return ZIO::kNotYet;
    if (handle < 0)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, netCategory(), "accept failed with error '%s'",
                                   systemErrorText(errno).c_str());
    int on = 1;
    if (setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        // Kept because closing the handle may change errno before the text is made.
        int error = errno;
        ::close(handle);
        return ZUtils::raiseErrorf(kNoDelayFailed, netCategory(), "setsockopt failed with error '%s'",
                                   systemErrorText(error).c_str());
    }
    *socket = new (ZUtils::CAllocator::theAllocator()) SocketImpl(handle);
    return ZUtils::kSuccess;
}

// Can be called repeatedly: without a handle it does nothing.
void SocketImpl::close()
{
    if (mHandle < 0)
        return;
    // The listeners go while mHandle is still valid, because the manager finds an entry by
    // listener and handle. Left behind, an entry would watch a number the system may soon give to
    // another file.
    setReadListener(nullptr);
    setWriteListener(nullptr);
    ::shutdown(mHandle, SHUT_RDWR);
    ::close(mHandle);
    mState = Closed;
    mHandle = -1;
}

int SocketImpl::shutdown()
{
    // Ends both directions but keeps the handle, the state and the listeners; close() is still
    // needed to release them.
    return ::shutdown(mHandle, SHUT_RDWR);
}

// Returns nothing about the cause, readiness or time-out, so callers must try their operation
// again. The waker is registered directly with the manager and does not take the place of the
// socket's read or write listener.
void SocketImpl::waitReady(bool forWrite, double seconds)
{
    if (mWaitEvent < 0)
        mWaitEvent = ZIF_CreateEventCoop(0, 0);
    // The number is kept because close() may run during the wait and set mHandle to -1, while the
    // entry must be removed under the number it was added with.
    int handle = mHandle;
    if (forWrite)
        mManager->addWriter(this, &mWaker, handle);
    else
        mManager->addReader(this, &mWaker, handle);
    ZIF_WaitEventTimedCoop(mWaitEvent, seconds);
    if (forWrite)
        mManager->removeWriter(this, &mWaker, handle);
    else
        mManager->removeReader(this, &mWaker, handle);
}

template <class Transfer>
ZUtils::Result SocketImpl::transfer(bool forWrite, bool wait, uint32_t* moved, Transfer attempt)
{
    for (;;) {
        ssize_t n = attempt();
        // For recv, 0 means that the peer has ended its sending, so success with a count of 0 is
        // how a reader learns of the end.
        if (n >= 0) {
            *moved = static_cast<uint32_t>(n);
            return ZUtils::kSuccess;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!wait)
                return ZIO::kNotYet;
            // The 30 seconds limit one round, not the call: afterwards the attempt is repeated,
            // and a waiting transfer goes on until it moves bytes, fails or finds the socket
            // closed.
            waitReady(forWrite, kReadRound);
            if (mHandle < 0)
                return ZUtils::kFailure;
            continue;
        }
        // A reset connection reads as its end.
        if (!forWrite && (errno == ECONNRESET || errno == ECONNABORTED))
            return ZUtils::kSuccess;
        logFailure(forWrite ? "send" : "recv", errno);
        return ZUtils::kFailure;
    }
}

ZUtils::Result SocketImpl::read(void* buffer, uint32_t size, uint32_t* count, bool wait)
{
    *count = 0;
    if (mState == Closed || mHandle < 0)
        return ZUtils::kFailure;
    return transfer(false, wait, count, [&] {
        ssize_t n = recv(mHandle, buffer, size, 0);
        if (n >= 0)
            SocketManager::addRead(static_cast<uint64_t>(n));
        return n;
    });
}

ZUtils::Result SocketImpl::write(const void* data, uint32_t size, uint32_t* written, bool wait)
{
    *written = 0;
    if (mHandle < 0)
        return ZUtils::kFailure;
    // A send may take part of the data: if 60000 of 100000 bytes fit, *written is 60000 and the
    // caller has to send the other 40000.
    return transfer(true, wait, written, [&] {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would by default end the process.
        ssize_t n = send(mHandle, data, size, MSG_NOSIGNAL);
        if (n >= 0)
            SocketManager::addWritten(static_cast<uint64_t>(n));
        return n;
    });
}

template <class Listener>
ZUtils::Result SocketImpl::replaceListener(Listener* listener, Listener*& held, const char* heldAlready,
                                           void (SocketManager::*add)(SocketImpl*, Listener*, int),
                                           void (SocketManager::*remove)(SocketImpl*, Listener*, int))
{
    // A listener is not exchanged in one step: the held one must first be cleared with null, and
    // even passing the same one again fails. Null with none held succeeds, which close() relies
    // on.
    if (listener) {
        if (held)
            return ZUtils::raiseError(ZUtils::kInvalidData, heldAlready, netCategory());
        held = listener;
        (mManager.get()->*add)(this, listener, mHandle);
    } else if (held) {
        (mManager.get()->*remove)(this, held, mHandle);
        held = nullptr;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SocketImpl::setReadListener(ZIO::ReadListener* listener)
{
    // The listener is registered under the present handle, so the socket must already have one,
    // and a new handle needs a new registration.
    return replaceListener(listener, mReadListener, "reader already registered", &SocketManager::addReader,
                           &SocketManager::removeReader);
}

ZUtils::Result SocketImpl::setWriteListener(ZIO::WriteListener* listener)
{
    return replaceListener(listener, mWriteListener, "writer already registered", &SocketManager::addWriter,
                           &SocketManager::removeWriter);
}

} // namespace ZNet
