// Type text, assignability, class conversions and the assignment check.
#include <deque>
#include <set>

#include "compiler/Compiler.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

namespace {

// A function's sub-types list the parameters, then the return type, with a marker between
// overloads. In (int, string ; float, void) the return positions are 1 and 4.
bool isReturnPosition(const std::vector<TypeDesc>& elements, size_t index)
{
    return index + 1 == elements.size() || elements[index + 1].code == kOverloadMarker;
}

} // namespace

// Appends the type to text and calls itself for sub-types. Without detailed it stops at the name.
// With detailed and mCallee set, a function is written as one signature line per overload, under
// the callee's name.
void Compiler::typeText(std::string& text, const TypeDesc& type, bool detailed)
{
    switch (type.code) {
    case kNullType:
        text += "null";
        return;
    case kClosureType:
        text += "function";
        return;
    case kVoidType:
        text += "void";
        return;
    case kMixedType:
        text += "mixed";
        return;
    case kUnionType:
        for (size_t i = 0; i < type.subTypes.size(); ++i) {
            text += i ? " | " : "";
            typeText(text, type.subTypes[i], detailed);
        }
        return;
    default:
        break;
    }
    const bool signatureLines = detailed && type.code == kFunctionType && mCallee;
    if (!signatureLines) {
        // A code without a named class still gives readable text: 300 becomes "class(300)".
        ClassContext* context = contextForCode(type.code);
        if (context && !context->name.empty()) {
            text += context->name;
        } else {
            text += "class(" + std::to_string(type.code) + ")";
        }
    }
    if (!detailed) {
        return;
    }
    const std::vector<TypeDesc>& sub = type.subTypes;
    if (signatureLines) {
        if (sub.empty()) {
            text += mCallee->name + "()";
            return;
        }
        size_t start = 0;
        // For a callee f, (int, string ; float, void) gives "string f(int)" and, on a new line,
        // "void f(float)". The return type is found first, then the parameters from start up to it
        // are written.
        for (size_t i = 0; i < sub.size(); ++i) {
            if (!isReturnPosition(sub, i)) {
                continue;
            }
            if (start) {
                text += "\n";
            }
            typeText(text, sub[i], true);
            text += " " + mCallee->name + "(";
            bool first = true;
            for (size_t k = start; k < i; ++k) {
                if (sub[k].code == kVariadicMarker) {
                    text += "...";
                    continue;
                }
                text += first ? "" : ", ";
                first = false;
                typeText(text, sub[k], true);
            }
            text += ")";
            // Steps over the return type and the marker: after a return at 1 the next overload
            // starts at 3. The extra ++i skips the marker itself.
            start = i + 2;
            ++i;
        }
        return;
    }
    if (type.code == kFunctionType) {
        if (sub.empty()) {
            return;
        }
        text += "(";
        for (size_t i = 0; i < sub.size(); ++i) {
            const TypeDesc& element = sub[i];
            if (element.code == kOverloadMarker || element.code == kVariadicMarker) {
                text += element.code == kOverloadMarker ? "; " : "...: ";
                // The element after a marker is written here, because the marker's text already
                // separates it and the code below would add another separator. The example above
                // comes out as "(int: string; float: void)".
                if (++i < sub.size()) {
                    typeText(text, sub[i], true);
                }
                continue;
            }
            if (i == 0) {
                text += isReturnPosition(sub, 0) ? ": " : "";
            } else {
                text += isReturnPosition(sub, i) ? ": " : ", ";
            }
            typeText(text, element, true);
        }
        text += ")";
        return;
    }
    if (type.code == kIntType && type.hasRange()) {
        // A range of one value is written as "(5)", a wider one as "(0..9)".
        text += type.minimum() == type.maximum()
                    ? "(" + std::to_string(type.minimum()) + ")"
                    : "(" + std::to_string(type.minimum()) + ".." + std::to_string(type.maximum()) + ")";
        return;
    }
    const bool container = type.code == kArrayType || type.code == kMappingType || type.code == kMultisetType ||
                           type.code == kObjectType || type.code == kProgramType;
    if (container && !sub.empty()) {
        text += "(";
        for (size_t i = 0; i < sub.size(); ++i) {
            text += i ? ", " : "";
            typeText(text, sub[i], true);
        }
        text += ")";
    }
}

std::string Compiler::typeString(const TypeDesc& type, bool detailed)
{
    std::string text;
    typeText(text, type, detailed);
    return text;
}

// Tells whether a value of type source may go into target without a class conversion. The tests
// depend on their order: unions and the special types are settled first, then the class relation,
// then the sub-types.
bool Compiler::canAssign(const TypeDesc& target, const TypeDesc& source)
{
    // The source union is split before the target's, so that int|string fits int|string: each
    // member finds its own match, while neither target member could take the whole union. An empty
    // union, as a failed expression may leave, fits everything.
    if (source.code == kUnionType) {
        for (const TypeDesc& member : source.subTypes) {
            if (!canAssign(target, member)) {
                return false;
            }
        }
        return true;
    }
    if (target.code == kClosureType || target.code == kMixedType) {
        return true;
    }
    if (target.code == kUnionType) {
        for (const TypeDesc& member : target.subTypes) {
            if (canAssign(member, source)) {
                return true;
            }
        }
        return false;
    }
    if (source.code == kVoidType) {
        return target.code == kVoidType;
    }
    // Mixed is accepted for everything but void; checkAssign then records a conversion where the
    // target is a definite type.
    if (source.code == kMixedType) {
        return target.code != kVoidType;
    }
    if (source.code == kNullType) {
        if (target.code == kVoidType) {
            return false;
        }
        // Null counts as 0 here: it fits int(0..9) but not int(1..9).
        return !target.hasRange() || (target.minimum() <= 0 && 0 <= target.maximum());
    }
    if (source.code != target.code) {
        ClassContext* start = contextForCode(source.code);
        if (!start) {
            return false;
        }
        // Searches the source class and all it inherits, level by level, for the target's code, so
        // a derived class fits its base but not the reverse. seen stops a class reached by two
        // paths from being queued twice.
        std::deque<ClassContext*> queue{start};
        std::set<ClassContext*> seen{start};
        bool found = false;
        while (!queue.empty() && !found) {
            ClassContext* context = queue.front();
            queue.pop_front();
            found = context->typeCode == static_cast<int32_t>(target.code);
            for (InheritEntry& inherit : context->inherits) {
                if (inherit.context && seen.insert(inherit.context).second) {
                    queue.push_back(inherit.context);
                }
            }
        }
        if (!found) {
            return false;
        }
    }
    const std::vector<TypeDesc>& to = target.subTypes;
    const std::vector<TypeDesc>& from = source.subTypes;
    switch (target.code) {
    case kIntType:
        if (!target.hasRange()) {
            return true;
        }
        // A plain int may lie outside the range, so it is refused. int(2..5) fits int(0..9), but
        // int(5..12) does not.
        if (source.code != kIntType || !source.hasRange()) {
            return false;
        }
        return target.minimum() <= source.minimum() && source.maximum() <= target.maximum();
    case kFunctionType: {
        // A function type without sub-types says nothing about its signature and fits any other.
        if (to.empty() || from.empty() || source.code != kFunctionType) {
            return true;
        }
        if (to.size() != from.size()) {
            return false;
        }
        // True while the elements since the last overload marker have all fitted. One fitting
        // overload is enough: a marker reached with true ends the search, otherwise the flag is
        // reset for the next overload. Elements are compared by position, parameters in the same
        // direction as the return type.
        bool overloadPassed = true;
        for (size_t i = 0; i < from.size(); ++i) {
            if (from[i].code == kOverloadMarker) {
                if (overloadPassed) {
                    return true;
                }
                overloadPassed = true;
                continue;
            }
            const bool marker = from[i].code == kVariadicMarker;
            if (!marker && !canAssign(to[i], from[i])) {
                overloadPassed = false;
            }
        }
        return overloadPassed;
    }
    case kArrayType:
    case kMappingType:
    case kMultisetType:
        if (to.empty() || from.empty() || source.code != target.code) {
            return true;
        }
        if (to.size() != from.size()) {
            return false;
        }
        // Sub-types are compared by position here, unlike in sameType, which ignores their order.
        for (size_t i = 0; i < to.size(); ++i) {
            if (!canAssign(to[i], from[i])) {
                return false;
            }
        }
        return true;
    default:
        return true;
    }
}

// Lists the types a class can be converted to, for acceptsConversion to search. The old list is
// cleared first, so a repeated call does not add to it. Int and string get symbol; the other
// built-in types named here get none.
void Compiler::setConversions(ClassContext* context, const TypeDesc& castType)
{
    context->conversions.clear();
    switch (context->typeCode) {
    case kArrayType:
    case kFloatType:
    case kFunctionType:
    case kMappingType:
    case kMultisetType:
    case kObjectType:
    case kProgramType:
        return;
    case kIntType:
    case kStringType:
        context->conversions.emplace_back(kSymbolType);
        return;
    default:
        break;
    }
    if (castType.code != kFunctionType) {
        return;
    }
    const std::vector<TypeDesc>& sub = castType.subTypes;
    for (size_t i = 0; i < sub.size(); ++i) {
        // Only return types matter: a cast function with two overloads gives two conversions,
        // whatever its parameters are.
        if (sub[i].code == kOverloadMarker || sub[i].code == kVariadicMarker || !isReturnPosition(sub, i)) {
            continue;
        }
        // A union is stored member by member. For a cast returning int|string the int alone then
        // satisfies an int target, whereas canAssign would need both members of the union to fit.
        if (sub[i].code == kUnionType) {
            for (const TypeDesc& member : sub[i].subTypes) {
                context->conversions.push_back(member);
            }
        } else {
            context->conversions.push_back(sub[i]);
        }
    }
}

// Has three results: kSuccess when a conversion fits, kFailure when there are conversions but none
// fits, and kNameNotFound when neither the class nor its inherits have any. canConvert takes just
// kSuccess as a yes.
Result Compiler::acceptsConversion(ClassContext* context, const TypeDesc& target)
{
    for (const TypeDesc& conversion : context->conversions) {
        if (canAssign(target, conversion)) {
            return kSuccess;
        }
    }
    for (InheritEntry& inherit : context->inherits) {
        if (!inherit.context) {
            continue;
        }
        Result result = acceptsConversion(inherit.context, target);
        // The first inherit that has conversions decides, for good or bad; later inherits are
        // searched only while the answer is kNameNotFound.
        if (result != kNameNotFound) {
            return result;
        }
    }
    return context->conversions.empty() ? kNameNotFound : kFailure;
}

bool Compiler::canConvert(const TypeDesc& target, const TypeDesc& source)
{
    // The value may be of any member type, so each of them must be convertible.
    if (source.code == kUnionType) {
        for (const TypeDesc& member : source.subTypes) {
            if (!canConvert(target, member)) {
                return false;
            }
        }
        return true;
    }
    if (source.code == kVoidType || source.code == kMixedType || source.code == kClosureType) {
        return false;
    }
    ClassContext* context = contextForCode(source.code);
    return context && acceptsConversion(context, target) == kSuccess;
}

// Notes on the tree which class name performs the conversion. It records nothing, and reports
// nothing, when that name cannot be resolved.
void Compiler::recordConversion(SyntaxTree* tree, const TypeDesc& target, bool out)
{
    if (!tree) {
        return;
    }
    std::string text = typeString(target);
    NameInfo name;
    TypeDesc found;
    // Resolved into a local record, so that the name information already kept for the tree is not
    // overwritten.
    if (ZUtils::failed(resolveName(&name, tree, text, found, true))) {
        return;
    }
    // The text of the type may name something else at this place, such as a local variable. Only a
    // program whose first sub-type has the target's code is accepted.
    const bool matches = found.code == kProgramType && !found.subTypes.empty() && found.subTypes[0].code == target.code;
    if (matches) {
        ConversionInfo& conversion = info(tree).conversion;
        conversion.name = name;
        conversion.text = text;
        conversion.out = out;
        conversion.present = true;
    }
}

// Accepts the source directly, accepts it with a conversion noted at the current position, or
// reports a mismatch. Mixed into int is assignable but still gets a conversion. Loose targets
// (null, union, mixed) get none.
Result Compiler::checkAssign(const TypeDesc& target, const TypeDesc& source)
{
    bool convert = false;
    if (canAssign(target, source)) {
        convert = source.code == kMixedType && !target.isLoose();
    } else if (!target.isLoose() && canConvert(target, source)) {
        convert = true;
    } else {
        return reportHere("type mismatch, expected: " + typeString(target) + ", got: " + typeString(source));
    }
    if (convert) {
        recordConversion(position(), target, false);
    }
    return kSuccess;
}

} // namespace ZScripting
