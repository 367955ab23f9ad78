/*
 * Runs the compiler for tests without touching files: MemoryHost answers its requests from maps
 * and sets that a test fills, and CompilerFixture parses text, compiles it and gathers the outcome
 * in a Compiled. Parsing comes first, and a parse failure ends the run with the parser's messages.
 * A successful parse leads to compilation with a new listener. The fixture remembers the class
 * context of the last compiled program, so evaluate depends on an earlier call to program for its
 * scope.
 */
#include "CompilerTestSupport.h"

#include <string.h>

namespace ScriptTest {

bool MemoryHost::findModuleSource(const std::string& name, const std::string&, std::string& text,
                                  std::string& sourceName)
{
    // One leading dot is dropped, so ".util" and "util" find the same module, share one read
    // counter and both report "util.zs".
    const std::string plain = name[0] == '.' ? name.substr(1) : name;
    auto found = modules.find(plain);
    if (found == modules.end()) {
        return false;
    }
    // Counted only on a hit, which lets a test see how often a module's source was fetched.
    ++moduleReads[plain];
    text = found->second;
    sourceName = plain + ".zs";
    return true;
}

bool MemoryHost::loadRegistry(const std::string& fileName)
{
    // Nothing is loaded; a registry counts as loaded if the test listed its name.
    return registries.count(fileName) > 0;
}

ZScripting::NativeClass* MemoryHost::findProgram(const std::string& name)
{
    auto found = programs.find(name);
    return found == programs.end() ? nullptr : found->second;
}

bool MemoryHost::installFactory(const std::string& className)
{
    auto found = factories.find(className);
    if (found == factories.end()) {
        return false;
    }
    // Recorded before the action runs, so if an action installs another class, the outer one comes
    // first in the list.
    installed.push_back(className);
    found->second();
    return true;
}

// Gives the compiler a small set of predefined members to check calls against; max and cvt have
// two overloads each, and any takes a variable number of arguments.
CompilerFixture::CompilerFixture()
{
    compiler.addPredefMember("write", "(string:void)");
    compiler.addPredefMember("max", "(int,int:int;float,float:float)");
    compiler.addPredefMember("cvt", "(int:int;string:string)");
    compiler.addPredefMember("one", "(int:int)");
    compiler.addPredefMember("nothing", "(:void)");
    compiler.addPredefMember("any", "(mixed...:int)");
    compiler.addPredefMember("apply", "(closure,mixed:mixed)");
}

namespace {

std::vector<std::string> messagesOf(const std::vector<Report>& reports)
{
    std::vector<std::string> messages;
    for (const Report& report : reports) {
        messages.push_back(report.message);
    }
    return messages;
}

} // namespace

Compiled CompilerFixture::program(const std::string& text, const std::string& sourceName)
{
    Compiled compiled;
    Parsed parsed = parse(text);
    compiled.root = parsed.root;
    // A parse failure returns before lastProgram is set, so evaluate keeps using the program
    // compiled before it.
    if (ZUtils::failed(parsed.result)) {
        compiled.result = parsed.result;
        compiled.reports = parsed.reports;
        compiled.messages = messagesOf(parsed.reports);
        return compiled;
    }
    auto listener = ZUtils::make<RecordingListener>();
    compiled.result = compiler.compileProgram(parsed.root.get(), listener.get(), sourceName, compiled.type);
    // The context is read even if compilation failed; without node info, lastProgram becomes null.
    ZScripting::NodeInfo* info = compiler.nodeInfo(parsed.root.get());
    lastProgram = info ? info->classContext : nullptr;
    compiled.reports = listener->reports;
    compiled.messages = messagesOf(listener->reports);
    return compiled;
}

Compiled CompilerFixture::evaluate(const std::string& text, bool withProgram)
{
    Compiled compiled;
    Parsed parsed = parse(text);
    compiled.root = parsed.root;
    compiled.result = parsed.result;
    if (ZUtils::failed(parsed.result)) {
        compiled.messages = messagesOf(parsed.reports);
        return compiled;
    }
    auto listener = ZUtils::make<RecordingListener>();
    compiled.result =
        compiler.evaluate(parsed.root.get(), withProgram ? lastProgram : nullptr, listener.get(), compiled.type);
    compiled.reports = listener->reports;
    compiled.messages = messagesOf(listener->reports);
    return compiled;
}

// Uses a compiler of its own on the shared host, so the fixture's compiler and lastProgram are not
// affected.
ZScripting::TypeDesc CompilerFixture::typeString(const std::string& text, std::vector<std::string>* messages)
{
    auto listener = ZUtils::make<RecordingListener>();
    ZScripting::Compiler reader(&host);
    // Messages go to the listener of a compilation; an empty one gives it one.
    auto parsed = parse("");
    ZScripting::TypeDesc ignored;
    reader.compileProgram(parsed.root.get(), listener.get(), "types.zs", ignored);
    ZScripting::Compiler::TypeStringContext context{"m", text, "", "C", nullptr};
    // The cursor points into the string held by context, which must therefore outlive the parse.
    const char* cursor = context.typeString.c_str();
    ZScripting::TypeDesc type;
    // A failed parse may leave a half-filled type, so a default one is returned instead.
    if (!reader.parseTypeString(cursor, context, type)) {
        type = ZScripting::TypeDesc();
    }
    if (messages) {
        *messages = messagesOf(listener->reports);
    }
    return type;
}

// Tests the node itself before its children, so an outer match wins over an inner one. The
// returned pointer holds no reference; the caller must keep the tree alive while using it.
ZScripting::SyntaxTree* findTree(ZScripting::SyntaxTree* root, int32_t kind, const char* text)
{
    if (root->getKind() == kind && (!text || strcmp(root->getText(), text) == 0)) {
        return root;
    }
    for (uint32_t i = 0; i < root->getChildCount(); ++i) {
        ZUtils::Ptr<ZScripting::SyntaxTree> child;
        root->getChild(i, child.put());
        if (ZScripting::SyntaxTree* found = findTree(child.get(), kind, text)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace ScriptTest
