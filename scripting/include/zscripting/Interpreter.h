// The entry to the script language: parsing ZScript text into a syntax tree.
//
//     ZUtils::Ptr<ZScripting::SyntaxTree> root;
//     ZUtils::Result result = interpreter->parseText("int x = 1;", 0, listener, root.put());
//
// Only one parse runs at a time in the process; a parse asked for while another runs
// (from a listener, say) fails with ZUtils::kFailure. Errors in the text go to the
// compile listener with their line; the position node of the report being delivered
// is available from getReportNode meanwhile, with the offending token as its
// first and last token (when the parse keeps its tokens), from which a listener
// rebuilds the source line (SourceLine.h).
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zscripting/SyntaxTree.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScripting {

class Binding;
class Listener;
class Thread;
class Value;
using ThreadEntry = void (*)(Thread* thread, void* data);

// Parse flags: with kParseNoTokens the parse keeps no token list.
inline constexpr uint32_t kParseNoTokens = 1;

// Result codes of a parse.
inline constexpr ZUtils::Result kSyntaxErrorAtEnd = ZUtils::resultCode(0x80041205);
inline constexpr ZUtils::Result kSyntaxError = ZUtils::resultCode(0x80041206);
inline constexpr ZUtils::Result kNestedTooDeeply = ZUtils::resultCode(0x80041207);

// Told of every error found in a script.
class CompileListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(CompileListener, ZUtils::Unknown, "{55E8E9B7-E3BA-4612-BE4D-9323CF4D8C5A}");

    // The message, the source's name (null for text parsed from memory) and the line.
    virtual void report(const char* message, const char* sourceName, int32_t line) = 0;
};

class Interpreter : public ZUtils::Unknown {
public:
    Z_INTERFACE(Interpreter, ZUtils::Unknown, "{55F4F990-30C5-11DA-AB36-009096F0E24A}");

    // Parses UTF-8 text (null fails with ZUtils::kInvalidData); on success *root gets
    // the root node (an empty Sequence for an empty text), counted.
    virtual ZUtils::Result parseText(const char* text, uint32_t flags, CompileListener* listener,
                                     SyntaxTree** root) = 0;
    // Parses the content of a media object, read from its start; the root gets the
    // object as its source and reports name it by its URI. A failure to open the
    // object is returned as it is.
    virtual ZUtils::Result parseMedia(ZIO::MediaObject* source, uint32_t flags, CompileListener* listener,
                                      SyntaxTree** root) = 0;
    // The position node of the report being delivered now, counted; null when none.
    virtual ZUtils::Result getReportNode(SyntaxTree** out) = 0;
    // The process-wide default binding (made on first use), counted.
    virtual ZUtils::Result getDefaultBinding(Binding** out) = 0;
    // Registers a listener of script errors and thread events (not counted);
    // kAlreadyPresent when it is registered already.
    virtual ZUtils::Result addListener(Listener* listener) = 0;
    // kNotFound when it is not registered.
    virtual ZUtils::Result removeListener(Listener* listener) = 0;
    // Starts a cooperative task "ZScript runtime" that calls entry(its thread, data); the
    // thread is registered under the new task with the name (or "Thread(%d)") and the
    // argument as description. *out (when not null) gets the thread, counted.
    virtual ZUtils::Result startThread(const char* name, const char* argument, ThreadEntry entry, void* data,
                                       Thread** out) = 0;
    // The script thread of the calling cooperative task, made on first request.
    virtual ZUtils::Result currentThread(Thread** out) = 0;
    // Every registered thread in ascending task id order.
    virtual ZUtils::Result getThreads(ZUtils::UnknownCollector** out) = 0;
    // Resets and lets go of every thread and listener; the interpreter stays usable.
    virtual ZUtils::Result shutdown() = 0;
    // Compiles a statement or expression tree against the globals of the running
    // binding and runs it at once, with `object` (may be null) in scope; `arguments`
    // (null-terminated, may be null) become the globals "$1", "$2" ... Globals the
    // text declares stay defined. Errors go to the listener.
    virtual ZUtils::Result run(SyntaxTree* tree, uint32_t flags, Value* object, Value* result,
                               CompileListener* listener, Value* const* arguments) = 0;
    // The type text of the result of the last run ("void" for a statement).
    virtual const char* resultType() = 0;
};

// The interface of compiled script programs, whose handler class loads script files.
inline constexpr ZUtils::UUID kProgramInterfaceId = ZUtils::UUID::literal("{9E5084B0-5263-11D9-8326-009096F0E24A}");
inline constexpr ZUtils::UUID kProgramClassId = ZUtils::UUID::literal("{337732C0-4095-11DA-AB36-009096F0E24A}");
inline constexpr const char* kScriptMimeType = "text/x-script.zscript";

class CScriptFileTypes : public ZUtils::Ptr<ZIO::FileMimeProvider> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F7682590-A253-4F89-8431-83394939915F}");
    CScriptFileTypes() : Ptr(kCLSID) {}
};

class CInterpreter : public ZUtils::Ptr<Interpreter> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{573457C0-30C5-11DA-AB36-009096F0E24A}");
    CInterpreter() : Ptr(kCLSID) {}
};

} // namespace ZScripting
