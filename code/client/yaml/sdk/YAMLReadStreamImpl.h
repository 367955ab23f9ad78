// Reads YAML text from a stream, one document per read, through libyaml's parser and
// our composer. The parser is made on the first read after setStream and keeps its
// place between reads. A read takes at most kMaxDocumentBytes of input; a syntax error,
// a larger document or a refused one fails the read and ends the source.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <yaml.h>

#include "yaml/YAML.h"
#include "zutils/Implement.h"

namespace HV {

class YAMLReadStreamImpl : public ZUtils::Implement<YAMLReadStream> {
public:
    static constexpr uint32_t kMaxDocumentBytes = 4u << 20;

    YAMLReadStreamImpl() = default;
    ~YAMLReadStreamImpl() override;
    YAMLReadStreamImpl(const YAMLReadStreamImpl&) = delete;
    YAMLReadStreamImpl& operator=(const YAMLReadStreamImpl&) = delete;

    ZUtils::Result setStream(ZIO::ReadStream* stream) override;
    ZUtils::Result read(YAMLNode** root) override;

private:
    // libyaml's input: fills the parser's buffer from the source.
    static int fill(void* self, unsigned char* buffer, size_t size, size_t* count);
    void freeParser();

    ZIO::ReadStream* mSource = nullptr; // not owned
    yaml_parser_t mParser{};
    bool mHasParser = false;
    bool mEnded = false;
    uint64_t mBytesThisRead = 0;
    bool mTooLarge = false;
};

} // namespace HV
