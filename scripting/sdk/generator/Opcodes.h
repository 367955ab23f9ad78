// The opcodes and member-access modes the code generator writes.
#pragma once

#include <stdint.h>

namespace ZScripting::Op {

inline constexpr uint8_t GetMember = 0;    // + access mode
inline constexpr uint8_t SetMember = 4;    // + access mode (never 6)
inline constexpr uint8_t GetReference = 8; // + access mode (never 9)
inline constexpr uint8_t CheckUnpack = 16;
inline constexpr uint8_t Call = 17;
inline constexpr uint8_t CallLong = 18;
inline constexpr uint8_t CallOverload = 19;
inline constexpr uint8_t Jump = 20;
inline constexpr uint8_t JumpIfTrue = 21;
inline constexpr uint8_t JumpIfFalse = 22;
inline constexpr uint8_t Return = 23;
inline constexpr uint8_t ShiftBase = 24;
inline constexpr uint8_t Move = 25;
inline constexpr uint8_t OuterObject = 27;
inline constexpr uint8_t InheritedPart = 28;
inline constexpr uint8_t Import = 29;
inline constexpr uint8_t DefineClass = 30;
inline constexpr uint8_t DefineFunction = 31;
inline constexpr uint8_t Cast = 32;
inline constexpr uint8_t Convert = 33;
inline constexpr uint8_t ReleaseReferences = 34;
inline constexpr uint8_t Line = 35;
inline constexpr uint8_t DeclareSlot = 36;
inline constexpr uint8_t BindCaptured = 37;
inline constexpr uint8_t OperatorCall = 0x80; // + operator row

inline constexpr uint8_t PlainAccess = 0;
inline constexpr uint8_t ArrowAccess = 1;
inline constexpr uint8_t ScopedAccess = 2;
inline constexpr uint8_t InsideAccess = 3;

} // namespace ZScripting::Op

namespace ZScripting {
// The label of a slot holding a reference to a member.
inline constexpr const char* kReferenceName = "$reference";
} // namespace ZScripting
