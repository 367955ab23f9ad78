/*
 * Turns a message into one marked block of bytes and finds such blocks again in received data.
 * encodeFrame() puts start marker, coded object and end marker into one buffer. On the receiving
 * side append() adds bytes, take() is called until it has no further frame, and decodeMessage()
 * makes the object from the bytes take() pointed at. The reader keeps its scan state as offsets
 * from mStart, so it stays right when the held bytes move within the buffer or into a larger one.
 */
#include "Frames.h"

#include <string.h>

#include <algorithm>

#include "hvnet/NetStream.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace HVNet {

namespace {

// No marker byte is zero or a digit character, so the markers pass through printf() and strlen()
// whole and the time between them has clear ends.
constexpr uint8_t kStartOpen[4] = {1, 2, 1, 2};
constexpr uint8_t kStartClose[4] = {3, 4, 3, 4};
constexpr uint8_t kEndOpen[4] = {1, 3, 1, 3};
constexpr uint8_t kEndClose[4] = {2, 4, 2, 4};
// Enough for the largest uint32_t, 4294967295.
constexpr size_t kMaxDigits = 10;
constexpr size_t kInitialCapacity = 1024;
constexpr uint32_t kFrameReserve = 128;

} // namespace

ZUtils::Result writeFrameMark(HVIO::WriteStream* stream, bool start, uint32_t time)
{
    ZUtils::String mark;
    std::string open(reinterpret_cast<const char*>(start ? kStartOpen : kEndOpen), 4);
    std::string close(reinterpret_cast<const char*>(start ? kStartClose : kEndClose), 4);
    mark.printf("%s%u%s", open.c_str(), time, close.c_str());
    uint32_t written = 0;
    return stream->write(mark.utf8(), uint32_t(strlen(mark.utf8())), &written, true);
}

ZUtils::Result encodeFrame(WireMessage* message, uint32_t time, ZUtils::Ptr<HVIO::Buffer>& frame)
{
    HVIO::CBuffer buffer;
    ZUtils::Ptr<HVIO::WriteStream> out;
    HVIO::CCodec codec;
    if (!buffer || !codec || ZUtils::failed(out.query(buffer.get())))
        return ZUtils::kFailure;
    buffer->reserve(kFrameReserve);
    writeFrameMark(out.get(), true, time);
    ZUtils::Result result = codec->beginWrite(out.get());
    void* object = message;
    if (ZUtils::succeeded(result))
        result = codec->codeObject("msg", nullptr, WireMessage::kIID, &object, 0);
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("netstream", "Writing resquest failed, sending body");
        return result;
    }
    result = codec->end();
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("netstream", "Writing resquest failed, flushing message");
        return result;
    }
    writeFrameMark(out.get(), false, time);
    buffer->finish();
    // The caller's pointer is set only here, so a failure above leaves it as it was.
    frame = buffer;
    return ZUtils::kSuccess;
}

FrameReader::FrameReader() : mBytes(kInitialCapacity) {}

void FrameReader::append(const uint8_t* bytes, size_t count)
{
    // Held bytes are moved only when the free tail is too short. With 900 bytes held from offset 0
    // in a capacity of 1024 and 1024 more arriving, 124 free bytes are too few, so the capacity
    // doubles to 2048.
    if (mBytes.size() - mEnd < count) {
        size_t held = mEnd - mStart;
        if (mBytes.size() - held >= count) {
            // Source and target can overlap, which memcpy() does not allow.
            memmove(mBytes.data(), mBytes.data() + mStart, held);
        } else {
            size_t capacity = mBytes.size();
            while (capacity - held < count)
                capacity *= 2;
            std::vector<uint8_t> grown(capacity);
            memcpy(grown.data(), mBytes.data() + mStart, held);
            mBytes.swap(grown);
        }
        mStart = 0;
        mEnd = held;
    }
    memcpy(mBytes.data() + mEnd, bytes, count);
    mEnd += count;
}

// Each position is compared with mEnd before its byte is read, since the vector may hold stale
// bytes beyond it. For time 42 the marker is 4 + 2 + 4 bytes, so the length is 10.
FrameReader::Mark FrameReader::markAt(size_t at, const uint8_t* open, const uint8_t* close) const
{
    Mark mark;
    const uint8_t* bytes = mBytes.data();
    size_t i = 0;
    // Cut: the held bytes end inside what could still become a marker.
    for (; i < 4; ++i) {
        if (at + i == mEnd)
            return Mark{Match::Cut, 0, {}};
        if (bytes[at + i] != open[i])
            return mark;
    }
    while (at + i < mEnd && bytes[at + i] >= '0' && bytes[at + i] <= '9' && i - 4 < kMaxDigits)
        ++i;
    size_t digits = i - 4;
    if (at + i == mEnd)
        return Mark{Match::Cut, 0, {}};
    // No digits, or an eleventh one, rule the marker out.
    if (digits == 0 || (bytes[at + i] >= '0' && bytes[at + i] <= '9'))
        return mark;
    for (size_t j = 0; j < 4; ++j, ++i) {
        if (at + i == mEnd)
            return Mark{Match::Cut, 0, {}};
        if (bytes[at + i] != close[j])
            return mark;
    }
    return Mark{Match::Yes, i, std::string(reinterpret_cast<const char*>(bytes + at + 4), digits)};
}

FrameReader::Take FrameReader::take(const uint8_t** frame, size_t* size)
{
    *frame = nullptr;
    *size = 0;
    // On from where the last call stopped, up to the first end marker that closes an
    // earlier start marker of the same time; the scan stops where a marker may have
    // been cut by the end of the bytes held (nothing complete can follow there).
    size_t at = mStart + mScanned;
    for (; at < mEnd; ++at) {
        Mark end = markAt(at, kEndOpen, kEndClose);
        if (end.match == Match::Yes) {
            // Times are compared as text, so 7 and 07 do not pair. An end marker without a
            // matching start is passed over as ordinary bytes.
            auto body = mBodies.find(end.time);
            if (body != mBodies.end()) {
                size_t bodyAt = mStart + body->second;
                // The end marker counts towards the size: after a 10-byte start marker, 100 body
                // bytes and a 10-byte end marker give a frame of 110 bytes.
                size_t frameEnd = at + end.length;
                if (frameEnd - bodyAt > kMaxFrame)
                    return Take::TooLarge;
                *frame = mBytes.data() + bodyAt;
                *size = frameEnd - bodyAt;
                mStart = frameEnd;
                mScanned = 0;
                mBodies.clear();
                return Take::Frame;
            }
        }
        Mark start = markAt(at, kStartOpen, kStartClose);
        if (start.match == Match::Yes) {
            if (mBodies.empty())
                mFirstStart = at - mStart;
            // emplace() keeps the first start marker of a time, so the same marker bytes inside
            // the body do not move the body's beginning.
            mBodies.emplace(start.time, at + start.length - mStart);
        }
        if (start.match == Match::Cut || end.match == Match::Cut)
            break;
    }
    // Nothing complete: keep from the first start marker, or from a possibly cut one.
    size_t keep = mBodies.empty() ? at : mStart + mFirstStart;
    // The offsets are rebased to the new mStart. With 5 stray bytes, a 9-byte start marker and 3
    // body bytes, 5 are dropped, the body offset goes from 14 to 9 and mScanned becomes 12.
    size_t dropped = keep - mStart;
    for (auto& body : mBodies)
        body.second -= dropped;
    mFirstStart = 0;
    mStart = keep;
    mScanned = at - keep;
    return buffered() > kMaxFrame ? Take::TooLarge : Take::None;
}

ZUtils::Ptr<WireMessage> decodeMessage(const uint8_t* frame, size_t size, const std::vector<ZUtils::UUID>& allowed)
{
    HVIO::CBuffer buffer;
    ZUtils::Ptr<HVIO::WriteStream> out;
    ZUtils::Ptr<HVIO::ReadStream> in;
    HVIO::CCodec codec;
    if (!buffer || !codec || ZUtils::failed(out.query(buffer.get())) || ZUtils::failed(in.query(buffer.get())))
        return nullptr;
    buffer->reserve(uint32_t(size));
    uint32_t written = 0;
    out->write(frame, uint32_t(size), &written, true);
    buffer->finish();
    ZUtils::Ptr<WireMessage> message;
    // The class list has to be set before beginRead(), which sets up the codec that applies it.
    if (ZUtils::failed(codec->allowOnlyClasses(allowed.data(), uint32_t(allowed.size()))) ||
        ZUtils::failed(codec->beginRead(in.get())) ||
        ZUtils::failed(codec->codeObject("msg", nullptr, WireMessage::kIID, message.putVoid(), 0)))
        return nullptr;
    return message;
}

} // namespace HVNet
