/*
 * Prints a TypeRecord as a C++ declaration and gives the byte size of its base type. Printing
 * recurses through the parameters, where entry 0 is a function type's result and the later entries
 * are its arguments. A named type resolves its interface link, takes the full name and then
 * loosens the link again, which is why the record is passed as non-const.
 */
#include "TypeText.h"

#include <string.h>

namespace ZReflection {

namespace {

// The kind is the index, so the table must keep the order of the kind values; a kind above
// kKindDouble gives null.
const char* baseText(uint32_t kind)
{
    static const char* const kTexts[] = {"void",      "char", "short", "int",   "long",
                                         "long long", "bool", "float", "double"};
    return kind <= kKindDouble ? kTexts[kind] : nullptr;
}

struct ValueTypeSize {
    const char* name;
    uint32_t size;
};

// Matched by exact name; typeSize falls back to 4 for a name that is not listed.
constexpr ValueTypeSize kValueTypeSizes[] = {
    {"ZUtils::Time", 8},  {"ZUtils::UUID", 16},  {"ZMath::Box2i", 16},    {"ZMath::Box2ui", 16}, {"ZMath::Box2f", 16},
    {"ZMath::Box3f", 24}, {"ZMath::Color4b", 4}, {"ZMath::Matrix4f", 64}, {"ZMath::Rayf", 80},   {"ZMath::Quat4f", 16},
    {"ZMath::Vec2i", 8},  {"ZMath::Vec2ui", 8},  {"ZMath::Vec2f", 8},     {"ZMath::Vec3f", 12},  {"ZMath::Vec4f", 16},
    {"ZMath::Vec4i", 16}, {"ZMath::Vec4b", 4},
};

void appendDeclarator(std::string& text, const char* declarator)
{
    if (declarator && *declarator) {
        text += ' ';
        text += declarator;
    }
}

void appendArguments(std::string& text, std::vector<TypeRecord>& parameters)
{
    for (size_t i = 1; i < parameters.size(); ++i) {
        if (i > 1)
            text += ", ";
        appendDeclaration(text, parameters[i], parameters[i].name.c_str());
    }
}

} // namespace

void appendDeclaration(std::string& text, TypeRecord& type, const char* declarator)
{
    if (type.kind == kKindFunction) {
        if (!type.parameters.empty())
            appendDeclaration(text, type.parameters[0], nullptr);
        else
            text += "void";
        text += " (";
        // The stars go inside the parentheses, before the declarator, because they make a pointer
        // to the function and not a pointer result.
        text.append(type.pointerCount, '*');
        appendDeclarator(text, declarator);
        text += ")(";
        appendArguments(text, type.parameters);
        text += ')';
        return;
    }
    if (type.flags & kTypeConst)
        text += "const ";
    // Plain char is covered too: without kTypeSigned it prints as "unsigned char".
    if (type.kind >= kKindChar && type.kind <= kKindLongLong && !(type.flags & kTypeSigned))
        text += "unsigned ";
    if (type.kind == kKindNamed) {
        // A resolved interface wins over the stored type name; with neither, the text is "void".
        if (ZUtils::Ptr<Interface> named = namedInterface(type.interface))
            text += named->getFullName();
        else if (!type.typeName.empty())
            text += type.typeName;
        else
            text += "void";
    } else if (const char* base = baseText(type.kind)) {
        text += base;
    }
    text.append(type.pointerCount, '*');
    appendDeclarator(text, declarator);
}

ZUtils::Ptr<Interface> namedInterface(ZStore::Ref<Interface>& link)
{
    ZUtils::Ptr<Interface> named;
    if (ZUtils::succeeded(link.resolve()))
        named = link.get();
    // The caller's pointer is taken first, so the interface outlives the link's hold.
    loosenLink(link);
    return named;
}

void loosenLink(ZStore::Ref<Interface>& link)
{
    // setIdentity clears the link first: its ids are passed as copies.
    const ZUtils::UUID databaseId = link.databaseId();
    // A link lacking either id is left as it is: clearing it would lose its interface for good.
    if (link.get() && link.hasIdentifier() && !databaseId.isNull())
        link.setIdentity(link.oid(), databaseId);
}

// Pointer count and array size play no part: a char with one star still gives 1.
uint32_t typeSize(const TypeRecord& type)
{
    switch (type.kind) {
    case kKindChar:
    case kKindBool:
        return 1;
    case kKindShort:
        return 2;
    case kKindLongLong:
    case kKindDouble:
        return 8;
    case kKindVoid:
    case kKindNamed:
    case kKindFunction:
        if (type.interface.hasIdentifier() || type.interface.get())
            return 4;
        for (const ValueTypeSize& entry : kValueTypeSizes)
            if (type.typeName == entry.name)
                return entry.size;
        return 4;
    default:
        return 4;
    }
}

} // namespace ZReflection
