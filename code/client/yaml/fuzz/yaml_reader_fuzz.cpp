// libFuzzer target: random bytes as YAML text. The reader must give each document's
// tree or fail with a null root (syntax errors, documents beyond the size or depth
// limits), never recurse on the input's depth or crash; every tree it gives is written
// back through the writer, which must take it.
#include <stddef.h>
#include <stdint.h>

#include "YAMLReadStreamImpl.h"
#include "YAMLWriteStreamImpl.h"
#include "zio/MemoryStream.h"
#include "zutils/Ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZIO::CDataStream input, output;
    ZUtils::Ptr<ZIO::WriteStream> in;
    ZUtils::Ptr<ZIO::ReadStream> source;
    ZUtils::Ptr<ZIO::WriteStream> target;
    if (!input || !output || ZUtils::failed(in.query(input.get())) || ZUtils::failed(source.query(input.get())) ||
        ZUtils::failed(target.query(output.get())))
        return 0;
    uint32_t written = 0;
    if (size > 0 && ZUtils::failed(in->write(data, uint32_t(size), &written, true)))
        return 0;
    input->close();

    auto reader = ZUtils::make<HV::YAMLReadStreamImpl>();
    auto writer = ZUtils::make<HV::YAMLWriteStreamImpl>();
    reader->setStream(source.get());
    writer->setStream(target.get());
    for (int documents = 0; documents < 64; ++documents) {
        ZUtils::Ptr<HV::YAMLNode> root;
        if (ZUtils::failed(reader->read(root.put())))
            break;
        writer->write(root.get());
    }
    return 0;
}
