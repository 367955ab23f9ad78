// One member of a program: a script variable (a slot of each object part), a script
// method (a code offset), a constant (a value), or a native member with one or more
// native functions chosen by signature.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zscripting/NativeModules.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class Member final : public ZUtils::Implement<ZUtils::Unknown> {
public:
    // Flags.
    static constexpr uint32_t kPrivate = 0x1;
    static constexpr uint32_t kProtected = 0x2; // also: reads from inside take the outermost override
    static constexpr uint32_t kAccessMarks = 0x3;
    static constexpr uint32_t kMethod = 0x4;
    static constexpr uint32_t kConstant = 0x8;
    static constexpr uint32_t kReadOnly = 0x10;
    static constexpr uint32_t kScript = 0x4000;

    // Count -1 of an alternative: any number of arguments.
    static constexpr int32_t kVariadic = -1;

    struct Alternative {
        int32_t parameterCount;
        NativeFunction function;
    };

    std::string description;
    std::string type;
    uint32_t flags = 0;
    // The single native function; null when there are several (see alternatives);
    // `hasFunction` false while the member has none at all.
    NativeFunction function = nullptr;
    bool hasFunction = false;
    std::vector<Alternative> alternatives;
    size_t data[2] = {0, 0};
    ZUtils::Ptr<Value> value; // a constant's value

    bool isMethod() const { return flags & kMethod; }
    bool isConstant() const { return flags & kConstant; }
    bool isScript() const { return flags & kScript; }

    // Merges a native definition into this member; `existed` tells whether the member
    // was there before. Errors are logged with `programName`; false on failure.
    bool merge(const MemberDefinition& entry, bool existed, const char* programName);
    // Empties the member before a replacing definition.
    void reset();
    // Replaces every "%t" of the type text by `programName`.
    void substituteProgramName(const char* programName);
    // The native function for a call with `argc` arguments and `selector`; null for none.
    NativeFunction choose(uint32_t argc, int32_t selector) const;
    // A constant's value, made null on first use.
    Value* constantValue();

private:
    void addAlternatives(const std::string& signature, NativeFunction function);
};

} // namespace ZScripting
