// Statement trees: lists, blocks, conditions, loops, switch, break, continue, return.
#include "compiler/Compiler.h"
#include "compiler/TreeHelpers.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

namespace {

// A scope of its own for the duration of a statement.
class ScopeGuard {
public:
    // The scope object lives inside the guard and the compiler gets a pointer to it, so it is
    // valid just as long as the guard. It is linked to the enclosing scope before the push, since
    // name lookup walks outwards through next.
    ScopeGuard(std::vector<Scope*>& scopes, std::function<void(Scope*)> push, std::function<void()> pop)
        : mPop(std::move(pop))
    {
        mScope.next = scopes.empty() ? nullptr : scopes.back();
        push(&mScope);
    }
    ~ScopeGuard() { mPop(); }
    // A copy would pop a second time and take an enclosing scope off the stack.
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    Scope& scope() { return mScope; }

private:
    Scope mScope;
    std::function<void()> mPop;
};

} // namespace

// Opens a scope that closes at the end of the surrounding braces, on early returns too. The
// lambdas capture this, so it works only inside Compiler's own methods.
#define Z_SCOPE(name)                                                                                                  \
    ScopeGuard name(                                                                                                   \
        mScopes, [this](Scope* s) { pushScope(s); }, [this] { popScope(); })

// Refuses void and unions with a void member. The empty union of a fresh TypeDesc passes, so an
// expression that failed without setting its type does not cause a second error here.
Result Compiler::checkCondition(const TypeDesc& type)
{
    if (!isValueType(type)) {
        return reportHere("type mismatch, invalid type for loop condition: " + typeString(type));
    }
    return kSuccess;
}

// Compiles all children even after one fails, so that one pass can report several errors. out
// starts as void for an empty list and is then handed to one child after another, so the last one
// to set it decides.
Result Compiler::compileSequence(SyntaxTree* tree, TypeDesc& out)
{
    Result result = kSuccess;
    out = TypeDesc(kVoidType);
    for (uint32_t i = 0; i < tree->getChildCount(); ++i) {
        keepFirst(result, statement(childOf(tree, i).get(), out));
    }
    return result;
}

Result Compiler::compileBlock(SyntaxTree* tree, TypeDesc& out)
{
    Z_SCOPE(guard);
    Result result = kSuccess;
    if (tree->getChildCount() > 0) {
        result = statement(childOf(tree, 0).get(), out);
    }
    // Must be read before the guard closes the scope. The marker records that no variable was
    // entered in the block's own scope.
    if (guard.scope().variables.empty()) {
        info(tree).marker = 1;
    }
    return result;
}

// Child 0 is the condition, child 1 the then branch and child 2 the optional else branch.
// Malformed trees are reported, but the children they do have are still compiled. out is set only
// when the whole tree succeeded or, for a statement, becomes void.
Result Compiler::compileIf(SyntaxTree* tree, bool isStatement, TypeDesc& out)
{
    const uint32_t count = tree->getChildCount();
    Result result = kSuccess;
    if (count < 2) {
        result = reportError("the If syntax tree expects 2 children", tree);
    }
    if (count == 0) {
        return result;
    }
    TypeDesc condition;
    keepFirst(result, expression(childOf(tree, 0).get(), condition));
    keepFirst(result, checkCondition(condition));
    TypeDesc elseType;
    TypeDesc thenType;
    // The else branch is compiled first, so when both branches fail its result is the one kept.
    if (count > 2) {
        keepFirst(result, compileStatement(isStatement, childOf(tree, 2).get(), elseType));
    }
    if (count > 1) {
        keepFirst(result, compileStatement(isStatement, childOf(tree, 1).get(), thenType));
    }
    if (ZUtils::succeeded(result)) {
        if (isStatement) {
            out = TypeDesc(kVoidType);
        } else {
            // Starts from an empty union and adds the branch types: int and int leave one member,
            // which is unwrapped to int, while int and string stay a union of two. Mixed in either
            // branch makes the whole type mixed.
            out = TypeDesc();
            mergeUnion(out, thenType);
            if (count > 2) {
                mergeUnion(out, elseType);
            }
            if (out.code == kUnionType && out.subTypes.size() == 1) {
                // The temporary copy is needed because the assignment replaces the list that holds
                // the source.
                out = TypeDesc(out.subTypes[0]);
            }
        }
    }
    return result;
}

Result Compiler::compileLoop(SyntaxTree* tree, TypeDesc& out)
{
    const int32_t kind = tree->getKind();
    const uint32_t count = tree->getChildCount();
    const uint32_t needed = kind == For ? 4 : 2;
    Result result = kSuccess;
    if (count < needed) {
        result = reportError(kind == For       ? "the For syntax tree expects 4 children"
                             : kind == DoWhile ? "the DoWhile syntax tree expects 2 children"
                                               : "the While syntax tree expects 2 children",
                             tree);
    }
    // Lets compileBreak see the loop while its children are compiled. There must be no return
    // before the matching pop_back, or a later break outside the loop would be accepted.
    mBreakables.push_back(tree);
    auto compileCondition = [&](uint32_t index) {
        // Missing children were reported above and are skipped here, so a short tree is still
        // compiled as far as it goes.
        if (index >= count) {
            return;
        }
        TypeDesc condition;
        Result conditionResult = expression(childOf(tree, index).get(), condition);
        keepFirst(result, conditionResult);
        if (ZUtils::succeeded(conditionResult)) {
            keepFirst(result, checkCondition(condition));
        }
    };
    auto compileBody = [&](uint32_t index) {
        TypeDesc ignored;
        if (index < count) {
            keepFirst(result, statement(childOf(tree, index).get(), ignored));
        }
    };
    if (kind == For) {
        // The scope spans all four children, so a variable that child 0 declares in it can be used
        // by the condition, child 2 and the body. Child 3 is compiled before child 2, which also
        // sets the order of their errors.
        Z_SCOPE(guard);
        compileBody(0);
        compileCondition(1);
        compileBody(3);
        compileBody(2);
    } else if (kind == DoWhile) {
        compileBody(0);
        compileCondition(1);
    } else {
        compileCondition(0);
        compileBody(1);
    }
    mBreakables.pop_back();
    out = TypeDesc(kVoidType);
    return result;
}

// With three children they are collection, value and body; with four, collection, key, value and
// body. The key and value types are derived from the collection and checked against the loop
// variables.
Result Compiler::compileForEach(SyntaxTree* tree, TypeDesc& out)
{
    const uint32_t count = tree->getChildCount();
    Result result = kSuccess;
    if (count < 3) {
        result = reportError("the ForEach syntax tree expects at least 3 children", tree);
    }
    mBreakables.push_back(tree);
    {
        Z_SCOPE(guard);
        TypeDesc collection;
        if (count > 0) {
            keepFirst(result, expression(childOf(tree, 0).get(), collection));
        }
        const TypeDesc& c = collection;
        const bool typedMapping = c.code == kMappingType && c.subTypes.size() == 2;
        // An array of strings gives an int key and a string value, a string gives int for both. An
        // untyped mapping, or a collection whose type is unknown, gives mixed for both.
        TypeDesc keyType = (c.code == kArrayType || c.code == kStringType || c.code == kMultisetType)
                               ? TypeDesc(kIntType)
                           : typedMapping ? c.subTypes[0]
                                          : TypeDesc(kMixedType);
        TypeDesc valueType = ((c.code == kArrayType || c.code == kMultisetType) && !c.subTypes.empty()) ? c.subTypes[0]
                             : typedMapping                                                             ? c.subTypes[1]
                             : c.code == kStringType ? TypeDesc(kIntType)
                                                     : TypeDesc(kMixedType);
        auto compileVariableChild = [&](uint32_t index, const TypeDesc& expected) {
            ZUtils::Ptr<SyntaxTree> child = childOf(tree, index);
            TypeDesc declared;
            keepFirst(result, statement(child.get(), declared));
            // Skipped after any earlier failure, since the types may then be incomplete. The loop
            // variable is the target of the assignment and the element type its source.
            if (ZUtils::succeeded(result) && child->getKind() != Sequence) {
                // The conversion is recorded on the target: key and value have their own.
                pushPosition(child.get());
                keepFirst(result, checkAssign(declared, expected));
                popPosition();
            }
        };
        if (count == 3) {
            compileVariableChild(1, valueType);
        } else if (count > 3) {
            compileVariableChild(1, keyType);
            compileVariableChild(2, valueType);
        }
        if (count >= 3) {
            TypeDesc ignored;
            keepFirst(result, statement(childOf(tree, count == 3 ? 2 : 3).get(), ignored));
        }
    }
    mBreakables.pop_back();
    out = TypeDesc(kVoidType);
    return result;
}

// Child 0 is the value switched on. Case labels, default and the statements between them follow as
// siblings in one scope, so a variable declared after one label is still known after the next.
Result Compiler::compileSwitch(SyntaxTree* tree, TypeDesc& out)
{
    const uint32_t count = tree->getChildCount();
    Result result = kSuccess;
    if (count == 0) {
        result = reportError("the Switch syntax tree expects 1 child", tree);
    }
    mBreakables.push_back(tree);
    {
        Z_SCOPE(guard);
        TypeDesc ignored;
        if (count > 0) {
            keepFirst(result, expression(childOf(tree, 0).get(), ignored));
        }
        int defaults = 0;
        for (uint32_t i = 1; i < count; ++i) {
            ZUtils::Ptr<SyntaxTree> child = childOf(tree, i);
            if (child->getKind() == Case) {
                if (defaults > 0) {
                    keepFirst(result,
                              reportError("'case' statement cannot appear after the 'default' statement", child.get()));
                }
                if (child->getChildCount() == 0) {
                    keepFirst(result, reportError("the Case syntax tree expects 1 child", child.get()));
                }
                for (uint32_t k = 0; k < child->getChildCount(); ++k) {
                    keepFirst(result, expression(childOf(child.get(), k).get(), ignored));
                }
            } else if (child->getKind() == Default) {
                // Counted here and reported once after the loop, while a case that follows a
                // default is reported at its own position.
                ++defaults;
            } else {
                keepFirst(result, statement(child.get(), ignored));
            }
        }
        if (defaults > 1) {
            keepFirst(result, reportError("only one default clause is allowed in switch/case statement", tree));
        }
    }
    mBreakables.pop_back();
    out = TypeDesc(kVoidType);
    return result;
}

Result Compiler::compileBreak(SyntaxTree* tree, TypeDesc& out)
{
    out = TypeDesc(kVoidType);
    // Only the innermost entry counts, and a switch is accepted as well as a loop. An empty stack
    // gives -1 instead of reading back() of an empty vector.
    const int32_t top = mBreakables.empty() ? -1 : mBreakables.back()->getKind();
    if (top != DoWhile && top != For && top != ForEach && top != Switch && top != While) {
        return reportError("break/continue may only be used within a loop or a switch/case statement", tree);
    }
    return kSuccess;
}

Result Compiler::compileReturn(SyntaxTree* tree, TypeDesc& out)
{
    out = TypeDesc(kVoidType);
    if (tree->getChildCount() > 0) {
        Result result = expression(childOf(tree, 0).get(), out);
        // Leaves before the assignment check, so a broken expression does not also produce a type
        // mismatch.
        if (ZUtils::failed(result)) {
            return result;
        }
    }
    if (mReturnTypes.empty()) {
        return kSuccess;
    }
    // A return without a value is checked as void: it fits a mixed return type but is an error for
    // int.
    return checkAssign(mReturnTypes.back(), out);
}

} // namespace ZScripting
