// Native programs: modules, value types and reflected classes whose members are C++
// functions. A program is described by a table of member definitions and defined with
// ModuleBuilder (a module registered in the binding) or createClass.
//
//     void add(ZScripting::Frame* frame);   // reads arguments, writes frame->result
//     const ZScripting::MemberDefinition kMembers[] = {
//         {"add", "sum of two ints", "(int,int:int)", add},
//         {"pi", nullptr, "constant float", pi},
//         {},
//     };
//     ZScripting::ModuleBuilder module(binding, "Math", nullptr, 0, nullptr, nullptr, kMembers, nullptr);
//
// Type texts: a method is "(" alternatives ")" with alternatives "params:result"
// separated by ';' ("..." admits any further arguments); a variable is a type, after
// optional "readonly" and "constant". "%t" stands for the program's full name.
#pragma once

#include <stdint.h>

#include "zscripting/Runtime.h"

namespace ZScripting {

using NativeFunction = void (*)(Frame* frame);

struct MemberDefinition {
    const char* name = nullptr; // null ends a table
    const char* description = nullptr;
    const char* type = nullptr;        // null: untyped ("mixed" in messages)
    NativeFunction function = nullptr; // null: the entry is skipped
};

// A record a program keeps for its definer. `release` (may be null) is called with
// (program, hook) when the program lets the hook go.
struct ClassHook {
    void (*release)(Class* program, ClassHook* hook) = nullptr;
    void* data = nullptr;
};

// Flags of a ClassDefinition.
inline constexpr uint32_t kDefineReplace = 0x2;   // existing members are reset first
inline constexpr uint32_t kUncountedData = 0x100; // data words are no engine objects

struct ClassDefinition {
    const char* name = nullptr;
    const char* description = nullptr;
    uint32_t flags = 0;
    Class* module = nullptr;
    Class* const* parents = nullptr; // null-terminated
    const MemberDefinition* members = nullptr;
    ClassHook* hook = nullptr;
};

struct NestedClassDefinition {
    const char* name = nullptr;                // null ends a list
    const char* baseName = nullptr;            // member of the module whose value is the parent program
    const MemberDefinition* members = nullptr; // null: no members of its own
};

// Makes (or completes) the module program `name` of `binding` and holds one reference.
class ModuleBuilder {
public:
    ModuleBuilder(Binding* binding, const char* name, const char* description, uint32_t flags, Class* module,
                  Class* const* parents, const MemberDefinition* members, ClassHook* hook);
    Class* program() const { return mProgram.get(); }

private:
    ZUtils::Ptr<Class> mProgram;
};

// A new program defined from `definition` (one reference), or null.
ZUtils::Ptr<Class> createClass(const ClassDefinition& definition);
// Defines one member of `program`.
ZUtils::Result defineMember(Class* program, const char* name, const char* description, const char* type,
                            NativeFunction function);
// Defines the members of `table` on `program`, replacing members of the same names (a
// loader's additions to a generated program).
ZUtils::Result redefineMembers(Class* program, const MemberDefinition* table);
// Makes one nested program of `module`.
ZUtils::Result defineNestedClass(const NestedClassDefinition& entry, Class* module);

} // namespace ZScripting
