// Expression generation: literals, member access, operators and calls, aggregates,
// closure arguments, casts and conversions, assignments and their stores.
#include <stdlib.h>

#include "compiler/TreeHelpers.h"
#include "generator/CodeGenerator.h"
#include "script/Bytecode.h"

namespace ZScripting {

// The row of the operator table for `text` with `count` operands; kOperatorCount when
// none.
size_t operatorIndex(const std::string& text, size_t count)
{
    size_t first = 0, last = 0;
    switch (count) {
    case 1:
        first = 0, last = 4;
        break;
    case 2:
        first = 5, last = 21;
        break;
    case 3:
        first = 22, last = 23;
        break;
    case 4:
        first = 24, last = 24;
        break;
    default:
        return Bytecode::kOperatorCount;
    }
    for (size_t row = first; row <= last; ++row)
        if (text == Bytecode::kOperators[row].member + 1)
            return row;
    return Bytecode::kOperatorCount;
}

void CodeGenerator::generateLiteral(SyntaxTree* tree, Operand* destination)
{
    if (!destination)
        return;
    const char* text = tree->getText();
    Operand value;
    switch (tree->getKind()) {
    case IntLiteral:
        value = Operand::integerConstant(static_cast<int32_t>(strtol(text, nullptr, 10)));
        break;
    case FloatLiteral:
        value = Operand::floatConstant(strtof(text, nullptr));
        break;
    default:
        value = Operand::stringConstant(text);
        break;
    }
    deliver(destination, value);
}

void CodeGenerator::generateArrow(SyntaxTree* tree, int32_t flags, Operand* destination)
{
    Operand object = Operand::fresh();
    generate(childOf(tree, 0).get(), flags & kStoreTarget, &object);
    if (flags & kStoreTarget)
        mStores.push_back({tree, true, tree->getText(), Bytecode::ArrowAccess, {object}});
    else
        releaseTemp(object);
    if (!destination || tree == mAssignTarget)
        return;
    Operand result = temporary();
    mCode.emit(static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::ArrowAccess));
    emitOperands({&result, &object});
    mCode.emitName(tree->getText());
    deliver(destination, result);
}

void CodeGenerator::emitCall(SyntaxTree* tree, const std::string& text, std::vector<Operand>& operands,
                             Operand* destination)
{
    Operand result = temporary();
    const size_t count = operands.size();
    if (text == "()") {
        NodeInfo* info = mCompiler->nodeInfo(tree);
        if (count >= 256) {
            mCode.emit(Bytecode::CallLong);
            mCode.emitInt32(static_cast<int32_t>(count));
        } else if (info && info->overload != 0) {
            mCode.emit(Bytecode::CallOverload);
            mCode.emit(static_cast<uint8_t>(info->overload));
            mCode.emit(static_cast<uint8_t>(count));
        } else {
            mCode.emit(Bytecode::kCall);
            mCode.emit(static_cast<uint8_t>(count));
        }
        result.emit(mCode);
    } else if (size_t row = operatorIndex(text, count); row < Bytecode::kOperatorCount) {
        mCode.emit(static_cast<uint8_t>(Bytecode::OperatorCall + row));
        result.emit(mCode);
    } else {
        mCode.emit(static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::ArrowAccess));
        Operand predef = Operand::special(Bytecode::PredefModule);
        emitOperands({&result, &predef});
        mCode.emitName(("`" + text).c_str());
        if (count + 1 >= 256) {
            mCode.emit(Bytecode::CallLong);
            mCode.emitInt32(static_cast<int32_t>(count + 1));
        } else {
            mCode.emit(Bytecode::kCall);
            mCode.emit(static_cast<uint8_t>(count + 1));
        }
        emitOperands({&result, &result});
    }
    for (const Operand& operand : operands)
        operand.emit(mCode);
    deliver(destination, result);
}

void CodeGenerator::generateAggregate(SyntaxTree* tree, Operand* destination)
{
    const uint32_t count = tree->getChildCount();
    std::vector<Operand> operands(count + 1, Operand::fresh());
    operands[0] = temporary();
    const char* builder = tree->getKind() == ArrayLiteral     ? "aggregate"
                          : tree->getKind() == MappingLiteral ? "aggregate_mapping"
                                                              : "aggregate_multiset";
    Operand predef = Operand::special(Bytecode::PredefModule);
    mCode.emit(static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::ScopedAccess));
    emitOperands({&operands[0], &predef});
    mCode.emitName(builder);
    for (uint32_t i = 0; i < count; ++i)
        generate(childOf(tree, i).get(), 0, &operands[i + 1]);
    emitCall(tree, "()", operands, destination);
    for (const Operand& operand : operands)
        releaseTemp(operand);
}

void CodeGenerator::generateShortCircuit(SyntaxTree* tree, Operand* destination)
{
    const bool any = std::string(tree->getText()) == "||";
    Operand result = temporary();
    std::vector<size_t> positions;
    const uint32_t count = tree->getChildCount();
    for (uint32_t i = 0; i < count; ++i) {
        Operand value = Operand::fresh();
        generate(childOf(tree, i).get(), 0, &value);
        releaseTemp(value);
        emitMove(result, value);
        if (i + 1 < count) {
            mCode.emit(any ? Bytecode::JumpIfTrue : Bytecode::kJumpIfFalse);
            positions.push_back(mCode.size());
            result.emit(mCode);
        }
    }
    for (size_t i = positions.size(); i-- > 0;)
        mCode.insertOffset(positions[i], mCode.size(), true);
    deliver(destination, result);
}

void CodeGenerator::generateClosureArgument(SyntaxTree* tree, Operand& out)
{
    mCode.emit(Bytecode::kJump);
    const size_t position = mCode.size();
    generateFunctionBody(tree, std::string());
    const size_t inserted = mCode.insertOffset(position, mCode.size(), true);
    Operand function = temporary();
    mCode.emit(Bytecode::DefineFunction);
    function.emit(mCode);
    mCode.emitName(nullptr);
    mCode.emit(0);
    mCode.emitOffsetTo(position + inserted, true);
    NodeInfo* info = mCompiler->nodeInfo(tree);
    if (info)
        bindCaptured(info->captured, std::string(), function);
    out = function;
}

void CodeGenerator::generateOperator(SyntaxTree* tree, int32_t flags, Operand* destination)
{
    const std::string text = tree->getText();
    if (text == "||" || text == "&&") {
        generateShortCircuit(tree, destination);
        return;
    }
    if (text == "typeof") {
        NodeInfo* info = mCompiler->nodeInfo(tree);
        if (destination)
            deliver(destination, Operand::stringConstant(info ? info->text : std::string("mixed")));
        return;
    }
    int32_t nodeFlags = flags & ~kByReference;
    if (text != "[]")
        nodeFlags &= ~kStoreTarget;
    const bool storing = nodeFlags & kStoreTarget;
    const uint32_t count = tree->getChildCount();
    std::vector<Operand> operands(count, Operand::fresh());
    std::vector<bool> outParameters(count, false);
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<SyntaxTree> argument = childOf(tree, i);
        NodeInfo* info = mCompiler->nodeInfo(argument.get());
        bool convert = false;
        if (i >= 1) {
            if (info && info->conversion.present && !info->conversion.out) {
                nodeFlags &= ~kByReference;
                convert = true;
            } else {
                nodeFlags |= kByReference;
            }
            outParameters[i] = info && info->conversion.present && info->conversion.out;
        }
        if (info && info->closureArgument && argument->getKind() != FunctionNode)
            generateClosureArgument(argument.get(), operands[i]);
        else
            generate(argument.get(), nodeFlags, &operands[i]);
        if (convert)
            emitConversion(argument.get(), false, operands[i]);
        if (i == 0)
            nodeFlags &= ~kStoreTarget;
    }
    if (!storing)
        for (uint32_t i = 0; i < count; ++i)
            if (!outParameters[i])
                releaseTemp(operands[i]);
    if (tree != mAssignTarget)
        emitCall(tree, text, operands, destination);
    for (uint32_t i = 1; i < count; ++i) {
        if (!outParameters[i])
            continue;
        ZUtils::Ptr<SyntaxTree> argument = childOf(tree, i);
        NodeInfo* info = mCompiler->nodeInfo(argument.get());
        Operand type = Operand::fresh();
        loadName(argument.get(), 0, info->conversion.text, &info->conversion.name, type);
        mCode.emit(Bytecode::kConvert);
        emitOperands({&operands[i], &operands[i], &type});
        releaseTemp(type);
        releaseTemp(operands[i]);
    }
    const Operand* firstReference = nullptr;
    for (const Operand& operand : operands)
        if (operand.isSlot() && operand.index >= 0 && operand.index < innermost()->count() &&
            innermost()->slots[static_cast<size_t>(operand.index)] == Bytecode::kAliasName) {
            if (!firstReference || operand.index < firstReference->index)
                firstReference = &operand;
        }
    if (firstReference) {
        const Operand first = *firstReference;
        for (const Operand& operand : operands)
            releaseTemp(operand, Bytecode::kAliasName);
        mCode.emit(Bytecode::ReleaseReferences);
        first.emit(mCode);
    }
    if (storing)
        mStores.push_back({tree, false, std::string(), Bytecode::PlainAccess, operands});
}

void CodeGenerator::emitConversion(SyntaxTree* tree, bool outParameter, Operand& operand)
{
    NodeInfo* info = tree ? mCompiler->nodeInfo(tree) : nullptr;
    if (!info || !info->conversion.present || info->conversion.text.empty() || info->conversion.out != outParameter)
        return;
    Operand type = Operand::fresh();
    loadName(tree, 0, info->conversion.text, &info->conversion.name, type);
    releaseTemp(operand);
    Operand result = temporary();
    mCode.emit(Bytecode::kConvert);
    emitOperands({&result, &operand, &type});
    releaseTemp(type);
    operand = result;
}

void CodeGenerator::generateCast(SyntaxTree* tree, Operand* destination)
{
    Operand value = Operand::fresh();
    generate(childOf(tree, 1).get(), 0, &value);
    NodeInfo* info = mCompiler->nodeInfo(tree);
    if (info && info->marker) {
        deliver(destination, value);
        return;
    }
    Operand type = Operand::fresh();
    generate(childOf(tree, 0).get(), 0, &type);
    releaseTemp(value);
    releaseTemp(type);
    if (!destination)
        return;
    Operand result = temporary();
    mCode.emit(Bytecode::kCast);
    emitOperands({&result, &value, &type});
    deliver(destination, result);
}

void CodeGenerator::generateAssign(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    Operand value = Operand::fresh();
    generate(childOf(tree, 1).get(), 0, &value);
    generateStore(childOf(tree, 0).get(), tree->getText(), value, tree, destination);
}

void CodeGenerator::generateStore(SyntaxTree* target, const std::string& text, Operand value,
                                  SyntaxTree* conversionTree, Operand* destination)
{
    if (target->getKind() == ArrayLiteral) {
        mCode.emit(Bytecode::kCheckMultiAssign);
        value.emit(mCode);
        mCode.emitCount(target->getChildCount(), "targets of a multiple assignment");
        const size_t position = mCode.size();
        for (uint32_t i = 0; i < target->getChildCount(); ++i) {
            std::vector<Operand> operands = {value, Operand::integerConstant(static_cast<int32_t>(i))};
            Operand element = Operand::fresh();
            emitCall(target, "[]", operands, &element);
            Operand stored = Operand::fresh();
            generateStore(childOf(target, i).get(), text, element, nullptr, &stored);
            releaseTemp(stored);
        }
        mCode.insertOffset(position, mCode.size(), true);
        deliver(destination, value);
        return;
    }
    const size_t firstStore = mStores.size();
    SyntaxTree* savedTarget = mAssignTarget;
    mAssignTarget = text.empty() ? target : nullptr;
    Operand current = Operand::fresh();
    if (target->getKind() == Variable)
        loadName(target, kStoreTarget, target->getText(), nullptr, current);
    else
        generate(target, kStoreTarget, &current);
    mAssignTarget = savedTarget;
    Operand stored = value;
    if (!text.empty()) {
        releaseTemp(current);
        releaseTemp(value);
        std::vector<Operand> operands = {current, value};
        stored = Operand::fresh();
        emitCall(target, text, operands, &stored);
    }
    emitConversion(conversionTree, false, stored);
    releaseTemp(stored);
    Operand result = Operand::fresh();
    bool first = true;
    for (size_t i = mStores.size(); i-- > firstStore;) {
        StoreEntry& entry = mStores[i];
        Operand written;
        const Operand base = entry.locations[0];
        if (entry.hasName) {
            written = temporary();
            const int32_t mode = entry.mode == Bytecode::ArrowAccess    ? Bytecode::ArrowAccess
                                 : entry.mode == Bytecode::InsideAccess ? Bytecode::InsideAccess
                                                                        : Bytecode::PlainAccess;
            mCode.emit(static_cast<uint8_t>(Bytecode::kWriteMember + mode));
            emitOperands({&written, &base, &stored});
            mCode.emitName(entry.name.c_str());
            releaseTemp(base);
        } else if (entry.tree->getKind() == Operator) {
            std::vector<Operand> operands = entry.locations;
            operands.push_back(stored);
            written = Operand::fresh();
            emitCall(entry.tree, std::string(entry.tree->getText()) + "=", operands, &written);
            for (size_t k = 1; k < entry.locations.size(); ++k)
                releaseTemp(entry.locations[k]);
        } else {
            written = base;
            emitMove(base, stored);
        }
        if (first)
            result = written;
        else
            releaseTemp(written);
        first = false;
        stored = base;
    }
    mStores.resize(firstStore);
    deliver(destination, result);
}

} // namespace ZScripting
