// Codes fields straight through a codec into memory and back, for the stored forms
// that live inside another object's stored form.
#pragma once

#include <functional>
#include <string>

#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"

namespace RenderablesTest {

using CodeFields = std::function<ZUtils::Result(ZIO::Codec*)>;

// The bytes written by `code`, or "" when a step failed.
inline std::string writeFields(const ZUtils::UUID& codecClass, const CodeFields& code)
{
    ZIO::CDataStream buffer;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::Codec> writer(codecClass);
    if (!buffer || !writer || ZUtils::failed(out.query(buffer.get())) || ZUtils::failed(writer->beginWrite(out.get())) ||
        ZUtils::failed(code(writer.get())) || ZUtils::failed(writer->syncLevel()))
        return {};
    buffer->close();
    return std::string(reinterpret_cast<const char*>(buffer->data()), buffer->available());
}

// What `code` returns when reading `bytes`.
inline ZUtils::Result readFields(const ZUtils::UUID& codecClass, const std::string& bytes, const CodeFields& code)
{
    ZIO::CDataStream buffer;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Ptr<ZIO::Codec> reader(codecClass);
    if (!buffer || !reader || ZUtils::failed(out.query(buffer.get())) || ZUtils::failed(in.query(buffer.get())))
        return ZUtils::kFailure;
    uint32_t written = 0;
    out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true);
    buffer->close();
    ZUtils::Result result = reader->beginRead(in.get());
    return ZUtils::failed(result) ? result : code(reader.get());
}

// The object's stored form inside the group "object" (one root for the XML codec).
inline ZUtils::Result persistGrouped(ZIO::Codec* codec, ZIO::Persistent* object, uint32_t version)
{
    ZUtils::Result result = codec->beginGroup("object");
    if (ZUtils::succeeded(result))
        result = object->persist(codec, version);
    return ZUtils::failed(result) ? result : codec->endGroup("object");
}

} // namespace RenderablesTest
