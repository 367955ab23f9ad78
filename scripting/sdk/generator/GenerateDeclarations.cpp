// Generation of declarations, enums, functions (named, anonymous and closures), classes
// (inside functions, as members and as whole programs) and evaluated texts.
#include "compiler/TreeHelpers.h"
#include "generator/CodeGenerator.h"
#include "script/Bytecode.h"

namespace ZScripting {

namespace {

// A member declaration without its modifier wrappers.
ZUtils::Ptr<SyntaxTree> withoutModifiers(ZUtils::Ptr<SyntaxTree> tree)
{
    while (tree->getChildCount() == 1 && (tree->getKind() == Final || tree->getKind() == Local ||
                                          tree->getKind() == Private || tree->getKind() == Protected))
        tree = childOf(tree.get(), 0);
    return tree;
}

std::vector<ZUtils::Ptr<SyntaxTree>> membersOf(SyntaxTree* tree)
{
    std::vector<ZUtils::Ptr<SyntaxTree>> members;
    if (tree->getKind() != ClassNode && tree->getKind() != Sequence) {
        members.emplace_back(tree);
        return members;
    }
    for (uint32_t i = 0; i < tree->getChildCount(); ++i)
        members.push_back(childOf(tree, i));
    return members;
}

} // namespace

void CodeGenerator::generateDeclaration(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    ClassContext* owner = innermost()->classContext;
    const std::string name = tree->getText();
    const bool constant = tree->getKind() == Constant;
    const uint32_t valueIndex = constant ? 0 : 1;
    const bool hasValue = tree->getChildCount() > valueIndex;
    Operand location;
    if (!owner)
        allocSlot(location, name);
    Operand value = Operand::fresh();
    bool store = hasValue;
    const bool enumMember = mTrees.size() >= 2 && mTrees[mTrees.size() - 2]->getKind() == Enum;
    if (enumMember && !hasValue) {
        if (mEnumNames.back().empty()) {
            value = Operand::integerConstant(0);
        } else {
            Operand previous = Operand::fresh();
            loadName(nullptr, 0, mEnumNames.back(), nullptr, previous);
            releaseTemp(previous);
            std::vector<Operand> operands = {previous, Operand::integerConstant(1)};
            emitCall(tree, "+", operands, &value);
        }
        store = true;
    } else if (hasValue) {
        generate(childOf(tree, valueIndex).get(), 0, &value);
        emitConversion(tree, false, value);
    } else if (owner) {
        location = temporary();
        Operand holder = holderOperand(owner);
        mCode.emit(static_cast<uint8_t>(Bytecode::kReadMember + Bytecode::PlainAccess));
        emitOperands({&location, &holder});
        mCode.emitName(name.c_str());
    }
    if (enumMember)
        mEnumNames.back() = name;
    if (store) {
        releaseTemp(value);
        if (owner) {
            location = temporary();
            Operand holder = holderOperand(owner);
            mCode.emit(static_cast<uint8_t>(Bytecode::kWriteMember +
                                            (constant ? Bytecode::InsideAccess : Bytecode::PlainAccess)));
            emitOperands({&location, &holder, &value});
            mCode.emitName(name.c_str());
        } else {
            emitMove(location, value);
        }
    }
    if (!owner) {
        mCode.emit(Bytecode::kDeclare);
        location.emit(mCode);
        mCode.emitName(name.c_str());
        mCode.emitName(nullptr);
    }
    if (destination)
        deliver(destination, location);
    else if (owner)
        releaseTemp(location);
}

void CodeGenerator::generateEnum(SyntaxTree* tree)
{
    mEnumNames.emplace_back();
    for (uint32_t i = 0; i < tree->getChildCount(); ++i) {
        ZUtils::Ptr<SyntaxTree> member = childOf(tree, i);
        if (member->getKind() == Constant)
            generate(member.get(), 0, nullptr);
    }
    mEnumNames.pop_back();
}

void CodeGenerator::generateFunctionBody(SyntaxTree* tree, const std::string& ownName)
{
    const int32_t savedLine = mLastLine;
    SlotScope scope;
    scope.enclosing = mScopes.empty() ? nullptr : innermost();
    scope.ownName = ownName;
    scope.functionBody = true;
    pushScope(&scope);
    const bool function = tree->getKind() == FunctionNode;
    const uint32_t count = tree->getChildCount();
    if (function)
        for (uint32_t i = 1; i + 1 < count; ++i) {
            ZUtils::Ptr<SyntaxTree> parameter = childOf(tree, i);
            Operand slot;
            allocSlot(slot, parameter->getText());
            mCode.emit(Bytecode::kDeclare);
            slot.emit(mCode);
            mCode.emitName(parameter->getText());
            mCode.emitName(nullptr);
        }
    int32_t captured = 0;
    if (NodeInfo* info = mCompiler->nodeInfo(tree))
        for (const std::string& name : info->captured) {
            if (name == ownName)
                continue;
            Operand slot;
            allocSlot(slot, name);
            mCode.emit(Bytecode::kDeclare);
            slot.emit(mCode);
            mCode.emitName(name.c_str());
            mCode.emitName(nullptr);
            ++captured;
        }
    mCode.emit(Bytecode::kBindProperties);
    mCode.emitNumber(captured);
    mLastLine = savedLine;
    // The body: a function's last child, or the tree itself for a closure argument.
    ZUtils::Ptr<SyntaxTree> body(tree);
    if (function)
        body = count > 0 ? childOf(tree, count - 1) : nullptr;
    while (body && body->getKind() == Block) {
        emitLine(body->getFirstLine());
        body = body->getChildCount() > 0 ? childOf(body.get(), 0) : nullptr;
    }
    Operand value = Operand::fresh();
    if (body) {
        emitLine(body->getFirstLine());
        generate(body.get(), 0, &value);
    }
    releaseTemp(value);
    if (!value.isResult())
        emitMove(Operand::special(Bytecode::ResultValue), value);
    emitLine(tree->getLastLine());
    mCode.emit(Bytecode::kReturn);
    mLastLine = savedLine;
    popScope();
}

void CodeGenerator::bindCaptured(const std::vector<std::string>& captured, const std::string& ownName,
                                 const Operand& function)
{
    for (const std::string& name : captured) {
        if (name == ownName)
            continue;
        Operand value = Operand::fresh();
        loadName(nullptr, kByReference, name, nullptr, value);
        releaseTemp(value);
        Operand ignored = temporary();
        mCode.emit(static_cast<uint8_t>(Bytecode::kWriteMember + Bytecode::ArrowAccess));
        emitOperands({&ignored, &function, &value});
        mCode.emitName(name.c_str());
        releaseTemp(ignored);
    }
}

void CodeGenerator::generateFunction(SyntaxTree* tree, const std::string& name, Operand* destination)
{
    ClassContext* owner = innermost()->classContext;
    if (!destination && name.empty())
        return;
    mCode.emit(Bytecode::kJump);
    const size_t position = mCode.size();
    generateFunctionBody(tree, name);
    const size_t inserted = mCode.insertOffset(position, mCode.size(), true);
    Operand function;
    if (name.empty() || owner) {
        function = temporary();
    } else if (int32_t existing = innermost()->findSlot(name); existing >= 0) {
        function = Operand::slot(existing);
    } else {
        allocSlot(function, name);
    }
    const uint32_t count = tree->getChildCount();
    mCode.emit(Bytecode::DefineFunction);
    function.emit(mCode);
    mCode.emitName(name.empty() ? nullptr : name.c_str());
    mCode.emitCount(count >= 2 ? count - 2 : 0, "parameters");
    mCode.emitOffsetTo(position + inserted, true);
    if (NodeInfo* info = mCompiler->nodeInfo(tree))
        bindCaptured(info->captured, name, function);
    if (owner && !name.empty()) {
        Operand holder = holderOperand(owner);
        mCode.emit(static_cast<uint8_t>(Bytecode::kWriteMember + Bytecode::PlainAccess));
        emitOperands({&function, &holder, &function});
        mCode.emitName(name.c_str());
    }
    deliver(destination, function);
}

void CodeGenerator::generateClassValue(SyntaxTree* tree, Operand* destination)
{
    emitLine(tree->getFirstLine());
    const std::string name = tree->getText();
    ClassContext* owner = innermost()->classContext;
    NodeInfo* info = mCompiler->nodeInfo(tree);
    ClassContext* context = info ? info->classContext : nullptr;
    if ((!destination && name.empty()) || !context)
        return;
    mCode.emit(Bytecode::kJump);
    const size_t position = mCode.size();
    generateClass(context);
    const size_t inserted = mCode.insertOffset(position, mCode.size(), true);
    Operand location;
    bool reused = false;
    if (name.empty() || owner) {
        location = temporary();
    } else if (int32_t existing = innermost()->findSlot(name); existing >= 0) {
        location = Operand::slot(existing);
        reused = true;
    } else {
        allocSlot(location, name);
    }
    emitClassDefinition(context, inserted, location);
    if (!name.empty()) {
        if (owner) {
            Operand holder = holderOperand(owner);
            mCode.emit(static_cast<uint8_t>(Bytecode::kWriteMember + Bytecode::PlainAccess));
            emitOperands({&location, &holder, &location});
            mCode.emitName(name.c_str());
        }
        if (!reused && !owner) {
            mCode.emit(Bytecode::kDeclare);
            location.emit(mCode);
            mCode.emitName(name.c_str());
            mCode.emitName(nullptr);
        }
    }
    deliver(destination, location);
}

void CodeGenerator::emitClassDefinition(ClassContext* context, size_t shift, const Operand& destination)
{
    std::vector<Operand> parents;
    for (const InheritEntry& inherit : context->inherits) {
        Operand parent = Operand::fresh();
        loadName(inherit.tree, 0, inherit.className, nullptr, parent);
        parents.push_back(parent);
    }
    mCode.emit(Bytecode::DefineClass);
    destination.emit(mCode);
    for (int32_t position : {context->instanceInit, context->constantsInit}) {
        if (position < 0)
            mCode.emitNumber(0);
        else
            mCode.emitOffsetTo(static_cast<size_t>(position) + shift, true);
    }
    mCode.emitName(context->name.c_str());
    mCode.emitCount(parents.size(), "parents");
    for (const Operand& parent : parents)
        parent.emit(mCode);
    for (const Operand& parent : parents)
        releaseTemp(parent);
    for (const MemberRecord& member : context->memberList) {
        mCode.emitName(member.name.c_str());
        mCode.emitName(nullptr);
        mCode.emit(static_cast<uint8_t>(member.type.flags & 0xFF));
        if (member.type.flags & TypeFlags::Method) {
            const uint32_t count = member.tree ? member.tree->getChildCount() : 2;
            mCode.emitCount(count >= 2 ? count - 2 : 0, "parameters");
            mCode.emitOffsetTo(static_cast<size_t>(member.codePosition) + shift, true);
        }
    }
    mCode.emitName(nullptr);
}

void CodeGenerator::generateClass(ClassContext* context)
{
    const int32_t savedLine = mLastLine;
    SlotScope scope;
    scope.enclosing = mScopes.empty() ? nullptr : innermost();
    scope.classContext = context;
    pushScope(&scope);
    for (MemberRecord& member : context->memberList)
        if ((member.type.flags & TypeFlags::Method) && member.tree) {
            member.codePosition = static_cast<int32_t>(mCode.size());
            generateFunctionBody(member.tree, std::string());
        }
    for (ClassContext* nested : context->nestedClasses)
        generateClass(nested);
    if (context->constantsInit != -1) {
        context->constantsInit = static_cast<int32_t>(mCode.size());
        if (context->declaringTree)
            for (const ZUtils::Ptr<SyntaxTree>& member : membersOf(context->declaringTree)) {
                ZUtils::Ptr<SyntaxTree> declaration = withoutModifiers(member);
                if (declaration->getKind() == Constant || declaration->getKind() == Enum)
                    generate(declaration.get(), 0, nullptr);
            }
        mCode.emit(Bytecode::kReturn);
    }
    if (context->instanceInit != -1) {
        context->instanceInit = static_cast<int32_t>(mCode.size());
        mCode.emit(Bytecode::kBindProperties);
        mCode.emitNumber(0);
        Operand self = Operand::special(Bytecode::ContextObject);
        for (const MemberRecord& member : context->memberList) {
            if ((member.type.flags & (TypeFlags::Method | TypeFlags::Constant)) || !member.tree ||
                member.tree->getChildCount() < 2)
                continue;
            ZUtils::Ptr<SyntaxTree> initial = childOf(member.tree, 1);
            emitLine(initial->getFirstLine());
            Operand value = Operand::fresh();
            generate(initial.get(), 0, &value);
            emitConversion(member.tree, false, value);
            releaseTemp(value);
            Operand ignored = temporary();
            mCode.emit(static_cast<uint8_t>(Bytecode::kWriteMember + Bytecode::InsideAccess));
            emitOperands({&ignored, &self, &value});
            mCode.emitName(member.name.c_str());
            releaseTemp(ignored);
        }
        for (ClassContext* nested : context->nestedClasses) {
            Operand definition = temporary();
            emitClassDefinition(nested, 0, definition);
            mCode.emit(static_cast<uint8_t>(Bytecode::kWriteMember + Bytecode::InsideAccess));
            emitOperands({&definition, &self, &definition});
            mCode.emitName(nested->name.c_str());
            releaseTemp(definition);
        }
        for (const std::string& name : context->importNames)
            emitImport(name, nullptr);
        mCode.emit(Bytecode::kReturn);
    }
    mLastLine = savedLine;
    popScope();
}

void CodeGenerator::generateEval(SyntaxTree* tree)
{
    Operand value = Operand::fresh();
    generate(tree, 0, &value);
    if (!value.isResult())
        emitMove(Operand::special(Bytecode::ResultValue), value);
    mCode.emit(Bytecode::kReturn);
}

} // namespace ZScripting
