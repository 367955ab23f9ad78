// What is where: construction and the registries (programs, primitive types, module
// path), name resolution (lookup, getModule, findModule), the binding stack, global
// variables, and the loaders of native modules.
#include "BindingImpl.h"

#include "BindingCompilerHost.h"

#include <string.h>

#include "InterpreterImpl.h"
#include "LocalMedia.h"
#include "RunningContext.h"
#include "ScriptingLog.h"
#include "ThreadImpl.h"
#include "ValueImpl.h"
#include "class/ClassImpl.h"
#include "compiler/CompilerRecords.h"
#include "reflection/Marshaller.h"
#include "types/PrimitiveTypes.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/InstalledClasses.h"

namespace ZScripting {

namespace {

// A member of a module (or of a value a dotted name reaches) as a name resolves it: the
// value's own member, past a "->" member, which serves the reads that scripts write.
ZUtils::Result readNamedMember(Value* value, const char* name, Value* result)
{
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    auto* program = dynamic_cast<ClassImpl*>(type.get());
    // ClassImpl has its own overload with a flag that passes the "->" member by; any other class
    // is read through the plain interface.
    return program ? program->getMember(value, name, true, result) : type->getMember(value, name, result);
}

// Reads or assigns a global variable: the binding comes from the global program's
// hook, the variable from the member's name.
void globalAccessor(Frame* frame)
{
    ZUtils::Ptr<Class> program;
    // The binding's destructor clears this hook, so a global object that outlives its binding
    // neither reads nor assigns anything.
    if (ZUtils::failed(frame->program(program.put())) || !program->getHook())
        return;
    auto* binding = static_cast<BindingImpl*>(program->getHook()->data);
    Value* variable = binding->globalVariable(frame->name());
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    // An argument means assignment, and the result is then left unset; a call without arguments
    // reads the variable.
    if (frame->argumentCount() > 0)
        Value::assign(variable, frame->arguments()[0]);
    else
        Value::assign(result.get(), variable);
}

// A module name is dotted identifiers, optionally after one leading '.': nothing that
// could leave the folders it is searched in.
bool isModuleName(const char* name)
{
    // Examples: "a.b" and ".a.b" pass, while "", ".", "a.", "a..b", "..a" and "a/b" are refused.
    const char* c = name[0] == '.' ? name + 1 : name;
    bool segmentStart = true;
    for (; *c; ++c) {
        if (*c == '.') {
            if (segmentStart)
                return false;
            segmentStart = true;
            continue;
        }
        // A segment may begin with a digit, and bytes from 0x80 up are accepted so that UTF-8
        // names pass.
        bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || *c == '_' || (*c >= '0' && *c <= '9') ||
                      (static_cast<unsigned char>(*c) & 0x80);
        if (!letter)
            return false;
        segmentStart = false;
    }
    return !segmentStart;
}

// The first existing media of the candidate, the candidate + ".zs", or + ".pike".
ZUtils::Result probeModuleFile(const std::string& prefix, const char* name, ZIO::MediaObject** out)
{
    std::string candidate = prefix + name;
    // Only the module name is rewritten, so dots in the folder stay: prefix "lib.d/" with name
    // "a.b" gives "lib.d/a/b".
    for (size_t i = prefix.size(); i < candidate.size(); ++i)
        if (candidate[i] == '.')
            candidate[i] = '/';
    ZIO::CURIManager uris;
    if (!uris)
        return ZUtils::kFailure;
    for (const char* extension : {"", ".zs", ".pike"}) {
        ZUtils::Ptr<ZIO::MediaObject> media;
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        // Resolving a URI does not prove that something is there, hence the further exists() test.
        // Failures are suppressed because a missing candidate is normal here.
        if (ZUtils::succeeded(uris->resolve((candidate + extension).c_str(), media.put())) && media &&
            media->exists()) {
            *out = media.detach();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

} // namespace

BindingImpl::BindingImpl() : mReflection(std::make_unique<ReflectionRegistry>(this))
{
    PrimitiveTypes::acquire();
    // globalAccessor finds its way back to the binding through this pointer.
    mGlobalUser.data = this;
}

BindingImpl::~BindingImpl()
{
    mReflection->clear();
    // Set only when initialize() managed to register as a listener. The factory manager must not
    // keep a pointer to a binding that is gone.
    if (mListening) {
        ZUtils::CFactoryManager manager;
        if (manager)
            manager->removeListener(this);
    }
    mLoaders.clear();
    mEngineReflection = nullptr;
    mEngineDatabase = nullptr;
    mGlobalObject = nullptr;
    // Values may still hold the global program after the binding has gone; its hook
    // record lives in the binding, so the program lets go of it now.
    if (auto* global = dynamic_cast<ClassImpl*>(mGlobalProgram.get()))
        global->setHook(nullptr);
    mGlobalProgram = nullptr;
    // An uncounted pointer into mModules, so it is dropped before the cache releases its values.
    mPredef = nullptr;
    mModules.clear();
    mPrograms.clear();
    mGlobals.clear();
    mCompileListener = nullptr;
    // Pairs with the acquire in the constructor and comes after the programs and values above have
    // been let go.
    PrimitiveTypes::release();
}

ZUtils::Result BindingImpl::getPrimitiveType(int32_t typeChar, Class** out)
{
    // Type 'x' is answered as not found without asking PrimitiveTypes.
    Class* type = typeChar == 'x' ? nullptr : PrimitiveTypes::of(typeChar);
    *out = type;
    if (!type)
        return kNotFound;
    type->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::getProgram(const char* name, Class** out)
{
    *out = nullptr;
    // The first request triggers initialization, so that programs registered by the installed
    // loaders can be found. A null name is looked up as the empty name.
    initialize();
    auto found = mPrograms.find(name ? name : "");
    if (found == mPrograms.end())
        return kNotFound;
    *out = found->second.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::getProgramNames(ZUtils::StringCollector** out)
{
    initialize();
    ZUtils::CStringCollector names;
    if (!names)
        return ZUtils::kFailure;
    for (const auto& [key, program] : mPrograms) {
        // This is the program's own name, which may differ from the key it was registered under.
        const char* name = program->getName();
        names->add(1, &name);
    }
    *out = names.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::registerProgram(Class* program, const char* name)
{
    if (!program)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No program to register", scriptingCategory().id());
    initialize();
    // emplace does not overwrite: the first program registered under a name stays, and a second
    // one gets kAlreadyPresent.
    if (!mPrograms.emplace(name ? name : "", program).second)
        return kAlreadyPresent;
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::addReflection(ZUtils::Unknown* object)
{
    initialize();
    ZUtils::Ptr<ZReflection::Reflection> reflection;
    if (!object || ZUtils::failed(reflection.query(object)))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Not a reflection object", scriptingCategory().id());
    const ZUtils::Result added = mReflection->addReflection(reflection.get(), nullptr);
    // Later compiles see the programs and members the reflection brings.
    if (ZUtils::succeeded(added) && mCompilerHost)
        mCompilerHost->describeAgain();
    return added;
}

void BindingImpl::addEngineReflection()
{
    ZStore::CDatabaseManager databases;
    if (!databases)
        return;
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    ZUtils::Ptr<ZReflection::Reflection> reflection = ZStore::findNamedObject<ZReflection::Reflection>("zsdk");
    // The open databases are asked first. Only when they lack the object is the data file opened,
    // and mEngineDatabase then keeps that database for the life of the binding.
    if (!reflection && ZUtils::succeeded(findDataFile("zsdk.z2", mEngineDatabase.put())) && mEngineDatabase)
        reflection = ZStore::findNamedObject<ZReflection::Reflection>("zsdk");
    if (!reflection)
        return;
    mEngineReflection = reflection.get();
    addReflection(reflection.get());
}

bool BindingImpl::addNamedReflection(const char* name)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    ZUtils::Ptr<ZReflection::Reflection> reflection = ZStore::findNamedObject<ZReflection::Reflection>(name);
    if (!reflection)
        return false;
    return ZUtils::succeeded(addReflection(reflection.get()));
}

bool BindingImpl::loadRegistry(const char* fileName)
{
    ZUtils::CFactoryManager manager;
    // Anything but a plain registry file name is refused before the factory manager sees it.
    if (!manager || !isPlainRegistryName(fileName))
        return false;
    char registry[1024] = {};
    uint32_t length = sizeof registry;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (ZUtils::failed(manager->loadRegistry(fileName, &length, registry)))
            return false;
    }
    // The component programs are made before describeAgain, so the refreshed descriptions can
    // include what they add.
    addRegistryClasses(fileName);
    if (mCompilerHost)
        mCompilerHost->describeAgain();
    return true;
}

void BindingImpl::addRegistryClasses(const char* registryName)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!manager || ZUtils::failed(manager->enumRegistryClasses(registryName, classes.put())) || !classes)
        return;
    ZUtils::forEachOffering<ZUtils::ClassFactoryExt>(
        classes.get(), [&](ZUtils::ClassFactoryExt* factory) { mReflection->componentProgram(factory, nullptr); });
}

void BindingImpl::extendInterface(Class* program, const ZUtils::UUID& iid)
{
    // Reaches the loaders installed so far; installLoader catches up on existing interface
    // programs for a loader that comes later.
    for (const InstalledLoader& installed : mLoaders)
        installed.loader->extendInterface(program, iid);
}

ZUtils::Result BindingImpl::setModulePath(const char* path)
{
    mModulePath = path ? path : "";
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::wrapObject(ZUtils::Unknown* object, const char* typeName, Value* value)
{
    ZUtils::Ptr<Frame> frame;
    runningThread()->currentFrame(frame.put());
    Marshaller(frame.get(), true).wrapObject(value, object, nullptr, typeName);
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::wrapObjectAs(ZUtils::Unknown* object, Class* program, Value* value)
{
    ZUtils::Ptr<Frame> frame;
    runningThread()->currentFrame(frame.put());
    Marshaller(frame.get(), true).wrapObject(value, object, program, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::findProgram(const char* name, Class** out)
{
    *out = nullptr;
    // Goes through lookup, so a dotted path to a program held as a member works too, whereas
    // getProgram knows registered names only.
    ZUtils::Ptr<Value> value = ZUtils::make<ValueImpl>();
    ZUtils::Result found = lookup(name, value.get());
    if (ZUtils::failed(found))
        return found;
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    // Anything that is not a program value counts as not found. For type 'p' the data word is the
    // class pointer, which gets a reference for the caller.
    if (type->typeChar() != 'p')
        return kNotFound;
    *out = reinterpret_cast<Class*>(value->getData());
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::lookup(const char* name, Value* value)
{
    std::string text = name ? name : "";
    if (!text.empty()) {
        // Tries the longest module name first: "a.b.c" is tried as module "a.b.c", then "a.b",
        // then "a". What remains after the matching module is read as members.
        for (size_t end = text.size(); end != std::string::npos && end > 0;
             end = end == 0 ? std::string::npos : text.rfind('.', end - 1)) {
            ZUtils::Ptr<Value> module;
            // Without a referrer getModule compiles no source files, so a lookup finds only cached
            // or registered modules, besides registry and reflection names.
            if (ZUtils::failed(getModule(text.substr(0, end).c_str(), nullptr, module.put())))
                continue;
            Value::assign(value, module.get());
            // With "a.b.c" and module "a", end starts at 1. The first round reads member "b" and
            // moves end to 3, the second reads "c" and sets end to 5, the text's length, which
            // ends the loop.
            while (end < text.size()) {
                size_t next = text.find('.', end + 1);
                std::string member =
                    text.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1);
                // `value` is the object being read from, so each member is read into a fresh value
                // and then assigned over it.
                ZUtils::Ptr<Value> read = ZUtils::make<ValueImpl>();
                // Once a module has matched, a missing member ends the lookup; shorter module
                // names and predef are not tried.
                if (ZUtils::failed(readNamedMember(value, member.c_str(), read.get())))
                    return kNotFound;
                Value::assign(value, read.get());
                end = next == std::string::npos ? text.size() : next;
            }
            return ZUtils::kSuccess;
        }
    }
    ZUtils::Ptr<Value> predef;
    ZUtils::Result found = getModule("", nullptr, predef.put());
    if (ZUtils::failed(found))
        return found;
    if (text.empty() || text == "predef")
        return Value::assign(value, predef.get());
    ZUtils::Ptr<Value> read = ZUtils::make<ValueImpl>();
    // The whole text is taken as one predef member name, dots included.
    if (ZUtils::failed(readNamedMember(predef.get(), text.c_str(), read.get())))
        return kNotFound;
    return Value::assign(value, read.get());
}

Value* BindingImpl::loadPredefModule()
{
    ZUtils::Ptr<Value> module;
    // Called for its side effect: getModule sets mPredef when it builds the module with the empty
    // key. After a failure mPredef stays null, and the next call tries again.
    getModule("", nullptr, module.put());
    return mPredef;
}

ZUtils::Result BindingImpl::getModule(const char* name, ZIO::MediaObject* referrer, Value** out)
{
    *out = nullptr;
    std::string key = name ? name : "";
    // Both spellings of predef share the empty key, so there is one cached value for mPredef to
    // point at.
    if (key == "predef")
        key.clear();
    if (auto cached = mModules.find(key); cached != mModules.end()) {
        // An empty entry records an earlier failed search and answers without touching the files
        // again.
        if (!cached->second)
            return kNotFound;
        *out = cached->second.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    const bool reflectionName = key.rfind(kReflectionPrefix, 0) == 0;
    if (reflectionName || isPlainRegistryName(key.c_str())) {
        // A failed load returns without a cache entry, so a later import tries again.
        if (reflectionName ? !addNamedReflection(key.c_str() + strlen(kReflectionPrefix)) : !loadRegistry(key.c_str()))
            return kNotFound;
        // The null value is cached as a marker, so importing the same name again does not load it
        // a second time.
        ZUtils::Ptr<Value> loaded = ZUtils::make<ValueImpl>();
        mModules[key] = loaded;
        *out = loaded.detach();
        return ZUtils::kSuccess;
    }
    // A relative name bypasses the registered programs and can only come from a source file near
    // the referrer.
    bool relative = !key.empty() && key[0] == '.';
    ZUtils::Ptr<Class> program;
    ZUtils::Result registered =
        relative ? ZUtils::kFailure : getProgram(key.empty() ? "predef" : key.c_str(), program.put());
    if (!program && referrer) {
        ZUtils::Ptr<ZIO::MediaObject> source;
        if (ZUtils::succeeded(findModule(key.c_str(), referrer, source.put())))
            program = programOfSource(source.get());
        if (!program) {
            mModules[key] = nullptr;
            return kNotFound;
        }
    }
    // A miss without a referrer is not cached, so a program registered afterwards under this name
    // is found.
    if (!program)
        return registered;
    ZUtils::Ptr<Value> module = ZUtils::make<ValueImpl>();
    // When no object can be made of the program, the module's value is the program itself.
    if (ZUtils::failed(program->initObject(nullptr, 0, nullptr, module.get())))
        module->set(program.get(), reinterpret_cast<DataWord>(program.get()));
    mModules[key] = module;
    // Not counted: the entry just stored in mModules keeps the value alive.
    if (key.empty())
        mPredef = module.get();
    *out = module.detach();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<Class> BindingImpl::programOfSource(ZIO::MediaObject* source)
{
    ZUtils::Ptr<SyntaxTree> tree;
    // A source that does not parse gives null, which getModule records as a module not found.
    if (ZUtils::failed(InterpreterImpl::instance()->parseMedia(source, 0, nullptr, tree.put())) || !tree)
        return nullptr;
    ZUtils::Ptr<Class> program = ZUtils::make<ClassImpl>();
    // A module whose compile reports errors is still used.
    program->compileTree(tree.get(), 0, nullptr);
    return program;
}

ZUtils::Result BindingImpl::findModule(const char* name, ZIO::MediaObject* referrer, ZIO::MediaObject** out)
{
    *out = nullptr;
    // Checked before any path is built, since the name becomes part of a file path below.
    if (!name || !isModuleName(name))
        return ZUtils::kFailure;
    bool relative = name[0] == '.';
    const char* bare = relative ? name + 1 : name;
    if (!relative) {
        size_t start = 0;
        // Splits the path at ';'. For "lib;ext" the first round takes "lib" and moves start to 4,
        // the second takes "ext" and stops as no separator follows. Empty entries, as in "a;;b",
        // are skipped.
        while (start <= mModulePath.size()) {
            size_t end = mModulePath.find(';', start);
            std::string entry = mModulePath.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!entry.empty() && ZUtils::succeeded(probeModuleFile(entry + "/", bare, out)))
                return ZUtils::kSuccess;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    const char* path = referrer ? referrer->uri() : nullptr;
    std::string folder = path ? path : "";
    size_t slash = folder.find_last_of("/\\");
    // Keeps the referrer's path up to its last slash: "scripts/main.zs" with module "util" probes
    // "scripts/util" and its extensions. A referrer without a slash offers no folder to search.
    if (slash != std::string::npos && ZUtils::succeeded(probeModuleFile(folder.substr(0, slash + 1), bare, out)))
        return ZUtils::kSuccess;
    return ZUtils::kFailure;
}

ZUtils::Result BindingImpl::initialize()
{
    if (mInitialized)
        return ZUtils::kSuccess;
    // Set before the work starts, because loaders receive this binding during installation and may
    // call methods such as registerProgram that call initialize() again. Those nested calls must
    // return at once.
    mInitialized = true;
    InterpreterImpl::instance();
    ZUtils::CFactoryManager manager;
    if (!manager)
        return ZUtils::kSuccess;
    mListening = ZUtils::succeeded(manager->addListener(this));
    // If the walk over the installed factories fails, the engine's reflection is not added either,
    // yet the binding still counts as initialized.
    if (!ZUtils::forEachInstalledFactory(manager.get(), Loader::kIID,
                                         [&](ZUtils::ClassFactoryExt* factory) { installLoader(factory); }))
        return ZUtils::kSuccess;
    addEngineReflection();
    return ZUtils::kSuccess;
}

void BindingImpl::installLoader(ZUtils::ClassFactoryExt* factory)
{
    ZUtils::Ptr<Loader> loader;
    {
        // A factory that cannot supply a loader is passed over quietly.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        if (ZUtils::failed(factory->createInstance(nullptr, Loader::kIID, loader.putVoid())) || !loader)
            return;
    }
    // The factory is kept beside its loader so that factoryAdded can recognize the pair by class
    // id on removal.
    mLoaders.push_back({factory, loader});
    loader->install(mIsDefault, this);
    // Interface programs generated before this loader arrived get its members now.
    for (const auto& [program, iid] : mReflection->interfacePrograms())
        loader->extendInterface(program, iid);
}

void BindingImpl::factoryAdded(const ZUtils::UUID& clsid, uint32_t kind)
{
    if (!mInitialized)
        return;
    if (kind == ZUtils::FactoryManagerListener::FactoryRemoved) {
        for (auto it = mLoaders.begin(); it != mLoaders.end(); ++it) {
            ZUtils::UUID id;
            if (ZUtils::succeeded(it->factory->getCLSID(id)) && id == clsid) {
                // Erasing invalidates the iterator, so the loop must be left right here. One
                // removal event takes out at most one loader.
                mLoaders.erase(it);
                return;
            }
        }
        return;
    }
    if (kind != ZUtils::FactoryManagerListener::FactoryEntered)
        return;
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (!manager || ZUtils::failed(manager->getFactoryExt(clsid, factory.put())))
        return;
    // A newly entered factory matters only if it lists the Loader interface. Returning at the
    // first match installs it once even if the interface is listed twice.
    for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
        ZUtils::UUID iid;
        if (ZUtils::succeeded(factory->getInterface(i, iid)) && iid == Loader::kIID) {
            installLoader(factory.get());
            return;
        }
    }
}

ZUtils::Result BindingImpl::enter()
{
    // The binding goes on a stack that belongs to the running thread, so each enter() needs its
    // leave() on the same thread, properly nested.
    runningThread()->pushBinding(this);
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::leave()
{
    return runningThread()->popBinding();
}

ZUtils::Result BindingImpl::getGlobalObject(Value** out)
{
    // Made on first request and then shared. mGlobalProgram is created here too, so code that
    // needs it must call this first.
    if (!mGlobalObject) {
        ClassDefinition definition;
        definition.name = "ZScript";
        definition.flags = kUncountedData;
        definition.hook = &mGlobalUser;
        mGlobalProgram = ZUtils::make<ClassImpl>();
        mGlobalProgram->define(&definition);
        mGlobalObject = ZUtils::make<ValueImpl>();
        // The cast to Binding comes first because a class with several bases can have a different
        // address for each; whoever reads the data word back must treat it as a Binding pointer.
        mGlobalObject->set(mGlobalProgram.get(), reinterpret_cast<DataWord>(static_cast<Binding*>(this)));
    }
    *out = mGlobalObject.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result BindingImpl::defineGlobal(const char* name, const char* typeText, Value* value)
{
    // Defining a name again replaces its value, and since globalAccessor looks the name up on each
    // call, existing users see the new one.
    mGlobals[name] = value;
    // A global defined from outside a compile is known to later compiles, of any type.
    if (mGlobalContext && mGlobalContext->members.count(name) == 0)
        mGlobalContext->members[name] = TypeDesc(kMixedType);
    // Fetched only to make sure that mGlobalProgram exists for the next step.
    ZUtils::Ptr<Value> global;
    getGlobalObject(global.put());
    // Every global defined here shares one accessor, which tells them apart by the frame's name.
    defineMember(mGlobalProgram.get(), name, nullptr, typeText, globalAccessor);
    return ZUtils::kSuccess;
}

Value* BindingImpl::globalVariable(const char* name)
{
    // Indexing creates the slot for an unknown name. The returned pointer is not counted; mGlobals
    // holds the value, and redefining the global replaces it.
    ZUtils::Ptr<Value>& variable = mGlobals[name];
    if (!variable)
        variable = ZUtils::make<ValueImpl>();
    return variable.get();
}

void BindingImpl::scriptMessage(const char* message, const char* sourceName, int32_t line)
{
    // Without a compile listener the message is dropped.
    if (mCompileListener)
        mCompileListener->scriptMessage(message, sourceName, line);
}

void BindingImpl::scriptStatus(Thread* thread, int32_t event)
{
    if (mCompileListener)
        mCompileListener->scriptStatus(thread, event);
}

} // namespace ZScripting
