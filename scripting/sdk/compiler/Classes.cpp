// Class declarations and class bodies: the declaring pass (members, inherits, nested
// classes) and the body pass (method bodies and member initial values).
#include <algorithm>

#include "compiler/Compiler.h"
#include "compiler/TreeHelpers.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

namespace {

// The member declarations of a class tree; a program's root that is neither a class
// nor a statement list is a class body of that one declaration.
std::vector<ZUtils::Ptr<SyntaxTree>> membersOf(SyntaxTree* tree)
{
    std::vector<ZUtils::Ptr<SyntaxTree>> members;
    // A root of another kind, say a lone function tree, comes back as a one-element list holding
    // the tree itself, so the passes below need no special case for it.
    if (tree->getKind() != ClassNode && tree->getKind() != Sequence) {
        members.emplace_back(tree);
        return members;
    }
    for (uint32_t i = 0; i < tree->getChildCount(); ++i) {
        members.push_back(childOf(tree, i));
    }
    return members;
}

// Strips the modifier wrappers of a member declaration, collecting their flags.
ZUtils::Ptr<SyntaxTree> stripModifiers(ZUtils::Ptr<SyntaxTree> tree, int32_t& flags)
{
    // Wrappers can nest, so a Private around a Local around a Variable yields the Variable with
    // both flags set. A wrapper without exactly one child is returned as it is, and the declaring
    // pass then rejects it as an invalid member declaration.
    while (tree->getChildCount() == 1 && (tree->getKind() == Final || tree->getKind() == Local ||
                                          tree->getKind() == Private || tree->getKind() == Protected)) {
        // Final is peeled off like the others but adds no flag.
        flags |= tree->getKind() == Local       ? static_cast<int32_t>(TypeFlags::Local)
                 : tree->getKind() == Private   ? static_cast<int32_t>(TypeFlags::Private)
                 : tree->getKind() == Protected ? static_cast<int32_t>(TypeFlags::Protected)
                                                : 0;
        tree = childOf(tree.get(), 0);
    }
    return tree;
}

// Looks in memberList, which holds just the class's own declarations. The members map also holds
// inherited names, so searching it would turn every override into a redefinition.
bool declaresOwnMember(ClassContext* context, const std::string& name)
{
    return std::any_of(context->memberList.begin(), context->memberList.end(),
                       [&](const MemberRecord& member) { return member.name == name; });
}

} // namespace

// Needs at least one scope on mScopes, since the class name is looked up and entered in the top
// one. Declares all members before compiling any body, so a body can use members written below it.
Result Compiler::compileClass(SyntaxTree* tree, TypeDesc& out)
{
    Scope* scope = mScopes.back();
    const std::string name = tree->getKind() == ClassNode ? tree->getText() : "";
    auto existing = scope->variables.find(name);
    // Only the innermost scope is searched, so a class may reuse a name from a scope further out.
    // An entry flagged Declared may be completed by this class; an entry without that flag is a
    // redefinition.
    const bool wasDeclared =
        !name.empty() && existing != scope->variables.end() && (existing->second.flags & TypeFlags::Declared);
    if (!name.empty() && existing != scope->variables.end() && !wasDeclared) {
        return reportError("variable redefinition, " + name, tree);
    }
    ClassContext* context = newScriptClass(name);
    // Attached before the members are compiled, so compileProgram can find the root's context even
    // when the compile fails.
    info(tree).classContext = context;
    TypeDesc classType(kProgramType, TypeFlags::ReadOnly);
    // The class is identified by its type code in subTypes[0]; contextForCode turns that code back
    // into the context, as declareInherit does.
    classType.subTypes.emplace_back(static_cast<uint32_t>(context->typeCode));
    if (wasDeclared) {
        // The check runs on a copy without the Declared flag. The scope's entry is replaced only
        // after the check passes.
        TypeDesc declared = existing->second;
        declared.flags &= ~TypeFlags::Declared;
        Result result = checkAssign(declared, classType);
        if (ZUtils::failed(result)) {
            return result;
        }
    }
    // Entered before the members are declared, so the class can refer to itself by name. An
    // unnamed class enters nothing.
    if (!name.empty()) {
        scope->variables[name] = classType;
    }
    Result result = declareClassMembers(tree, context);
    // A failed declaration skips the bodies, which rely on the member types that the first pass
    // stores.
    if (ZUtils::succeeded(result)) {
        result = compileClassBodies(tree, context);
    }
    if (ZUtils::succeeded(result)) {
        out = classType;
        // The scope's entry keeps ReadOnly, while the type handed to the caller carries no flags.
        out.flags = 0;
    }
    return result;
}

// Only records the inherit in the context. The inherited members are merged by declareClassMembers
// once all the inherits are known.
Result Compiler::declareInherit(SyntaxTree* classTree, SyntaxTree* inherit, ClassContext* context)
{
    const std::string written = inherit->getText();
    if (written.empty()) {
        return reportError("invalid context", inherit);
    }
    TypeDesc type;
    Result result = resolveName(nullptr, inherit, written, type);
    if (ZUtils::failed(result)) {
        return result;
    }
    ClassContext* inherited = nullptr;
    // A program type without a sub type names no particular class, so there is nothing to inherit
    // from and inherited stays null.
    if (type.code == kProgramType && !type.subTypes.empty()) {
        inherited = contextForCode(type.subTypes[0].code);
    }
    if (!inherited) {
        reportError("Cannot inherit from " + written + ", illegal class pointer", classTree);
        // The error is reported, yet the caller gets kNameNotFound instead of the kFailure that
        // reportError returns.
        return kNameNotFound;
    }
    // Without an alias the inherit is known by the name as written. Inheriting Base with an alias
    // child b stores b as the local name and keeps Base as the written one.
    std::string localName = written;
    if (inherit->getChildCount() > 0) {
        ZUtils::Ptr<SyntaxTree> alias = childOf(inherit, 0);
        if (alias->getKind() != Name) {
            return reportError("invalid syntax tree for inherit", alias.get());
        }
        if (std::string(alias->getText()).empty()) {
            return reportError("invalid context", alias.get());
        }
        localName = alias->getText();
    }
    context->inherits.push_back({localName, written, inherit, inherited});
    return kSuccess;
}

// Walks the members three times: nested class contexts and inherits first, then imports and
// typedefs, then the remaining declarations in source order. An error is kept in result and the
// walk goes on, so one compile can report several.
Result Compiler::declareClassMembers(SyntaxTree* tree, ClassContext* context)
{
    Result result = kSuccess;
    const std::vector<ZUtils::Ptr<SyntaxTree>> members = membersOf(tree);
    std::map<std::string, TypeDesc> nested;
    for (const ZUtils::Ptr<SyntaxTree>& member : members) {
        int32_t flags = 0;
        ZUtils::Ptr<SyntaxTree> child = stripModifiers(member, flags);
        pushPosition(child.get());
        switch (child->getKind()) {
        case ClassNode: {
            const std::string name = child->getText();
            if (name.empty()) {
                keepFirst(result, reportError("invalid context", child.get()));
            } else if (nested.count(name)) {
                keepFirst(result, reportError("variable redefinition, " + name, child.get()));
            } else {
                // Only the context and its code are made here; the members follow in the third
                // walk. Sibling classes can thus name each other whatever their order.
                ClassContext* inner = newScriptClass(name);
                info(child.get()).classContext = inner;
                TypeDesc type(kProgramType, TypeFlags::ReadOnly);
                type.subTypes.emplace_back(static_cast<uint32_t>(inner->typeCode));
                nested[name] = type;
            }
            break;
        }
        case Inherit:
            keepFirst(result, declareInherit(tree, child.get(), context));
            break;
        // These kinds are valid members but wait for the later walks, when inherited and nested
        // names are in place.
        case Constant:
        case Enum:
        case FunctionNode:
        case Import:
        case Typedef:
        case Variable:
            break;
        default:
            keepFirst(result, reportError("invalid member declaration", child.get()));
            break;
        }
        popPosition();
    }
    // Private members are not passed on. A later inherit overwrites an earlier one: if A and then
    // B both have f, members["f"] ends up as B's. The names go into outerScope, behind classScope,
    // so the class's own declarations are found first.
    for (InheritEntry& inherit : context->inherits) {
        for (auto& [name, type] : inherit.context->members) {
            if (!(type.flags & TypeFlags::Private)) {
                context->members[name] = type;
                context->outerScope.variables[name] = type;
            }
        }
    }
    for (auto& [name, type] : nested) {
        context->classScope.variables[name] = type;
    }
    // Must come before classScope is pushed. Afterwards the top scope would be classScope itself,
    // whose next is outerScope, and the chain would loop forever.
    context->outerScope.next = mScopes.empty() ? nullptr : mScopes.back();
    pushScope(&context->classScope);
    for (const ZUtils::Ptr<SyntaxTree>& child : members) {
        pushPosition(child.get());
        TypeDesc ignored;
        if (child->getKind() == Import) {
            Result imported = compileImport(child.get(), ignored);
            keepFirst(result, imported);
            if (ZUtils::succeeded(imported)) {
                std::vector<std::string>& names = context->importNames;
                // Importing the same name twice lists it once.
                if (std::find(names.begin(), names.end(), child->getText()) == names.end()) {
                    names.push_back(child->getText());
                }
                context->instanceInit = 0;
            }
        } else if (child->getKind() == Typedef) {
            keepFirst(result, compileTypedef(child.get(), ignored));
        }
        popPosition();
    }
    for (const ZUtils::Ptr<SyntaxTree>& member : members) {
        // The first walk kept no flags, so the modifiers are stripped again to get them for this
        // member.
        int32_t flags = 0;
        ZUtils::Ptr<SyntaxTree> child = stripModifiers(member, flags);
        SyntaxTree* node = child.get();
        const std::string name = node->getText();
        pushPosition(node);
        // Records a bad or repeated name in result and tells the caller whether to go on. A name
        // that is merely inherited passes the repeat test.
        auto checkMemberName = [&]() {
            Result named = checkName(node, &context->classScope);
            if (ZUtils::succeeded(named) && declaresOwnMember(context, name)) {
                named = reportError("variable redefinition, " + name, node);
            }
            keepFirst(result, named);
            return ZUtils::succeeded(named);
        };
        // Stores the type in three places: classScope for lookups from the bodies, members for
        // type queries and inheriting classes, and memberList for the class's own declarations in
        // source order.
        auto declare = [&](const TypeDesc& type) {
            context->classScope.variables[name] = type;
            context->members[name] = type;
            context->memberList.push_back({name, type, node, -1});
        };
        switch (node->getKind()) {
        case ClassNode: {
            NodeInfo* nestedInfo = nodeInfo(node);
            ClassContext* inner = nestedInfo ? nestedInfo->classContext : nullptr;
            // An unnamed or duplicate class got no context in the first walk and was reported
            // there, so it is passed over here.
            if (!inner) {
                break;
            }
            // Runs while this classScope is on top, so the nested class's outerScope links to it
            // and inner code can see the outer members.
            Result innerResult = declareClassMembers(node, inner);
            keepFirst(result, innerResult);
            if (ZUtils::succeeded(innerResult)) {
                // The name is already in classScope from the first walk, so only the other two
                // tables are filled, and only after the nested declarations succeed.
                TypeDesc type = nested[name];
                context->members[name] = type;
                context->nestedClasses.push_back(inner);
                context->memberList.push_back({name, type, nullptr, -1});
                context->instanceInit = 0;
            }
            break;
        }
        case Constant: {
            checkMemberName();
            if (node->getChildCount() == 0) {
                keepFirst(result, reportError("the Constant syntax tree expects 1 child", node));
                break;
            }
            TypeDesc type;
            // A constant takes the type of its value. Constants declared further up are already in
            // classScope and can be used in it.
            Result valueResult = expression(childOf(node, 0).get(), type);
            keepFirst(result, valueResult);
            if (ZUtils::succeeded(valueResult)) {
                type.flags |= flags | TypeFlags::Constant;
                declare(type);
                context->constantsInit = 0;
            }
            break;
        }
        case Enum: {
            TypeDesc ignored;
            keepFirst(result, compileEnum(node, ignored));
            break;
        }
        case FunctionNode: {
            if (!checkMemberName()) {
                break;
            }
            TypeDesc type;
            // Only the signature is read here. The body waits for compileClassBodies, when all the
            // members have types.
            Result signature = functionSignature(node, type);
            keepFirst(result, signature);
            if (ZUtils::failed(signature)) {
                break;
            }
            // An override must be assignable to the inherited type, and with several inherits it
            // must fit each one that has the name. The member create is exempt, so its parameters
            // can differ from class to class.
            if (name != "create") {
                for (InheritEntry& inherit : context->inherits) {
                    TypeDesc inheritedType;
                    if (ZUtils::succeeded(memberType(inherit.context, name, inheritedType)) &&
                        !canAssign(inheritedType, type)) {
                        keepFirst(result, reportError("type mismatch, expected: " + typeString(inheritedType) +
                                                          ", got: " + inherit.context->name + "::" + typeString(type),
                                                      node));
                    }
                }
            }
            type.flags |= flags | TypeFlags::Method | TypeFlags::ReadOnly;
            declare(type);
            break;
        }
        case Variable: {
            if (!checkMemberName()) {
                break;
            }
            TypeDesc type;
            Result typed = variableType(node, type);
            keepFirst(result, typed);
            if (ZUtils::succeeded(typed)) {
                type.flags |= flags;
                declare(type);
                // A second child is the initial value, which compileClassBodies compiles and
                // checks against the declared type.
                if (node->getChildCount() >= 2) {
                    context->instanceInit = 0;
                }
            }
            break;
        }
        default:
            break;
        }
        popPosition();
    }
    popScope();
    // From here on, lookup on classScope falls back to memberType for names that the scope itself
    // lacks. The state is set even after errors.
    context->state = 1;
    context->declaringTree = tree;
    return result;
}

// Expects declareClassMembers to have run, because it reads member types from classScope. There is
// no early return between the pushes and the pops, so both stacks stay balanced when a body fails.
Result Compiler::compileClassBodies(SyntaxTree* tree, ClassContext* context)
{
    Result result = kSuccess;
    mBreakables.push_back(tree);
    pushScope(&context->classScope);
    for (const ZUtils::Ptr<SyntaxTree>& member : membersOf(tree)) {
        int32_t flags = 0;
        ZUtils::Ptr<SyntaxTree> child = stripModifiers(member, flags);
        SyntaxTree* node = child.get();
        pushPosition(node);
        if (node->getKind() == ClassNode) {
            NodeInfo* nestedInfo = nodeInfo(node);
            if (nestedInfo && nestedInfo->classContext) {
                // Nested bodies are compiled with the outer classScope still on the stack, so
                // their code can reach outer members.
                keepFirst(result, compileClassBodies(node, nestedInfo->classContext));
            }
        } else if (node->getKind() == FunctionNode) {
            auto found = context->classScope.variables.find(node->getText());
            if (found != context->classScope.variables.end()) {
                keepFirst(result, compileFunctionBody(node, found->second));
            }
        } else if (node->getKind() == Variable && node->getChildCount() >= 2) {
            auto found = context->classScope.variables.find(node->getText());
            TypeDesc value;
            Result valueResult = expression(childOf(node, 1).get(), value);
            keepFirst(result, valueResult);
            // The declared type was stored by the first pass, so the value is only compared with
            // it and never changes it.
            if (ZUtils::succeeded(valueResult) && found != context->classScope.variables.end()) {
                keepFirst(result, checkAssign(found->second, value));
            }
        }
        popPosition();
    }
    popScope();
    mBreakables.pop_back();
    context->state = 2;
    return result;
}

} // namespace ZScripting
