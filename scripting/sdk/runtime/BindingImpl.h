// "ZScripting::CBinding": the registry and name space of running scripts. It holds the
// registered programs, the module cache and search path, the global variables and the
// loaders of native modules, and resolves every name a script imports or looks up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reflection/ReflectionRegistry.h"
#include "zscripting/NativeModules.h"
#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class BindingCompilerHost;
class ClassImpl;
class Compiler;
struct ClassContext;

// Compile flag: the program does not see the globals.
inline constexpr uint32_t kCompileWithoutGlobals = 0x4;

inline constexpr ZUtils::UUID kBindingClassId = ZUtils::UUID::literal("{BE27BE80-B920-11DC-A3E9-00FFF7E4FA55}");

// The compile listener that prints errors to standard output, for compiles and
// parses that name no listener of their own (made once, kept for the process).
CompileListener* defaultCompileListener();

class BindingImpl final : public ZUtils::Implement<Binding, ZUtils::FactoryManagerListener, Listener> {
public:
    BindingImpl();
    ~BindingImpl() override;

    ZUtils::Result lookup(const char* name, Value* value) override;
    ZUtils::Result getPrimitiveType(int32_t typeChar, Class** out) override;
    ZUtils::Result findProgram(const char* name, Class** out) override;
    ZUtils::Result wrapObject(ZUtils::Unknown* object, const char* typeName, Value* value) override;
    ZUtils::Result wrapObjectAs(ZUtils::Unknown* object, Class* program, Value* value) override;
    ZUtils::Result getProgram(const char* name, Class** out) override;
    ZUtils::Result getProgramNames(ZUtils::StringCollector** out) override;
    ZUtils::Result registerProgram(Class* program, const char* name) override;
    ZUtils::Result addReflection(ZUtils::Unknown* reflection) override;
    const char* getModulePath() override { return mModulePath.c_str(); }
    ZUtils::Result setModulePath(const char* path) override;
    bool isInitialized() override { return mInitialized; }
    ZUtils::Result initialize() override;
    ZUtils::Result enter() override;
    ZUtils::Result leave() override;
    ZUtils::Result defineGlobal(const char* name, const char* typeText, Value* value) override;
    ZUtils::Result getGlobalObject(Value** out) override;
    ZUtils::Result reserved() override { return ZUtils::kNotImplemented; }

    void factoryAdded(const ZUtils::UUID& clsid, uint32_t kind) override;
    bool classNotFound(const ZUtils::UUID&) override { return false; }
    void registryChanged(const char*, uint32_t) override {}
    bool registryNotFound(const char*) override { return false; }

    void scriptMessage(const char* message, const char* sourceName, int32_t line) override;
    void scriptStatus(Thread* thread, int32_t event) override;

    void setDefault() { mIsDefault = true; }
    // The value of a module: a registered program, a cached module, or (with a
    // referrer, the importing script's source) a module source along the search path.
    // A registry file name or "reflection:" and an object name is no module: importing
    // it loads the registry or adds the reflection, and the value is null.
    ZUtils::Result getModule(const char* name, ZIO::MediaObject* referrer, Value** out);
    // The value of the predef module (not counted: the module cache holds it), or null.
    Value* predefModule() { return mPredef ? mPredef : loadPredefModule(); }
    // The source of a module name: each search path entry, then the referrer's folder.
    ZUtils::Result findModule(const char* name, ZIO::MediaObject* referrer, ZIO::MediaObject** out);
    // The global variable of that name, made null on first use.
    Value* globalVariable(const char* name);

    // Installs a native module loader made by `factory`.
    void installLoader(ZUtils::ClassFactoryExt* factory);
    // Lets every installed loader add members to a generated program.
    void extendInterface(Class* program, const ZUtils::UUID& iid);
    // The generated programs of reflected interfaces and component classes.
    ReflectionRegistry& reflection() { return *mReflection; }
    // Gives every class of a component registry file its component program.
    void addRegistryClasses(const char* registryName);
    // Adds the reflection object of that name, found through the database manager in
    // the open databases; false when there is none or it is refused.
    bool addNamedReflection(const char* name);
    // Loads a component registry file (a plain file name ending in ".zcom") and gives its
    // classes their component programs; false when it cannot be loaded.
    bool loadRegistry(const char* fileName);

    // Compiles a tree into `program` (a single statement is compiled as a program of
    // one statement); errors go to the listener, else to the default one that prints.
    // Flag kCompileWithoutGlobals leaves the globals out of the program's scope.
    ZUtils::Result compile(ClassImpl* program, SyntaxTree* tree, uint32_t flags, CompileListener* listener);
    // Compiles a statement or expression against the globals and runs it at once;
    // `arguments` (null-terminated, may be null) become the globals "$1", "$2", ...
    // Globals the text declares stay defined. `typeText` gets the result's type.
    ZUtils::Result evaluate(SyntaxTree* tree, uint32_t flags, Value* context, Value* result, CompileListener* listener,
                            Value* const* arguments, std::string* typeText);

private:
    ZUtils::Ptr<Class> programOfSource(ZIO::MediaObject* source);
    // The engine's own reflection object "zsdk", when a database holds it.
    void addEngineReflection();
    void prepareCompiler();
    ZUtils::Result compileInto(ClassImpl* program, SyntaxTree* tree, uint32_t flags, CompileListener* listener);

    bool mInitialized = false;
    bool mListening = false;
    bool mIsDefault = false;
    std::string mModulePath;
    ZUtils::Ptr<Listener> mCompileListener;
    std::map<std::string, ZUtils::Ptr<Value>> mGlobals;
    ZUtils::Ptr<Value> mGlobalObject;
    ZUtils::Ptr<Class> mGlobalProgram;
    std::map<std::string, ZUtils::Ptr<Class>> mPrograms;
    // The module cache; an empty entry remembers a module that was not found.
    std::map<std::string, ZUtils::Ptr<Value>> mModules;
    Value* loadPredefModule();
    Value* mPredef = nullptr; // the cache's entry of predef
    ClassHook mGlobalUser;
    struct InstalledLoader {
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        ZUtils::Ptr<Loader> loader;
    };
    std::vector<InstalledLoader> mLoaders; // in the order of installation
    std::unique_ptr<ReflectionRegistry> mReflection;
    ZUtils::Ptr<ZUtils::Unknown> mEngineReflection;
    ZUtils::Ptr<ZStore::Database> mEngineDatabase; // when the reflection came from the data folder
    // The compiler context: one compile or evaluation at a time.
    std::unique_ptr<BindingCompilerHost> mCompilerHost;
    std::unique_ptr<Compiler> mCompiler;
    ClassContext* mGlobalContext = nullptr;
    bool mCompiling = false;
};

} // namespace ZScripting
