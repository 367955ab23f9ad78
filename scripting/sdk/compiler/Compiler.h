// "ZScripting::Compiler": the checking front end of the script compiler. It walks a
// syntax tree once, gives every expression a type, resolves names, checks statements,
// declarations and class bodies, imports modules, reports its messages to a
// CompileListener and annotates the trees (NodeInfo) for the code generator.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CompilerRecords.h"
#include "runtime/NativeStack.h"
#include "zscripting/Interpreter.h"
#include "zutils/Result.h"

namespace ZScripting {

// What the compiler needs of the runtime that hosts it.
class CompilerHost {
public:
    virtual ~CompilerHost() = default;
    // The module search: the text and source name of the module `name` (relative to the
    // folder of `rootSource` when the name begins with '.'); false when there is none.
    virtual bool findModuleSource(const std::string& name, const std::string& rootSource, std::string& text,
                                  std::string& sourceName) = 0;
    // Loads a component registry file; true when it was loaded.
    virtual bool loadRegistry(const std::string& fileName) = 0;
    // A native class (program) of that name, or null.
    virtual NativeClass* findProgram(const std::string& name) = 0;
    // Installs the component class registered under `className` (a name with "::"
    // separators) as a module loader; true when there was one.
    virtual bool installFactory(const std::string& className) = 0;
    // Brings in the reflection object stored under `name`; true when there was one.
    virtual bool addReflection(const std::string& name) = 0;
};

class Compiler {
public:
    explicit Compiler(CompilerHost* host);
    ~Compiler();
    Compiler(const Compiler&) = delete;
    Compiler& operator=(const Compiler&) = delete;

    // Members of predef (the built-in functions), as names with type strings.
    void addPredefMember(const std::string& name, const std::string& typeString);
    // Makes a native class known by its name and reads its member types.
    void addNativeClass(NativeClass* nativeClass);

    // Compiles a program's root tree as a class body; `out` is the program type.
    // Names not found otherwise are looked for among the members of `globals`.
    ZUtils::Result compileProgram(SyntaxTree* root, CompileListener* listener, const std::string& sourceName,
                                  TypeDesc& out, ClassContext* globals = nullptr);
    // Compiles one tree in statement or expression context.
    ZUtils::Result compileStatement(bool isStatement, SyntaxTree* tree, TypeDesc& out);
    // Compiles one statement or expression in the scope of `program` (none: a fresh
    // scope without a class), as text typed at a prompt is compiled.
    // `declared` (when given) receives the variables the text declared at its top level.
    // Names found nowhere else are looked for among the members of `globals`.
    ZUtils::Result evaluate(SyntaxTree* tree, ClassContext* program, CompileListener* listener, TypeDesc& out,
                            std::map<std::string, TypeDesc>* declared = nullptr, ClassContext* globals = nullptr);
    void reset();

    NodeInfo* nodeInfo(SyntaxTree* tree);
    // The type an expression tree was given (an empty union when none).
    TypeDesc typeOf(SyntaxTree* tree) const;
    ClassContext* contextForCode(uint32_t code);
    // The context of predef, and of the global program of an evaluation (null when none).
    ClassContext* predefContext() { return predef(); }
    ClassContext* programContext() const { return mProgram; }
    const std::string& rootSourceName() const { return mRootSource; }
    ClassContext* contextByName(const std::string& name);
    int32_t nextClassCode() const { return mNextClassCode; }

    // Types (type model).
    void typeText(std::string& text, const TypeDesc& type, bool detailed);
    std::string typeString(const TypeDesc& type, bool detailed = true);
    bool canAssign(const TypeDesc& target, const TypeDesc& source);
    bool canConvert(const TypeDesc& target, const TypeDesc& source);
    ZUtils::Result checkAssign(const TypeDesc& target, const TypeDesc& source);
    void setConversions(ClassContext* context, const TypeDesc& castType);
    ZUtils::Result acceptsConversion(ClassContext* context, const TypeDesc& target);

    // Type strings and type trees.
    struct TypeStringContext {
        std::string memberName;
        std::string typeString;
        std::string nameSpace;
        std::string className;
        ClassContext* context = nullptr;
        // When set, a class name that resolves to no program is written here instead
        // of being reported.
        std::string* unresolvedName = nullptr;
    };
    // Reads a type from `text` (advanced past it); false after a message.
    bool parseTypeString(const char*& text, const TypeStringContext& context, TypeDesc& out);
    ZUtils::Result typeFromTree(SyntaxTree* tree, TypeDesc& out);

    // Names.
    ZUtils::Result resolveName(NameInfo* info, SyntaxTree* tree, const std::string& name, TypeDesc& out,
                               bool silent = false);
    ZUtils::Result resolveMemberPath(const std::string& rest, TypeDesc& type);
    ClassContext* resolveInheritPath(ClassContext* context, const std::string& name, NameInfo& info);

    // Operations.
    enum Operation {
        CallOp = 0,
        MethodCallOp = 1,
        OperatorOp = 2,
        MemberReadOp = 3,
        MemberAssignOp = 4,
        IndexAssignOp = 5
    };
    ZUtils::Result applyOperation(int operation, CallInfo& call, const TypeDesc& callee, TypeDesc& out);
    ZUtils::Result memberSignature(const TypeDesc& type, const std::string& name, TypeDesc& out);

    // Class contexts.
    ZUtils::Result memberType(ClassContext* context, const std::string& name, TypeDesc& out);

    // Imports.
    ZUtils::Result importModule(const std::string& name, bool allowLoad, int32_t& flags, ClassContext*& out);
    ZUtils::Result resolveModulePath(const std::string& name, ClassContext*& context, std::string& rest,
                                     TypeDesc& type);
    // A fresh script class for the globals of an evaluation scope.
    ClassContext* newGlobalContext(const std::string& name);

private:
    friend class CompilerTestAccess;
    // Core.
    ZUtils::Result dispatch(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result reportError(const std::string& message, SyntaxTree* tree = nullptr);
    ZUtils::Result reportHere(const std::string& message);
    // Starts a walk of a tree: the stack is measured from here.
    void beginWalk();
    // Reports "script nested too deeply" (once per walk) and fails.
    ZUtils::Result nestedTooDeeply(SyntaxTree* tree);
    SyntaxTree* position() const { return mPositions.empty() ? nullptr : mPositions.back().get(); }
    void pushPosition(SyntaxTree* tree);
    void popPosition() { mPositions.pop_back(); }
    void pushScope(Scope* scope);
    void popScope();
    ZUtils::Result lookup(Scope* scope, const std::string& name, TypeDesc& out);
    NodeInfo& info(SyntaxTree* tree);
    ZUtils::Result expression(SyntaxTree* tree, TypeDesc& out) { return compileStatement(false, tree, out); }
    ZUtils::Result statement(SyntaxTree* tree, TypeDesc& out) { return compileStatement(true, tree, out); }
    ClassContext* newContext(const std::string& name);
    // A class compiled from source: it gets the next class code at once.
    ClassContext* newScriptClass(const std::string& name);
    ClassContext* contextForNative(NativeClass* nativeClass, const std::string& name);
    ClassContext* predef();
    // Whether predef has a usable member `name` (asking the host to install a component
    // class of that name once when it has not).
    bool predefHas(const std::string& name, TypeDesc& out);
    void registerClass(ClassContext* context);
    void loadMemberTypes(ClassContext* context);
    // Reads the member types of a native program again after its description gained
    // members (registries, reflection or component programs added since), making its
    // nested programs known first.
    void reloadNative(ClassContext* context);
    void recordConversion(SyntaxTree* tree, const TypeDesc& target, bool out);

    // Calls.
    ZUtils::Result matchCall(CallInfo& call, const TypeDesc& callee, TypeDesc& out);
    ZUtils::Result matchFunction(CallInfo& call, const TypeDesc& callee, TypeDesc& out);
    int compareOverloads(const std::vector<TypeDesc>& best, const std::vector<TypeDesc>& candidate);
    ZUtils::Result typeMethodCall(CallInfo& call, const TypeDesc& type, TypeDesc& out);
    ZUtils::Result typeOperator(CallInfo& call, const TypeDesc& type, TypeDesc& out);
    ZUtils::Result typeMemberRead(CallInfo& call, const TypeDesc& type, TypeDesc& out);
    ZUtils::Result typeMemberAssign(CallInfo& call, const TypeDesc& type, TypeDesc& out);
    ZUtils::Result typeIndexAssign(CallInfo& call, const TypeDesc& type, TypeDesc& out);
    ZUtils::Result reportCallMismatch(CallInfo& call, const TypeDesc& callee);
    ZUtils::Result reportNoMember(const TypeDesc& type, const std::string& name);
    std::string calleeText(const CalleeDesc& callee);
    std::string argumentListText(const CallInfo& call);

    // Expressions.
    ZUtils::Result compileLiteral(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileCollection(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileMappingLiteral(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileName(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileArrow(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileOperator(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileAssign(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileCast(SyntaxTree* tree, TypeDesc& out);

    // Statements.
    ZUtils::Result compileBlock(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileSequence(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result checkCondition(const TypeDesc& type);
    ZUtils::Result compileIf(SyntaxTree* tree, bool isStatement, TypeDesc& out);
    ZUtils::Result compileLoop(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileForEach(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileSwitch(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileBreak(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileReturn(SyntaxTree* tree, TypeDesc& out);

    // Declarations.
    ZUtils::Result checkName(SyntaxTree* tree, Scope* scope);
    ZUtils::Result variableType(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileVariable(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileConstant(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileTypedef(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileEnum(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result functionSignature(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileFunctionBody(SyntaxTree* tree, const TypeDesc& type);
    ZUtils::Result compileFunction(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result compileClass(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result declareClassMembers(SyntaxTree* tree, ClassContext* context);
    ZUtils::Result declareInherit(SyntaxTree* classTree, SyntaxTree* inherit, ClassContext* context);
    ZUtils::Result compileClassBodies(SyntaxTree* tree, ClassContext* context);
    ZUtils::Result compileImport(SyntaxTree* tree, TypeDesc& out);
    ZUtils::Result findModulePrefix(const std::string& name, ClassContext*& context, std::string& rest, TypeDesc& type);

    CompilerHost* mHost;
    CompileListener* mListener = nullptr;
    int32_t mNextClassCode = kFirstClassCode;
    ClassContext* mPredef = nullptr;
    ClassContext* mProgram = nullptr;
    ClassContext* mGlobals = nullptr;
    std::vector<Scope*> mScopes;
    std::vector<ClassContext*> mClasses;
    std::vector<std::string> mScripts;
    std::string mRootSource;
    std::vector<TypeDesc> mReturnTypes;
    std::vector<SyntaxTree*> mBreakables;
    std::vector<ZUtils::Ptr<SyntaxTree>> mPositions;
    std::map<SyntaxTree*, std::unique_ptr<NodeInfo>> mNodeInfos;
    std::map<SyntaxTree*, TypeDesc> mTypes;
    std::map<NativeClass*, ClassContext*> mContextsByClass;
    std::map<int32_t, std::unique_ptr<ClassContext>> mContextsByCode;
    std::vector<std::unique_ptr<ClassContext>> mUnregistered;
    std::map<std::string, ClassContext*> mContextsByName;
    std::map<std::string, NativeClass*> mNatives;
    std::vector<std::unique_ptr<NativeClass>> mBuiltIns;
    std::vector<std::unique_ptr<Scope>> mOwnedScopes;
    std::vector<ZUtils::Ptr<SyntaxTree>> mOwnedTrees;
    CalleeDesc* mCallee = nullptr;
    int32_t mTypeDepth = 0;
    // Trees nested deeper than the stack allows are refused with "script nested too
    // deeply": the walk recurses once per level (NativeStack.h).
    StackGuard mStack;
    bool mNestingReported = false;
};

} // namespace ZScripting
