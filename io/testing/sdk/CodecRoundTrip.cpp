/*
 * Codes stored forms into memory through one codec and back out through a second codec of the same
 * class. rewrite does both halves over a single pipe, and persistInto and roundTrip build on it;
 * writeFields and readFields do one half with a pipe of their own, and readBack and Archive::read
 * go through readFields. Writing keeps one order: beginWrite, the caller's coding, syncLevel, then
 * closing the pipe, after which reading may begin.
 */
#include "ziotest/CodecRoundTrip.h"

#include <gtest/gtest.h>

#include "ziotest/MemoryPipe.h"

namespace ZIOTest {

std::string writeFields(const ZUtils::UUID& codecClass, const CodeFields& code)
{
    MemoryPipe pipe;
    ZUtils::Ptr<ZIO::Codec> writer(codecClass);
    // Evaluated left to right, so the caller's code does not run on a codec that failed to begin,
    // and no bytes are taken before syncLevel has succeeded.
    if (!pipe.out || !writer || ZUtils::failed(writer->beginWrite(pipe.out.get())) ||
        ZUtils::failed(code(writer.get())) || ZUtils::failed(writer->syncLevel()))
        return {};
    return pipe.close();
}

ZUtils::Result readFields(const ZUtils::UUID& codecClass, const std::string& bytes, const CodeFields& code)
{
    MemoryPipe pipe;
    ZUtils::Ptr<ZIO::Codec> reader(codecClass);
    if (!pipe.in || !reader)
        return ZUtils::kFailure;
    // The pipe is filled and closed first, so the codec finds the complete bytes when it begins.
    pipe.fill(bytes);
    ZUtils::Result result = reader->beginRead(pipe.in.get());
    return ZUtils::failed(result) ? result : code(reader.get());
}

ZUtils::Result rewrite(const ZUtils::UUID& codecClass, const CodeFields& write, const CodeFields& read,
                       std::string* bytes)
{
    MemoryPipe pipe;
    ZUtils::Ptr<ZIO::Codec> writer(codecClass);
    ZUtils::Ptr<ZIO::Codec> reader(codecClass);
    // Both codecs must exist before anything is written, so a class that cannot be created gives
    // kFailure without running `write`.
    if (!pipe.out || !writer || !reader)
        return ZUtils::kFailure;
    ZUtils::Result result = writer->beginWrite(pipe.out.get());
    if (ZUtils::succeeded(result))
        result = write(writer.get());
    if (ZUtils::succeeded(result))
        result = writer->syncLevel();
    // A failed write leaves `*bytes` as the caller had it.
    if (ZUtils::failed(result))
        return result;
    // close() copies the unread bytes without consuming them, so the reader below still gets them
    // all.
    std::string written = pipe.close();
    if (bytes)
        *bytes = written;
    result = reader->beginRead(pipe.in.get());
    return ZUtils::failed(result) ? result : read(reader.get());
}

ZUtils::Result persistInto(ZUtils::Unknown* from, ZUtils::Unknown* into, uint32_t version,
                           const ZUtils::UUID& codecClass)
{
    ZUtils::Ptr<ZIO::Persistent> source;
    ZUtils::Ptr<ZIO::Persistent> target;
    if (ZUtils::failed(source.query(from)) || ZUtils::failed(target.query(into)))
        return ZUtils::kFailure;
    // The fields are coded bare, without codeObject, and nothing here stores the version, so both
    // sides must be handed the same number.
    return rewrite(
        codecClass, [&](ZIO::Codec* codec) { return source->persist(codec, version); },
        [&](ZIO::Codec* codec) { return target->persist(codec, version); });
}

ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object, const ZUtils::UUID& codecClass, std::string* bytes,
                                       uint32_t flags)
{
    ZIO::Persistent* read = nullptr;
    ZUtils::Result result = rewrite(
        codecClass,
        [&](ZIO::Codec* codec) {
            // codeObject takes the address of a pointer in both directions; here it is that of the
            // parameter, so the caller's own pointer is out of reach.
            return codec->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), flags);
        },
        [&](ZIO::Codec* codec) {
            return codec->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&read), flags);
        },
        bytes);
    ZUtils::Ptr<ZIO::Persistent> copy;
    // attach takes over the reference that came with the read object instead of adding one. It
    // runs before the result is checked, so an object delivered by a failed read is released too.
    copy.attach(read);
    return ZUtils::succeeded(result) ? copy : nullptr;
}

ZUtils::Ptr<ZIO::Persistent> readBack(const std::string& bytes, const ZUtils::UUID& codecClass, uint32_t flags)
{
    ZIO::Persistent* read = nullptr;
    ZUtils::Result result = readFields(codecClass, bytes, [&](ZIO::Codec* codec) {
        // The name and interface must stay the same as in roundTrip, whose bytes are read here.
        return codec->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&read), flags);
    });
    ZUtils::Ptr<ZIO::Persistent> copy;
    copy.attach(read);
    return ZUtils::succeeded(result) ? copy : nullptr;
}

std::string codecCaseName(const ::testing::TestParamInfo<ZUtils::UUID>& info)
{
    return info.param == ZIO::CBinaryCodec::kCLSID ? "Binary" : "XML";
}

void Archive::write(const Code& code)
{
    MemoryPipe pipe;
    ZUtils::Ptr<ZIO::Codec> writer(mCodecClass);
    // A failed assertion leaves this method before mBytes is assigned, so the bytes of an earlier
    // write stay.
    ASSERT_TRUE(pipe.out && writer);
    ASSERT_EQ(writer->beginWrite(pipe.out.get()), ZUtils::kSuccess);
    code(writer.get());
    ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    mBytes = pipe.close();
}

void Archive::read(const Code& code)
{
    EXPECT_EQ(readFields(mCodecClass, mBytes,
                         [&](ZIO::Codec* codec) {
                             // The code reports its own failures through test checks, so success
                             // is returned for it and the outer check sees just the codec's
                             // failure to begin.
                             code(codec);
                             return ZUtils::kSuccess;
                         }),
              ZUtils::kSuccess);
}

} // namespace ZIOTest
