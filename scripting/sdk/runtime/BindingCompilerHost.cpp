/*
 * Answers the compiler's requests from a binding: module text, descriptions of native programs,
 * and the installing of factories. Descriptions are cached by program name in mPrograms.
 * findProgram fills an entry on first request, and describeAgain refills the same objects once
 * registries, reflections or component programs have changed the members. installFactory hands a
 * new loader to the binding and then calls syncPredef, which passes predef members on to the
 * compiler and does nothing until setCompiler has supplied one.
 */
#include "BindingCompilerHost.h"

#include "BindingImpl.h"
#include "LocalMedia.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"

namespace ZScripting {

namespace {

// The members of a program as names with type texts.
void describeMembers(Class* program, NativeClass& out)
{
    ZUtils::Ptr<ZUtils::StringCollector> names;
    if (ZUtils::failed(program->getMemberNames(nullptr, names.put())))
        return;
    ZUtils::forEachItem(names.get(), [&](const char* name) {
        const char* type = nullptr;
        // A member without a type text counts as "mixed"; one whose info cannot be read is left
        // out.
        if (ZUtils::succeeded(program->getMemberInfo(nullptr, name, nullptr, &type, nullptr, nullptr, nullptr)))
            out.members.emplace_back(name, type ? type : "mixed");
    });
}

} // namespace

bool readMediaText(ZIO::MediaObject* media, std::string& text)
{
    ZUtils::Ptr<ZIO::ReadStream> input;
    if (!media || ZUtils::failed(media->openRead(0, 0, input.put())) || !input)
        return false;
    text.clear();
    char buffer[4096];
    for (;;) {
        uint32_t count = 0;
        ZUtils::Result read = input->read(buffer, sizeof buffer, &count, true);
        // Appended before the result is checked, so a failing read can leave partial text behind.
        // Callers must go by the return value.
        text.append(buffer, count);
        if (ZUtils::failed(read))
            return false;
        // Only a successful read of zero bytes ends the text; a short read just goes round again.
        if (count == 0)
            return true;
    }
}

bool BindingCompilerHost::findModuleSource(const std::string& name, const std::string& rootSource, std::string& text,
                                           std::string& sourceName)
{
    ZUtils::Ptr<ZIO::MediaObject> referrer;
    // A script that came over the network takes no relative imports from there.
    if (!rootSource.empty() && isLocalUri(rootSource.c_str())) {
        ZIO::CURIManager uris;
        // A root that does not resolve leaves the referrer null, and findModule then has the
        // module path alone to search.
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (uris)
            uris->resolve(rootSource.c_str(), referrer.put());
    }
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (ZUtils::failed(mBinding->findModule(name.c_str(), referrer.get(), source.put())) ||
        !readMediaText(source.get(), text))
        return false;
    sourceName = source->uri() ? source->uri() : name;
    return true;
}

bool BindingCompilerHost::loadRegistry(const std::string& fileName)
{
    return mBinding->loadRegistry(fileName.c_str());
}

bool BindingCompilerHost::addReflection(const std::string& name)
{
    return mBinding->addNamedReflection(name.c_str());
}

NativeClass* BindingCompilerHost::findProgram(const std::string& name)
{
    auto known = mPrograms.find(name);
    if (known != mPrograms.end())
        return known->second.get();
    ZUtils::Ptr<Class> program;
    // A miss is not cached, so a program registered later under this name is still found.
    if (ZUtils::failed(mBinding->getProgram(name.c_str(), program.put())) || !program)
        return nullptr;
    return describeProgram(program.get(), name);
}

void BindingCompilerHost::describeAgain()
{
    // Copied first, because describeProgram can add nested programs to mPrograms during the walk.
    std::vector<std::string> names;
    for (const auto& [name, description] : mPrograms)
        names.push_back(name);
    for (const std::string& name : names) {
        ZUtils::Ptr<Class> program;
        if (ZUtils::succeeded(mBinding->getProgram(name.c_str(), program.put())) && program)
            describeProgram(program.get(), name);
    }
}

NativeClass* BindingCompilerHost::describeProgram(Class* program, const std::string& name)
{
    // std::map keeps its elements in place, so the nested calls below can insert entries without
    // disturbing this reference.
    std::unique_ptr<NativeClass>& description = mPrograms[name];
    if (!description)
        description = std::make_unique<NativeClass>();
    NativeClass* raw = description.get();
    raw->name = name;
    raw->members.clear();
    raw->programMembers.clear();
    describeMembers(program, *raw);
    for (const auto& [member, type] : raw->members) {
        // Searching backwards from position 0 makes this a prefix test.
        if (type.rfind("program(", 0) != 0)
            continue;
        ZUtils::Ptr<Value> value = newValue();
        ZUtils::Ptr<Class> valueType;
        if (ZUtils::failed(program->getMember(nullptr, member.c_str(), value.get())) ||
            ZUtils::failed(value->getClass(valueType.put())) || !valueType || valueType->typeChar() != 'p' ||
            !value->getData())
            continue;
        // The data word of a 'p' value is the pointer to the class itself.
        auto* nested = reinterpret_cast<Class*>(value->getData());
        const std::string nestedName = nested->getName();
        raw->programMembers[member] = nestedName;
        // The entry for `name` already exists here, which ends cycles: if A holds B and B holds A,
        // A and B are described once each and the recursion stops.
        if (!mPrograms.count(nestedName))
            describeProgram(nested, nestedName);
    }
    return raw;
}

bool BindingCompilerHost::installFactory(const std::string& className)
{
    ZUtils::CFactoryManager manager;
    if (!manager)
        return false;
    ZUtils::Ptr<ZUtils::ClassFactory> factory;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (ZUtils::failed(manager->getFactoryByName(className.c_str(), factory.put())) || !factory)
            return false;
    }
    ZUtils::Ptr<ZUtils::ClassFactoryExt> extended;
    if (ZUtils::failed(extended.query(factory.get())))
        return false;
    mBinding->installLoader(extended.get());
    if (mBinding->reflection().componentProgram(extended.get(), nullptr))
        describeAgain();
    syncPredef();
    return true;
}

void BindingCompilerHost::syncPredef()
{
    ZUtils::Ptr<Class> predef;
    if (!mCompiler || ZUtils::failed(mBinding->getProgram("predef", predef.put())) || !predef)
        return;
    NativeClass members;
    describeMembers(predef.get(), members);
    // The insert succeeds only for a new name, so repeated calls report each predef member once.
    for (auto& [name, type] : members.members)
        if (mPredefNames.insert(name).second)
            mCompiler->addPredefMember(name, type);
}

} // namespace ZScripting
