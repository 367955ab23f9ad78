// The compiler's core: the built-in classes, class contexts, member types, scopes,
// errors, and the entry points that compile a program or evaluate an expression.
//
// What is where: the built-ins' tables; construction and predef members; class
// contexts (native, script, by code, by name) and their registration; member types;
// node information and positions; scopes and lookup; error reports; compileProgram,
// evaluate and reset; statements and the dispatch over syntax-tree kinds.
#include "compiler/Compiler.h"

#include <string.h>

#include "builtins/ContainerMembers.h"
#include "builtins/NumberMembers.h"
#include "builtins/StringMembers.h"
#include "zutils/Ptr.h"

namespace ZScripting {

namespace {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

// One built-in type as plain data. Each member pairs a name with a type string that
// parseTypeString reads later, when the type's context loads its members.
struct BuiltIn {
    const char* name;
    uint32_t code;
    std::vector<std::pair<std::string, std::string>> members;
};

// The built-in types with the operators the runtime gives their values.
std::vector<BuiltIn> builtIns()
{
    // Alternatives are split by semicolons, each with its arguments before the colon and its
    // result after it: int plus int gives int, int plus float gives float. An empty argument list
    // is the unary form, so the ":int" of int's "`-" is negation.
    const std::string arithmetic = "(int:int;float:float)";
    // A float operand makes the result float whichever of the two number types the other side has.
    const std::string floatArithmetic = "(int|float:float)";
    return {
        {"int",
         kIntType,
         {{"`+", arithmetic},
          {"`-", "(int:int;float:float;:int)"},
          {"`*", arithmetic},
          {"`/", arithmetic},
          {"`%", "(int:int)"},
          {"`&", "(int:int)"},
          {"`|", "(int:int)"},
          {"`^", "(int:int)"},
          {"`<<", "(int:int)"},
          {"`>>", "(int:int)"},
          {"`<", "(int|float:int)"},
          {"`>", "(int|float:int)"},
          {"`!", "(:int)"},
          {"`~", "(:int)"}}},
        {"float",
         kFloatType,
         {{"`+", floatArithmetic},
          {"`-", "(int|float:float;:float)"},
          {"`*", floatArithmetic},
          {"`/", floatArithmetic},
          {"`<", "(int|float:int)"},
          {"`>", "(int|float:int)"},
          {"`!", "(:int)"}}},
        {"string",
         kStringType,
         {{"`+", "(mixed:string)"},
          {"`<", "(string:int)"},
          {"`>", "(string:int)"},
          {"`!", "(:int)"},
          {"`[]", "(int:int;int,int:string)"},
          {"sizeof", "(:int)"}}},
        {"symbol", kSymbolType, {}},
        {"array", kArrayType, {{"`+", "(array:array)"}, {"`-", "(array:array)"}, {"`!", "(:int)"}}},
        {"mapping", kMappingType, {{"`+", "(mapping:mapping)"}, {"`!", "(:int)"}}},
        {"multiset", kMultisetType, {{"`+", "(multiset:multiset)"}, {"`!", "(:int)"}}},
        {"program", kProgramType, {{"`!", "(:int)"}}},
        {"function", kFunctionType, {{"`!", "(:int)"}}},
        {"object", kObjectType, {{"`!", "(:int)"}}},
    };
}

// Adds the typed members of the runtime's table of a primitive type, a member of the
// same name replacing the entry above. Indexing, arrows and calls stay the compiler's
// own: their element and result types are finer than the tables' "mixed".
void addRuntimeMembers(BuiltIn& builtIn, const MemberDefinition* members)
{
    static const char* const kCompilerOwned[] = {"`[]", "`[]=", "`->", "`->=", "`()"};
    // The table ends at the entry whose name is null.
    for (const MemberDefinition* member = members; member->name; ++member) {
        // Entries without a type string, names that start with an underscore, cast and create are
        // left out of the built-in's members.
        if (!member->type || *member->name == '_' || strcmp(member->name, "cast") == 0 ||
            strcmp(member->name, "create") == 0)
            continue;
        bool owned = false;
        for (const char* name : kCompilerOwned)
            owned = owned || strcmp(name, member->name) == 0;
        if (owned)
            continue;
        // A typed sizeof in the string table would replace the entry above, while a "`[]" there is
        // skipped and leaves "(int:int;int,int:string)" in force. A name not listed yet is
        // appended.
        bool replaced = false;
        for (auto& [name, type] : builtIn.members)
            if (name == member->name) {
                type = member->type;
                replaced = true;
            }
        if (!replaced)
            builtIn.members.emplace_back(member->name, member->type);
    }
}

// The built-in types with the members of the runtime's type objects.
std::vector<BuiltIn> typedBuiltIns()
{
    // Types are matched to tables by name. Symbol, multiset, program and object have no table here
    // and keep just the entries from builtIns.
    std::vector<BuiltIn> types = builtIns();
    const std::pair<const char*, const MemberDefinition*> tables[] = {
        {"int", kIntOperatorMembers}, {"float", kFloatOperatorMembers}, {"string", kStringBuiltIns},
        {"array", kArrayBuiltIns},    {"mapping", kMappingBuiltIns},    {"function", kFunctionBuiltIns},
    };
    for (BuiltIn& type : types)
        for (const auto& [name, members] : tables)
            if (strcmp(type.name, name) == 0)
                addRuntimeMembers(type, members);
    return types;
}

} // namespace

// Turns each built-in into a NativeClass owned by mBuiltIns, with a raw pointer in mNatives for
// lookup by name. No contexts are built yet; predef() does that on first use.
Compiler::Compiler(CompilerHost* host) : mHost(host)
{
    auto predefClass = std::make_unique<NativeClass>();
    predefClass->name = "predef";
    for (BuiltIn& builtIn : typedBuiltIns()) {
        auto nativeClass = std::make_unique<NativeClass>();
        nativeClass->name = builtIn.name;
        nativeClass->code = builtIn.code;
        nativeClass->members = std::move(builtIn.members);
        // Values of the function type are closures, so the predef member "function" becomes
        // "program(closure)", whereas "int" becomes "program(int)".
        const uint32_t instance = builtIn.code == kFunctionType ? static_cast<uint32_t>(kClosureType) : builtIn.code;
        std::string instanceName = instance == kClosureType ? "closure" : builtIn.name;
        predefClass->members.emplace_back(builtIn.name, "program(" + instanceName + ")");
        mNatives[builtIn.name] = nativeClass.get();
        mBuiltIns.push_back(std::move(nativeClass));
    }
    // The raw pointer is taken before the move. It stays valid, because moving a unique_ptr
    // changes the owner and not the object's address.
    mNatives["predef"] = predefClass.get();
    mBuiltIns.push_back(std::move(predefClass));
}

Compiler::~Compiler() = default;

// Before predef is loaded, the new member just waits in the table. Once it is loaded, the state
// goes back to 0, since registerClass and loadMemberTypes return early for a finished context and
// would not see the addition.
void Compiler::addPredefMember(const std::string& name, const std::string& typeString)
{
    NativeClass* predefClass = mNatives["predef"];
    predefClass->members.emplace_back(name, typeString);
    if (mPredef && mPredef->state == 2) {
        mPredef->state = 0;
        registerClass(mPredef);
        loadMemberTypes(mPredef);
    }
}

// Reads a native class's member table again; the context must have a native class. memberType
// calls this when the table has a name that the context lacks.
void Compiler::reloadNative(ClassContext* context)
{
    // Programs the host can supply now are added first, because registerClass passes over class
    // names missing from mNatives. emplace leaves names that are already known untouched.
    for (const auto& [memberName, className] : context->native->programMembers) {
        if (NativeClass* nested = mHost ? mHost->findProgram(className) : nullptr) {
            mNatives.emplace(className, nested);
        }
    }
    context->state = 0;
    registerClass(context);
    loadMemberTypes(context);
}

// Replaces an earlier class of the same name in mNatives, while nested programs are added only if
// their name is still free. The context is built at once.
void Compiler::addNativeClass(NativeClass* nativeClass)
{
    mNatives[nativeClass->name] = nativeClass;
    // Nested native programs are known before their module's member types are read.
    for (const auto& [memberName, className] : nativeClass->programMembers) {
        if (NativeClass* nested = mHost ? mHost->findProgram(className) : nullptr) {
            mNatives.emplace(className, nested);
        }
    }
    contextForNative(nativeClass, "");
}

// Makes a context whose classScope leads on to its outerScope, so own names are tried before
// inherited ones. mUnregistered owns it until registerClass moves it to mContextsByCode; the raw
// pointer remains valid across that move.
ClassContext* Compiler::newContext(const std::string& name)
{
    auto context = std::make_unique<ClassContext>();
    context->name = name;
    context->outerScope.classContext = context.get();
    context->classScope.classContext = context.get();
    context->classScope.next = &context->outerScope;
    ClassContext* raw = context.get();
    mUnregistered.push_back(std::move(context));
    return raw;
}

// Unlike newContext, this assigns a type code at once and stores the context under it, so
// registerClass is not needed. The name is not entered in mContextsByName, so two script classes
// may share one.
ClassContext* Compiler::newScriptClass(const std::string& name)
{
    auto context = std::make_unique<ClassContext>();
    context->name = name;
    context->outerScope.classContext = context.get();
    context->classScope.classContext = context.get();
    context->classScope.next = &context->outerScope;
    context->typeCode = mNextClassCode++;
    ClassContext* raw = context.get();
    mContextsByCode[raw->typeCode] = std::move(context);
    return raw;
}

ClassContext* Compiler::predef()
{
    if (!mPredef) {
        // The built-ins with a code get their contexts before predef, whose member types, such as
        // program(int), refer to them.
        for (auto& builtIn : mBuiltIns) {
            if (builtIn->code) {
                contextForNative(builtIn.get(), "");
            }
        }
        mPredef = contextForNative(mNatives["predef"], "");
    }
    return mPredef;
}

// Gives one context per native class. The name counts only when the context is first made, where
// it also becomes the name space; later calls return the existing context whatever name they pass.
ClassContext* Compiler::contextForNative(NativeClass* nativeClass, const std::string& name)
{
    ClassContext* context;
    auto found = mContextsByClass.find(nativeClass);
    if (found != mContextsByClass.end()) {
        context = found->second;
    } else {
        context = newContext(name.empty() ? nativeClass->name : name);
        context->native = nativeClass;
        context->nameSpace = name;
        // A native class with its own code keeps it. Otherwise registerClass hands out the next
        // free code when typeCode is negative.
        if (nativeClass->code) {
            context->typeCode = static_cast<int32_t>(nativeClass->code);
        }
        // Stored before registration, so a class that leads back to this one finds this context
        // instead of making a second.
        mContextsByClass[nativeClass] = context;
    }
    registerClass(context);
    loadMemberTypes(context);
    return context;
}

// Finds the context for a type code, building it when the code belongs to a native class not used
// so far. Returns null for an unknown code.
ClassContext* Compiler::contextForCode(uint32_t code)
{
    // The null type shares int's context, so it has int's members.
    if (code == kNullType) {
        code = kIntType;
    }
    auto found = mContextsByCode.find(static_cast<int32_t>(code));
    if (found != mContextsByCode.end()) {
        return found->second.get();
    }
    for (auto& [name, nativeClass] : mNatives) {
        if (nativeClass->code == code) {
            return contextForNative(nativeClass, "");
        }
    }
    return nullptr;
}

ClassContext* Compiler::contextByName(const std::string& name)
{
    auto found = mContextsByName.find(name);
    return found == mContextsByName.end() ? nullptr : found->second;
}

// Gives a context its code, owner and names, then links its nested programs and parents and
// registers those too. Member types are left to loadMemberTypes, which needs these links in place.
void Compiler::registerClass(ClassContext* context)
{
    if (context->state > 0) {
        return;
    }
    // Set before the recursion below, so classes that refer to each other in a circle end at the
    // state test above.
    context->state = 1;
    // A context registered again keeps its code, so types that already hold the code still lead to
    // it.
    if (context->typeCode < 0) {
        context->typeCode = mNextClassCode++;
    }
    // Moves ownership to mContextsByCode. On a repeated registration nothing matches, as the move
    // has already taken place. The erase invalidates the iterator, so the loop has to stop there.
    for (auto it = mUnregistered.begin(); it != mUnregistered.end(); ++it) {
        if (it->get() == context) {
            mContextsByCode[context->typeCode] = std::move(*it);
            mUnregistered.erase(it);
            break;
        }
    }
    // The context's own name always goes to the latest registration, while the extra names below
    // use emplace and leave an existing entry alone.
    mContextsByName[context->name] = context;
    NativeClass* nativeClass = context->native;
    if (!nativeClass) {
        return;
    }
    if (nativeClass->name != context->name) {
        mContextsByName.emplace(nativeClass->name, context);
    }
    for (auto& [memberName, className] : nativeClass->programMembers) {
        auto native = mNatives.find(className);
        // An unknown program is passed over for now; reloadNative can supply it and register the
        // class again.
        if (native == mNatives.end()) {
            continue;
        }
        const bool plain = context->name.empty() || context->name == "predef";
        // Member File of class Mod is registered as Mod.File, while a member of predef or of an
        // unnamed context stays plain File.
        const std::string qualified = plain ? memberName : context->name + "." + memberName;
        auto found = mContextsByClass.find(native->second);
        if (found != mContextsByClass.end()) {
            // A program that already has a context just gains another name.
            mContextsByName.emplace(qualified, found->second);
        } else {
            ClassContext* nested = newContext(qualified);
            nested->native = native->second;
            // Sibling programs of a native module resolve by their short names.
            nested->nameSpace = plain || !context->nameSpace.empty() ? context->nameSpace : context->name;
            mContextsByClass[native->second] = nested;
            // Kept aside until this class's parents are linked. The list is registered at the end
            // of this method and emptied by loadMemberTypes.
            context->pendingNested.push_back(nested);
        }
    }
    // A reload comes through here again, and without the clear each parent would be listed twice.
    context->inherits.clear();
    for (const std::string& parentName : nativeClass->parents) {
        auto native = mNatives.find(parentName);
        if (native == mNatives.end()) {
            continue;
        }
        ClassContext* parent;
        auto found = mContextsByClass.find(native->second);
        if (found != mContextsByClass.end()) {
            parent = found->second;
        } else {
            parent = newContext(parentName);
            parent->native = native->second;
            parent->nameSpace = context->nameSpace;
            mContextsByClass[native->second] = parent;
        }
        context->inherits.push_back({"", parentName, nullptr, parent});
        // The parent gets its own code and parents here, before its members are merged by
        // loadMemberTypes.
        registerClass(parent);
    }
    for (ClassContext* nested : context->pendingNested) {
        registerClass(nested);
    }
}

// Fills members from the parents first and then from the native table, so an own member replaces
// an inherited one of the same name.
void Compiler::loadMemberTypes(ClassContext* context)
{
    if (context->state > 1) {
        return;
    }
    // Set before the recursion, so a class reached again through its parents or nested programs
    // returns at once.
    context->state = 2;
    for (InheritEntry& inherit : context->inherits) {
        loadMemberTypes(inherit.context);
        for (auto& [name, type] : inherit.context->members) {
            if (!(type.flags & TypeFlags::Private)) {
                context->members[name] = type;
            }
        }
        // Using a member that a parent could not resolve gives the same explanation in the
        // inheriting class.
        context->unresolvedMembers.insert(inherit.context->unresolvedMembers.begin(),
                                          inherit.context->unresolvedMembers.end());
    }
    std::vector<ClassContext*> pending;
    // The swap empties the context's list, so a later reload does not go through the same nested
    // programs again.
    pending.swap(context->pendingNested);
    for (ClassContext* nested : pending) {
        loadMemberTypes(nested);
    }
    if (!context->native) {
        return;
    }
    for (auto& [name, typeString] : context->native->members) {
        // A member naming a program that this setup lacks fails only the scripts that
        // use it (memberType reports it), not every script that uses its class.
        std::string unresolved;
        TypeStringContext typeContext{name, typeString, context->nameSpace, context->name, context, &unresolved};
        const char* text = typeContext.typeString.c_str();
        while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') {
            ++text;
        }
        TypeDesc type;
        // parseTypeString moves text past what it has read. A failure without an unresolved
        // program leaves the member out and records nothing.
        if (!parseTypeString(text, typeContext, type)) {
            if (!unresolved.empty()) {
                context->unresolvedMembers[name] = unresolved;
            }
            continue;
        }
        // The name may have been noted as unresolved by an earlier load or by a parent. Now that
        // it has a type, the old message must go.
        context->unresolvedMembers.erase(name);
        while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') {
            ++text;
        }
        if (type.code == kVoidType) {
            reportHere("void is not a valid value type");
        } else if (*text) {
            // Text left after the type makes the string invalid: "int x" parses as int and stops
            // at the x.
            reportHere("invalid type, '" + typeString + "'");
        } else {
            context->members[name] = type;
            // The type of cast also tells which conversions the class offers, so it is passed on
            // as well as stored.
            if (name == "cast") {
                setConversions(context, type);
            }
        }
    }
}

// Tries members first. On a miss, a loaded native class is read again if its table has the name,
// which covers members added later and programs that were unknown at the first load. A plainly
// missing name fails without a report, so the caller has to word that error.
Result Compiler::memberType(ClassContext* context, const std::string& name, TypeDesc& out)
{
    auto found = context->members.find(name);
    if (found == context->members.end() && context->native && context->state == 2) {
        bool known = false;
        for (auto& member : context->native->members) {
            known = known || member.first == name;
        }
        // Names absent from the table skip the reload, since reading it again could not produce
        // them.
        if (known) {
            reloadNative(context);
            // The reload can add entries, so the search is repeated instead of using the old
            // iterator.
            found = context->members.find(name);
        }
    }
    if (found == context->members.end()) {
        auto unresolved = context->unresolvedMembers.find(name);
        if (unresolved != context->unresolvedMembers.end()) {
            reportHere(unresolved->second);
        }
        return kFailure;
    }
    out = found->second;
    return kSuccess;
}

// Only looks: a tree without information gives null and no entry is made. Use info() to create
// one.
NodeInfo* Compiler::nodeInfo(SyntaxTree* tree)
{
    auto found = mNodeInfos.find(tree);
    return found == mNodeInfos.end() ? nullptr : found->second.get();
}

// Creates the entry on first use. Each NodeInfo has its own allocation, so the reference stays
// valid while the map grows.
NodeInfo& Compiler::info(SyntaxTree* tree)
{
    std::unique_ptr<NodeInfo>& slot = mNodeInfos[tree];
    if (!slot) {
        slot = std::make_unique<NodeInfo>();
    }
    return *slot;
}

// Statements and trees that failed to compile have no recorded type and give a default TypeDesc.
TypeDesc Compiler::typeOf(SyntaxTree* tree) const
{
    auto found = mTypes.find(tree);
    return found == mTypes.end() ? TypeDesc() : found->second;
}

void Compiler::pushPosition(SyntaxTree* tree)
{
    mPositions.emplace_back(tree);
}

// mClasses gains an entry only when the class changes. A second scope of class A on top of A's
// classScope adds nothing, while a scope of class B adds B. Every push needs a matching popScope.
void Compiler::pushScope(Scope* scope)
{
    mScopes.push_back(scope);
    if (scope->classContext && (mClasses.empty() || mClasses.back() != scope->classContext)) {
        mClasses.push_back(scope->classContext);
    }
}

void Compiler::popScope()
{
    Scope* popped = mScopes.back();
    mScopes.pop_back();
    ClassContext* now = mScopes.empty() ? nullptr : mScopes.back()->classContext;
    // The class is dropped only when the scope below belongs to another class or to none, so
    // leaving an inner scope of A keeps A current.
    if (!mClasses.empty() && popped->classContext && popped->classContext != now) {
        mClasses.pop_back();
    }
}

// Searches this one scope and does not follow next; walking the chain is up to the caller.
Result Compiler::lookup(Scope* scope, const std::string& name, TypeDesc& out)
{
    auto found = scope->variables.find(name);
    if (found != scope->variables.end()) {
        out = found->second;
        return kSuccess;
    }
    // Loading fills a native class's members but not its scope variables, so its names are found
    // only through memberType. A miss here returns kFailure, not the kNameNotFound of an ordinary
    // scope.
    if (scope->classContext && scope->classContext->state > 0 && scope == &scope->classContext->classScope) {
        return memberType(scope->classContext, name, out);
    }
    return kNameNotFound;
}

// Returns kFailure every time, so callers can report and fail in one statement. Without a listener
// the message is dropped but the failure remains.
Result Compiler::reportError(const std::string& message, SyntaxTree* tree)
{
    if (mListener) {
        std::string source = mScripts.empty() ? mRootSource : mScripts.back();
        mListener->report(message.c_str(), source.empty() ? nullptr : source.c_str(), tree ? tree->getFirstLine() : 0);
    }
    return kFailure;
}

Result Compiler::reportHere(const std::string& message)
{
    return reportError(message, position());
}

// Starts the nesting measurement again and lets the next overrun be reported once.
void Compiler::beginWalk()
{
    mStack.begin();
    mNestingReported = false;
}

Result Compiler::nestedTooDeeply(SyntaxTree* tree)
{
    // Once per compile: the levels above meet the limit again with their next child.
    if (mNestingReported)
        return kFailure;
    mNestingReported = true;
    return reportError("script nested too deeply", tree);
}

Result Compiler::compileProgram(SyntaxTree* root, CompileListener* listener, const std::string& sourceName,
                                TypeDesc& out, ClassContext* globals)
{
    mListener = listener;
    mProgram = globals;
    mGlobals = nullptr;
    mRootSource = sourceName;
    beginWalk();
    // With the root on mPositions, compileStatement sees a walk in progress and checks the depth
    // instead of starting over.
    pushPosition(root);
    auto scope = std::make_unique<Scope>();
    pushScope(scope.get());
    // The scope is kept until reset() instead of ending with this call, as class contexts made
    // below hold pointers to it.
    mOwnedScopes.push_back(std::move(scope));
    Result result = compileClass(root, out);
    popScope();
    NodeInfo* rootInfo = nodeInfo(root);
    if (rootInfo && rootInfo->classContext) {
        // The root's context stays in mContextsByCode after reset() has freed the program's scope,
        // so the link is cut here to avoid a dangling pointer.
        rootInfo->classContext->outerScope.next = nullptr;
    }
    return result;
}

// State 2 marks the context as finished from the start, so lookup consults its members and
// loadMemberTypes leaves it alone.
ClassContext* Compiler::newGlobalContext(const std::string& name)
{
    ClassContext* context = newScriptClass(name);
    context->state = 2;
    return context;
}

// Compiles one tree, as a statement or as an expression depending on its kind, with the program's
// class scope behind a fresh local scope. The program may be null; then there is only the local
// scope.
Result Compiler::evaluate(SyntaxTree* tree, ClassContext* program, CompileListener* listener, TypeDesc& out,
                          std::map<std::string, TypeDesc>* declared, ClassContext* globals)
{
    // When both arguments are the same context, mProgram alone covers it.
    mGlobals = globals == program ? nullptr : globals;
    // Has to match the list in compileStatement: a kind listed there but missing here would be
    // compiled as an expression and rejected.
    static const int32_t statementOnly[] = {3, 4, 8, 9, 11, 12, 15, 16, 19, 29, 30, 32, 33, 34, 35};
    mListener = listener;
    mProgram = program;
    beginWalk();
    pushPosition(tree);
    Scope local;
    if (program) {
        pushScope(&program->classScope);
        local.next = &program->classScope;
    }
    pushScope(&local);
    bool isStatement = false;
    for (int32_t only : statementOnly) {
        isStatement = isStatement || tree->getKind() == only;
    }
    Result result = compileStatement(isStatement, tree, out);
    // Names that the tree declared live in a scope that ends with this call, so they are copied
    // out first. This happens even when the compile failed.
    if (declared) {
        *declared = local.variables;
    }
    popScope();
    if (program) {
        popScope();
    }
    popPosition();
    return result;
}

// Drops the state of one compile and keeps the native classes and class contexts, so type codes
// already handed out still resolve.
void Compiler::reset()
{
    mListener = nullptr;
    mScopes.clear();
    mClasses.clear();
    mScripts.clear();
    mReturnTypes.clear();
    mBreakables.clear();
    mPositions.clear();
    // These maps are keyed by tree address. An entry left behind could be mistaken for that of a
    // new tree allocated at the same place.
    mNodeInfos.clear();
    mTypes.clear();
    mOwnedScopes.clear();
    mCallee = nullptr;
    mTypeDepth = 0;
}

// Every call checks the kind, guards the depth and tracks the position for errors before the
// kind's own method runs. An outermost call may come with no position pushed.
Result Compiler::compileStatement(bool isStatement, SyntaxTree* tree, TypeDesc& out)
{
    static const int32_t statementOnly[] = {3, 4, 8, 9, 11, 12, 15, 16, 19, 29, 30, 32, 33, 34, 35};
    const int32_t kind = tree->getKind();
    if (!isStatement) {
        for (int32_t only : statementOnly) {
            if (kind == only) {
                return reportError("the syntax tree can only used as a statement", tree);
            }
        }
    }
    // Kinds whose method sets no type count as void.
    out = TypeDesc(kVoidType);
    // No position means that this is the outermost tree, so the measurement starts here. Deeper
    // calls fail with a report before the stack runs out.
    if (mPositions.empty())
        beginWalk();
    else if (mStack.exhausted())
        return nestedTooDeeply(tree);
    pushPosition(tree);
    // An If needs to know whether it stands as a statement or an expression, which dispatch is not
    // told, so it is handled here and has no case there.
    Result result = kind == If ? compileIf(tree, isStatement, out) : dispatch(tree, out);
    popPosition();
    // Only successful expressions are recorded; typeOf reads them later.
    if (!isStatement && ZUtils::succeeded(result)) {
        mTypes[tree] = out;
    }
    return result;
}

// Picks the method for a kind. It neither checks depth nor records types, so subtrees should be
// compiled through compileStatement.
Result Compiler::dispatch(SyntaxTree* tree, TypeDesc& out)
{
    switch (tree->getKind()) {
    case ArrayLiteral:
    case MultisetLiteral:
        return compileCollection(tree, out);
    case Arrow:
        return compileArrow(tree, out);
    case Assign:
        return compileAssign(tree, out);
    case Block:
        return compileBlock(tree, out);
    case Break:
    case Continue:
        return compileBreak(tree, out);
    case Cast:
        return compileCast(tree, out);
    case ClassNode:
        return compileClass(tree, out);
    case Constant:
        return compileConstant(tree, out);
    case Default:
        // A Default that arrives here was met as an ordinary statement, outside the handling of a
        // switch.
        return reportError("case/default statement can only be used within a switch statement", tree);
    case DoWhile:
    case For:
    case While:
        return compileLoop(tree, out);
    case Enum:
        return compileEnum(tree, out);
    case FloatLiteral:
    case IntLiteral:
    case StringLiteral:
        return compileLiteral(tree, out);
    case ForEach:
        return compileForEach(tree, out);
    case FunctionNode:
        return compileFunction(tree, out);
    case Import:
        return compileImport(tree, out);
    case Name:
        return compileName(tree, out);
    case MappingLiteral:
        return compileMappingLiteral(tree, out);
    case Operator:
        return compileOperator(tree, out);
    case Return:
        return compileReturn(tree, out);
    case Sequence:
        return compileSequence(tree, out);
    case Switch:
        return compileSwitch(tree, out);
    case Typedef:
        return compileTypedef(tree, out);
    case Variable:
        return compileVariable(tree, out);
    // Inherit and the modifier wrappers also end here, as they have meaning only among the members
    // of a class, where declareClassMembers deals with them.
    default:
        return reportError("unrecognized syntax tree", tree);
    }
}

} // namespace ZScripting
