// Typing of calls, operators, member reads and writes and index writes, with overload
// choice and the messages that describe a mismatch.
#include "compiler/Compiler.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

namespace {

bool isOperatorName(const std::string& name)
{
    return !name.empty() && name[0] == '`';
}

TypeDesc stringArgument()
{
    return TypeDesc(kStringType);
}

bool isIndexOrArrow(const std::string& name)
{
    return name == "`[]" || name == "`[]=" || name == "`->" || name == "`->=";
}

// Drops the first parameter of every overload of a function signature.
void dropFirstParameters(TypeDesc& signature)
{
    std::vector<TypeDesc> kept;
    bool first = true;
    for (const TypeDesc& element : signature.subTypes) {
        if (!first || element.code == kOverloadMarker)
            kept.push_back(element);
        first = element.code == kOverloadMarker;
    }
    signature.subTypes = std::move(kept);
}

} // namespace

Result Compiler::applyOperation(int operation, CallInfo& call, const TypeDesc& callee, TypeDesc& out)
{
    if (callee.code == kUnionType) {
        Result result = kSuccess;
        TypeDesc merged;
        for (const TypeDesc& member : callee.subTypes) {
            TypeDesc memberResult;
            Result memberCode = applyOperation(operation, call, member, memberResult);
            if (ZUtils::succeeded(result)) {
                mergeUnion(merged, memberResult);
            }
            if (ZUtils::failed(memberCode) && ZUtils::succeeded(result)) {
                result = memberCode;
            }
        }
        out = merged;
        return result;
    }
    if (callee.code == kMixedType) {
        out = TypeDesc(kMixedType, callee.flags);
        return kSuccess;
    }
    switch (operation) {
    case CallOp:
        return matchCall(call, callee, out);
    case MethodCallOp:
        return typeMethodCall(call, callee, out);
    case OperatorOp:
        return typeOperator(call, callee, out);
    case MemberReadOp:
        return typeMemberRead(call, callee, out);
    case MemberAssignOp:
        return typeMemberAssign(call, callee, out);
    case IndexAssignOp:
        return typeIndexAssign(call, callee, out);
    default:
        return kFailure;
    }
}

Result Compiler::memberSignature(const TypeDesc& type, const std::string& name, TypeDesc& out)
{
    if (mPredef && type.code == static_cast<uint32_t>(mPredef->typeCode) && isIndexOrArrow(name)) {
        // predef's index and arrow functions take the indexed value first; indexing
        // predef itself passes predef there (or as "this"), so that parameter is implied.
        if (ZUtils::failed(memberType(mPredef, name, out)))
            return kFailure;
        dropFirstParameters(out);
        return kSuccess;
    }
    if ((type.code == kFunctionType || type.code == kProgramType) && name == "`()") {
        out = type;
        out.flags |= TypeFlags::ReadOnly;
        return kSuccess;
    }
    if (type.code == kClosureType && name == "`()") {
        // A function value whose signature is not known: any call, a mixed result.
        out = TypeDesc(kFunctionType, TypeFlags::ReadOnly);
        out.subTypes = {TypeDesc(kMixedType), TypeDesc(kMixedType), TypeDesc(kVariadicMarker)};
        return kSuccess;
    }
    if (type.code == kArrayType && !type.subTypes.empty() && name == "`[]") {
        const TypeDesc& element = type.subTypes[0];
        out = TypeDesc(kFunctionType, TypeFlags::Method);
        TypeDesc slice(kArrayType);
        slice.subTypes.push_back(element);
        out.subTypes = {TypeDesc(kMixedType), element, TypeDesc(kOverloadMarker), TypeDesc(kIntType),
                        TypeDesc(kIntType),   slice};
        return kSuccess;
    }
    if (type.code == kMappingType && type.subTypes.size() == 2) {
        if (name == "`[]" || name == "`->") {
            out = TypeDesc(kFunctionType, TypeFlags::Method);
            out.subTypes = type.subTypes;
            return kSuccess;
        }
        if (name == "`[]=" || name == "`->=") {
            out = TypeDesc(kFunctionType, TypeFlags::Method);
            out.subTypes = {type.subTypes[0], type.subTypes[1], TypeDesc(kMixedType)};
            return kSuccess;
        }
    }
    if (name == "`[]") {
        ClassContext* context = contextForCode(type.code);
        if (context && ZUtils::succeeded(memberType(context, name, out))) {
            return kSuccess;
        }
        out = TypeDesc(kMixedType);
        return kSuccess;
    }
    ClassContext* context = contextForCode(type.code);
    if (!context || ZUtils::failed(memberType(context, name, out)) ||
        (out.flags & (TypeFlags::Private | TypeFlags::Protected))) {
        return kFailure;
    }
    return kSuccess;
}

int Compiler::compareOverloads(const std::vector<TypeDesc>& best, const std::vector<TypeDesc>& candidate)
{
    // 1: the candidate wins, 0: the best stays, -1: ambiguous.
    bool bestNeedsAny = false;
    for (const TypeDesc& type : best) {
        bestNeedsAny = bestNeedsAny || !(type.code == kUnionType && type.subTypes.empty());
    }
    bool forBest = false;
    bool forCandidate = false;
    if (bestNeedsAny) {
        for (size_t i = 0; i < best.size() && i < candidate.size(); ++i) {
            if (canAssign(best[i], candidate[i])) {
                forBest = true;
            } else if (canAssign(candidate[i], best[i])) {
                forCandidate = true;
            } else {
                if (mCallee) {
                    mCallee->mismatches.push_back({static_cast<int32_t>(i), best[i], candidate[i]});
                }
                return -1;
            }
        }
    }
    if (!bestNeedsAny || (!forBest && !forCandidate)) {
        return candidate.size() < best.size() ? 1 : 0;
    }
    if (forBest && forCandidate) {
        return -1;
    }
    return forCandidate ? 1 : 0;
}

Result Compiler::matchFunction(CallInfo& call, const TypeDesc& callee, TypeDesc& out)
{
    if (callee.subTypes.empty()) {
        out = TypeDesc(kMixedType);
        return kSuccess;
    }
    const std::vector<TypeDesc>& elements = callee.subTypes;
    const size_t argumentCount = call.arguments.size();
    bool haveBest = false;
    std::vector<TypeDesc> bestConversions;
    uint32_t bestIndex = 0;
    TypeDesc bestReturn;
    uint32_t overload = 0;
    bool markerPassed = false;
    size_t i = 0;
    while (i < elements.size()) {
        // One overload: parameters up to its return type (the element before ';' or the end).
        size_t end = i;
        while (end + 1 < elements.size() && elements[end + 1].code != kOverloadMarker) {
            ++end;
        }
        bool failedHere = false;
        bool variadic = false;
        size_t argument = 0;
        std::vector<TypeDesc> conversions;
        for (size_t k = i; k < end && !failedHere; ++k) {
            const TypeDesc& parameter = elements[k];
            if (parameter.code == kVariadicMarker) {
                variadic = true;
                ++argument;
                continue;
            }
            if (argument >= argumentCount) {
                failedHere = true;
                break;
            }
            const TypeDesc& given = call.arguments[argument];
            const bool assignable = canAssign(parameter, given);
            if (!assignable && !(!parameter.isLoose() && canConvert(parameter, given))) {
                failedHere = true;
                if (!markerPassed && mCallee) {
                    mCallee->mismatches.push_back({static_cast<int32_t>(argument), parameter, given});
                }
                break;
            }
            TypeDesc conversion;
            if (parameter.flags & TypeFlags::Out) {
                if (parameter.code == kSymbolType || (!given.isLoose() && given.code != parameter.code)) {
                    conversion = TypeDesc(given.code, TypeFlags::Out);
                }
            } else if (!assignable) {
                conversion = parameter;
            }
            conversions.resize(argument + 1);
            conversions[argument] = conversion;
            ++argument;
        }
        // A '*' element advanced the index without an argument; an ellipsis accepts the rest.
        const bool matches = !failedHere && (variadic || argument == argumentCount);
        if (matches) {
            conversions.resize(argumentCount);
            if (!haveBest) {
                haveBest = true;
                bestConversions = conversions;
                bestIndex = overload;
                bestReturn = elements[end];
            } else {
                int decision = compareOverloads(bestConversions, conversions);
                if (decision < 0) {
                    return kFailure;
                }
                if (decision > 0) {
                    bestConversions = conversions;
                    bestIndex = overload;
                    bestReturn = elements[end];
                }
            }
            if (call.argumentTrees.empty()) {
                break;
            }
        }
        i = end + 1;
        if (i < elements.size() && elements[i].code == kOverloadMarker) {
            ++i;
            ++overload;
            markerPassed = true;
            if (mCallee) {
                ++mCallee->overloadsTried;
            }
        }
    }
    if (!haveBest) {
        return kFailure;
    }
    out = bestReturn;
    if (position()) {
        info(position()).overload = bestIndex;
    }
    for (size_t k = 0; k < bestConversions.size() && k < call.argumentTrees.size(); ++k) {
        const TypeDesc& conversion = bestConversions[k];
        if (!(conversion.code == kUnionType && conversion.subTypes.empty())) {
            recordConversion(call.argumentTrees[k], conversion, (conversion.flags & TypeFlags::Out) != 0);
        }
    }
    return kSuccess;
}

Result Compiler::matchCall(CallInfo& call, const TypeDesc& callee, TypeDesc& out)
{
    if (callee.code == kFunctionType) {
        return matchFunction(call, callee, out);
    }
    if (callee.code != kProgramType) {
        return kFailure;
    }
    if (callee.subTypes.empty()) {
        out = TypeDesc(kMixedType);
        return kSuccess;
    }
    const TypeDesc instance = callee.subTypes[0];
    TypeDesc create;
    if (ZUtils::failed(memberSignature(instance, "create", create))) {
        if (!call.arguments.empty()) {
            reportHere("cannot create instance of " + typeString(instance) + ", no create method available");
            return kCannotCreate;
        }
        out = instance;
        return kSuccess;
    }
    CalleeDesc description;
    description.type = instance;
    description.name = "create";
    CalleeDesc* saved = mCallee;
    mCallee = &description;
    TypeDesc ignored;
    Result result = applyOperation(CallOp, call, create, ignored);
    if (ZUtils::failed(result)) {
        reportCallMismatch(call, create);
    }
    mCallee = saved;
    if (ZUtils::failed(result)) {
        return kCannotCreate;
    }
    out = instance;
    return kSuccess;
}

Result Compiler::typeMethodCall(CallInfo& call, const TypeDesc& type, TypeDesc& out)
{
    if (call.name.empty()) {
        out = call.arguments.empty() ? TypeDesc(kMixedType) : call.arguments[0];
        return kSuccess;
    }
    TypeDesc signature;
    if (ZUtils::failed(memberSignature(type, call.name, signature))) {
        return reportNoMember(type, call.name);
    }
    if (ZUtils::failed(applyOperation(CallOp, call, signature, out))) {
        reportCallMismatch(call, signature);
        return kFailure;
    }
    return kSuccess;
}

Result Compiler::typeOperator(CallInfo& call, const TypeDesc& type, TypeDesc& out)
{
    if (type.code == kNullType && call.name == "`()") {
        out = TypeDesc(kMixedType);
        return kSuccess;
    }
    TypeDesc signature;
    if (ZUtils::succeeded(memberSignature(type, call.name, signature))) {
        Result result = applyOperation(CallOp, call, signature, out);
        if (ZUtils::failed(result) && result != kCannotCreate) {
            reportCallMismatch(call, signature);
        }
        return result;
    }
    if (call.name == "`()") {
        std::string message = "invalid invocation, attempting to call ";
        message += mCallee && !mCallee->name.empty() ? calleeText(*mCallee) + ", this is not a function"
                                                     : std::string("a non-function value");
        return reportHere(message);
    }
    return reportNoMember(type, call.name);
}

Result Compiler::typeMemberRead(CallInfo& call, const TypeDesc& type, TypeDesc& out)
{
    if (mCallee) {
        mCallee->type = type;
        mCallee->name = call.memberName;
    }
    if (ZUtils::succeeded(memberSignature(type, call.memberName, out))) {
        return kSuccess;
    }
    TypeDesc arrow;
    if (ZUtils::succeeded(memberSignature(type, "`->", arrow))) {
        CallInfo read{"`()", "", {stringArgument()}, {}};
        return applyOperation(CallOp, read, arrow, out);
    }
    if (type.code == kNullType || type.code == kFloatType || type.code == kIntType || type.code == kStringType) {
        return reportNoMember(type, call.memberName);
    }
    out = TypeDesc(kNullType);
    return kSuccess;
}

Result Compiler::typeMemberAssign(CallInfo& call, const TypeDesc& type, TypeDesc& out)
{
    TypeDesc value = call.arguments.empty() ? TypeDesc(kMixedType) : call.arguments[0];
    if (isOperatorName(call.name)) {
        TypeDesc current;
        TypeDesc arrow;
        if (ZUtils::succeeded(memberSignature(type, call.memberName, current))) {
        } else if (ZUtils::succeeded(memberSignature(type, "`->", arrow))) {
            CallInfo read{"`()", "", {stringArgument()}, {}};
            if (ZUtils::failed(applyOperation(CallOp, read, arrow, current))) {
                return kFailure;
            }
        } else {
            return reportNoMember(type, call.memberName);
        }
        CalleeDesc description;
        description.name = call.memberName;
        CalleeDesc* saved = mCallee;
        mCallee = &description;
        CallInfo apply{call.name, call.memberName, {value}, {}};
        Result result = applyOperation(OperatorOp, apply, current, value);
        mCallee = saved;
        if (ZUtils::failed(result)) {
            return result;
        }
    }
    TypeDesc member;
    if (ZUtils::succeeded(memberSignature(type, call.memberName, member))) {
        if (member.flags & (TypeFlags::Constant | TypeFlags::ReadOnly)) {
            reportHere("cannot assign, " + typeString(type) + "." + call.memberName + " is readonly");
            return kAssignRefused;
        }
        Result result = checkAssign(member, value);
        out = type;
        return result;
    }
    TypeDesc setter;
    if (ZUtils::failed(memberSignature(type, "`->=", setter))) {
        return reportNoMember(type, call.memberName);
    }
    CallInfo write{"`()", "", {stringArgument(), value}, {}};
    if (ZUtils::failed(applyOperation(CallOp, write, setter, out))) {
        reportCallMismatch(write, setter);
        return kFailure;
    }
    out = type;
    return kSuccess;
}

Result Compiler::typeIndexAssign(CallInfo& call, const TypeDesc& type, TypeDesc& out)
{
    std::vector<TypeDesc> indexes = call.arguments;
    TypeDesc value = indexes.empty() ? TypeDesc(kMixedType) : indexes.back();
    if (!indexes.empty()) {
        indexes.pop_back();
    }
    const std::string base = "`" + call.memberName;
    if (isOperatorName(call.name)) {
        TypeDesc reader;
        if (ZUtils::failed(memberSignature(type, base, reader))) {
            return reportNoMember(type, base);
        }
        CallInfo read{"`()", "", indexes, {}};
        TypeDesc element;
        if (ZUtils::failed(applyOperation(CallOp, read, reader, element))) {
            reportCallMismatch(read, reader);
            return kFailure;
        }
        CallInfo apply{call.name, "", {value}, {}};
        Result result = applyOperation(OperatorOp, apply, element, value);
        if (ZUtils::failed(result)) {
            return result;
        }
    }
    TypeDesc writer;
    if (ZUtils::failed(memberSignature(type, base + "=", writer))) {
        writer = TypeDesc(kMixedType);
    }
    CallInfo write{"`()", "", indexes, {}};
    write.arguments.push_back(value);
    if (ZUtils::failed(applyOperation(CallOp, write, writer, out))) {
        reportCallMismatch(write, writer);
        return kFailure;
    }
    out = value;
    return kSuccess;
}

std::string Compiler::calleeText(const CalleeDesc& callee)
{
    if (callee.name.empty()) {
        return "function";
    }
    const TypeDesc& type = callee.type;
    if (type.code == kNullType || type.code == kUnionType || type.code == kMixedType) {
        return callee.name;
    }
    return typeString(type, false) + "." + callee.name;
}

std::string Compiler::argumentListText(const CallInfo& call)
{
    CalleeDesc* saved = mCallee;
    mCallee = nullptr;
    std::string text = "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
        text += (i ? ", " : "") + typeString(call.arguments[i]);
    }
    mCallee = saved;
    return text + ")";
}

Result Compiler::reportCallMismatch(CallInfo& call, const TypeDesc& callee)
{
    std::string prefix = call.name;
    if (mCallee) {
        if (!mCallee->name.empty()) {
            prefix = calleeText(*mCallee);
        } else {
            mCallee->name = call.name == "`()" ? "function" : call.name;
        }
    }
    std::string message;
    if (mCallee && mCallee->overloadsTried > 0) {
        std::string signatures = typeString(callee);
        std::string indented;
        for (char c : signatures) {
            indented += c;
            if (c == '\n') {
                indented += "  ";
            }
        }
        message = calleeText(*mCallee) + " : none of the " + std::to_string(mCallee->overloadsTried + 1) +
                  " overloads could convert all the argument types.\n\n" + indented + "\n\nwhen trying to match " +
                  argumentListText(call) + ".";
    } else if (callee.code == kFunctionType || callee.code == kProgramType) {
        const std::vector<Mismatch> mismatches = mCallee ? mCallee->mismatches : std::vector<Mismatch>();
        if (!mismatches.empty()) {
            message = typeString(callee) + " : ";
            const bool several = mismatches.size() > 1;
            if (several) {
                message += "\n";
            }
            for (const Mismatch& mismatch : mismatches) {
                message += several ? "  " : "";
                message += "parameter " + std::to_string(mismatch.index + 1) +
                           " expected: " + typeString(mismatch.expected) + ", got: " + typeString(mismatch.got);
                message += several ? "\n" : "";
            }
        } else if (!callee.subTypes.empty()) {
            const size_t expected = callee.subTypes.size() - 1;
            message = typeString(callee) + " : expected " + std::to_string(expected) + " parameter" +
                      (expected == 1 ? "" : "s") + ", got " + std::to_string(call.arguments.size());
        }
    }
    if (message.empty()) {
        message = prefix + (prefix.empty() ? "" : ", ") + "type mismatch, expected: " + typeString(callee) +
                  ", got: function" + argumentListText(call);
    }
    return reportHere(message);
}

Result Compiler::reportNoMember(const TypeDesc& type, const std::string& name)
{
    if (type.code == kNullType) {
        return reportHere("null does not have a member '" + name + "'");
    }
    return reportHere("invalid member, " + typeString(type) + "." + name);
}

} // namespace ZScripting
