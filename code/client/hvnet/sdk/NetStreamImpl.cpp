/*
 * Moves messages between a socket and the dispatcher, driven by the socket's readiness callbacks
 * and the keep-alive's tick. send() encodes into mQueue and writeReady() drains it; readReady()
 * feeds the frame reader and posts each decoded message. A failure on either side, an oversized
 * frame or a silent peer ends in close(), which sets mClosed, the flag the loops here test.
 * resume() starts the same socket again, while attach() takes a new one.
 */
#include "NetStreamImpl.h"

#include <time.h>

#include "MessageDispatcher.h"
#include "NetLog.h"
#include "zsys23.h"

namespace HVNet {

namespace {

constexpr uint32_t kReadPiece = 1024;

} // namespace

NetStreamImpl::NetStreamImpl()
{
    // The keep-alive classes are listed from the start; other message classes are refused until
    // allowClass() adds them.
    mAllowed = {CPing::kCLSID, CPong::kCLSID};
}

NetStreamImpl::~NetStreamImpl()
{
    // The tick and both socket listeners are registered with this object's address, so they are
    // withdrawn before it goes.
    mKeepAlive.stop();
    if (mIn)
        mIn->setReadListener(nullptr);
    if (mOut)
        mOut->setWriteListener(nullptr);
}

ZUtils::Result NetStreamImpl::attach(Socket* socket, ZUtils::Unknown* receiver)
{
    if (mIn)
        mIn->setReadListener(nullptr);
    if (mOut)
        mOut->setWriteListener(nullptr);
    mSocket = socket;
    mIn.reset();
    mOut.reset();
    if (!socket || ZUtils::failed(mIn.query(socket)) || ZUtils::failed(mOut.query(socket)))
        return ZUtils::kFailure;
    mClosed = false;
    // No reference is taken, so the receiver must stay valid for as long as it is in use here.
    mReceiver = receiver;
    return mIn->setReadListener(this);
}

ZUtils::Result NetStreamImpl::send(WireMessage* message)
{
    ZUtils::Ptr<HVIO::Buffer> frame;
    ZUtils::Result result = encodeFrame(message, uint32_t(uint64_t(::time(nullptr))), frame);
    if (ZUtils::failed(result))
        return result;
    mQueue.push_back(frame);
    // A size of one means the queue was empty and no write listener was registered. With more
    // frames queued, the one registered earlier is still in place.
    if (mQueue.size() == 1 && !mClosed && mOut)
        mOut->setWriteListener(this);
    return ZUtils::kSuccess;
}

ZUtils::Result NetStreamImpl::setListener(NetStreamListener* listener)
{
    // The present listener has to be removed with null before another can be set.
    if (listener && mListener)
        return ZUtils::raiseError(kListenerSet, "A listener is already set", netstreamCategory());
    mListener = listener;
    return ZUtils::kSuccess;
}

void NetStreamImpl::setPingTimeout(uint32_t seconds)
{
    mKeepAlive.start(seconds, this);
}

ZUtils::Result NetStreamImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    // close() calls the listener, which may release the stream; this reference keeps it alive
    // until the method returns.
    ZUtils::Ptr<NetStreamImpl> self(this);
    if (mClosed) {
        mKeepAlive.stop();
        return ZUtils::kSuccess;
    }
    if (mKeepAlive.peerSilent()) {
        close();
        return ZUtils::kSuccess;
    }
    CPing ping;
    if (ping)
        send(ping.get());
    return ZUtils::kSuccess;
}

void NetStreamImpl::flush()
{
    // Other tasks do the writing, so each round gives way to them. A closed stream returns at
    // once, with its frames still queued.
    while (!mClosed && !mQueue.empty())
        ZIF_YieldCoop();
}

void NetStreamImpl::close()
{
    ZUtils::Ptr<NetStreamImpl> self(this);
    mClosed = true;
    // The partly written frame stays at the front of the queue, so after resume() it is sent again
    // from its first byte.
    mWriteOffset = 0;
    if (mListener) {
        if (mSocket && mSocket->isConnected())
            mListener->disconnected(this, mReceiver);
        else
            mListener->connectFailed(this);
    }
    mKeepAlive.stop();
    if (mIn)
        mIn->setReadListener(nullptr);
    if (mOut)
        mOut->setWriteListener(nullptr);
}

ZUtils::Result NetStreamImpl::resume()
{
    mClosed = false;
    if (mIn)
        mIn->setReadListener(this);
    // Frames sent while the stream was closed were only queued, so writing is started for them
    // here.
    if (mQueue.empty() || !mOut)
        return ZUtils::kSuccess;
    return mOut->setWriteListener(this);
}

void NetStreamImpl::writeReady(HVIO::WriteStream*)
{
    ZUtils::Ptr<NetStreamImpl> self(this);
    while (!mClosed && !mQueue.empty()) {
        HVIO::Buffer* frame = mQueue.front().get();
        while (mWriteOffset < frame->size()) {
            uint32_t written = 0;
            ZUtils::Result result =
                mOut->write(frame->data() + mWriteOffset, frame->size() - mWriteOffset, &written, false);
            // mWriteOffset survives until the next call: if 200 of 300 bytes were taken, that call
            // goes on with the last 100.
            if (result == HVIO::kWouldBlock)
                return;
            if (ZUtils::failed(result) || written == 0) {
                close();
                return;
            }
            mWriteOffset += written;
        }
        mQueue.pop_front();
        mWriteOffset = 0;
        // An idle stream needs no write readiness, and the next send() registers the listener
        // again.
        if (mQueue.empty())
            mOut->setWriteListener(nullptr);
    }
}

void NetStreamImpl::readReady(HVIO::ReadStream*)
{
    ZUtils::Ptr<NetStreamImpl> self(this);
    bool more = true;
    while (more && !mClosed) {
        uint8_t bytes[kReadPiece];
        uint32_t count = 0;
        ZUtils::Result result = mIn->read(bytes, sizeof bytes, &count, false);
        if (result == HVIO::kWouldBlock) {
            // The current pass still goes through append() and take() before the loop ends.
            more = false;
        } else if (ZUtils::failed(result) || count == 0) {
            close();
            return;
        }
        mReceived.append(bytes, count);
        for (;;) {
            const uint8_t* frame = nullptr;
            size_t size = 0;
            FrameReader::Take taken = mReceived.take(&frame, &size);
            if (taken == FrameReader::Take::TooLarge) {
                Z_LOG_WARNING("netstream", "%p received a frame above %u bytes, shutting down connection",
                              static_cast<void*>(this), unsigned(kMaxFrame));
                close();
                return;
            }
            if (taken == FrameReader::Take::None)
                break;
            // Decoding comes before the next append(), which may move the bytes the frame points
            // to. A message that cannot be made is dropped and the connection goes on.
            ZUtils::Ptr<WireMessage> message = decodeMessage(frame, size, mAllowed);
            if (message)
                MessageDispatcher::instance().post(message.get(), this, mReceiver);
            if (mClosed)
                return;
        }
    }
}

} // namespace HVNet
