// The value and object operations of the binary codec; the chunk layer is in
// BinaryCodecChunks.cpp.
#include "BinaryCodecImpl.h"

#include <stdarg.h>
#include <string.h>

#include <bit>
#include <type_traits>

#include "IOLog.h"
#include "zio/BinaryFormat.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"
#include "zutils/Symbol.h"

namespace ZIO {

using namespace BinaryFormat;

namespace {

// Symbol ids from here on are bound at run time and travel with their text.
constexpr uint32_t kFirstRunTimeSymbol = ZUtils::kSymbolDynamic;

// The unsigned integer with the bits of a value type.
template <typename T>
struct BitsOf {
    using Type = std::make_unsigned_t<T>;
};
// std::make_unsigned does not accept floating-point types, so float names its integer of the same
// size here.
template <>
struct BitsOf<float> {
    using Type = uint32_t;
};

} // namespace

// Only chunks that were already ended go out here. Values in the chunk still being filled are
// written once a group, a block or syncLevel ends it.
CodecImpl::~CodecImpl()
{
    writeLeftChunks();
    ZUtils::CAllocator::theAllocator()->free(mBuffer);
}

// --- Values ----------------------------------------------------------------------

template <typename T>
ZUtils::Result CodecImpl::codeScalar(T* value)
{
    using Bits = typename BitsOf<T>::Type;
    constexpr uint32_t size = sizeof(T);
    // One function serves both directions, so the order of calls defines the stream's layout and a
    // reader has to repeat the writer's calls exactly.
    if (mWrite) {
        uint8_t* at = nullptr;
        ZUtils::Result result = reserve(size, &at);
        if (ZUtils::failed(result))
            return result;
        // The bits are stored low byte first on every machine: 1.0f has the bits 0x3F800000 and
        // becomes the bytes 00 00 80 3F.
        storeLittleEndian<Bits>(at, std::bit_cast<Bits>(*value));
        return ZUtils::kSuccess;
    }
    if (mRead) {
        const uint8_t* at = nullptr;
        ZUtils::Result result = readValue(size, &at);
        if (ZUtils::failed(result))
            return result;
        *value = std::bit_cast<T>(loadLittleEndian<Bits>(at));
    }
    // With neither stream set, as after a begin that failed, the call succeeds and leaves the
    // value untouched.
    return ZUtils::kSuccess;
}

template <typename T>
ZUtils::Result CodecImpl::codeArray(uint32_t count, T* values)
{
    // On a little-endian machine the values in memory already have the stream's byte order, so
    // whole runs can be copied. Other machines convert value by value below.
    if constexpr (std::endian::native == std::endian::little) {
        if (mWrite)
            return writeRun(values, count, sizeof(T));
        if (mRead)
            return readRun(values, count, sizeof(T));
        return ZUtils::kSuccess;
    }
    ZUtils::Result result = ZUtils::kSuccess;
    for (uint32_t i = 0; i < count && ZUtils::succeeded(result); ++i)
        result = codeScalar(values + i);
    return result;
}

// The instantiation stands after codeScalar and codeArray so that their definitions are visible to
// the members created here.
template class ValueCodec<CodecImpl>;

ZUtils::Result CodecImpl::codeUUID(const char*, ZUtils::UUID* value)
{
    // Its fields lie one after the other at their own alignments: when all of them
    // fit in the chunk, they are stored or taken in one place.
    constexpr uint32_t kSize = 16;
    // From a start aligned to 4, the fields fall at 0, 4, 6 and 8 without gaps, which is where the
    // calls one by one would put them. Either path can therefore read what the other wrote.
    if (uint8_t* at = mWrite ? roomFor(4, kSize) : nullptr) {
        storeLittleEndian<uint32_t>(at, value->data1);
        storeLittleEndian<uint16_t>(at + 4, value->data2);
        storeLittleEndian<uint16_t>(at + 6, value->data3);
        memcpy(at + 8, value->data4, sizeof value->data4);
        return ZUtils::kSuccess;
    }
    if (const uint8_t* at = mRead ? bytesAtHand(4, kSize) : nullptr) {
        value->data1 = loadLittleEndian<uint32_t>(at);
        value->data2 = loadLittleEndian<uint16_t>(at + 4);
        value->data3 = loadLittleEndian<uint16_t>(at + 6);
        memcpy(value->data4, at + 8, sizeof value->data4);
        return ZUtils::kSuccess;
    }
    // Without 16 bytes in one place each field is coded by itself, and they may spread over two
    // chunks.
    ZUtils::Result result = codeScalar(&value->data1);
    if (ZUtils::succeeded(result))
        result = codeScalar(&value->data2);
    if (ZUtils::succeeded(result))
        result = codeScalar(&value->data3);
    if (ZUtils::succeeded(result))
        result = codeArray(8, value->data4);
    return result;
}

ZUtils::Result CodecImpl::codeString(const char*, uint32_t size, char* text)
{
    if (mWrite) {
        // The size bounds the search for the terminator, so a text that fills its whole buffer
        // needs none. A null text is written with length 0.
        uint32_t length = text ? static_cast<uint32_t>(strnlen(text, size)) : 0;
        ZUtils::Result result = codeScalar(&length);
        // writeBlock ends the chunk even for length 0, and readBytes likewise moves on to the next
        // chunk after the text.
        if (ZUtils::succeeded(result))
            result = writeBlock(text, length);
        return result;
    }
    if (!mRead)
        return ZUtils::kSuccess;
    // A size of 0 would make size - 1 below wrap around to a huge length.
    if (size == 0 || !text)
        return ZUtils::raiseError(ZUtils::kFailure, "Codec::codeString needs a buffer to read into", ioCategory());
    uint32_t stored = 0;
    ZUtils::Result result = codeScalar(&stored);
    if (ZUtils::failed(result))
        return result;
    // A longer text is cut to the buffer.
    uint32_t length = stored < size ? stored : size - 1;
    // The terminator is set before the bytes are read, so the text ends within the buffer even
    // when reading fails. With a buffer of 8, a stored length of 7 or more puts it at index 7.
    text[length] = 0;
    return readBytes(text, length);
}

// The size is not stored: a reader has to pass the one that was written, as readBytes expects the
// chunk to be used up after it.
ZUtils::Result CodecImpl::codeData(const char*, uint32_t size, void* data)
{
    if (mWrite)
        return writeBlock(data, size);
    if (mRead)
        return readBytes(data, size);
    return ZUtils::kSuccess;
}

// Codes the id, and for a run-time id also a length and, unless that is 0, the text as codeString
// writes it, with a length of its own. When reading, the text is interned and the id replaced by
// the local one, because run-time ids need not agree between processes.
ZUtils::Result CodecImpl::codeSymbol(const char*, uint32_t* symbol)
{
    if (!mWrite && !mRead)
        return ZUtils::kSuccess;
    ZUtils::CSymbolManager symbols;
    ZUtils::Result result = codeScalar(symbol);
    if (ZUtils::failed(result) || *symbol < kFirstRunTimeSymbol)
        return result;
    if (mWrite) {
        // A run-time id travels with its text (none when the id is not bound here).
        const char* text = symbols && symbols->isMapped(*symbol) ? symbols->name(*symbol) : "";
        uint32_t length = static_cast<uint32_t>(strlen(text));
        result = codeScalar(&length);
        // One is added so that the size covers the terminator and strnlen returns the full length.
        // codeString only reads the text while writing, which makes the const_cast harmless.
        if (ZUtils::succeeded(result) && length)
            result = codeString(nullptr, length + 1, const_cast<char*>(text));
        return result;
    }
    uint32_t length = 0;
    result = codeScalar(&length);
    if (ZUtils::failed(result) || length == 0)
        return result;
    // The text is read in pieces, so a corrupt length sizes no allocation.
    uint32_t stored = 0;
    // This is the second length, the one codeString put in front of the bytes.
    result = codeScalar(&stored);
    if (ZUtils::failed(result))
        return result;
    uint32_t remaining = stored < length ? stored : length;
    ZUtils::Vector<char> text;
    char piece[512];
    while (remaining && ZUtils::succeeded(result)) {
        uint32_t n = remaining < sizeof piece ? remaining : static_cast<uint32_t>(sizeof piece);
        // readBytes would move to the next chunk after each piece, so the raw form is used and the
        // chunk is left once, after the loop. A text of 1300 bytes comes in pieces of 512, 512 and
        // 276.
        result = readRawBytes(piece, n);
        if (ZUtils::succeeded(result) && !text.add(piece, n))
            result = ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a symbol's text", ioCategory());
        remaining -= n;
    }
    if (ZUtils::succeeded(result))
        result = enterChunk(true, mLevel);
    if (ZUtils::failed(result))
        return result;
    char end = 0;
    if (text.add(end) == ZUtils::VectorBase::kNoIndex)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a symbol's text", ioCategory());
    // Without a symbol manager the id stays as it was in the stream.
    if (symbols)
        *symbol = symbols->intern(text.data());
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::codeWeakReference(const char*, uint32_t* oid, ZUtils::UUID* dbid, uint32_t)
{
    // The group gives the id pair a level of its own, so both directions must pass through
    // beginGroup and endGroup here.
    ZUtils::Result result = beginGroup(nullptr);
    if (ZUtils::succeeded(result))
        result = codeScalar(oid);
    if (ZUtils::succeeded(result))
        result = codeUUID(nullptr, dbid);
    if (ZUtils::succeeded(result))
        result = endGroup(nullptr);
    return result;
}

// --- Levels ----------------------------------------------------------------------

ZUtils::Result CodecImpl::beginGroup(const char*)
{
    // When writing, a step too deep is refused by writeChunk: from level 127 this gives 128, which
    // is above the largest level.
    uint32_t level = (mLevel + 1) & 0xFF;
    if (mWrite)
        return writeChunk(level);
    if (mRead)
        return enterChunk(true, level);
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::endGroup(const char*)
{
    // Going down makes writeChunk mark the ended chunk as closed, and the reader insists on that
    // mark before it accepts a lower level. At level 0 the mask turns -1 into 255, which
    // writeChunk refuses.
    uint32_t level = (mLevel - 1) & 0xFF;
    if (mWrite)
        return writeChunk(level);
    if (mRead)
        return enterChunk(true, level);
    return ZUtils::kSuccess;
}

// Ends the chunk without changing the level and hands the buffered chunks to the stream. As this
// puts a chunk boundary into the stream, a reader has to call it at the same place.
ZUtils::Result CodecImpl::syncLevel()
{
    if (mWrite) {
        ZUtils::Result result = writeChunk(mLevel);
        if (ZUtils::succeeded(result))
            result = writeEndedChunks();
        return result;
    }
    if (mRead)
        return enterChunk(true, mLevel);
    return ZUtils::kSuccess;
}

// --- Objects ---------------------------------------------------------------------

ZUtils::Result CodecImpl::writeObject(const char* name, void** object)
{
    WrittenObject written;
    // The outcome is held back until the mark is written, so that the reader finds a mark for this
    // field in either case.
    ZUtils::Result notPersistent = identify(*object, &written);
    // An object that is not persistent leaves a null reference behind.
    uint8_t flag = written.inFull ? kObjectInFull : kObjectReference;
    ZUtils::Result result = codeObjectMark(&flag, &written.streamId);
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(notPersistent))
        return ZUtils::raiseError(notPersistent, "Object is not persistent", ioCategory());
    // The object's body is not written for a reference; kFalse tells the caller so.
    if (!written.inFull)
        return ZUtils::kFalse;
    PersistentInfo info{};
    result = written.persistent->getPersistentInfo(&info);
    // The body gets a level of its own, which lets a reader that cannot make the object pass over
    // it by level alone.
    if (ZUtils::succeeded(result))
        result = writeChunk((mLevel + 1) & 0xFF);
    if (ZUtils::succeeded(result))
        result = codeClassHead(&info);
    if (ZUtils::failed(result))
        return result;
    // The version is the one just stored in the class head, and readObject passes it on to persist
    // in turn.
    result = written.persistent->persist(persistCodec(), info.version);
    if (ZUtils::failed(result)) {
        reportFailure(nullptr, name, info.clsid, info.version);
        return result;
    }
    result = writeChunk((mLevel - 1) & 0xFF);
    if (ZUtils::failed(result)) {
        reportFailure("closing Codec level", name, info.clsid, info.version);
        return result;
    }
    return ZUtils::kSuccess;
}

// Codes the flag, then the id at its own alignment: a flag at byte 4 of a chunk puts the id at
// byte 8.
ZUtils::Result CodecImpl::codeObjectMark(uint8_t* flag, uint32_t* streamId)
{
    ZUtils::Result result = codeScalar(flag);
    return ZUtils::succeeded(result) ? codeScalar(streamId) : result;
}

ZUtils::Result CodecImpl::codeClassHead(PersistentInfo* info)
{
    ZUtils::Result result = codeUUID(nullptr, &info->clsid);
    return ZUtils::succeeded(result) ? codeScalar(&info->version) : result;
}

ZUtils::Result CodecImpl::readObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object)
{
    // Kept as the level to return to when the object has to be passed over.
    uint32_t level = mLevel;
    uint8_t flag = 0;
    uint32_t streamId = 0;
    ZUtils::Result result = codeObjectMark(&flag, &streamId);
    if (ZUtils::failed(result))
        return result;
    // For a reference, an object that the caller already holds stays as it is, and the id is
    // looked up only when there is none.
    if (flag != kObjectInFull)
        return *object ? 1 : referTo(streamId, iid, object);

    PersistentInfo info{};
    result = enterChunk(true, (mLevel + 1) & 0xFF);
    if (ZUtils::succeeded(result))
        result = codeClassHead(&info);
    if (ZUtils::failed(result))
        return result;

    // Taken before makeObject, which receives object and may fill it in; adoptObject needs to know
    // how it was at the start.
    bool reloading = *object != nullptr;
    ZUtils::Ptr<Persistent> persistent;
    result = makeObject(info.clsid, outer, iid, object, persistent);
    if (ZUtils::failed(result)) {
        // An object this build cannot make is passed over; the next field reads on.
        skipBackTo(level);
        return result;
    }
    // The mark is set before persist, which may read further objects inside this one, so that a
    // failure can undo the entries made since.
    uint32_t mark = journalMark();
    result = persistent->persist(persistCodec(), info.version);
    if (ZUtils::failed(result)) {
        // The report comes before skipBackTo, because its indent is taken from the current level.
        reportFailure(nullptr, name, info.clsid, info.version);
        forgetObjectsSince(mark);
        skipBackTo(level);
        return result;
    }
    // This also checks persist: if it left bytes of the chunk unread, or the chunk is not marked
    // as closed, entering the lower level fails.
    result = enterChunk(true, (mLevel - 1) & 0xFF);
    if (ZUtils::failed(result)) {
        reportFailure("closing Codec level", name, info.clsid, info.version);
        forgetObjectsSince(mark);
        return result;
    }
    // The object is adopted under its stream id only now, when its body has been read and its
    // level closed.
    return adoptObject(streamId, persistent, outer, reloading, iid, object);
}

void CodecImpl::reportFailure(const char* prefix, const char* name, const ZUtils::UUID& clsid, uint32_t version)
{
    char indent[32];
    // One blank for each level below the first, so nested failures line up as a tree: level 4
    // gives 3 blanks. Level 0 is treated apart, as the subtraction would wrap around.
    uint32_t blanks = mLevel > 1 ? mLevel - 1 : 0;
    // The array has 32 places and the last is for the terminator, so level 40 also gets 31 blanks.
    if (blanks > 31)
        blanks = 31;
    memset(indent, ' ', blanks);
    indent[blanks] = 0;
    ZUtils::String prefixText;
    if (prefix)
        prefixText.printf("%s ", prefix);

    // A class that is not registered here is named by its id instead.
    ZUtils::String className = registeredClassName(clsid);
    if (className.empty())
        className = clsid.toString();
    // There are two messages because name may be null, which must not reach a %s.
    if (name) {
        static constinit ZUtils::LogSite site{ZUtils::kLogError, "io", "io/sdk/codec", 931};
        if (site.enabled())
            site.write("%sFailure %swhen coding a %s object (coded with description '%s'), stream version %d", indent,
                       prefixText.utf8(), className.utf8(), name, static_cast<int>(version));
    } else {
        static constinit ZUtils::LogSite site{ZUtils::kLogError, "io", "io/sdk/codec", 939};
        if (site.enabled())
            site.write("%sFailure %swhen coding a %s object (coded with no description), stream version %d", indent,
                       prefixText.utf8(), className.utf8(), static_cast<int>(version));
    }
}

} // namespace ZIO
