/*
 * Cuts frames out of a byte buffer and converts between messages and frame bodies. On the way out,
 * encodeMessage() runs a message through a binary codec and frameBytes() sets the marks around the
 * result. On the way in, scanFrames() reports offsets relative to the pointer it was given, and
 * decodeMessage() takes the body between them, asks messageClass() for its class before a codec is
 * made, then reads it under a class filter. The functions share no state: the caller keeps the
 * buffer and drops the consumed bytes itself.
 */
#include "Frames.h"

#include <string.h>

#include <algorithm>
#include <unordered_map>

#include "NetLog.h"
#include "zio/BinaryCodec.h"
#include "zio/BinaryFormat.h"
#include "zio/CodecClassFilter.h"
#include "zio/MemoryStream.h"
#include "zutils/String.h"

namespace ZNet {

namespace {

// A mark is 12 bytes: open at 0 to 3, tag at 4 to 7, close at 8 to 11. Header and trailer differ
// in both halves, so neither can match as the other.
constexpr uint8_t kHeadOpen[4] = {1, 2, 1, 2};
constexpr uint8_t kHeadClose[4] = {3, 4, 3, 4};
constexpr uint8_t kTailOpen[4] = {1, 3, 1, 3};
constexpr uint8_t kTailClose[4] = {2, 4, 2, 4};

// Reads 12 bytes from `at`, so the caller must first check that at + kFrameMark is within the
// buffer. The tag between the halves is not looked at.
bool markAt(const uint8_t* data, size_t at, const uint8_t* open, const uint8_t* close)
{
    return memcmp(data + at, open, 4) == 0 && memcmp(data + at + 8, close, 4) == 0;
}

uint32_t tagAt(const uint8_t* data, size_t at)
{
    return ZIO::BinaryFormat::loadLittleEndian<uint32_t>(data + at + 4);
}

// Whether the bytes from `at` to the end could be the start of a frame header.
bool headerPrefix(const uint8_t* data, size_t at, size_t size)
{
    // Bytes 4 to 7 are the tag and can hold any value, so they are passed over. With three bytes
    // left, 1 2 1 can still become a header, while 1 2 3 cannot.
    for (size_t i = 0; at + i < size && i < kFrameMark; ++i) {
        if (i < 4 && data[at + i] != kHeadOpen[i])
            return false;
        if (i >= 8 && data[at + i] != kHeadClose[i - 8])
            return false;
    }
    return true;
}

} // namespace

// Pairs a header with the nearest later trailer of the same tag. For a header at 0, a 5-byte body
// and its trailer, bodyBegin is 12, bodyEnd 17 and consumed 29.
FrameScan scanFrames(const uint8_t* data, size_t size)
{
    FrameScan scan;
    // Both marks cannot fit in so few bytes. Nothing is consumed, so the bytes must be offered
    // again once more have arrived.
    if (size <= kFrameMark)
        return scan;
    // Every trailer by tag, in order, found in one pass.
    std::unordered_map<uint32_t, std::vector<size_t>> trailers;
    for (size_t t = 0; t + kFrameMark <= size; ++t)
        if (markAt(data, t, kTailOpen, kTailClose))
            trailers[tagAt(data, t)].push_back(t);
    bool sawHeader = false;
    for (size_t h = 0; h + kFrameMark <= size;) {
        if (!markAt(data, h, kHeadOpen, kHeadClose)) {
            ++h;
            continue;
        }
        sawHeader = true;
        auto found = trailers.find(tagAt(data, h));
        if (found != trailers.end()) {
            // The positions were collected in ascending order, as the binary search requires.
            // Starting at h + kFrameMark keeps a trailer from overlapping its header; one exactly
            // there ends an empty body.
            auto after = std::lower_bound(found->second.begin(), found->second.end(), h + kFrameMark);
            if (after != found->second.end()) {
                scan.found = true;
                scan.bodyBegin = h + kFrameMark;
                scan.bodyEnd = *after;
                scan.consumed = *after + kFrameMark;
                return scan;
            }
        }
        h += kFrameMark + 1;
    }
    // When a header was seen but no trailer fits it, consumed stays 0, so the partial frame
    // remains in the buffer until its end arrives.
    if (!sawHeader) {
        // Garbage: keep only a tail that could still begin a header.
        size_t keep = size;
        // Only the last 11 bytes can hold an unfinished header mark, since a full one would have
        // been found above. With 20 bytes the search starts at 9; if no position fits, all 20 are
        // consumed.
        for (size_t at = size > kFrameMark - 1 ? size - (kFrameMark - 1) : 0; at < size; ++at)
            if (headerPrefix(data, at, size)) {
                keep = at;
                break;
            }
        scan.consumed = keep;
    }
    return scan;
}

std::string frameBytes(uint32_t tag, const std::string& body)
{
    uint8_t tagBytes[4];
    ZIO::BinaryFormat::storeLittleEndian(tagBytes, tag);
    std::string frame;
    frame.reserve(body.size() + 2 * kFrameMark);
    // Both marks carry the same tag bytes, which is what lets scanFrames() match the trailer to
    // its header.
    auto mark = [&](const uint8_t* open, const uint8_t* close) {
        frame.append(reinterpret_cast<const char*>(open), 4);
        frame.append(reinterpret_cast<const char*>(tagBytes), 4);
        frame.append(reinterpret_cast<const char*>(close), 4);
    };
    mark(kHeadOpen, kHeadClose);
    frame += body;
    mark(kTailOpen, kTailClose);
    return frame;
}

// Reads the class id straight from the chunk layout without running the codec, so a body can be
// refused before an object is made from it.
bool messageClass(const uint8_t* body, size_t size, ZUtils::UUID& classId)
{
    using namespace ZIO::BinaryFormat;
    if (size < kMagicSize + kHeaderSize || memcmp(body, kMagic, kMagicSize) != 0)
        return false;
    // The first chunk holds the field's flag byte and stream id; the object's own
    // chunk follows with its class id first.
    uint32_t first = loadLittleEndian<uint32_t>(body + kMagicSize);
    if (headerLength(first) < 1 || body[kMagicSize + kHeaderSize] != kObjectInFull)
        return false;
    size_t next = kMagicSize + chunkSize(first);
    // The chunk header and the 16 id bytes must lie inside the body before they are read. The id
    // is stored as 4, 2 and 2 byte little-endian numbers followed by 8 plain bytes.
    if (next + kHeaderSize + 16 > size)
        return false;
    const uint8_t* id = body + next + kHeaderSize;
    classId.data1 = loadLittleEndian<uint32_t>(id);
    classId.data2 = loadLittleEndian<uint16_t>(id + 4);
    classId.data3 = loadLittleEndian<uint16_t>(id + 6);
    memcpy(classId.data4, id + 8, 8);
    return true;
}

ZUtils::Result encodeMessage(WireMessage* message, std::string& body)
{
    ZIO::CDataStream data;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!data || !codec || ZUtils::failed(out.query(data.get())))
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginWrite(out.get());
    // codeObject() takes the object through an untyped pointer, so it must be exactly the
    // WireMessage pointer that kIID names.
    void* object = static_cast<WireMessage*>(message);
    if (ZUtils::succeeded(result))
        result = codec->codeObject("msg", nullptr, WireMessage::kIID, &object, 0);
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("network", "Writing resquest failed, sending body");
        return result;
    }
    result = codec->syncLevel();
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("network", "Writing resquest failed, flushing message");
        return result;
    }
    // Assigned only after both codec steps succeeded; on failure the caller's string is left as it
    // was.
    body.assign(reinterpret_cast<const char*>(data->data()), data->available());
    return ZUtils::kSuccess;
}

ZUtils::Ptr<WireMessage> decodeMessage(const uint8_t* body, size_t size, const std::vector<ZUtils::UUID>& allowed)
{
    ZUtils::UUID classId;
    if (!messageClass(body, size, classId))
        return nullptr;
    // Checked before the codec exists, so a refused class costs no decoding.
    if (classId != kPingClass && classId != kPongClass &&
        std::find(allowed.begin(), allowed.end(), classId) == allowed.end()) {
        Z_LOG_WARNING("network", "net stream message of class %s refused", classId.toString().utf8());
        return nullptr;
    }
    ZIO::CDataStream data;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (!data || !codec || ZUtils::failed(out.query(data.get())) || ZUtils::failed(in.query(data.get())))
        return nullptr;
    // The stream may take fewer bytes than offered, so the rest is offered again. A write of 0
    // bytes counts as failure, otherwise the loop would not end.
    for (size_t at = 0; at < size;) {
        uint32_t written = 0;
        if (ZUtils::failed(out->write(body + at, uint32_t(size - at), &written, true)) || written == 0)
            return nullptr;
        at += written;
    }
    data->close();
    // The objects inside the message are held to the same classes as the message.
    std::vector<ZUtils::UUID> classes = allowed;
    classes.push_back(kPingClass);
    classes.push_back(kPongClass);
    ZUtils::Ptr<ZIO::CodecClassFilter> filter;
    // The filter must be in place before beginRead() and codeObject(). If it cannot be installed,
    // nothing is decoded.
    if (ZUtils::failed(filter.query(codec.get())) ||
        ZUtils::failed(filter->allowOnlyClasses(classes.data(), uint32_t(classes.size()))))
        return nullptr;
    ZUtils::Ptr<WireMessage> message;
    if (ZUtils::failed(codec->beginRead(in.get())) ||
        ZUtils::failed(codec->codeObject("msg", nullptr, WireMessage::kIID, message.putVoid(), 0)))
        return nullptr;
    return message;
}

} // namespace ZNet
