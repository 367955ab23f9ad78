// Helpers of the YAML tests: nodes made by class id, trees written out as one line
// of text (shared nodes marked), text read and written through the streams.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "yaml/YAML.h"
#include "zio/Streams.h"
#include "zutils/Implement.h"

namespace YAMLTest {

ZUtils::Ptr<HV::YAMLNode> scalar(const char* value);
ZUtils::Ptr<HV::YAMLNode> sequence(std::initializer_list<HV::YAMLNode*> items);
ZUtils::Ptr<HV::YAMLNode> mapping(std::initializer_list<std::pair<HV::YAMLNode*, HV::YAMLNode*>> pairs);

// The items of a sequence, or the keys and values of a mapping (key, value, key ...),
// walked with the node's iterator; empty for other nodes.
std::vector<ZUtils::Ptr<HV::YAMLNode>> children(HV::YAMLNode* node);

// The tree as one line: 'text' for a scalar, [a, b] for a sequence, {k: v, ...} for a
// mapping, ? for another node, - for none; a node met more than once is marked &N at
// its first place and *N after.
std::string describe(HV::YAMLNode* root);

// A read stream over fixed bytes that gives at most `chunk` bytes per read.
class ChunkedSource : public ZUtils::Implement<ZIO::ReadStream> {
public:
    ChunkedSource(std::string bytes, uint32_t chunk) : mBytes(std::move(bytes)), mChunk(chunk) {}

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

    // How many reads gave bytes.
    uint32_t fills = 0;

private:
    std::string mBytes;
    uint32_t mChunk;
    size_t mPosition = 0;
};

// Every document of the text, read until the reader fails; `chunk` as above.
std::vector<ZUtils::Ptr<HV::YAMLNode>> readAll(const std::string& text, uint32_t chunk = 1u << 20);
// The first document's root, or null.
ZUtils::Ptr<HV::YAMLNode> readOne(const std::string& text);
// The text the writer makes of the roots, one write each.
std::string writeAll(std::initializer_list<HV::YAMLNode*> roots);

} // namespace YAMLTest
