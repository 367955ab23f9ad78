// Name resolution: locals, members of enclosing classes, the program, predef, modules,
// "::" inherit paths and closure captures.
#include <algorithm>
#include <set>

#include "compiler/Compiler.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

// Walks a "::" path one inherit at a time and returns the class it ends in, or null. For "a::b::c"
// it enters the inherit matching "a", then the one matching "b" inside it, and stores "c" in
// info.path. Whether that class has such a member is left for resolveName to check.
ClassContext* Compiler::resolveInheritPath(ClassContext* context, const std::string& name, NameInfo& info)
{
    const size_t colons = name.find("::");
    if (colons == std::string::npos) {
        info.path = name;
        return context;
    }
    const std::string head = name.substr(0, colons);
    const std::string tail = name.substr(colons + 2);
    // The last inherit is tried first, so a later one hides an earlier one. A prefix is enough:
    // "ab" also picks an inherit with the local name "abc". The first match decides, even when the
    // rest of the path fails inside it.
    for (size_t i = context->inherits.size(); i-- > 0;) {
        InheritEntry& inherit = context->inherits[i];
        if (inherit.localName.empty() || inherit.localName.rfind(head, 0) != 0 || !inherit.context) {
            continue;
        }
        ClassContext* found = resolveInheritPath(inherit.context, tail, info);
        if (found) {
            // Pushed on the way back out, so the innermost index comes first: inherit 2 of the
            // start class, then inherit 0 inside it, give {0, 2}.
            info.inheritPath.push_back(static_cast<uint32_t>(i));
        }
        return found;
    }
    return nullptr;
}

// Follows the dotted part of a name, replacing type by the type of one member after another. rest
// is empty or starts with a dot: ".a.b" gives "a", then "b". After a failure type may stand
// halfway along the path, so it must not be used.
Result Compiler::resolveMemberPath(const std::string& rest, TypeDesc& type)
{
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('.', start + 1);
        const std::string component =
            rest.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        start = end == std::string::npos ? rest.size() : end;
        TypeDesc object;
        // A Static type is searched as it stands, a program through its first sub-type, or as
        // mixed when it has none.
        if (type.flags & TypeFlags::Static) {
            object = type;
        } else if (type.code == kProgramType) {
            object = type.subTypes.empty() ? TypeDesc(kMixedType) : type.subTypes[0];
        } else {
            return kFailure;
        }
        TypeDesc member;
        if (ZUtils::failed(memberSignature(object, component, member))) {
            return kNameNotFound;
        }
        // With mTypeDepth at 0, a member of an object that is not Static must be a method or a
        // constant; a plain variable counts as not found.
        const bool reachable = mTypeDepth > 0 || (object.flags & TypeFlags::Static) ||
                               (member.flags & (TypeFlags::Method | TypeFlags::Constant));
        if ((member.flags & (TypeFlags::Private | TypeFlags::Protected)) || !reachable) {
            return kNameNotFound;
        }
        type = member;
    }
    return kSuccess;
}

bool Compiler::predefHas(const std::string& name, TypeDesc& out)
{
    // A private member found here settles the answer as false without asking the host. out is
    // filled even then, so it counts only when the result is true.
    if (ZUtils::succeeded(memberType(predef(), name, out))) {
        return !(out.flags & TypeFlags::Private);
    }
    // A component class of that name may add the member when it is installed.
    if (!mHost || name.empty() || !mHost->installFactory(name)) {
        return false;
    }
    return ZUtils::succeeded(memberType(predef(), name, out)) && !(out.flags & TypeFlags::Private);
}

// Tries the meanings of a name in a fixed order, where the first hit hides the later ones: "this",
// scopes, predef by its own name, line and file names, program, globals, null, predef members,
// imports, module path. The name record receives how to reach it, out its type. With silent set,
// failures return kFailure and report nothing.
Result Compiler::resolveName(NameInfo* record, SyntaxTree* tree, const std::string& name, TypeDesc& out, bool silent)
{
    auto report = [&](const std::string& message) { return silent ? kFailure : reportError(message, tree); };
    NameInfo scratch;
    // An explicit record wins over the one kept for the tree, so a caller can resolve a name
    // without touching the tree's own.
    NameInfo& nameInfo = record ? *record : (tree ? info(tree).name : scratch);
    const size_t dot = name.find('.');
    const std::string head = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : name.substr(dot);

    if (head.find("::") != std::string::npos) {
        ClassContext* found = nullptr;
        if (head.rfind("predef::", 0) == 0) {
            found = resolveInheritPath(predef(), head.substr(8), nameInfo);
        } else {
            // Raised before each class is tried, so the innermost class has depth 0 and the one
            // around it 1.
            nameInfo.depth = -1;
            const std::string before = head.substr(0, head.find("::"));
            for (size_t level = mClasses.size(); level-- > 0 && !found;) {
                ClassContext* context = mClasses[level];
                ++nameInfo.depth;
                // A leading "::" looks through the inherits of the innermost class and goes no
                // further out. It is tested before the class name, because the part before "::" is
                // empty here and would equal an empty class name.
                if (head.rfind("::", 0) == 0) {
                    for (size_t i = context->inherits.size(); i-- > 0 && !found;) {
                        if (!context->inherits[i].context) {
                            continue;
                        }
                        found = resolveInheritPath(context->inherits[i].context, head.substr(2), nameInfo);
                        if (found) {
                            nameInfo.inheritPath.push_back(static_cast<uint32_t>(i));
                        }
                    }
                    break;
                }
                // The name of an enclosing class selects that class itself: inside Foo, "Foo::x"
                // gives the path "x" with no inherit step.
                if (before == context->name) {
                    found = resolveInheritPath(context, head.substr(before.size() + 2), nameInfo);
                    break;
                }
                found = resolveInheritPath(context, head, nameInfo);
            }
        }
        if (!found) {
            return report("context not found, " + head.substr(0, head.rfind("::")));
        }
        TypeDesc member;
        if (ZUtils::failed(memberType(found, nameInfo.path, member))) {
            return report("invalid class member, " + name);
        }
        // A private member is accepted only when the class found is the innermost one, so neither
        // a nested nor an inheriting class can name it.
        if ((member.flags & TypeFlags::Private) && (mClasses.empty() || mClasses.back() != found)) {
            return report("invalid class member, " + name);
        }
        if (ZUtils::failed(resolveMemberPath(rest, member))) {
            return report("undefined variable, " + name);
        }
        nameInfo.classContext = found;
        nameInfo.path += rest;
        nameInfo.flags = member.flags | TypeFlags::Local;
        out = member;
        return kSuccess;
    }

    TypeDesc type;
    bool found = false;
    bool moduleStep = name[0] == '.';
    if (!moduleStep && head == "this") {
        if (mClasses.empty()) {
            return report("no surrounding context for 'this'");
        }
        type = TypeDesc(static_cast<uint32_t>(mClasses.back()->typeCode), TypeFlags::ReadOnly);
        found = true;
    }
    if (!moduleStep && !found) {
        int32_t depth = -1;
        ClassContext* lastClass = nullptr;
        bool classPassed = false;
        std::vector<Scope*> functionScopes;
        for (Scope* scope = mScopes.empty() ? nullptr : mScopes.back(); scope && !found; scope = scope->next) {
            if (scope->classContext && scope->classContext != lastClass) {
                lastClass = scope->classContext;
                ++depth;
            }
            // Beyond a class scope only other class scopes are searched: a method cannot see the
            // locals of a function that surrounds its class.
            if (!scope->classContext && classPassed) {
                continue;
            }
            if (scope->owner && !scope->classContext) {
                functionScopes.push_back(scope);
            }
            TypeDesc candidate;
            if (ZUtils::succeeded(lookup(scope, head, candidate))) {
                found = true;
                type = candidate;
                if (scope->classContext) {
                    nameInfo.classContext = scope->classContext;
                    nameInfo.depth = depth;
                    nameInfo.path = head;
                    // The access marks decide how the generated code reads the member.
                    nameInfo.flags = candidate.flags;
                } else {
                    // A local of an enclosing function: every function passed captures it.
                    if (!functionScopes.empty() && functionScopes.back() == scope) {
                        // The function that declares the variable does not capture it. With x in
                        // f, g inside f and h inside g, a use in h leaves h and g in the list.
                        functionScopes.pop_back();
                    }
                    for (Scope* function : functionScopes) {
                        // The copy in the function's own scope lets the next lookup stop there.
                        function->variables[head] = candidate;
                        std::vector<std::string>& captured = function->owner->captured;
                        if (std::find(captured.begin(), captured.end(), head) == captured.end()) {
                            captured.push_back(head);
                        }
                    }
                }
            }
            if (scope->classContext) {
                classPassed = true;
            }
        }
    }
    if (!moduleStep && !found && mPredef && head == predef()->name && !head.empty()) {
        type = TypeDesc(static_cast<uint32_t>(mPredef->typeCode), TypeFlags::Static | TypeFlags::ReadOnly);
        nameInfo.classContext = mPredef;
        found = true;
    }
    if (!moduleStep && !found && (head == "__LINE__" || head == "__FILE__")) {
        type = TypeDesc(head == "__LINE__" ? kIntType : kStringType, TypeFlags::ReadOnly);
        found = true;
    }
    if (!moduleStep && !found) {
        TypeDesc candidate;
        if (mProgram && ZUtils::succeeded(memberType(mProgram, head, candidate))) {
            nameInfo.classContext = mProgram;
            nameInfo.path = head;
            type = candidate;
            found = true;
        } else if (mGlobals && ZUtils::succeeded(memberType(mGlobals, head, candidate))) {
            nameInfo.classContext = mGlobals;
            nameInfo.path = head;
            nameInfo.flags = candidate.flags;
            type = candidate;
            found = true;
        } else if (head == "null") {
            type = TypeDesc(kNullType);
            found = true;
        } else if (predefHas(head, candidate)) {
            nameInfo.classContext = mPredef;
            nameInfo.path = head;
            type = candidate;
            found = true;
        }
        if (!found) {
            // Modules imported along the scope chain, then the name as a module path.
            std::set<ClassContext*> tried;
            // Inner scopes win over outer ones and later imports over earlier ones. tried keeps a
            // module imported by several scopes from being searched again.
            for (Scope* scope = mScopes.empty() ? nullptr : mScopes.back(); scope && !found; scope = scope->next) {
                for (size_t i = scope->imports.size(); i-- > 0 && !found;) {
                    ClassContext* imported = scope->imports[i];
                    if (!tried.insert(imported).second) {
                        continue;
                    }
                    ClassContext* module = nullptr;
                    std::string moduleRest;
                    TypeDesc resolved;
                    if (ZUtils::succeeded(
                            resolveModulePath(imported->name + "." + name, module, moduleRest, resolved))) {
                        // The whole dotted name went to the module lookup, so the result is final
                        // and the member step below is skipped. A non-empty moduleRest loses its
                        // first character, the joining dot.
                        nameInfo.classContext = module;
                        nameInfo.flags = resolved.flags | TypeFlags::Static;
                        nameInfo.path = moduleRest.empty() ? std::string() : moduleRest.substr(1);
                        out = resolved;
                        return kSuccess;
                    }
                }
            }
            moduleStep = true;
        }
    }
    if (moduleStep) {
        ClassContext* module = nullptr;
        std::string moduleRest;
        TypeDesc resolved;
        if (ZUtils::failed(resolveModulePath(name, module, moduleRest, resolved))) {
            return report("undefined variable, " + name);
        }
        nameInfo.classContext = module;
        nameInfo.flags = resolved.flags | TypeFlags::Static;
        nameInfo.path = moduleRest.empty() ? std::string() : moduleRest.substr(1);
        out = resolved;
        return kSuccess;
    }
    if (!rest.empty()) {
        if (ZUtils::failed(resolveMemberPath(rest, type))) {
            return report("undefined variable, " + name);
        }
        // A filled path is extended, "a" and ".b" giving "a.b"; an empty one takes the rest
        // without its dot. With a blank record, as for "this" or a local, the type alone is the
        // result.
        if (nameInfo.classContext || !nameInfo.path.empty()) {
            nameInfo.path = nameInfo.path.empty() ? rest.substr(1) : nameInfo.path + rest;
        }
        if (nameInfo.classContext) {
            nameInfo.flags = type.flags;
        }
    }
    out = type;
    return kSuccess;
}

} // namespace ZScripting
