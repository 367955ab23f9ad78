// Import statements and module resolution: known contexts, host programs, registry
// files, and module sources compiled on the spot as classes.
#include <string.h>

#include <algorithm>

#include "InterpreterImpl.h"
#include "compiler/Compiler.h"
#include "runtime/LocalMedia.h"
#include "zutils/Implement.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

namespace {

// Passes the parser's messages on, naming the module's source.
class ModuleListener final : public ZUtils::Implement<CompileListener> {
public:
    ModuleListener(CompileListener* target, std::string sourceName)
        : mTarget(target), mSourceName(std::move(sourceName))
    {}
    // The source name handed in by the parser is ignored in favour of the one given at
    // construction. A null target drops the message.
    void report(const char* message, const char*, int32_t line) override
    {
        if (mTarget) {
            mTarget->report(message, mSourceName.c_str(), line);
        }
    }

private:
    CompileListener* mTarget;
    std::string mSourceName;
};

// The text must be longer than the suffix, so a bare ".zcom" does not count as a registry name.
bool endsWith(const std::string& text, const char* suffix)
{
    const size_t length = strlen(suffix);
    return text.size() > length && text.compare(text.size() - length, length, suffix) == 0;
}

} // namespace

// The name's form picks the route: a reflection prefix, a registry suffix, or otherwise a module.
// The first two only ask the host to load something and leave the scope's imports alone; a module
// is added to the current scope's list, once however often it is imported.
Result Compiler::compileImport(SyntaxTree* tree, TypeDesc& out)
{
    out = TypeDesc(kVoidType);
    const std::string name = tree->getText();
    if (name.empty()) {
        return reportError("invalid context", tree);
    }
    if (name.rfind(kReflectionPrefix, 0) == 0) {
        const std::string objectName = name.substr(strlen(kReflectionPrefix));
        if (!mHost || !mHost->addReflection(objectName)) {
            reportError("Could not find Reflection object '" + objectName + "'", tree);
            return kModuleNotFound;
        }
        return kSuccess;
    }
    if (endsWith(name, ".zcom")) {
        if (!mHost || !mHost->loadRegistry(name)) {
            reportError("registry not found, " + name, tree);
            return kModuleNotFound;
        }
        return kSuccess;
    }
    int32_t flags = 0;
    ClassContext* module = nullptr;
    Result result = importModule(name, true, flags, module);
    if (result == kModuleNotFound) {
        reportError("module not found, " + name, tree);
        return result;
    }
    // Other failures come from parsing or compiling the module, which have their own messages, so
    // no "module not found" is added.
    if (ZUtils::failed(result)) {
        return result;
    }
    std::vector<ClassContext*>& imports = mScopes.back()->imports;
    if (std::find(imports.begin(), imports.end(), module) == imports.end()) {
        imports.push_back(module);
    }
    return kSuccess;
}

// Tries the cheapest source first: a known context, then a host program, then a registry named
// after the module, and last a source file compiled on the spot. With allowLoad true, a known
// context counts only if it is a module.
Result Compiler::importModule(const std::string& name, bool allowLoad, int32_t& flags, ClassContext*& out)
{
    ClassContext* known = contextByName(name);
    if (const size_t dot = name.rfind('.'); !known && dot != std::string::npos) {
        // A program nested in a native module read before the program was added (by a
        // registry, reflection or a component program): the module reads its members again.
        ClassContext* parent = contextByName(name.substr(0, dot));
        const std::string last = name.substr(dot + 1);
        if (parent && parent->native && parent->native->programMembers.count(last) && !parent->members.count(last)) {
            reloadNative(parent);
            known = contextByName(name);
        }
    }
    if (known && (!allowLoad || known->isModule)) {
        out = known;
        return kSuccess;
    }
    if (known && known->native && name.find('.') != std::string::npos) {
        // A nested native program: reached as a member of its module, not imported itself.
        return kModuleNotFound;
    }
    if (!mHost) {
        return kModuleNotFound;
    }
    if (allowLoad && !name.empty() && name[0] != '.') {
        NativeClass* program = mHost->findProgram(name);
        // Only a name without dots is tried as a registry: "foo" loads "foo.zcom". The flag is set
        // even if the program is still missing afterwards, because findModulePrefix uses it to
        // start its search again.
        if (!program && name.find('.') == std::string::npos && mHost->loadRegistry(name + ".zcom")) {
            flags |= TypeFlags::Registry;
            program = mHost->findProgram(name);
        }
        if (program) {
            addNativeClass(program);
            out = contextForNative(program, name);
            out->isModule = true;
            return kSuccess;
        }
    }
    std::string text;
    std::string sourceName;
    if (!mHost->findModuleSource(name, mRootSource, text, sourceName)) {
        return kModuleNotFound;
    }
    auto interpreter = ZUtils::make<InterpreterImpl>();
    auto listener = ZUtils::make<ModuleListener>(mListener, sourceName);
    ZUtils::Ptr<SyntaxTree> root;
    Result result = interpreter->parseText(text.c_str(), kParseNoTokens, listener.get(), root.put());
    if (ZUtils::failed(result)) {
        return result;
    }
    // The tree must outlive this call, since member records and node information refer to it by
    // raw pointer.
    mOwnedTrees.push_back(root);
    mScripts.push_back(sourceName);
    ClassContext* module = newScriptClass(name);
    module->isModule = allowLoad;
    module->sourceName = sourceName;
    // Registered before its body is compiled, so if two modules import each other, the inner
    // import finds this context instead of compiling the source again without end.
    mContextsByName[name] = module;
    info(root.get()).classContext = module;
    Scope moduleScope;
    pushScope(&moduleScope);
    pushPosition(root.get());
    result = declareClassMembers(root.get(), module);
    if (ZUtils::succeeded(result)) {
        result = compileClassBodies(root.get(), module);
    }
    popPosition();
    popScope();
    module->state = 2;
    // moduleScope ends with this call, so the lasting context must not keep a link into that
    // chain. This and the pops above also run after a failed compile, which keeps the stacks
    // balanced.
    module->outerScope.next = nullptr;
    mScripts.pop_back();
    out = module;
    return result;
}

Result Compiler::resolveModulePath(const std::string& name, ClassContext*& context, std::string& rest, TypeDesc& type)
{
    Result found = findModulePrefix(name, context, rest, type);
    if ((found != kModuleNotFound && found != kNameNotFound) || !mHost) {
        return found;
    }
    // Once: a component class named like the path may bring the module with it, or
    // join the module that is known without it.
    std::string className = name;
    // Turns "a.b.c" into "a::b::c". The search resumes two characters on, just past the inserted
    // colons.
    for (size_t dot = className.find('.'); dot != std::string::npos; dot = className.find('.', dot + 2)) {
        className.replace(dot, 1, "::");
    }
    // Tries the longest class name first: "a::b::c", then "a::b", then "a". The first factory that
    // installs leads to one more search, whose result is final.
    while (!className.empty()) {
        if (mHost->installFactory(className)) {
            found = findModulePrefix(name, context, rest, type);
            return found == kModuleNotFound ? kNameNotFound : found;
        }
        const size_t colons = className.rfind("::");
        className = colons == std::string::npos ? std::string() : className.substr(0, colons);
    }
    return kNameNotFound;
}

Result Compiler::findModulePrefix(const std::string& name, ClassContext*& context, std::string& rest, TypeDesc& type)
{
    std::vector<std::string> retried;
    std::string prefix = name;
    while (!prefix.empty()) {
        int32_t flags = 0;
        ClassContext* module = nullptr;
        Result result = importModule(prefix, true, flags, module);
        // A newly loaded registry may have supplied a longer path, so the search starts again from
        // the full name. Each prefix can cause this once, which guarantees that the loop ends.
        if ((flags & TypeFlags::Registry) && std::find(retried.begin(), retried.end(), prefix) == retried.end()) {
            retried.push_back(prefix);
            prefix = name;
            continue;
        }
        if (ZUtils::succeeded(result) && module) {
            // For "a.b.c" found through prefix "a.b", rest is ".c", with its leading dot. The
            // first member name is cut from behind that dot up to the next one or the end.
            rest = name.substr(prefix.size());
            type = TypeDesc(static_cast<uint32_t>(module->typeCode), TypeFlags::Static | TypeFlags::ReadOnly);
            if (module->native && !rest.empty()) {
                const std::string first = rest.substr(1, rest.find('.', 1) - 1);
                const bool knownNatively = std::any_of(module->native->members.begin(), module->native->members.end(),
                                                       [&](auto& member) { return member.first == first; });
                // The host's description lists the member but the context does not have it yet, so
                // the context is refreshed before the path is followed.
                if (!module->members.count(first) && knownNatively) {
                    reloadNative(module);
                }
            }
            // Once a module matches, a bad member path ends the search; shorter prefixes are not
            // tried.
            if (ZUtils::failed(resolveMemberPath(rest, type))) {
                return kNameNotFound;
            }
            context = module;
            return kSuccess;
        }
        // Drops the last component. A dot at position 0 ends the search, so a name such as ".a" is
        // not cut down to nothing and looked up.
        const size_t dot = prefix.rfind('.');
        prefix = dot == std::string::npos || dot == 0 ? std::string() : prefix.substr(0, dot);
    }
    return kModuleNotFound;
}

} // namespace ZScripting
