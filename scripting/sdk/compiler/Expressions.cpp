// Expression trees: literals, identifiers, member access, operators and calls,
// assignments and casts.
#include <stdlib.h>

#include "compiler/Compiler.h"
#include "compiler/TreeHelpers.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

Result Compiler::compileLiteral(SyntaxTree* tree, TypeDesc& out)
{
    const std::string text = tree->getText();
    if (tree->getKind() == IntLiteral) {
        const uint32_t count = tree->getChildCount();
        if (count != 0 && count != 2) {
            reportError("'int' syntax tree expects zero or two children", tree);
        }
        if (text.empty()) {
            return reportError("invalid context", tree);
        }
        const int32_t value = static_cast<int32_t>(strtol(text.c_str(), nullptr, 10));
        // A literal's type is the range that holds just its value: "7" becomes intRange(7, 7),
        // while "0" gets kNullType instead of the range 0 to 0.
        out = value == 0 ? TypeDesc(kNullType) : TypeDesc::intRange(value, value);
        return kSuccess;
    }
    // Empty text is an error for a float but a valid string literal.
    if (text.empty() && tree->getKind() == FloatLiteral) {
        return reportError("invalid context", tree);
    }
    out = TypeDesc(tree->getKind() == FloatLiteral ? kFloatType : kStringType);
    return kSuccess;
}

// An element that fails is left out of the union, but the rest are still compiled, so errors in
// several elements show up in one pass. An empty literal gets no subtype at all, while a filled
// one gets exactly one: the union of its elements.
Result Compiler::compileCollection(SyntaxTree* tree, TypeDesc& out)
{
    const uint32_t code = tree->getKind() == ArrayLiteral ? kArrayType : kMultisetType;
    Result result = kSuccess;
    TypeDesc elements;
    for (uint32_t i = 0; i < tree->getChildCount(); ++i) {
        TypeDesc element;
        Result childResult = expression(childOf(tree, i).get(), element);
        keepFirst(result, childResult);
        if (ZUtils::succeeded(childResult)) {
            mergeUnion(elements, element);
        }
    }
    out = TypeDesc(code);
    if (tree->getChildCount() > 0) {
        out.subTypes.push_back(elements);
    }
    return result;
}

Result Compiler::compileMappingLiteral(SyntaxTree* tree, TypeDesc& out)
{
    const uint32_t count = tree->getChildCount();
    if (count % 2) {
        reportError("mapping syntax tree expects an even number of children", tree);
    }
    Result result = kSuccess;
    TypeDesc keys;
    TypeDesc values;
    // Keys sit at even positions and values at odd ones: with four children, 0 and 2 merge into
    // keys, 1 and 3 into values. After a failure the remaining children are still compiled for
    // their messages but no longer merged.
    for (uint32_t i = 0; i < count; ++i) {
        TypeDesc type;
        keepFirst(result, expression(childOf(tree, i).get(), type));
        if (ZUtils::succeeded(result)) {
            mergeUnion(i % 2 ? values : keys, type);
        }
    }
    if (ZUtils::failed(result)) {
        return result;
    }
    out = TypeDesc(kMappingType);
    if (count > 0) {
        out.subTypes = {keys, values};
    }
    return kSuccess;
}

Result Compiler::compileName(SyntaxTree* tree, TypeDesc& out)
{
    const std::string text = tree->getText();
    if (text.empty()) {
        return reportError("invalid context", tree);
    }
    // compileOperator points mCallee at its own record while it compiles child 0 and sets it to
    // null for the arguments, so a name used as an argument cannot overwrite the callee's.
    if (mCallee) {
        mCallee->type = TypeDesc();
        mCallee->name = text;
    }
    return resolveName(nullptr, tree, text, out);
}

Result Compiler::compileArrow(SyntaxTree* tree, TypeDesc& out)
{
    const std::string member = tree->getText();
    if (member.empty()) {
        return reportError("invalid context", tree);
    }
    if (tree->getChildCount() == 0) {
        return reportError("the `-> syntax tree expects 1 child", tree);
    }
    TypeDesc object;
    Result result = expression(childOf(tree, 0).get(), object);
    if (ZUtils::failed(result)) {
        return result;
    }
    // A read carries no operator, so the operation name is empty and the member travels in
    // memberName.
    CallInfo call{"", member, {}, {}};
    return applyOperation(MemberReadOp, call, object, out);
}

// Compiles the operands from left to right, then types the operation on child 0 with the others as
// arguments. The callee record is a local that mCallee points to, so each exit after that point
// puts the saved pointer back; otherwise mCallee would refer to a dead object.
Result Compiler::compileOperator(SyntaxTree* tree, TypeDesc& out)
{
    const uint32_t count = tree->getChildCount();
    if (count == 0) {
        return reportError("the Operator syntax tree expects at least 1 child", tree);
    }
    if (count > 255) {
        reportError("the number of parameters is limited to 256", tree);
    }
    const std::string op = tree->getText();
    CalleeDesc callee;
    CalleeDesc* saved = mCallee;
    mCallee = &callee;
    const bool isTypeof = op == "typeof";
    mTypeDepth += isTypeof ? 1 : 0;
    Result result = kSuccess;
    std::vector<TypeDesc> types(count);
    std::vector<SyntaxTree*> trees(count);
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<SyntaxTree> child = childOf(tree, i);
        // The raw pointer is used after this iteration's Ptr is gone, so it counts on the tree
        // keeping its children alive.
        trees[i] = child.get();
        // Only the callee (child 0) may name the callee description.
        mCallee = i == 0 ? &callee : nullptr;
        NodeInfo* childInfo = nodeInfo(child.get());
        Result childResult;
        // An argument for a closure parameter that is not itself a function is compiled in a scope
        // of its own, owned by its node, much like a function body without parameters. A
        // FunctionNode gets such a scope from compileFunctionBody, so its flag is cleared in the
        // other branch instead.
        if (childInfo && childInfo->closureArgument && child->getKind() != FunctionNode) {
            auto scope = std::make_unique<Scope>();
            scope->owner = childInfo;
            scope->next = mScopes.back();
            pushScope(scope.get());
            childResult = expression(child.get(), types[i]);
            popScope();
        } else {
            if (childInfo) {
                childInfo->closureArgument = false;
            }
            childResult = expression(child.get(), types[i]);
        }
        keepFirst(result, childResult);
        // Must run right after the callee and before the arguments, because the loop reads
        // closureArgument when it reaches each of them. With subTypes {int, closure, void}, k = 1
        // marks child 2, as child 0 is the callee.
        if (i == 0 && ZUtils::succeeded(childResult) && types[0].code == kFunctionType) {
            for (size_t k = 0; k < types[0].subTypes.size() && k + 1 < count; ++k) {
                if (types[0].subTypes[k].code == kClosureType) {
                    info(childOf(tree, static_cast<uint32_t>(k + 1)).get()).closureArgument = true;
                }
            }
        }
    }
    // The loop leaves mCallee null once there are arguments, so the record is put back for
    // applyOperation to work with.
    mCallee = &callee;
    mTypeDepth -= isTypeof ? 1 : 0;
    if (ZUtils::failed(result)) {
        mCallee = saved;
        return result;
    }
    // The operand was compiled for its type alone, with mTypeDepth raised. The type's text is kept
    // on the node, and the expression itself is a string.
    if (isTypeof) {
        mCallee = saved;
        info(tree).text = typeString(types[0]);
        out = TypeDesc(kStringType);
        return kSuccess;
    }
    // These four yield int whatever the operand types are. The operands were compiled above, so
    // errors inside them are still found, but no operator member is looked up.
    if (op == "&&" || op == "||" || op == "==" || op == "!=") {
        mCallee = saved;
        out = TypeDesc(kIntType);
        return kSuccess;
    }
    std::string name = "`" + op;
    // There is no separate member name for these two: >= is typed through `< and <= through `>,
    // with the first two operand types exchanged. So a >= b asks b's type for `< with a's type as
    // the argument. The count test guards types[1].
    if ((op == ">=" || op == "<=") && count >= 2) {
        name = op == ">=" ? "`<" : "`>";
        std::swap(types[0], types[1]);
    }
    CallInfo call{name, op, {}, {}};
    for (uint32_t i = 1; i < count; ++i) {
        call.arguments.push_back(types[i]);
        call.argumentTrees.push_back(trees[i]);
    }
    // For a call, the record keeps what compiling child 0 left in it. For other operators that
    // would describe a name inside the left operand, so it is reset to hold the type the operator
    // is applied to.
    if (op != "()") {
        callee = CalleeDesc();
        callee.type = types[0];
    }
    result = applyOperation(OperatorOp, call, types[0], out);
    mCallee = saved;
    return result;
}

// The value is compiled before the target is examined, whatever the target's kind. The tree's text
// selects the operation: empty text is a plain assignment, and "+" becomes "`+" for a compound
// one.
Result Compiler::compileAssign(SyntaxTree* tree, TypeDesc& out)
{
    if (tree->getChildCount() < 2) {
        return reportError("invalid Assign syntax tree", tree);
    }
    const std::string op = tree->getText();
    const std::string operation = op.empty() ? std::string() : "`" + op;
    ZUtils::Ptr<SyntaxTree> target = childOf(tree, 0);
    TypeDesc value;
    Result result = expression(childOf(tree, 1).get(), value);
    switch (target->getKind()) {
    case ArrayLiteral: {
        if (target->getChildCount() > 255) {
            reportError("the number of multi-assignees is limited to 256", tree);
        }
        TypeDesc targetType;
        // The target list is typed like any array literal, so the value is checked against an
        // array of the union of the targets' types, not target by target.
        keepFirst(result, expression(target.get(), targetType));
        if (ZUtils::succeeded(result)) {
            result = checkAssign(targetType, value);
        }
        return result;
    }
    case Arrow: {
        if (std::string(target->getText()).empty()) {
            return reportError("invalid context", target.get());
        }
        if (target->getChildCount() == 0) {
            return reportError("the syntax tree for `->= expects 1 child", tree);
        }
        TypeDesc object;
        keepFirst(result, expression(childOf(target.get(), 0).get(), object));
        if (ZUtils::failed(result)) {
            return result;
        }
        // Only the object in front of the arrow is compiled; the member is not read as an
        // expression. Its name and the new value go to applyOperation, which types the store.
        CallInfo call{operation, target->getText(), {value}, {}};
        return applyOperation(MemberAssignOp, call, object, out);
    }
    case Name: {
        const std::string name = target->getText();
        if (name.empty()) {
            return reportError("invalid context", target.get());
        }
        TypeDesc variable;
        keepFirst(result, resolveName(nullptr, target.get(), name, variable));
        if (ZUtils::failed(result)) {
            return result;
        }
        // Constant is set by compileConstant and compileEnum, ReadOnly by findModulePrefix on the
        // module types it returns.
        if (variable.flags & (TypeFlags::Constant | TypeFlags::ReadOnly)) {
            reportError("cannot assign, " + name, tree);
            return kAssignRefused;
        }
        // The assignment has the variable's type, not the value's. In a compound assignment,
        // stored is the type the operation yields, and that type rather than the right operand's
        // must fit the variable.
        out = variable;
        CallInfo call{operation, "", {value}, {childOf(tree, 1).get()}};
        TypeDesc stored;
        result = applyOperation(MethodCallOp, call, variable, stored);
        if (ZUtils::failed(result)) {
            return result;
        }
        // The target was resolved by name instead of going through expression, so its type is
        // entered in mTypes here, once the operation has been typed.
        mTypes[target.get()] = variable;
        return checkAssign(variable, stored);
    }
    case Operator: {
        if (std::string(target->getText()).empty()) {
            return reportError("invalid context", target.get());
        }
        if (target->getChildCount() == 0) {
            reportError("the syntax tree for `[]= expects 1 child", tree);
            return kFailure;
        }
        TypeDesc object;
        CallInfo call{operation, target->getText(), {}, {}};
        // The first child is the indexed object, the others are its indexes, and the new value is
        // appended last: a[i] = v gives object a with arguments {i, v}.
        for (uint32_t i = 0; i < target->getChildCount(); ++i) {
            TypeDesc type;
            keepFirst(result, expression(childOf(target.get(), i).get(), type));
            if (i == 0) {
                object = type;
            } else {
                call.arguments.push_back(type);
            }
        }
        if (ZUtils::failed(result)) {
            return result;
        }
        call.arguments.push_back(value);
        return applyOperation(IndexAssignOp, call, object, out);
    }
    default:
        reportError("cannot assign, invalid lvalue", tree);
        return kAssignRefused;
    }
}

Result Compiler::compileCast(SyntaxTree* tree, TypeDesc& out)
{
    Result result = kSuccess;
    if (tree->getChildCount() < 2) {
        result = reportError("the Cast syntax tree expects 2 children", tree);
        if (tree->getChildCount() == 0) {
            return result;
        }
    }
    ++mTypeDepth;
    Result typeResult = typeFromTree(childOf(tree, 0).get(), out);
    --mTypeDepth;
    keepFirst(result, typeResult);
    if (ZUtils::failed(typeResult)) {
        return result;
    }
    if (out.code == kMixedType) {
        info(tree).marker = 1;
        return result;
    }
    if (tree->getChildCount() < 2) {
        return result;
    }
    ZUtils::Ptr<SyntaxTree> operand = childOf(tree, 1);
    TypeDesc operandType;
    keepFirst(result, expression(operand.get(), operandType));
    // A cast of a string literal to a bare object or program type names a module. If the type
    // already has a subtype, or the operand is any other expression, the type stays as written.
    const bool moduleCast = (out.code == kObjectType || out.code == kProgramType) && out.subTypes.empty() &&
                            operand->getKind() == StringLiteral;
    if (ZUtils::succeeded(result) && moduleCast) {
        int32_t flags = 0;
        ClassContext* module = nullptr;
        // With allowLoad false, any known context of that name will do, not just modules, and host
        // programs and registries are not tried; a source file may still be compiled.
        Result moduleResult = importModule(operand->getText(), false, flags, module);
        if (ZUtils::failed(moduleResult)) {
            reportError(std::string("cannot read program '") + operand->getText() + "'", tree);
            return moduleResult;
        }
        const uint32_t code = static_cast<uint32_t>(module->typeCode);
        // A program cast keeps its type and gains the module as subtype, while an object cast
        // becomes the module's own type code.
        if (out.code == kProgramType) {
            out.subTypes.emplace_back(code);
        } else {
            out = TypeDesc(code);
        }
    }
    return result;
}

} // namespace ZScripting
