// Writes trees of nodes as YAML text through libyaml's emitter, one document per write.
// Before a tree is written it is walked once to count how often each node is met; a
// node met more than once gets an anchor ("id001", "id002" ... in the order written)
// at its first place and is written as an alias after. Anchors belong to one document:
// each write starts its count afresh, so every document reads back on its own. The
// walk and the writing keep their place on stacks of their own, never on the call
// stack.
#pragma once

#include <stddef.h>
#include <yaml.h>

#include "yaml/YAML.h"
#include "zutils/Implement.h"

namespace HV {

class YAMLWriteStreamImpl : public ZUtils::Implement<YAMLWriteStream> {
public:
    YAMLWriteStreamImpl() = default;
    ~YAMLWriteStreamImpl() override;
    YAMLWriteStreamImpl(const YAMLWriteStreamImpl&) = delete;
    YAMLWriteStreamImpl& operator=(const YAMLWriteStreamImpl&) = delete;

    ZUtils::Result setStream(ZIO::WriteStream* stream) override;
    ZUtils::Result write(YAMLNode* root) override;

private:
    class Document;

    // libyaml's output: hands each piece of text to the target.
    static int output(void* self, unsigned char* buffer, size_t size);
    // Ends the stream, hands over what the emitter holds and frees it.
    void closeEmitter();
    bool startEmitter();

    ZIO::WriteStream* mTarget = nullptr; // not owned
    yaml_emitter_t mEmitter{};
    bool mHasEmitter = false;
};

} // namespace HV
