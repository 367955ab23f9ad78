#include "iomodule/URLMembers.h"

#include <string.h>

#include <string>

#include "builtins/NativeCall.h"
#include "mathmodule/MathCall.h"
#include "zio/URI.h"

namespace ZScripting {

namespace {

using ZIO::URI;

void init(Frame* frame)
{
    MathCall(frame).answer(URI());
}

// By count: none leaves the URL empty, one parses a text, two resolve a text against
// a base URL. A base of another kind is refused, never read as a URI.
void create(Frame* frame)
{
    MathCall call(frame);
    URI* self = call.record<URI>();
    if (!self)
        return;
    if (call.count() == 1) {
        *self = URI(call.argument(0)->toString());
    } else if (call.count() == 2) {
        if (!call.checkOwn(0))
            return;
        if (const auto* base = MathCall::recordOf<URI>(call.argument(0)))
            *self = URI(*base, call.argument(1)->toString());
    }
}

const char* textOf(const MathCall& call)
{
    const URI* self = call.record<URI>();
    return self ? self->getText() : "";
}

void sprintfMember(Frame* frame)
{
    MathCall call(frame);
    std::string text = call.programName();
    text += "(\"";
    text += textOf(call);
    text += "\")";
    call.result()->setString(text.c_str());
}

void cast(Frame* frame)
{
    MathCall call(frame);
    Class* target = call.castTarget();
    if (target && target->typeChar() == 's')
        call.result()->setString(textOf(call));
    else if (target)
        call.refuseCast(target);
}

// Equal texts, byte for byte; a value of another kind (such as the int 0) is not equal.
void equal(Frame* frame)
{
    MathCall call(frame);
    const URI* self = call.record<URI>();
    const URI* other = call.count() > 0 && call.isOwn(0) ? MathCall::recordOf<URI>(call.argument(0)) : nullptr;
    call.result()->setInt(self && other && strcmp(self->getText(), other->getText()) == 0);
}

template <const char* (URI::*Part)() const>
void textPart(Frame* frame)
{
    MathCall call(frame);
    if (const URI* self = call.record<URI>())
        call.result()->setString((self->*Part)());
}

template <int32_t (*Read)(const URI&)>
void intPart(Frame* frame)
{
    MathCall call(frame);
    if (const URI* self = call.record<URI>())
        call.result()->setInt(Read(*self));
}

int32_t portNumber(const URI& uri)
{
    return uri.getPortNumber();
}
int32_t valid(const URI& uri)
{
    return *uri.getText() != 0;
}
int32_t hasFragment(const URI& uri)
{
    return uri.hasFragmentPart();
}
int32_t hasQuery(const URI& uri)
{
    return uri.hasQueryPart();
}

} // namespace

const MemberDefinition kURLMembers[] = {
    Z_RECORD_MEMBERS(URI, init),
    {"create", nullptr, "(:void;string:void;%t, string:void)", create},
    {"_sprintf", nullptr, "(:string)", sprintfMember},
    {"cast", nullptr, "(program:string)", cast},
    {"`==", nullptr, "(%t|int:int)", equal},
    {"all", nullptr, "readonly string", textPart<&URI::getText>},
    {"scheme", nullptr, "readonly string", textPart<&URI::getScheme>},
    {"schemeSpecific", nullptr, "readonly string", textPart<&URI::getSchemeSpecificPart>},
    {"user", nullptr, "readonly string", textPart<&URI::getUser>},
    {"password", nullptr, "readonly string", textPart<&URI::getPassword>},
    {"host", nullptr, "readonly string", textPart<&URI::getHost>},
    {"port", nullptr, "readonly string", textPart<&URI::getPort>},
    {"portNumber", nullptr, "readonly int", intPart<portNumber>},
    {"path", nullptr, "readonly string", textPart<&URI::getPath>},
    {"valid", nullptr, "readonly int", intPart<valid>},
    {"authority", nullptr, "readonly string", textPart<&URI::getAuthority>},
    {"hasFragment", nullptr, "readonly int", intPart<hasFragment>},
    {"fragment", nullptr, "readonly string", textPart<&URI::getFragment>},
    {"hasQuery", nullptr, "readonly int", intPart<hasQuery>},
    {"query", nullptr, "readonly string", textPart<&URI::getQuery>},
    {"branch", nullptr, "readonly string", textPart<&URI::getDirectory>},
    {"leaf", nullptr, "readonly string", textPart<&URI::getFileName>},
    {"extension", nullptr, "readonly string", textPart<&URI::getExtension>},
    {},
};

} // namespace ZScripting
