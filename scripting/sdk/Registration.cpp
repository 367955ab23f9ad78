// The classes of the script language, installed when the library is loaded and removed
// when it is unloaded (library "zscripting").
#include "InterpreterImpl.h"
#include "ModuleLoader.h"
#include "ScriptFileTypes.h"
#include "ScriptingLog.h"
#include "builtins/PredefMembers.h"
#include "class/ClassImpl.h"
#include "front/SyntaxTreeImpl.h"
#include "front/TokenImpl.h"
#include "runtime/BindingImpl.h"
#include "runtime/ValueImpl.h"
#include "script/CompiledCode.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScripting {

namespace {

// Passed to each registration below as the library it belongs to.
constexpr const char* kLibrary = "zscripting";

// The three aliases choose how a class is made; the constants using them are never read, since
// constructing them is what registers the class.
template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;
// One shared object serves all requests for the class id, and the factory holds a reference to it.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// The id is the one CSyntaxTree's constructor passes on, so this entry decides which
// implementation that wrapper creates. Constants in one source file are constructed from top to
// bottom and destroyed in reverse, so the loaders below are unregistered before the interpreter,
// and the interpreter before these classes.
const NonAggregatable<SyntaxTreeImpl> sSyntaxTree(CSyntaxTree::kCLSID, "ZScripting::CSyntaxTree", "SyntaxTree",
                                                  kLibrary);
const NonAggregatable<TokenImpl> sToken(CToken::kCLSID, "ZScripting::CToken", "Token", kLibrary);
const NonAggregatable<ScriptFileTypes> sScriptFileTypes(CScriptFileTypes::kCLSID, "ZScripting::CScriptFileTypes",
                                                        "ZScript file type registration", kLibrary);
const NonAggregatable<ValueImpl> sValue(kValueClassId, "ZScripting::CValue", "Value", kLibrary);
const Aggregatable<ClassImpl> sClass(kProgramClassId, "ZScripting::CClass", "Program", kLibrary);
const Aggregatable<CompiledCode> sScript(kScriptClassId, "ZScripting::Script", "Script", kLibrary);
const NonAggregatable<BindingImpl> sBinding(kBindingClassId, "ZScripting::CBinding", "Binding", kLibrary);
// Must stay a singleton: InterpreterImpl::instance() keeps a plain pointer after its own reference
// is released, and relies on the factory to hold the object.
const Singleton<InterpreterImpl> sInterpreter(CInterpreter::kCLSID, "ZScripting::CInterpreter",
                                              "The ZScript Interpreter", kLibrary);
// The loaders declared in ModuleLoader.h have no data members of their own, so one object of each
// can serve every binding it is installed into.
const Singleton<ZMathLoader> sZMathLoader(ZMathLoader::kCLSID, "ZScripting::ZMathLoader", "The ZMath module", kLibrary);
const Singleton<ZUtilsLoader> sZUtilsLoader(ZUtilsLoader::kCLSID, "ZScripting::ZUtilsLoader", "The ZUtils loader",
                                            kLibrary);
const Singleton<ZStoreLoader> sZStoreLoader(ZStoreLoader::kCLSID, "ZScripting::ZStoreLoader", "The ZStore loader",
                                            kLibrary);
const Singleton<ZIOLoader> sZIOLoader(ZIOLoader::kCLSID, "ZScripting::ZIOLoader", "The ZIO loader", kLibrary);

const Singleton<ProgramLoader> sProgramLoader(ProgramLoader::kCLSID, "ZScripting::ProgramLoader", "The Program module",
                                              kLibrary);
const Singleton<ThreadLoader> sThreadLoader(ThreadLoader::kCLSID, "ZScripting::ThreadLoader", "The thread module",
                                            kLibrary);
// Registered like the other loaders, but under a free constant instead of a kCLSID member.
const Singleton<PredefLoader> sPredefLoader(kPredefLoaderClassId, "ZScripting::PredefLoader", "The predef module",
                                            kLibrary);

// The log category's identifier is asked once, when the library is loaded.
const uint32_t sCategory = scriptingCategory().id();

} // namespace

} // namespace ZScripting
