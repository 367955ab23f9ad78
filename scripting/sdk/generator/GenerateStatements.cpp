// Statement generation: lists, blocks, conditionals, the four loops, switch, break,
// continue and return, with inserted jump offsets and the fix-ups of loop exits.
#include "compiler/TreeHelpers.h"
#include "generator/CodeGenerator.h"
#include "script/Bytecode.h"

namespace ZScripting {

namespace {

bool isEmptySequence(SyntaxTree* tree)
{
    return tree->getKind() == Sequence && tree->getChildCount() == 0;
}

} // namespace

int32_t CodeGenerator::openScope(SlotScope& scope)
{
    const int32_t shift = innermost()->count();
    enterBase(shift);
    scope.enclosing = innermost();
    pushScope(&scope);
    return shift;
}

void CodeGenerator::closeScope(int32_t shift)
{
    popScope();
    leaveBase(shift);
}

Operand CodeGenerator::emptyResult(Operand* destination)
{
    Operand result;
    if (destination) {
        result = temporary();
        emitMove(result, Operand::fresh());
    }
    return result;
}

void CodeGenerator::generateInto(SyntaxTree* body, Operand* destination, const Operand& into)
{
    Operand value = Operand::fresh();
    generate(body, 0, destination ? &value : nullptr);
    if (destination) {
        emitMove(into, value);
        releaseTemp(value);
    }
}

void CodeGenerator::closeLoop(size_t loop, size_t fixups, size_t exitJump, size_t next)
{
    const size_t exit = mCode.size() + 5;
    mCode.resolveFixups(fixups, exit, next);
    mCode.insertOffset(exitJump, exit, true);
    mCode.emit(Bytecode::kJump);
    mCode.emitOffsetTo(loop, false);
}

void CodeGenerator::generateSequence(SyntaxTree* tree, Operand* destination)
{
    const uint32_t count = tree->getChildCount();
    if (count == 0) {
        if (destination)
            *destination = Operand::fresh();
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<SyntaxTree> statement = childOf(tree, i);
        emitLine(statement->getFirstLine());
        generate(statement.get(), 0, i + 1 == count ? destination : nullptr);
    }
}

void CodeGenerator::generateBlock(SyntaxTree* tree, Operand* destination)
{
    if (tree->getChildCount() == 0) {
        if (destination)
            *destination = Operand::fresh();
        return;
    }
    ZUtils::Ptr<SyntaxTree> body = childOf(tree, 0);
    NodeInfo* info = mCompiler->nodeInfo(tree);
    if (info && info->marker) {
        emitLine(body->getFirstLine());
        generate(body.get(), 0, destination);
        emitLine(body->getLastLine());
        emitLine(tree->getLastLine());
        return;
    }
    Operand result;
    if (destination)
        result = temporary();
    SlotScope scope;
    const int32_t shift = openScope(scope);
    emitLine(body->getFirstLine());
    Operand value = Operand::fresh();
    generate(body.get(), 0, destination ? &value : nullptr);
    emitLine(body->getLastLine());
    emitLine(tree->getLastLine());
    if (destination)
        emitMove(Operand::slot(result.index - shift), value);
    closeScope(shift);
    if (destination)
        deliver(destination, result);
}

void CodeGenerator::generateIf(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    const int32_t savedLine = mLastLine;
    Operand condition = Operand::fresh();
    generate(childOf(tree, 0).get(), 0, &condition);
    releaseTemp(condition);
    mCode.emit(Bytecode::JumpIfTrue);
    const size_t thenJump = mCode.size();
    condition.emit(mCode);
    Operand result;
    if (tree->getChildCount() > 2) {
        Operand value = Operand::fresh();
        generate(childOf(tree, 2).get(), 0, destination ? &value : nullptr);
        if (destination) {
            result = temporary();
            emitMove(result, value);
            releaseTemp(value);
        }
    } else {
        result = emptyResult(destination);
    }
    mCode.emit(Bytecode::kJump);
    const size_t endJump = mCode.size();
    mLastLine = savedLine;
    if (tree->getChildCount() > 1)
        generateInto(childOf(tree, 1).get(), destination, result);
    const size_t inserted = mCode.insertOffset(endJump, mCode.size(), true);
    mCode.insertOffset(thenJump, endJump + inserted, true);
    if (destination)
        deliver(destination, result);
}

void CodeGenerator::generateWhile(SyntaxTree* tree, Operand* destination)
{
    const Operand result = emptyResult(destination);
    const size_t loop = mCode.size();
    const size_t fixups = mCode.fixupCount();
    emitLine(tree->getFirstLine());
    mLoops.push_back(innermost());
    Operand condition = Operand::fresh();
    generate(childOf(tree, 0).get(), 0, &condition);
    releaseTemp(condition);
    mCode.emit(Bytecode::kJumpIfFalse);
    const size_t exitJump = mCode.size();
    condition.emit(mCode);
    generateInto(childOf(tree, 1).get(), destination, result);
    size_t exit = mCode.size() + 5;
    exit += mCode.insertOffset(exitJump, exit, true);
    mCode.resolveFixups(fixups, exit, loop);
    mCode.emit(Bytecode::kJump);
    mCode.emitOffsetTo(loop, false);
    mLoops.pop_back();
    if (destination)
        deliver(destination, result);
}

void CodeGenerator::generateDoWhile(SyntaxTree* tree, Operand* destination)
{
    const size_t loop = mCode.size();
    const size_t fixups = mCode.fixupCount();
    emitLine(tree->getFirstLine());
    mLoops.push_back(innermost());
    generate(childOf(tree, 0).get(), 0, destination);
    // Continue tests the condition, as in every other loop.
    const size_t test = mCode.size();
    Operand condition = Operand::fresh();
    generate(childOf(tree, 1).get(), 0, &condition);
    releaseTemp(condition);
    mCode.emit(Bytecode::JumpIfTrue);
    mCode.emitOffsetTo(loop, true);
    condition.emit(mCode);
    mCode.resolveFixups(fixups, mCode.size(), test);
    mLoops.pop_back();
}

void CodeGenerator::generateFor(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    const Operand result = emptyResult(destination);
    SlotScope scope;
    const int32_t shift = openScope(scope);
    mLoops.push_back(&scope);
    generate(childOf(tree, 0).get(), 0, nullptr);
    const size_t loop = mCode.size();
    const size_t fixups = mCode.fixupCount();
    Operand condition = Operand::fresh();
    generate(childOf(tree, 1).get(), 0, &condition);
    releaseTemp(condition);
    mCode.emit(Bytecode::kJumpIfFalse);
    const size_t exitJump = mCode.size();
    condition.emit(mCode);
    // The body's value is kept at once: its slot may serve the condition next time.
    generateInto(childOf(tree, 3).get(), destination, Operand::slot(result.index - shift));
    const size_t next = mCode.size();
    generate(childOf(tree, 2).get(), 0, nullptr);
    closeLoop(loop, fixups, exitJump, next);
    mLoops.pop_back();
    closeScope(shift);
    if (destination)
        deliver(destination, result);
}

void CodeGenerator::generateForEach(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    const Operand result = emptyResult(destination);
    SlotScope scope;
    const int32_t shift = openScope(scope);
    mLoops.push_back(&scope);
    const uint32_t count = tree->getChildCount();
    Operand collection = Operand::fresh();
    generate(childOf(tree, 0).get(), 0, &collection);
    std::vector<Operand> operands = {temporary(), collection};
    Operand predef = Operand::special(Bytecode::PredefModule);
    mCode.emit(static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::ScopedAccess));
    emitOperands({&operands[0], &predef});
    mCode.emitName("get_iterator");
    Operand iterator = Operand::fresh();
    emitCall(tree, "()", operands, &iterator);
    releaseTemp(operands[0]);
    std::vector<std::pair<ZUtils::Ptr<SyntaxTree>, const char*>> targets;
    if (count == 4)
        targets.emplace_back(childOf(tree, 1), "index");
    targets.emplace_back(childOf(tree, count - 2), "value");
    for (auto& [target, member] : targets)
        if (!isEmptySequence(target.get()))
            generate(target.get(), 0, nullptr);
    const size_t loop = mCode.size();
    const size_t fixups = mCode.fixupCount();
    std::vector<Operand> test = {iterator};
    Operand ended = Operand::fresh();
    emitCall(tree, "!", test, &ended);
    releaseTemp(ended);
    mCode.emit(Bytecode::JumpIfTrue);
    const size_t exitJump = mCode.size();
    ended.emit(mCode);
    for (auto& [target, member] : targets) {
        if (isEmptySequence(target.get()))
            continue;
        Operand item = temporary();
        mCode.emit(static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::ArrowAccess));
        emitOperands({&item, &iterator});
        mCode.emitName(member);
        Operand stored = Operand::fresh();
        // Each target has its own conversion: the key's and the value's types differ.
        generateStore(target.get(), std::string(), item, target.get(), &stored);
        releaseTemp(stored);
    }
    generateInto(childOf(tree, count - 1).get(), destination, Operand::slot(result.index - shift));
    const size_t next = mCode.size();
    std::vector<Operand> advance = {temporary()};
    mCode.emit(static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::ArrowAccess));
    emitOperands({&advance[0], &iterator});
    mCode.emitName("next");
    Operand ignored = Operand::fresh();
    emitCall(tree, "()", advance, &ignored);
    releaseTemp(ignored);
    releaseTemp(advance[0]);
    closeLoop(loop, fixups, exitJump, next);
    releaseTemp(iterator);
    releaseTemp(collection);
    mLoops.pop_back();
    closeScope(shift);
    if (destination)
        deliver(destination, result);
}

void CodeGenerator::generateSwitch(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    SlotScope scope;
    const int32_t shift = openScope(scope);
    mLoops.push_back(&scope);
    const size_t fixups = mCode.fixupCount();
    Operand subject = Operand::fresh();
    generate(childOf(tree, 0).get(), 0, &subject);
    std::vector<size_t> dispatch;
    int64_t defaultIndex = -1;
    const uint32_t count = tree->getChildCount();
    for (uint32_t i = 1; i < count; ++i) {
        ZUtils::Ptr<SyntaxTree> item = childOf(tree, i);
        if (item->getKind() == Default) {
            defaultIndex = i;
            continue;
        }
        if (item->getKind() != Case)
            continue;
        Operand from = Operand::fresh();
        generate(childOf(item.get(), 0).get(), 0, &from);
        Operand test = Operand::fresh();
        if (item->getChildCount() == 1) {
            std::vector<Operand> operands = {subject, from};
            emitCall(item.get(), "==", operands, &test);
        } else {
            std::vector<Operand> operands = {subject, from};
            emitCall(item.get(), ">=", operands, &test);
            mCode.emit(Bytecode::kJumpIfFalse);
            const size_t below = mCode.size();
            test.emit(mCode);
            Operand to = Operand::fresh();
            generate(childOf(item.get(), 1).get(), 0, &to);
            std::vector<Operand> upper = {subject, to};
            emitCall(item.get(), "<=", upper, &test);
            releaseTemp(to);
            mCode.insertOffset(below, mCode.size(), true);
        }
        mCode.emit(Bytecode::JumpIfTrue);
        dispatch.push_back(mCode.size());
        test.emit(mCode);
        releaseTemp(from);
        releaseTemp(test);
    }
    releaseTemp(subject);
    mCode.emit(Bytecode::kJump);
    dispatch.push_back(mCode.size());
    std::vector<size_t> targets;
    bool skipping = false;
    for (uint32_t i = 1; i < count; ++i) {
        ZUtils::Ptr<SyntaxTree> item = childOf(tree, i);
        if (item->getKind() == Case) {
            targets.push_back(mCode.size());
            skipping = false;
        } else if (item->getKind() == Default) {
            skipping = true;
        } else if (!skipping) {
            emitLine(item->getFirstLine());
            generate(item.get(), 0, nullptr);
        }
    }
    targets.push_back(mCode.size());
    if (defaultIndex >= 0)
        for (uint32_t i = static_cast<uint32_t>(defaultIndex) + 1; i < count; ++i) {
            ZUtils::Ptr<SyntaxTree> item = childOf(tree, i);
            if (item->getKind() == Case)
                break;
            emitLine(item->getFirstLine());
            generate(item.get(), 0, nullptr);
        }
    size_t inserted = 0;
    for (size_t k = dispatch.size(); k-- > 0;)
        inserted += mCode.insertOffset(dispatch[k], targets[k] + inserted, true);
    mCode.resolveFixups(fixups, mCode.size(), mCode.size());
    mLoops.pop_back();
    closeScope(shift);
    if (destination)
        *destination = Operand::fresh();
}

void CodeGenerator::generateBreak(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    SlotScope* loop = mLoops.empty() ? innermost() : mLoops.back();
    if (innermost() != loop) {
        int32_t shift = 0;
        for (SlotScope* scope = innermost()->enclosing; scope; scope = scope->enclosing) {
            shift += scope->count();
            if (scope == loop)
                break;
        }
        leaveBase(shift);
    }
    mCode.emit(Bytecode::kJump);
    mCode.emitFixup(tree->getKind() == Break ? 0 : 1);
    if (destination)
        *destination = Operand::special(Bytecode::ResultValue);
}

void CodeGenerator::generateReturn(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    Operand value = Operand::fresh();
    if (tree->getChildCount() > 0) {
        generate(childOf(tree, 0).get(), 0, &value);
        emitConversion(tree, false, value);
        releaseTemp(value);
    }
    emitMove(Operand::special(Bytecode::ResultValue), value);
    mCode.emit(Bytecode::kReturn);
    if (destination)
        *destination = Operand::special(Bytecode::ResultValue);
}

} // namespace ZScripting
