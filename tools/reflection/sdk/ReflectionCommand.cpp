/*
 * Turns a header into a reflection object and, when asked, into a printed listing. run() picks the
 * object name, takes the object from the output database or makes one in memory, and hands it to
 * ReflectionBuilder, which fills it. The listing then walks the finished object from its root
 * namespace down, with the indent growing at each level. Listing text goes through write(), which
 * finds its stream by way of mContext, so run() stores the context before anything is printed.
 * Failures and the closing message go to the error stream instead.
 */
#include "ReflectionCommand.h"

#include <ctype.h>
#include <string.h>

#include "ReflectionBuilder.h"
#include "zreflection/ReflectionManager.h"
#include "zstore/Database.h"
#include "zutils/EnumWalk.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZReflectionTools {

namespace {

// A pattern with a single %s leaves `b` unused, which printf-style formatting allows.
std::string format(const char* pattern, const std::string& a, const std::string& b = std::string())
{
    return ZUtils::String().printf(pattern, a.c_str(), b.c_str()).utf8();
}

// The line that heads a list of `count` items, one step in from `indent`.
std::string countLine(const std::string& indent, uint32_t count, const char* items)
{
    return ZUtils::String().printf("%s    %d %s.\n", indent.c_str(), static_cast<int>(count), items).utf8();
}

} // namespace

// mNameOption is stored only when both the option object and the option list exist. Otherwise it
// stays null, which run() tests before reading it.
ReflectionCommand::ReflectionCommand()
{
    init("reflection", "refl", "Generate reflection data", "=file:The filename of the file to be parsed",
         "Parse files to produce reflection data");
    ZShell::CStringOption name;
    if (name && options()) {
        ZShell::declareOption(options(), name.get(), "n-name", "the name of the produced reflection object");
        mNameOption = name;
    }
    mDebugOption = addBoolOption("d-debug", "debug mode", false);
    mNoCommentOption = addBoolOption("c-nocomment", "do not store documentation comments", false);
}

std::string ReflectionCommand::uriText(const char* fileName)
{
    std::string name = fileName ? fileName : "";
    size_t colon = name.find(':');
    bool hasScheme = colon != std::string::npos && colon > 1;
    // One character outside the set ends the test, so "my dir:x" gets the file prefix because of
    // its space. The cast matters because isalnum() is undefined for negative char values.
    for (size_t i = 0; hasScheme && i < colon; ++i)
        hasScheme = isalnum(static_cast<unsigned char>(name[i])) || name[i] == '+' || name[i] == '-' || name[i] == '.';
    if (hasScheme)
        return name;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return "file:///" + name;
}

// Asks the context for its output on each call and drops the text silently when there is no
// context or no output.
void ReflectionCommand::write(const std::string& text)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    if (mContext && ZUtils::succeeded(mContext->getOutput(output.put())) && output)
        output->write(text.c_str());
}

ZUtils::Result ReflectionCommand::run(ZStore::EditContext* context)
{
    // Kept as a plain pointer for write(); the dump methods print nothing without it.
    mContext = context;
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    auto fail = [&](const std::string& text) {
        if (error)
            error->write(text.c_str());
        return ZUtils::kFailure;
    };
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    if (!words || words->getCount() == 0)
        return fail("cannot produce reflection, no specified file\n");
    // Only the first word is read as a file; further words are ignored.
    std::string file = words->getEntry(0);
    std::string objectName = mNameOption && mNameOption->isSet() && mNameOption->getValue() ? mNameOption->getValue()
                                                                                            : uriText(file.c_str());

    ZUtils::Ptr<ZStore::Database> output;
    context->getOutputDatabase(output.put());
    ZUtils::Ptr<ZReflection::Reflection> reflection;
    // With a database the object is created under its name before the parse, so the builder fills
    // an object that is already stored there. Without one it lives only as long as `reflection`.
    if (output) {
        ZUtils::Result created = output->createObject(0, objectName.c_str(), ZReflection::CReflection::kCLSID,
                                                      ZReflection::Reflection::kIID, reflection.putVoid());
        if (ZUtils::failed(created))
            return created;
    } else {
        reflection = ZReflection::CReflection();
    }
    if (!reflection)
        return ZUtils::kFailure;

    // The last argument is negated because the option says what to leave out. A missing option
    // counts as unset, so comments are kept by default.
    ReflectionBuilder builder(context, mDebugOption && mDebugOption->getValue(),
                              !(mNoCommentOption && mNoCommentOption->getValue()));
    ZUtils::Result built = builder.buildReflection(file.c_str(), reflection.get());
    if (ZUtils::failed(built)) {
        // This one result means the input gave nothing to count, so it gets its own message. Other
        // failures report the builder's error count, with the plural only above 1: "(1 error)",
        // "(2 errors)".
        if (built == ZUtils::resultCode(0x80040001))
            return fail(format("Cannot open input file: %s\n", file));
        return fail(ZUtils::String()
                        .printf("%s has failed (%d error%s).\n", name(), static_cast<int>(builder.errorCount()),
                                builder.errorCount() > 1 ? "s" : "")
                        .utf8());
    }
    ZUtils::Ptr<ZReflection::Namespace> root;
    reflection->getRoot(root.put());
    // Without a database the listing is the only result, so it is printed regardless of verbosity;
    // with one it needs verbose mode.
    if (root && (!output || context->isVerbose()))
        dumpNamespace(root.get(), "");
    // Reached only after a successful build, since the failures above return first.
    if (output)
        output->flush();
    if (error)
        error->write(ZUtils::String().printf("%s has succeeded and terminated.\n", name()).utf8());
    return ZUtils::kSuccess;
}

// `count` only feeds the heading; the lines come from the collector itself. Values are shown as 32
// bits, so -1 prints as 0xffffffff.
void ReflectionCommand::dumpConstants(ZUtils::UnknownCollector* constants, uint32_t count, const std::string& indent)
{
    write(countLine(indent, count, "constants"));
    for (auto& constant : ZUtils::objectsOf<ZReflection::Constant>(constants))
        write(ZUtils::String()
                  .printf("%s%s = 0x%08x\n", (indent + "        ").c_str(), constant->getName(),
                          static_cast<uint32_t>(constant->getValue()))
                  .utf8());
}

// Recurses through child namespaces, four spaces deeper each time. A null name marks the default
// namespace and must be tested before format(), because a std::string cannot be built from null.
// Sections with no entries are left out altogether. For a namespace directly under the root, the
// name is at column 4, its headings at 8 and its constants at 12.
void ReflectionCommand::dumpNamespace(ZReflection::Namespace* ns, const std::string& indent)
{
    const char* nsName = ns->getName();
    write(nsName ? format("%sstart namespace %s\n", indent, nsName) : format("%sstart default namespace\n", indent));
    if (ns->getConstantCount()) {
        ZUtils::Ptr<ZUtils::UnknownCollector> constants;
        ns->getConstants(constants.put());
        dumpConstants(constants.get(), ns->getConstantCount(), indent);
    }
    if (ns->getInterfaceCount()) {
        write(countLine(indent, ns->getInterfaceCount(), "interfaces"));
        ZUtils::Ptr<ZUtils::UnknownCollector> interfaces;
        ns->getInterfaces(interfaces.put());
        for (auto& description : ZUtils::objectsOf<ZReflection::Interface>(interfaces.get()))
            dumpInterface(description.get(), indent + "    ");
    }
    if (ns->getNamespaceCount()) {
        write(countLine(indent, ns->getNamespaceCount(), "namespaces"));
        ZUtils::Ptr<ZUtils::UnknownCollector> children;
        ns->getNamespaces(children.put());
        for (auto& child : ZUtils::objectsOf<ZReflection::Namespace>(children.get()))
            dumpNamespace(child.get(), indent + "    ");
    }
    write(nsName ? format("%send namespace %s\n", indent, nsName) : format("%send default namespace\n", indent));
}

// Parents are given by full name, as they may lie in another namespace. Unlike the constants, the
// methods heading is printed even when the count is 0.
void ReflectionCommand::dumpInterface(ZReflection::Interface* description, const std::string& indent)
{
    write(format("%sinterface %s\n", indent, description->getName()));
    ZUtils::Ptr<ZUtils::UnknownCollector> parents;
    description->getParents(parents.put());
    for (auto& parent : ZUtils::objectsOf<ZReflection::Interface>(parents.get()))
        write(format("%s  child of %s\n", indent, parent->getFullName()));
    if (description->getConstantCount()) {
        ZUtils::Ptr<ZUtils::UnknownCollector> constants;
        description->getConstants(constants.put());
        dumpConstants(constants.get(), description->getConstantCount(), indent);
    }
    write(countLine(indent, description->getMethodCount(), "methods"));
    ZUtils::Ptr<ZUtils::UnknownCollector> methods;
    description->getMethods(methods.put());
    for (auto& method : ZUtils::objectsOf<ZReflection::Method>(methods.get()))
        write(format("%s%s\n", indent + "        ", method->getSignature()));
}

} // namespace ZReflectionTools
