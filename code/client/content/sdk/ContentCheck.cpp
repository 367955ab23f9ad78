/*
 * Checks a file's bytes by size first and then, for descriptions, by feeding them through an
 * in-memory stream to the YAML reader and the description parser. Names with other endings pass on
 * size alone.
 */
#include "ContentCheck.h"

#include "InfonodeDescription.h"
#include "content/Content.h"
#include "yaml/YAML.h"
#include "zio/MemoryStream.h"

namespace HV {

namespace {

bool endsWith(const std::string& text, const char* tail)
{
    const std::string end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool contentNeedsReadBack(const std::string& name)
{
    return endsWith(name, ".yaml");
}

ZUtils::Result checkContent(const std::string& name, const std::string& bytes)
{
    // The limit of 67,108,864 bytes also keeps the 32-bit length cast below exact.
    if (bytes.size() > kMaxContentBytes)
        return kContentCopy;
    if (!contentNeedsReadBack(name))
        return ZUtils::kSuccess;
    ZIO::CDataStream pipe;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    CYAMLReadStream yaml;
    if (!pipe || !yaml || ZUtils::failed(out.query(pipe.get())) || ZUtils::failed(in.query(pipe.get())))
        return ZUtils::kFailure;
    uint32_t written = 0;
    // A short write counts as a failure, or a truncated document could be judged; empty input
    // skips the write.
    if (!bytes.empty() &&
        (ZUtils::failed(out->write(bytes.data(), uint32_t(bytes.size()), &written, true)) || written != bytes.size()))
        return ZUtils::kFailure;
    // All bytes are written and the stream closed before parsing begins.
    pipe->close();
    yaml->setStream(in.get());
    ZUtils::Ptr<YAMLNode> root;
    if (ZUtils::failed(yaml->read(root.put())) || !root)
        return kContentNoDocument;
    ClickableInfonodeDescription description;
    return description.parse(root.get()) ? ZUtils::kSuccess : kContentParseFailed;
}

} // namespace HV
