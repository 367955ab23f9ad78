// The encodings shared by the code generator and the interpreter: instructions,
// operand descriptors, variable-length numbers, name references, constants and jump
// offsets. Every multi-byte field is little-endian. The reader checks every field
// against the end of the code: a read past it fails instead of reading beyond.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ZScripting {
class Class;
class Member;
} // namespace ZScripting

namespace ZScripting::Bytecode {

// The access modes of member reads, writes and aliases: the opcode's low two bits.
inline constexpr uint8_t PlainAccess = 0;
inline constexpr uint8_t ArrowAccess = 1;  // through the program's "->" member
inline constexpr uint8_t ScopedAccess = 2; // only this part of the object
inline constexpr uint8_t InsideAccess = 3; // from inside the program: private members too

// The opcodes (CompiledCode::verify reads the fields of each).
enum Opcode : uint8_t {
    kReadMember = 0,        // + access mode
    kWriteMember = 4,       // + access mode, not the scoped one
    kNoOpScopedWrite = 6,   // where a scoped member write would stand: does nothing
    GetReference = 8,       // + access mode, not the arrow one: the local becomes the member's cell
    kReadThroughArrow = 9,  // the same read as kReadMember + ArrowAccess
    kNoOpBlock = 12,        // 12-15: do nothing
    kCheckMultiAssign = 16, // the array a multiple assignment takes apart
    kCall = 17,             // up to 255 operands
    CallLong = 18,          // any number of operands
    CallOverload = 19,      // with the overload the compiler chose
    kJump = 20,
    JumpIfTrue = 21,
    kJumpIfFalse = 22,
    kReturn = 23,
    ShiftBase = 24, // moves the base of the frame's locals: a block scope entered or left
    kAssign = 25,
    kNoOp = 26,         // does nothing
    OuterObject = 27,   // the object of an enclosing program, a number of levels out
    InheritedPart = 28, // the part of an object that one of its program's parents makes
    kImport = 29,
    DefineClass = 30,
    DefineFunction = 31,
    kCast = 32,
    kConvert = 33,          // a conversion the compiler put in: a cast the thread runs marked as casting
    ReleaseReferences = 34, // the aliases (GetReference) from a local on
    kLine = 35,
    kDeclare = 36,        // names a local and its type
    kBindProperties = 37, // a function's prologue: its locals take its function value's properties
    OperatorCall = 0x80,  // + row of the operator table, below kOperatorCount
};

// The access mode of a member read, write or alias.
constexpr uint8_t accessModeOf(uint8_t opcode)
{
    return opcode & 3;
}
// A member read with its access mode in the opcode (kReadThroughArrow, the same read,
// is only run the general way).
constexpr bool isMemberRead(uint8_t opcode)
{
    return opcode < kWriteMember;
}
constexpr bool isMemberWrite(uint8_t opcode)
{
    return opcode >= kWriteMember && opcode < GetReference && opcode != kNoOpScopedWrite;
}
// The opcodes without fields that do nothing.
constexpr bool isNoOp(uint8_t opcode)
{
    return opcode == kNoOpScopedWrite || (opcode >= kNoOpBlock && opcode < kNoOpBlock + 4) || opcode == kNoOp;
}

// The name of a local while it is an alias of a member's cell (GetReference), until
// ReleaseReferences lets it go: the code generator labels the slot so, the interpreter names
// the local so, and a frame names no variable by it.
inline constexpr const char* kAliasName = "$reference";

// Operand kinds (bits 7-6 of a descriptor).
enum OperandKind : uint8_t { ConstantOperand = 0, SlotOperand = 1, SpecialOperand = 2, EmptyOperand = 3 };
// Constant types (bits 5-0 of a constant descriptor).
enum ConstantType : uint8_t { kInt32 = 0, kInt8 = 1, kFloat = 2, kString = 3 };
// A local's descriptor: bit 5 the index's sign, bit 4 a second byte with the index's low
// bits (bits 3-0 are then its high bits).
inline constexpr uint8_t kNegativeLocal = 0x20;
inline constexpr uint8_t kLongLocal = 0x10;
// The values the interpreter supplies (bits 5-0 of a special descriptor).
enum Special : uint8_t {
    ResultValue = 0,     // the frame's result
    ContextObject = 1,   // the object the frame runs on
    ThisObject = 2,      // that object's "this"
    PredefModule = 3,    // the module of the operators and predefined names
    RunningFunction = 4, // the function value of the running function
    FreshValue = 5,      // a new value of its own
    GlobalProgram = 6,   // the global object
};
inline constexpr uint8_t kSpecialCount = GlobalProgram + 1;

// The descriptor of an operand of `kind` with the low bits `bits`.
constexpr uint8_t descriptor(OperandKind kind, uint8_t bits)
{
    return static_cast<uint8_t>(kind << 6 | bits);
}

struct OperatorEntry {
    const char* member; // with its leading grave accent
    uint8_t operands;
};
inline constexpr size_t kOperatorCount = 25;
// The indexing operators of the table with an object and one index.
inline constexpr size_t kIndexOperator = 21;
inline constexpr size_t kIndexAssignOperator = 23;
extern const OperatorEntry kOperators[kOperatorCount];
// Whether `opcode` runs an operator of the table.
constexpr bool isOperator(uint8_t opcode)
{
    return opcode >= OperatorCall && opcode - OperatorCall < int(kOperatorCount);
}

// A decoded operand descriptor. A string constant's text stays in the code; int and
// float constants carry their value as well.
struct Operand {
    OperandKind kind = EmptyOperand;
    uint8_t type = 0;   // constant type or special number
    int32_t index = 0;  // local index (signed)
    size_t payload = 0; // position of a constant's payload
    union {
        int32_t intValue = 0; // kInt32 and kInt8 constants
        float floatValue;     // kFloat constants
    };

    bool isSpecial(Special special) const { return kind == SpecialOperand && type == special; }
};

// The member a member read found in a program, kept while no member of any program
// changed (the member epoch) and cleared when it no longer applies.
struct MemberSite {
    const Class* program = nullptr;
    uint64_t epoch = 0;
    Member* member = nullptr;
};

struct IntStep;

// An instruction decoded once, after verification, for the interpreter's direct paths:
// operators, assignments, jumps, member reads and short calls keep their operands here,
// lines, declarations and property bindings their fields; other instructions are read
// from the code when they run.
struct Instruction {
    static constexpr uint8_t kMaxOperands = 5;
    uint8_t opcode = 0;
    bool decoded = false;     // whether the fields below hold the instruction's operands
    uint8_t operandCount = 0; // the destination first, then the operands (a call: the callee)
    uint16_t name = 0;        // a member read's or write's name reference, a declaration's name
    uint16_t typeName = 0;    // a declaration's type name reference
    int32_t number = 0;       // a line number, a count of properties to bind
    uint32_t next = 0;        // where the next instruction starts
    uint32_t target = 0;      // a jump's target
    Operand operands[kMaxOperands];
    // The instructions at `next` and at `target` (null when none starts there), so that
    // a run of direct steps goes on without finding them by their offset.
    const Instruction* nextInstruction = nullptr;
    const Instruction* targetInstruction = nullptr;
    // The instruction's int step when a run of int steps starting at it checks its
    // locals once (see IntSteps); null otherwise.
    const IntStep* checkedIntStep = nullptr;
    // What the instruction at `next` does with an operator's result in a local: stores
    // it into another local, or jumps on it, so that a step may run both at once.
    enum Follower : uint8_t { kNoFollower, kStoresResult, kJumpsOnResult };
    uint8_t follower = kNoFollower;
    // A member read into a local: the short call of what it read, when the compiler puts
    // it after the read with at most kMaxOperatorsBeforeCall operators between (the
    // arguments' computations) that touch neither that local nor write the read's object,
    // so that they may run before the read; null otherwise.
    static constexpr uint8_t kMaxOperatorsBeforeCall = 4;
    const Instruction* readCall = nullptr;
    uint8_t operatorsBeforeCall = 0;
    // A member read's or write's lookup, filled by the interpreter (the code itself never changes).
    mutable MemberSite site;
};

// Reads fields from a code buffer; any read past the end clears `ok` and answers 0.
class Reader {
public:
    Reader(const uint8_t* code, size_t size, size_t position) : mCode(code), mSize(size), mPosition(position) {}

    bool ok() const { return mOk; }
    size_t position() const { return mPosition; }
    void seek(size_t position);

    uint8_t byte();
    uint16_t word();
    uint32_t u32();
    // The variable-length signed number.
    int32_t number();
    // A jump target: the position of the offset field plus the offset; fails when it
    // lies outside the code.
    size_t offset();
    // A name reference: 0 for none, else the table index + 1.
    uint16_t name() { return word(); }
    Operand operand();
    // The text of an inline string at `position`, or null when it is not terminated.
    const char* inlineString(size_t position) const;

private:
    bool need(size_t bytes);

    const uint8_t* mCode;
    size_t mSize;
    size_t mPosition;
    bool mOk = true;
};

// The field readers the interpreter runs for every instruction, inline.
inline bool Reader::need(size_t bytes)
{
    if (!mOk || mPosition > mSize || mSize - mPosition < bytes) {
        mOk = false;
        return false;
    }
    return true;
}

inline uint8_t Reader::byte()
{
    if (!need(1))
        return 0;
    return mCode[mPosition++];
}

inline uint16_t Reader::word()
{
    if (!need(2))
        return 0;
    uint16_t value = static_cast<uint16_t>(mCode[mPosition] | (mCode[mPosition + 1] << 8));
    mPosition += 2;
    return value;
}

} // namespace ZScripting::Bytecode
