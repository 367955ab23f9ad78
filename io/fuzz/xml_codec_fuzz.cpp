// libFuzzer target: random bytes as an XML persistence stream. Inside a group
// "fuzz" (an XML document has one root element) the reader codes the same fixed
// sequence of fields as the binary codec's target (a tree of objects, values of
// every type, strings, data, symbols, groups); whatever the bytes, parsing
// and reading must fail cleanly or succeed, never read or write out of bounds, load
// anything from outside, allocate from counts it was not given, or hang.
//
// A seed corpus of documents the XML codec writes is in xml_corpus/.
#include <stddef.h>
#include <stdint.h>

#include <libxml/xmlerror.h>

#include "CodecFuzzing.h"
#include "zio/XMLCodec.h"
#include "zutils/Ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CodecFuzzing::quietExpectedErrors();
    // libxml2 would print every parse error of the random documents.
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
    if (size > 0xFFFFFFFFu)
        return 0;
    ZUtils::Ptr<ZIO::ReadStream> in = CodecFuzzing::closedStream(data, size);
    ZIO::CXMLCodec codec;
    if (codec && ZUtils::succeeded(codec->beginRead(in.get())) && ZUtils::succeeded(codec->beginGroup("fuzz"))) {
        CodecFuzzing::readFields(codec.get());
        codec->endGroup("fuzz");
    }
    return 0;
}
