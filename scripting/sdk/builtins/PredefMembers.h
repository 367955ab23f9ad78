// The predef module: the functions every script sees without naming a module. The
// members are spread over a few files by theme.
#pragma once

#include "ModuleLoader.h"
#include "zscripting/NativeModules.h"

namespace ZScripting {

inline constexpr ZUtils::UUID kPredefLoaderClassId = ZUtils::UUID::literal("{EFC61680-3189-11DD-A3E9-00FFF7E4FA55}");

class PredefLoader final : public ModuleLoader {
public:
    ZUtils::Result install(bool isDefault, Binding* binding) override;
};

// Compiles the module file `name`, found as an import of the calling script's source
// is found; null, with the error raised, when it is missing or fails to parse or compile.
ZUtils::Ptr<Class> compiledFile(Frame* frame, const char* name);

// The backtrace of a thread into `result`: an array of one mapping ("function", "line",
// "parameterCount") per frame of a script with a source, innermost first.
void writeBacktrace(Thread* thread, Value* result);

// The ordering protocol of "<", "<=", ">" and ">=" (`op` without its grave accent).
ZUtils::Result compareOrdered(const char* op, Value* a, Value* b, Value* result);

// Operators, comparisons and math.
void predefOperator(Frame* frame);
void predefArithmetic(Frame* frame);
void predefAnd(Frame* frame);
void predefOr(Frame* frame);
void predefEqual(Frame* frame);
void predefNotEqual(Frame* frame);
void predefOrdered(Frame* frame);
void predefIndex(Frame* frame);
void predefIndexAssign(Frame* frame);
void predefArrow(Frame* frame);
void predefArrowAssign(Frame* frame);
void predefMin(Frame* frame);
void predefMax(Frame* frame);
void predefSqrt(Frame* frame);
void predefFloatFunction(Frame* frame);
void predefLog(Frame* frame);
void predefPow(Frame* frame);
void predefRounding(Frame* frame);

// Value helpers.
void predefAggregate(Frame* frame);
void predefAggregateMapping(Frame* frame);
void predefAggregateMultiset(Frame* frame);
void predefGetIterator(Frame* frame);
void predefTypeTest(Frame* frame);
void predefRandom(Frame* frame);
void predefCaseChange(Frame* frame);
void predefReplace(Frame* frame);
void predefSearch(Frame* frame);
void predefReverse(Frame* frame);
void predefSizeof(Frame* frame);
void predefStrlen(Frame* frame);
void predefIndices(Frame* frame);
void predefValues(Frame* frame);
void predefAllocate(Frame* frame);
void predefFunctionName(Frame* frame);
void predefFunctionObject(Frame* frame);
void predefThisFunction(Frame* frame);
void predefObjectProgram(Frame* frame);
void predefThisObject(Frame* frame);
void predefEqualStructurally(Frame* frame);
void predefFilter(Frame* frame);
void predefMap(Frame* frame);
void predefSort(Frame* frame);
void predefUniq(Frame* frame);
void predefHashValue(Frame* frame);
void predefDelete(Frame* frame);
void predefDoc(Frame* frame);
void predefObjectVariable(Frame* frame);

} // namespace ZScripting
