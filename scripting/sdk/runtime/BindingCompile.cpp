// What is where: the binding's compile and evaluate operations, the default compile
// listener that prints, and the filling of a program from a compiled class.
#include <stdio.h>

#include "BindingCompilerHost.h"
#include "BindingImpl.h"
#include "FunctionImpl.h"
#include "InterpreterImpl.h"
#include "RunningContext.h"
#include "ScriptingLog.h"
#include "ValueImpl.h"
#include "class/ClassImpl.h"
#include "front/SyntaxTreeImpl.h"
#include "generator/CodeGenerator.h"
#include "script/CompiledCode.h"
#include "zscripting/SourceLine.h"

namespace ZScripting {

namespace {

// Prints compile errors: "source:line: error: message" or "error: message", then,
// while the parse that found the error is still running, its source line and a marker
// under the offending token.
class PrintingListener final : public ZUtils::Implement<CompileListener> {
public:
    void report(const char* message, const char* sourceName, int32_t line) override
    {
        if (sourceName && *sourceName)
            printf("%s:%d: error: %s\n", sourceName, line, message);
        else
            printf("error: %s\n", message);
        ZUtils::Ptr<SyntaxTree> position;
        InterpreterImpl::instance()->getReportNode(position.put());
        ZUtils::Ptr<Token> error;
        if (position)
            position->getFirstToken(error.put());
        std::string text;
        std::string marker;
        if (sourceLineText(error.get(), text, marker)) {
            printf("%s\n", text.c_str());
            printf("%s\n", marker.c_str());
        }
        fflush(stdout);
    }
};

// Passes the run-time errors of an evaluation to its compile listener.
// It wants no thread events, so the evaluation runs on the fast paths.
class RunListener final : public ZUtils::Implement<Listener, ListenerInterest> {
public:
    explicit RunListener(CompileListener* target) : mTarget(target) {}
    void scriptMessage(const char* message, const char* sourceName, int32_t line) override
    {
        mTarget->report(message, sourceName, line);
    }
    void scriptStatus(Thread*, int32_t) override {}
    uint32_t wantedEvents() override { return 0; }

private:
    CompileListener* mTarget;
};

std::string sourceNameOf(SyntaxTree* tree, ZUtils::Ptr<ZIO::MediaObject>& media)
{
    ZUtils::Ptr<ZUtils::Unknown> source;
    tree->getSource(source.put());
    if (source && ZUtils::succeeded(media.query(source.get())) && media->uri())
        return media->uri();
    return std::string();
}

// Holds the compiler for one compile: the flag is cleared and the compiler reset at
// the end, whatever the way out.
class CompileSession {
public:
    CompileSession(Compiler& compiler, bool& busy) : mCompiler(compiler), mBusy(busy) { mBusy = true; }
    ~CompileSession()
    {
        mCompiler.reset();
        mBusy = false;
    }
    CompileSession(const CompileSession&) = delete;
    CompileSession& operator=(const CompileSession&) = delete;

private:
    Compiler& mCompiler;
    bool& mBusy;
};

ZUtils::Result reportFault(CompileListener* listener, const std::string& fault, const std::string& source,
                           SyntaxTree* tree)
{
    listener->report(fault.c_str(), source.empty() ? nullptr : source.c_str(), tree->getFirstLine());
    return ZUtils::kFailure;
}

} // namespace

CompileListener* defaultCompileListener()
{
    // Made on first use and kept for the process.
    static CompileListener* listener = ZUtils::make<PrintingListener>().detach();
    return listener;
}

void BindingImpl::prepareCompiler()
{
    if (!mCompiler) {
        mCompilerHost = std::make_unique<BindingCompilerHost>(this);
        mCompiler = std::make_unique<Compiler>(mCompilerHost.get());
        mCompilerHost->setCompiler(mCompiler.get());
        mGlobalContext = mCompiler->newGlobalContext("ZScript");
    }
    mCompilerHost->syncPredef();
}

ZUtils::Result BindingImpl::compile(ClassImpl* program, SyntaxTree* tree, uint32_t flags, CompileListener* listener)
{
    if (mCompiling)
        return ZUtils::raiseError(ZUtils::kFailure, "A compile is already running", scriptingCategory().id());
    initialize();
    prepareCompiler();
    ZUtils::Result compiled;
    {
        CompileSession session(*mCompiler, mCompiling);
        compiled = compileInto(program, tree, flags, listener ? listener : defaultCompileListener());
    }
    // The constants are made once the compiler is free again (they may import modules).
    const size_t constants = program->constantsInitializer();
    if (ZUtils::succeeded(compiled) && constants != ClassImpl::kNoInitializer)
        program->runConstantsInitializer(constants);
    return compiled;
}

ZUtils::Result BindingImpl::compileInto(ClassImpl* program, SyntaxTree* tree, uint32_t flags, CompileListener* listener)
{
    ZUtils::Ptr<CompileListener> held(listener);
    ZUtils::Ptr<SyntaxTree> root(tree);
    if (tree->getKind() != ClassNode && tree->getKind() != Sequence) {
        root = ZUtils::make<SyntaxTreeImpl>(ClassNode, nullptr, tree->getFirstLine(), tree->getFirstColumn(),
                                            tree->getLastLine(), tree->getLastColumn());
        root->addChild(tree);
    }
    ZUtils::Ptr<ZIO::MediaObject> media;
    const std::string source = sourceNameOf(tree, media);
    const bool withGlobals = !(flags & kCompileWithoutGlobals);
    TypeDesc type;
    ZUtils::Result compiled =
        mCompiler->compileProgram(root.get(), held.get(), source, type, withGlobals ? mGlobalContext : nullptr);
    if (ZUtils::failed(compiled))
        return compiled;
    NodeInfo* info = mCompiler->nodeInfo(root.get());
    ClassContext* context = info ? info->classContext : nullptr;
    if (!context)
        return reportFault(held.get(), "invalid context", source, tree);
    CodeGenerator generator(mCompiler.get(), flags, withGlobals ? mGlobalContext : nullptr);
    SlotScope outermost;
    generator.pushScope(&outermost);
    generator.generateClass(context);
    if (!generator.fault().empty())
        return reportFault(held.get(), generator.fault(), source, tree);
    auto code = ZUtils::make<CompiledCode>(generator.code().code(), generator.code().names());
    code->setSource(media.get());
    code->setFlags(flags);
    std::vector<ZUtils::Ptr<Class>> parents;
    for (const InheritEntry& inherit : context->inherits) {
        ZUtils::Ptr<Class> parent;
        ZUtils::Ptr<Value> module;
        if (ZUtils::succeeded(findProgram(inherit.className.c_str(), parent.put())) && parent)
            parents.push_back(parent);
        else if (ZUtils::succeeded(getModule(inherit.className.c_str(), media.get(), module.put())) &&
                 ZUtils::succeeded(module->getClass(parent.put())))
            parents.push_back(parent);
    }
    ZUtils::Ptr<Value> global;
    if (withGlobals)
        getGlobalObject(global.put());
    ZUtils::Result filled = program->reset(source.empty() ? "zscript" : source, parents, code.get(), global.get());
    if (ZUtils::failed(filled))
        return reportFault(held.get(), "the generated code failed verification: " + code->fault(), source, tree);
    for (const MemberRecord& member : context->memberList) {
        const size_t data[2] = {member.tree ? member.tree->getChildCount() - 2 : 0,
                                static_cast<size_t>(member.codePosition)};
        const uint32_t memberFlags = static_cast<uint32_t>(member.type.flags) & 0xFF;
        program->defineMember(member.name.c_str(), nullptr, mCompiler->typeString(member.type).c_str(), memberFlags,
                              (memberFlags & 0x4) ? data : nullptr);
    }
    program->setCompiledContext(this, context);
    if (context->instanceInit >= 0) {
        const size_t init[2] = {0, static_cast<size_t>(context->instanceInit)};
        program->defineMember("__INIT", nullptr, nullptr, 0x5, init);
    }
    if (context->constantsInit >= 0)
        program->setConstantsInitializer(static_cast<size_t>(context->constantsInit));
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::evaluate(SyntaxTree* tree, uint32_t flags, Value* context, Value* result,
                                     CompileListener* listener, Value* const* arguments, std::string* typeText)
{
    if (mCompiling)
        return ZUtils::raiseError(ZUtils::kFailure, "A compile is already running", scriptingCategory().id());
    if (!tree)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No syntax tree to evaluate", scriptingCategory().id());
    initialize();
    for (size_t i = 0; arguments && arguments[i]; ++i) {
        const std::string name = "$" + std::to_string(i + 1);
        defineGlobal(name.c_str(), nullptr, arguments[i]);
    }
    prepareCompiler();
    ZUtils::Ptr<CompileListener> held(listener ? listener : defaultCompileListener());
    ZUtils::Ptr<ZIO::MediaObject> media;
    const std::string source = sourceNameOf(tree, media);
    ZUtils::Ptr<CompiledCode> code;
    {
        CompileSession session(*mCompiler, mCompiling);
        for (size_t i = 0; arguments && arguments[i]; ++i)
            mGlobalContext->members["$" + std::to_string(i + 1)] = TypeDesc(kMixedType);
        TypeDesc type;
        std::map<std::string, TypeDesc> declared;
        // With a context object of a program this binding compiled, its members are in scope.
        ClassContext* scope = mGlobalContext;
        ZUtils::Ptr<Class> contextType;
        if (context && ZUtils::succeeded(context->getClass(contextType.put())))
            if (auto* compiled = dynamic_cast<ClassImpl*>(contextType.get());
                compiled && compiled->compiledBy() == this)
                scope = compiled->compiledContext();
        ZUtils::Result compiled = mCompiler->evaluate(tree, scope, held.get(), type, &declared, mGlobalContext);
        if (ZUtils::failed(compiled))
            return compiled;
        for (auto& [name, declaredType] : declared) {
            mGlobalContext->members[name] = declaredType;
            const std::string text = mCompiler->typeString(declaredType);
            defineGlobal(name.c_str(), text.c_str(), nullptr);
        }
        if (typeText)
            *typeText = mCompiler->typeString(type);
        CodeGenerator generator(mCompiler.get(), flags, mGlobalContext);
        SlotScope outermost;
        outermost.classContext = mGlobalContext;
        generator.pushScope(&outermost);
        generator.generateEval(tree);
        if (!generator.fault().empty())
            return reportFault(held.get(), generator.fault(), source, tree);
        code = ZUtils::make<CompiledCode>(generator.code().code(), generator.code().names());
        code->setSource(media.get());
        code->setFlags(flags);
        if (ZUtils::failed(code->verify()))
            return reportFault(held.get(), "the generated code failed verification: " + code->fault(), source, tree);
    }
    auto forward = ZUtils::make<RunListener>(held.get());
    InterpreterImpl* interpreter = InterpreterImpl::instance();
    const bool listening = ZUtils::succeeded(interpreter->addListener(forward.get()));
    auto function = ZUtils::make<FunctionImpl>(nullptr, code.get(), context, 0, 0);
    ZUtils::Ptr<Value> scratch;
    if (!result)
        scratch = ZUtils::make<ValueImpl>();
    ZUtils::Result ran = function->call(0, 0, nullptr, result ? result : scratch.get());
    if (listening)
        interpreter->removeListener(forward.get());
    return ran;
}

} // namespace ZScripting
