#include "InterpreterImpl.h"

#include "ScriptingLog.h"
#include "StringReader.h"
#include "front/ParseState.h"

namespace ZScripting {

ZUtils::Result InterpreterImpl::parseText(const char* text, uint32_t flags, CompileListener* listener,
                                          SyntaxTree** root)
{
    if (!text)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No script text to parse", scriptingCategory().id());
    auto reader = ZUtils::make<StringReader>(text);
    return parse(reader.get(), nullptr, nullptr, flags, listener, root);
}

ZUtils::Result InterpreterImpl::parseMedia(ZIO::MediaObject* source, uint32_t flags, CompileListener* listener,
                                           SyntaxTree** root)
{
    if (!source)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No script source to parse", scriptingCategory().id());
    ZUtils::Ptr<ZIO::ReadStream> input;
    ZUtils::Result opened = source->openRead(0, 0, input.put());
    if (ZUtils::failed(opened))
        return opened;
    const char* uri = source->uri();
    return parse(input.get(), source, uri ? uri : "", flags, listener, root);
}

ZUtils::Result InterpreterImpl::getReportNode(SyntaxTree** out)
{
    ParseState* state = ParseState::current();
    *out = state ? state->reportNode() : nullptr;
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::parse(ZIO::ReadStream* input, ZUtils::Unknown* source, const char* sourceName,
                                      uint32_t flags, CompileListener* listener, SyntaxTree** root)
{
    if (ParseState::current())
        return ZUtils::raiseError(ZUtils::kFailure, "At most one script text can be parsed at a time",
                                  scriptingCategory().id());
    ParseState state(input, sourceName, (flags & kParseNoTokens) == 0, listener);
    ZUtils::Result result = state.run();
    if (result < 0)
        return result;
    ZUtils::Ptr<SyntaxTreeImpl> tree = state.resultTree();
    if (!tree)
        tree = ZUtils::make<SyntaxTreeImpl>(Sequence, nullptr, 0, 0, 0, 0);
    tree->setSource(source);
    if (state.keepTokens())
        tree->setFirstToken(state.firstToken());
    *root = tree.detach();
    return result;
}

} // namespace ZScripting
