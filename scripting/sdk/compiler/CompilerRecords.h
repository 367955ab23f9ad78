// The records the script compiler keeps while it checks a syntax tree: scopes, class
// contexts, the per-tree annotations handed to the code generator, and the call
// descriptions used to choose overloads and word mismatch messages.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/TypeDesc.h"
#include "zscripting/Runtime.h"
#include "zscripting/SyntaxTree.h"
#include "zutils/Ptr.h"

namespace ZScripting {

struct ClassContext;
struct NodeInfo;

// Front end result codes besides ZUtils::kSuccess and ZUtils::kFailure.
inline constexpr int32_t kNameNotFound = static_cast<int32_t>(0x80041201);
inline constexpr int32_t kAssignRefused = static_cast<int32_t>(0x80041203);
inline constexpr int32_t kCannotCreate = static_cast<int32_t>(0x80041215);

// Where a name was found, for the code generator to address it.
struct NameInfo {
    int32_t flags = 0;
    ClassContext* classContext = nullptr;
    std::string path;
    std::vector<uint32_t> inheritPath; // innermost first
    int32_t depth = 0;
};

// A value that needs a run-time conversion: the type's name record and detailed text.
struct ConversionInfo {
    NameInfo name;
    std::string text;
    bool out = false;
    bool present = false;
};

struct NodeInfo {
    uint32_t marker = 0;
    ClassContext* classContext = nullptr;
    uint32_t overload = 0;
    std::string text;
    std::vector<std::string> captured;
    ConversionInfo conversion;
    NameInfo name;
    bool closureArgument = false;
};

struct Scope {
    NodeInfo* owner = nullptr; // the function whose parameters and body it holds
    ClassContext* classContext = nullptr;
    Scope* next = nullptr;
    std::map<std::string, TypeDesc> variables;
    std::vector<ClassContext*> imports;
};

struct InheritEntry {
    std::string localName;
    std::string className;
    SyntaxTree* tree = nullptr;
    ClassContext* context = nullptr;
};

struct MemberRecord {
    std::string name;
    TypeDesc type;
    SyntaxTree* tree = nullptr;
    // Where the code generator put a method's body; -1 before generation.
    int32_t codePosition = -1;
};

// A class as the host runtime describes it: a name, a built-in code (0 for none), its
// members' type strings in order and its parents' names.
struct NativeClass {
    std::string name;
    uint32_t code = 0;
    std::vector<std::pair<std::string, std::string>> members;
    std::vector<std::string> parents;
    // Members whose value is a program: member name to that class's name.
    std::map<std::string, std::string> programMembers;
};

// A script class, a compiled module or a native class.
struct ClassContext {
    std::string name;
    NativeClass* native = nullptr;
    int32_t state = 0; // 0 new, 1 declared, 2 complete
    int32_t typeCode = -1;
    Scope outerScope;
    Scope classScope;
    std::map<std::string, TypeDesc> members;
    // Native members whose type text names a program this setup does not have, with
    // the message reported when a script uses one of them.
    std::map<std::string, std::string> unresolvedMembers;
    std::vector<MemberRecord> memberList;
    std::vector<ClassContext*> nestedClasses;
    std::vector<InheritEntry> inherits;
    int32_t constantsInit = -1;
    int32_t instanceInit = -1;
    bool isModule = false;
    std::string sourceName;
    std::vector<std::string> importNames;
    std::vector<TypeDesc> conversions;
    std::string nameSpace;
    std::vector<ClassContext*> pendingNested;
    SyntaxTree* declaringTree = nullptr;
};

// One operation to type: its name (an operator member, "`()" for calls, empty for a
// plain assignment), the member it acts on and its arguments.
struct CallInfo {
    std::string name;
    std::string memberName;
    std::vector<TypeDesc> arguments;
    std::vector<SyntaxTree*> argumentTrees;
};

struct Mismatch {
    int32_t index = 0;
    TypeDesc expected;
    TypeDesc got;
};

// The callee of the Operator node being compiled, for call messages.
struct CalleeDesc {
    TypeDesc type;
    std::string name;
    int32_t overloadsTried = 0;
    std::vector<Mismatch> mismatches;
};

} // namespace ZScripting
