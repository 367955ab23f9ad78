// What is where: the generator's core (slots and scopes, moves, base shifts, line
// markers, names and their locations) and the dispatch of tree kinds. Expressions are
// in GenerateExpressions.cpp, statements in GenerateStatements.cpp, declarations,
// functions and classes in GenerateDeclarations.cpp.
#include "generator/CodeGenerator.h"

#include "script/Bytecode.h"

namespace ZScripting {

namespace {

// A temporary in use is marked by a name no source name can take (a free slot has
// none), so that freeing the last slot never drops a temporary still in use below it.
const std::string kTemporaryName = "$temporary";

} // namespace

int32_t SlotScope::findSlot(const std::string& name) const
{
    for (size_t i = slots.size(); i-- > 0;)
        if (!slots[i].empty() && slots[i] == name)
            return static_cast<int32_t>(i);
    return -1;
}

void SlotScope::releaseSlot(int32_t index)
{
    if (index < 0 || index >= count())
        return;
    if (index != count() - 1) {
        slots[static_cast<size_t>(index)].clear();
        freeSlots.push_back(index);
        return;
    }
    slots.pop_back();
    while (!slots.empty() && slots.back().empty()) {
        const int32_t last = count() - 1;
        slots.pop_back();
        for (auto it = freeSlots.begin(); it != freeSlots.end(); ++it)
            if (*it == last) {
                freeSlots.erase(it);
                break;
            }
    }
}

CodeGenerator::CodeGenerator(Compiler* compiler, uint32_t flags, ClassContext* globals)
    : mCompiler(compiler), mFlags(flags), mGlobals(globals)
{}

void CodeGenerator::pushScope(SlotScope* scope)
{
    mScopes.push_back(scope);
}

void CodeGenerator::popScope()
{
    mScopes.pop_back();
}

void CodeGenerator::allocSlot(Operand& operand, const std::string& name)
{
    SlotScope* scope = innermost();
    int32_t index;
    if (!scope->freeSlots.empty()) {
        index = scope->freeSlots.back();
        scope->freeSlots.pop_back();
        scope->slots[static_cast<size_t>(index)] = name;
    } else {
        index = scope->count();
        scope->slots.push_back(name);
    }
    operand = Operand::slot(index);
}

Operand CodeGenerator::temporary()
{
    Operand operand;
    allocSlot(operand, kTemporaryName);
    return operand;
}

void CodeGenerator::releaseTemp(const Operand& operand, const std::string& name)
{
    if (!operand.isSlot() || operand.index < 0 || operand.index >= innermost()->count())
        return;
    const std::string& held = innermost()->slots[static_cast<size_t>(operand.index)];
    if (held == (name.empty() ? kTemporaryName : name))
        innermost()->releaseSlot(operand.index);
}

void CodeGenerator::emitMove(const Operand& destination, const Operand& source)
{
    if (destination.sameLocation(source) && destination.kind != Bytecode::ConstantOperand)
        return;
    mCode.emit(Bytecode::kAssign);
    destination.emit(mCode);
    source.emit(mCode);
}

void CodeGenerator::enterBase(int32_t count)
{
    if (count == 0)
        return;
    mCode.emit(Bytecode::ShiftBase);
    Operand::slot(count).emit(mCode);
}

void CodeGenerator::leaveBase(int32_t count)
{
    mCode.emit(Bytecode::ShiftBase);
    Operand::slot(-count).emit(mCode);
}

void CodeGenerator::emitLine(int32_t line)
{
    if (!(mFlags & kNoLines) && line != 0 && line != mLastLine) {
        mCode.emit(Bytecode::kLine);
        mCode.emitNumber(line);
    }
    mLastLine = line;
}

Operand CodeGenerator::holderOperand(ClassContext* context) const
{
    const bool global = context && context == mGlobals;
    return Operand::special(global ? Bytecode::GlobalProgram : Bytecode::ContextObject);
}

void CodeGenerator::deliver(Operand* destination, const Operand& value)
{
    if (!destination) {
        releaseTemp(value);
        return;
    }
    if (destination->isFresh()) {
        *destination = value;
        return;
    }
    emitMove(*destination, value);
    releaseTemp(value);
}

void CodeGenerator::emitOperands(std::initializer_list<const Operand*> operands)
{
    for (const Operand* operand : operands)
        operand->emit(mCode);
}

void CodeGenerator::emitImport(const std::string& name, Operand* destination)
{
    Operand module = temporary();
    mCode.emit(Bytecode::kImport);
    module.emit(mCode);
    mCode.emitName(name.c_str());
    deliver(destination, module);
}

void CodeGenerator::locateName(SyntaxTree* tree, const std::string& name, const NameInfo* record, Operand& base,
                               int32_t& flags, std::string& path)
{
    flags = 0;
    path.clear();
    if (!record && tree)
        if (NodeInfo* info = mCompiler->nodeInfo(tree))
            record = &info->name;
    ClassContext* holder = record ? record->classContext : nullptr;
    if (!holder) {
        if (!innermost()->ownName.empty() && innermost()->ownName == name) {
            base = Operand::special(Bytecode::RunningFunction);
            return;
        }
        if (name == "this") {
            base = Operand::special(Bytecode::ThisObject);
            return;
        }
        if (name == "predef") {
            base = Operand::special(Bytecode::PredefModule);
            return;
        }
        if (name == "__LINE__") {
            base = Operand::integerConstant(tree ? tree->getFirstLine() : 0);
            return;
        }
        if (name == "__FILE__") {
            base = Operand::stringConstant(mCompiler->rootSourceName());
            return;
        }
        const size_t dot = name.find('.');
        const std::string head = name.substr(0, dot);
        int32_t passed = 0;
        for (SlotScope* scope = innermost(); scope; scope = scope->enclosing) {
            const int32_t index = scope->findSlot(head);
            if (index >= 0) {
                base = Operand::slot(index - passed);
                if (dot != std::string::npos)
                    path = name.substr(dot + 1);
                return;
            }
            if (scope->functionBody)
                break;
            passed += scope->enclosing ? scope->enclosing->count() : 0;
        }
        // Members declared at the level being generated (an evaluation's globals).
        for (SlotScope* scope = innermost(); scope && !holder; scope = scope->enclosing)
            if (scope->classContext && scope->classContext->members.count(head))
                holder = scope->classContext;
        if (!holder) {
            base = Operand::special(Bytecode::ContextObject);
            path = record && !record->path.empty() ? record->path : name;
            return;
        }
        flags = holder == mGlobals ? TypeFlags::Local : 0;
        path = name;
        base = holderOperand(holder);
        return;
    }
    flags = record->flags;
    path = record->path;
    if (holder == mCompiler->predefContext()) {
        base = Operand::special(Bytecode::PredefModule);
        flags |= TypeFlags::Local;
    } else if (holder == mGlobals) {
        base = Operand::special(Bytecode::GlobalProgram);
        flags |= TypeFlags::Local;
    } else if (flags & TypeFlags::Static) {
        emitImport(holder->name + ((flags & TypeFlags::Registry) ? ".zcom" : ""), &(base = Operand::fresh()));
    } else {
        base = Operand::special(Bytecode::ContextObject);
    }
    if (record->depth > 0) {
        releaseTemp(base);
        Operand outer = temporary();
        mCode.emit(Bytecode::OuterObject);
        emitOperands({&outer, &base});
        mCode.emitCount(static_cast<size_t>(record->depth), "enclosing class levels");
        base = outer;
    }
    for (size_t i = record->inheritPath.size(); i-- > 0;) {
        releaseTemp(base);
        Operand part = temporary();
        mCode.emit(Bytecode::InheritedPart);
        emitOperands({&part, &base});
        mCode.emit(static_cast<uint8_t>(record->inheritPath[i]));
        base = part;
    }
}

void CodeGenerator::loadName(SyntaxTree* tree, int32_t flags, const std::string& name, const NameInfo* record,
                             Operand& out)
{
    Operand base;
    int32_t nameFlags = 0;
    std::string path;
    locateName(tree, name, record, base, nameFlags, path);
    int32_t mode = (nameFlags & (TypeFlags::Private | TypeFlags::Protected)) ? Bytecode::InsideAccess
                   : (nameFlags & TypeFlags::Local)                          ? Bytecode::ScopedAccess
                                                                             : Bytecode::PlainAccess;
    if (flags & kStoreTarget)
        mStores.push_back({tree, !path.empty(), path, mode, {base}});
    if (path.empty()) {
        out = base;
        return;
    }
    if (!(flags & kStoreTarget))
        releaseTemp(base);
    std::vector<std::string> components;
    for (size_t start = 0;;) {
        const size_t dot = path.find('.', start);
        components.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    uint8_t opcode = static_cast<uint8_t>(Bytecode::kReadMember + mode);
    bool reference = false;
    if (components.size() == 1) {
        if ((flags & kStoreTarget) && tree && tree == mAssignTarget)
            return;
        if (!(flags & kStoreTarget) && (flags & kByReference)) {
            opcode = static_cast<uint8_t>(Bytecode::GetReference + mode);
            reference = true;
        }
    }
    Operand result;
    if (reference)
        allocSlot(result, Bytecode::kAliasName);
    else
        result = temporary();
    for (const std::string& component : components) {
        mCode.emit(opcode);
        emitOperands({&result, &base});
        mCode.emitName(component.c_str());
        opcode = static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::PlainAccess);
        base = result;
    }
    out = result;
}

void CodeGenerator::generate(SyntaxTree* tree, int32_t flags, Operand* destination)
{
    if (mTrees.empty()) {
        mStack.begin();
    } else if (mStack.exhausted()) {
        mCode.fail("script nested too deeply");
        if (destination)
            *destination = Operand::fresh();
        return;
    }
    mTrees.push_back(tree);
    switch (tree->getKind()) {
    case IntLiteral:
    case FloatLiteral:
    case StringLiteral:
        generateLiteral(tree, destination);
        break;
    case Name: {
        Operand value = Operand::fresh();
        loadName(tree, flags, tree->getText(), nullptr, value);
        if (!value.isFresh())
            deliver(destination, value);
        break;
    }
    case Arrow:
        generateArrow(tree, flags, destination);
        break;
    case ArrayLiteral:
    case MappingLiteral:
    case MultisetLiteral:
        generateAggregate(tree, destination);
        break;
    case Operator:
        generateOperator(tree, flags, destination);
        break;
    case Cast:
        generateCast(tree, destination);
        break;
    case Assign:
        generateAssign(tree, destination);
        break;
    case If:
        generateIf(tree, destination);
        break;
    case FunctionNode:
        generateFunction(tree, tree->getText(), destination);
        break;
    case ClassNode:
        generateClassValue(tree, destination);
        break;
    case Sequence:
        generateSequence(tree, destination);
        break;
    case Block:
        generateBlock(tree, destination);
        break;
    case While:
        generateWhile(tree, destination);
        break;
    case DoWhile:
        generateDoWhile(tree, destination);
        break;
    case For:
        generateFor(tree, destination);
        break;
    case ForEach:
        generateForEach(tree, destination);
        break;
    case Switch:
        generateSwitch(tree, destination);
        break;
    case Break:
    case Continue:
        generateBreak(tree, destination);
        break;
    case Return:
        generateReturn(tree, destination);
        break;
    case Variable:
    case Constant:
        generateDeclaration(tree, destination);
        break;
    case Enum:
        generateEnum(tree);
        if (destination)
            *destination = Operand::fresh();
        break;
    case Import:
        emitLine(tree->getFirstLine());
        emitImport(tree->getText(), destination);
        break;
    default:
        if (destination)
            *destination = Operand::fresh();
        break;
    }
    mTrees.pop_back();
}

} // namespace ZScripting
