// Declarations: variables, constants, typedefs, enums and functions.
#include "compiler/Compiler.h"
#include "compiler/TreeHelpers.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

// Looks only in the given scope and not along its next chain, so a name from an enclosing scope
// can be declared again in an inner one. Nothing is stored here: callers add the entry themselves,
// at the point where the name should become visible.
Result Compiler::checkName(SyntaxTree* tree, Scope* scope)
{
    const std::string name = tree->getText();
    if (name.empty()) {
        return reportError("invalid context", tree);
    }
    if (scope->variables.count(name)) {
        return reportError("variable redefinition, " + name, tree);
    }
    return kSuccess;
}

// mTypeDepth is raised just around typeFromTree and lowered before the result is looked at, so no
// return path leaves the counter unbalanced. A void type is reported and answered with
// kAssignRefused, even though out already holds it.
Result Compiler::variableType(SyntaxTree* tree, TypeDesc& out)
{
    if (tree->getChildCount() == 0) {
        return reportError("the Variable syntax tree expects 1 child", tree);
    }
    ++mTypeDepth;
    Result result = typeFromTree(childOf(tree, 0).get(), out);
    --mTypeDepth;
    if (ZUtils::succeeded(result) && out.code == kVoidType) {
        reportError("type mismatch, variables cannot be of type void", tree);
        return kAssignRefused;
    }
    return result;
}

Result Compiler::compileVariable(SyntaxTree* tree, TypeDesc& out)
{
    Result result = checkName(tree, mScopes.back());
    TypeDesc declared;
    // The type is read even when the name was refused, so one pass can report both problems while
    // the earlier failure code is kept.
    keepFirst(result, variableType(tree, declared));
    out = declared;
    if (ZUtils::failed(result)) {
        return result;
    }
    // Without an initializer the entry is flagged Declared, which lets compileFunction define a
    // function under the same name later. The copy to out comes first, so the flag does not reach
    // the caller's type.
    if (tree->getChildCount() < 2) {
        declared.flags |= TypeFlags::Declared;
    }
    // Stored before the initializer is compiled, so the name is already in scope there, and the
    // entry remains if the initializer fails.
    mScopes.back()->variables[tree->getText()] = declared;
    if (tree->getChildCount() >= 2) {
        TypeDesc value;
        result = expression(childOf(tree, 1).get(), value);
        if (ZUtils::succeeded(result)) {
            result = checkAssign(out, value);
        }
    }
    return result;
}

Result Compiler::compileConstant(SyntaxTree* tree, TypeDesc& out)
{
    Result result = checkName(tree, mScopes.back());
    if (tree->getChildCount() == 0) {
        return reportError("the Constant syntax tree expects 1 child", tree);
    }
    // Unlike a variable, a constant enters the scope after its expression, which therefore cannot
    // see the new entry. The Constant flag is what makes compileAssign refuse the name as a
    // target.
    keepFirst(result, expression(childOf(tree, 0).get(), out));
    if (ZUtils::succeeded(result)) {
        out.flags |= TypeFlags::Constant;
        mScopes.back()->variables[tree->getText()] = out;
    }
    return result;
}

Result Compiler::compileTypedef(SyntaxTree* tree, TypeDesc& out)
{
    Result result = checkName(tree, mScopes.back());
    out = TypeDesc(kVoidType);
    if (tree->getChildCount() == 0) {
        return reportError("the Typedef syntax tree expects 1 child", tree);
    }
    TypeDesc type;
    ++mTypeDepth;
    keepFirst(result, typeFromTree(childOf(tree, 0).get(), type));
    --mTypeDepth;
    if (ZUtils::succeeded(result)) {
        // The alias is stored like a variable whose type is a program flagged TypeName, with the
        // named type as its one subtype: an alias for int becomes kProgramType holding {int}. out
        // stays void, as the declaration has no value.
        TypeDesc program(kProgramType, TypeFlags::TypeName);
        program.subTypes.push_back(type);
        mScopes.back()->variables[tree->getText()] = program;
    }
    return result;
}

Result Compiler::compileEnum(SyntaxTree* tree, TypeDesc& out)
{
    out = TypeDesc(kVoidType);
    Scope* scope = mScopes.back();
    const std::string name = tree->getText();
    Result result = kSuccess;
    if (!name.empty() && scope->variables.count(name)) {
        result = reportError("variable redefinition, " + name, tree);
    }
    // Set only when the enum stands directly in a class body, that is, when the current scope is
    // the class's own classScope. In any other scope the constants go to that scope alone.
    ClassContext* owner =
        scope->classContext && scope == &scope->classContext->classScope ? scope->classContext : nullptr;
    TypeDesc all;
    TypeDesc previous;
    for (uint32_t i = 0; i < tree->getChildCount(); ++i) {
        ZUtils::Ptr<SyntaxTree> child = childOf(tree, i);
        if (child->getKind() != Constant) {
            keepFirst(result, reportError("only constants may be defined within an enum block", tree));
            continue;
        }
        pushPosition(child.get());
        keepFirst(result, checkName(child.get(), scope));
        TypeDesc type;
        if (child->getChildCount() > 0) {
            keepFirst(result, expression(childOf(child.get(), 0).get(), type));
        } else if (i == 0) {
            type = TypeDesc(kIntType);
        } else {
            // A constant without a value is typed as its predecessor plus an int. For A, B = 5, C:
            // A is int, B has its expression's type, and C gets the result of `+ on B's type with
            // an int argument.
            CallInfo next{"`+", "+", {TypeDesc(kIntType)}, {}};
            keepFirst(result, applyOperation(OperatorOp, next, previous, type));
        }
        popPosition();
        if (ZUtils::failed(result)) {
            return result;
        }
        // The union and previous are taken before Constant is added below, so that flag reaches
        // neither the next addition nor the enum's own type.
        mergeUnion(all, type);
        previous = type;
        type.flags |= TypeFlags::Constant;
        scope->variables[child->getText()] = type;
        if (owner) {
            owner->members[child->getText()] = type;
            owner->memberList.push_back({child->getText(), type, child.get(), -1});
            owner->constantsInit = 0;
        }
    }
    if (!name.empty() && ZUtils::succeeded(result)) {
        // A named enum also serves as a type, in the same shape as a typedef: a program holding
        // the union of its constants' types.
        TypeDesc program(kProgramType, TypeFlags::TypeName);
        program.subTypes.push_back(all);
        scope->variables[name] = program;
        if (owner) {
            owner->members[name] = program;
            owner->memberList.push_back({name, program, tree, -1});
            owner->constantsInit = 0;
        }
    }
    return result;
}

// Child 0 is the return type, the last child is the body and those between are parameters. The
// result lists parameter types first and the return type last: four children give {first
// parameter, second parameter, return type}.
Result Compiler::functionSignature(SyntaxTree* tree, TypeDesc& out)
{
    const uint32_t count = tree->getChildCount();
    Result result = kSuccess;
    if (count < 2) {
        result = reportError("the Function syntax tree expects 2 children", tree);
    }
    if (count >= 256) {
        result = reportError("the number of parameters is limited to 256", tree);
    }
    out = TypeDesc(kFunctionType);
    TypeDesc returnType(kMixedType);
    if (count > 0) {
        ++mTypeDepth;
        keepFirst(result, typeFromTree(childOf(tree, 0).get(), returnType));
        --mTypeDepth;
    }
    for (uint32_t i = 1; i + 1 < count; ++i) {
        ZUtils::Ptr<SyntaxTree> parameter = childOf(tree, i);
        // A malformed parameter adds no subtype, which would move later ones down a place. The
        // result has failed by then, so compileFunction stops before the body pairs parameters
        // with types by index.
        if (parameter->getKind() != Variable) {
            keepFirst(result, reportError("invalid syntax tree for function parameter", parameter.get()));
            continue;
        }
        if (parameter->getChildCount() != 1) {
            keepFirst(result, reportError("the Function syntax tree expects 1 child", parameter.get()));
            continue;
        }
        TypeDesc type;
        ++mTypeDepth;
        Result typeResult = typeFromTree(childOf(parameter.get(), 0).get(), type);
        --mTypeDepth;
        keepFirst(result, typeResult);
        if (ZUtils::succeeded(typeResult) && type.code == kVoidType) {
            keepFirst(result, reportError("type mismatch, variables cannot be of type void", parameter.get()));
        }
        out.subTypes.push_back(type);
    }
    out.subTypes.push_back(returnType);
    return result;
}

Result Compiler::compileFunctionBody(SyntaxTree* tree, const TypeDesc& type)
{
    const uint32_t count = tree->getChildCount();
    if (count == 0) {
        return kSuccess;
    }
    Result result = kSuccess;
    mBreakables.push_back(tree);
    // This scope lives on the stack while mScopes holds its address, so it must be popped before
    // returning. Errors below are therefore gathered in result instead of causing an early return.
    Scope scope;
    scope.owner = &info(tree);
    scope.next = mScopes.back();
    pushScope(&scope);
    mReturnTypes.push_back(type.subTypes.empty() ? TypeDesc(kMixedType) : type.subTypes.back());
    if (count != 2) {
        for (uint32_t i = 1; i + 1 < count; ++i) {
            ZUtils::Ptr<SyntaxTree> parameter = childOf(tree, i);
            const std::string name = parameter->getText();
            if (name.empty()) {
                continue;
            }
            if (scope.variables.count(name)) {
                keepFirst(result, reportError("variable redefinition, " + name, parameter.get()));
            }
            // Child 0 is the return type, so child 1 takes subTypes[0]. After a repeated name is
            // reported, the later type replaces the earlier one.
            if (i - 1 < type.subTypes.size()) {
                scope.variables[name] = type.subTypes[i - 1];
            }
        }
    }
    TypeDesc ignored;
    keepFirst(result, statement(childOf(tree, count - 1).get(), ignored));
    mReturnTypes.pop_back();
    popScope();
    mBreakables.pop_back();
    return result;
}

Result Compiler::compileFunction(SyntaxTree* tree, TypeDesc& out)
{
    Scope* scope = mScopes.back();
    const std::string name = tree->getText();
    auto existing = scope->variables.find(name);
    const bool wasDeclared =
        !name.empty() && existing != scope->variables.end() && (existing->second.flags & TypeFlags::Declared);
    if (!name.empty() && existing != scope->variables.end() && !wasDeclared) {
        return reportError("variable redefinition, " + name, tree);
    }
    Result result = functionSignature(tree, out);
    if (ZUtils::failed(result)) {
        return result;
    }
    if (wasDeclared) {
        // The iterator was found before functionSignature ran and relies on the entry not being
        // erased meanwhile; insertions into a std::map leave it valid. Declared is cleared on the
        // copy so the signature is checked against the plain type.
        TypeDesc declared = existing->second;
        declared.flags &= ~TypeFlags::Declared;
        result = checkAssign(declared, out);
        if (ZUtils::failed(result)) {
            return result;
        }
    }
    // Stored before the body is compiled, so the function's name is in scope there for recursion.
    // The new entry lacks Declared, so a second function of that name in this scope is refused.
    if (!name.empty()) {
        scope->variables[name] = out;
    }
    return compileFunctionBody(tree, out);
}

} // namespace ZScripting
