/*
 * Moves framed messages over a socket without blocking, driven by listener events. write() queues
 * an encoded frame, and send() drains the queue whenever the socket can take bytes; receive()
 * collects bytes, cuts frames out and posts the decoded messages to the network task. Both end in
 * close() on an error, which tells the listener once and stops the events. The queue outlives a
 * close, so attach() or resume() starts write events again when frames are waiting.
 */
#include "NetStreamImpl.h"

#include <time.h>

#include "Frames.h"
#include "NetLog.h"
#include "NetworkTask.h"
#include "PingPong.h"
#include "zsys23.h"

namespace ZNet {

NetStreamImpl::NetStreamImpl()
{
    mEvents = ZUtils::make<Events>(*this);
}

NetStreamImpl::~NetStreamImpl()
{
    // mEvents refers to this object by a plain reference, so the timer and both socket directions
    // must let go of it before the object is gone.
    mKeepAlive.stop();
    listenForReads(false);
    listenForWrites(false);
}

void NetStreamImpl::listenForReads(bool on)
{
    if (on == mReading || !mConnection.in)
        return;
    // The flag is set only if registration succeeded, so a failed attempt can be repeated instead
    // of being skipped by the test above.
    mReading = on && ZUtils::succeeded(mConnection.in->setReadListener(mEvents.get()));
    if (!on)
        mConnection.in->setReadListener(nullptr);
}

void NetStreamImpl::listenForWrites(bool on)
{
    if (on == mWriting || !mConnection.out)
        return;
    mWriting = on && ZUtils::succeeded(mConnection.out->setWriteListener(mEvents.get()));
    if (!on)
        mConnection.out->setWriteListener(nullptr);
}

ZUtils::Result NetStreamImpl::attach(Socket* socket, ZUtils::Unknown* context)
{
    // The listeners must leave the old streams before mConnection is given the new socket, as
    // afterwards the old streams can no longer be reached here.
    listenForReads(false);
    listenForWrites(false);
    mConnection.attach(socket);
    // Stored without taking a reference: the caller must keep the context alive while the stream
    // uses it.
    mContext = context;
    mClosed = false;
    if (!mConnection.in)
        return ZUtils::kFailure;
    listenForReads(true);
    if (!mQueue.empty())
        listenForWrites(true);
    return mReading ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result NetStreamImpl::write(WireMessage* message)
{
    std::string body;
    ZUtils::Result result = encodeMessage(message, body);
    if (ZUtils::failed(result))
        return result;
    // The tag is the time in seconds, so frames of one second share it. scanFrames() still
    // separates them, because it takes the first trailer after each header.
    mQueue.push_back(frameBytes(uint32_t(time(nullptr)), body));
    // Write events are off while the queue is empty, so the first frame turns them on. On a closed
    // stream the frame just waits; success means queued, not sent.
    if (mQueue.size() == 1 && !mClosed)
        listenForWrites(true);
    return ZUtils::kSuccess;
}

ZUtils::Result NetStreamImpl::setListener(NetStreamListener* listener)
{
    // A listener is not replaced directly: set null first, then the new one.
    if (listener && mListener)
        return ZUtils::raiseError(kListenerRegistered, "A listener is already registered", netCategory());
    mListener = listener;
    return ZUtils::kSuccess;
}

void NetStreamImpl::setPingInterval(uint32_t seconds)
{
    mKeepAlive.start(seconds, mEvents.get());
}

ZUtils::Result NetStreamImpl::Events::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    // close() can make the listener drop the last reference to the stream; this one keeps it alive
    // until the tick returns.
    ZUtils::Ptr<NetStreamImpl> self(&mOwner);
    if (mOwner.mClosed) {
        mOwner.mKeepAlive.stop();
        return ZUtils::kSuccess;
    }
    if (mOwner.mKeepAlive.peerSilent()) {
        mOwner.close();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<Ping> ping = ZUtils::make<Ping>();
    mOwner.write(ping.get());
    return ZUtils::kSuccess;
}

void NetStreamImpl::flush()
{
    // This only waits. The writing happens in send(), so write events must be delivered during the
    // pauses; a close ends the wait with frames still queued.
    while (!mClosed && !mQueue.empty())
        ZIF_SuspendFor(0.001);
}

void NetStreamImpl::close()
{
    if (mClosed)
        return;
    ZUtils::Ptr<NetStreamImpl> self(this);
    // Set before the listener is called, so that a nested close() returns at once and the listener
    // is told only once.
    mClosed = true;
    // The front frame stays queued, and after a later attach() it goes out from its first byte.
    mSent = 0;
    if (mListener) {
        if (mConnection.socket && mConnection.socket->isConnected())
            mListener->closed(this, mContext);
        else
            mListener->disconnected(this);
    }
    mKeepAlive.stop();
    listenForReads(false);
    listenForWrites(false);
}

void NetStreamImpl::resume()
{
    mClosed = false;
    listenForReads(true);
    if (!mQueue.empty())
        listenForWrites(true);
}

ZUtils::Result NetStreamImpl::getContext(ZUtils::Unknown** context)
{
    *context = mContext;
    if (!mContext)
        return ZUtils::kFailure;
    mContext->addRef();
    return ZUtils::kSuccess;
}

void NetStreamImpl::send()
{
    ZUtils::Ptr<NetStreamImpl> self(this);
    while (!mClosed && !mQueue.empty() && mConnection.out) {
        const std::string& frame = mQueue.front();
        while (mSent < frame.size()) {
            uint32_t written = 0;
            ZUtils::Result result =
                mConnection.out->write(frame.data() + mSent, uint32_t(frame.size() - mSent), &written, false);
            // mSent keeps the place. If 4096 bytes of a 5000-byte frame were taken, the next write
            // event offers the remaining 904.
            if (result == ZIO::kNotYet)
                return;
            if (ZUtils::failed(result) || written == 0) {
                close();
                return;
            }
            mSent += written;
        }
        mQueue.pop_front();
        mSent = 0;
        // With nothing to send, write events would keep calling for no purpose; write() turns them
        // on again.
        if (mQueue.empty())
            listenForWrites(false);
    }
}

void NetStreamImpl::receive()
{
    ZUtils::Ptr<NetStreamImpl> self(this);
    while (!mClosed && mConnection.in) {
        char bytes[4096];
        uint32_t count = 0;
        ZUtils::Result result = mConnection.in->read(bytes, sizeof bytes, &count, false);
        if (result == ZIO::kNotYet)
            return;
        if (ZUtils::failed(result) || count == 0) {
            close();
            return;
        }
        // Read bytes are erased only once they make up at least half the buffer, so erasing never
        // moves more bytes than it removes.
        if (mReadPos > 0 && mReadPos * 2 >= mReceived.size()) {
            mReceived.erase(0, mReadPos);
            mReadPos = 0;
        }
        mReceived.append(bytes, count);
        while (!mClosed) {
            const uint8_t* unread = reinterpret_cast<const uint8_t*>(mReceived.data()) + mReadPos;
            FrameScan scan = scanFrames(unread, mReceived.size() - mReadPos);
            // `unread` was taken before this step, so the scan's offsets still fit it below. With
            // mReadPos 100 and 29 bytes consumed, mReadPos becomes 129 while the body starts at
            // 112.
            mReadPos += scan.consumed;
            if (!scan.found)
                break;
            ZUtils::Ptr<WireMessage> message =
                decodeMessage(unread + scan.bodyBegin, scan.bodyEnd - scan.bodyBegin, mAllowed);
            // A message that was refused or could not be decoded is dropped, and the stream stays
            // open.
            if (message)
                NetworkTask::instance().post(message.get(), this, mContext);
        }
        // Complete frames and garbage are already passed here, so what counts against the limit is
        // a frame still waiting for its trailer.
        if (mReceived.size() - mReadPos > kMaxFrame) {
            Z_LOG_WARNING("network", "net stream frame above %u bytes, closing", unsigned(kMaxFrame));
            close();
            return;
        }
    }
}

} // namespace ZNet
