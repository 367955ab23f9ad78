// "ZScripting::CInterpreter": the process-wide entry to the script language. It parses
// ZScript text into syntax trees, one parse at a time in the whole process, and routes
// the errors found to the caller's compile listener.
#pragma once

#include "zio/Streams.h"
#include "zutils/Implement.h"
#include "zscripting/Interpreter.h"

namespace ZScripting {

class InterpreterImpl final : public ZUtils::Implement<Interpreter> {
public:
    ZUtils::Result parseText(const char* text, uint32_t flags, CompileListener* listener, SyntaxTree** root) override;
    ZUtils::Result parseMedia(ZIO::MediaObject* source, uint32_t flags, CompileListener* listener,
                              SyntaxTree** root) override;
    ZUtils::Result getReportNode(SyntaxTree** out) override;

    // The parse entry: reads the stream to its end. `source` (a media object, or null)
    // becomes the root's source and `sourceName` names it in reports.
    ZUtils::Result parse(ZIO::ReadStream* input, ZUtils::Unknown* source, const char* sourceName, uint32_t flags,
                         CompileListener* listener, SyntaxTree** root);
};

} // namespace ZScripting
