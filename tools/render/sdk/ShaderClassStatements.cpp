// The statements "shader-class" (with its "complex" block) and "shader-class-type".
#include <string>

#include "ProfileCompilerImpl.h"
#include "zrender/ComplexShader.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/Renderable.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderPrograms.h"
#include "zutils/LogSite.h"

namespace ZRender {

namespace {

// The vertex field types and semantics of "fields" blocks; -1 for any other word.
int32_t fieldType(const char* word)
{
    // The numbers are passed on to addField as they stand, so they must not be renumbered to close
    // the gap at 5. Since "float" is 0, a failed match needs a negative value.
    static const std::pair<const char*, int32_t> kTypes[] = {{"float", 0}, {"Vec2f", 1}, {"Vec3f", 2},
                                                             {"Vec4f", 3}, {"Vec4b", 4}, {"Color4b", 6}};
    // The comparison is exact and case-sensitive: "Vec2f" gives 1, "vec2f" gives -1.
    for (const auto& [name, value] : kTypes)
        if (std::string(name) == word)
            return value;
    return -1;
}

int32_t fieldSemantic(const char* word)
{
    // As with the types, the values go straight to addField; 7 and 8 have no word here.
    static const std::pair<const char*, int32_t> kSemantics[] = {
        {"Position", 0}, {"BlendWeight", 1}, {"BlendIndices", 2}, {"Normal", 3},
        {"Tangent", 4},  {"Binormal", 5},    {"Color", 6},        {"Texture", 9}};
    for (const auto& [name, value] : kSemantics)
        if (std::string(name) == word)
            return value;
    return -1;
}

// Ties a keyword of the shader-class block to the class that is created when the word is met.
struct ShaderKind {
    const char* word;
    ZUtils::UUID clsid;
    ZUtils::UUID iid;
};

// A word added here is accepted in shader-class blocks at once. Unless it is handled like
// "complex", "fixed-function" or "null", its block is passed to parseProgramBlock, which then has
// to cope with that kind.
const ShaderKind kShaderKinds[] = {
    {"cg", CCgShaderProgram::kCLSID, CgShaderProgram::kIID},
    {"complex", CComplexShader::kCLSID, ComplexShader::kIID},
    {"fixed-function", CFixedFunctionClass::kCLSID, SinglePhaseShaderClass::kIID},
    {"glsl", CGLSLShaderProgram::kCLSID, GLSLShaderProgram::kIID},
    {"hlsl", CHLSLShaderProgram::kCLSID, HLSLShaderProgram::kIID},
    {"hlsl4", CHLSL4ShaderProgram::kCLSID, HLSL4ShaderProgram::kIID},
    {"hlsl5", CHLSL5ShaderProgram::kCLSID, HLSL5ShaderProgram::kIID},
    {"null", CNullShaderClass::kCLSID, ShaderClass::kIID},
};

} // namespace

// Gathers the whole block in a declaration and acts on it only after the closing brace, so type,
// phase, priority and profile may be written in any order. The program and complex blocks and the
// registered entry commands work on the same declaration while it is still being filled, and so
// find only what was written before them.
ZUtils::Result ProfileCompilerImpl::shaderClassStatement(ProfileToken& token)
{
    ZUtils::Result result = expectNameInProfile(token, "shader-class");
    if (ZUtils::failed(result))
        return result;
    ShaderClassDeclaration declaration;
    declaration.name = token.text;
    const std::string name = token.text.utf8();
    // The name is checked in minimal builds as well, unlike in the renderable statements.
    if (ZUtils::failed(result = checkObjectName(name.c_str())) ||
        ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;
    // The default destination is the profile being compiled; a profile entry in the block replaces
    // it.
    declaration.profile = mProfile;
    // The shader takes the class's name: its filter is named after it.
    const std::string filterName = name + ":filter";
    // Created up front, so a class without a filter entry is still registered with a filter
    // object.
    if (ZUtils::failed(result = makeObject(filterName.c_str(), CShaderFilter::kCLSID, ShaderFilter::kIID,
                                           declaration.filter.putVoid())))
        return result;

    // Remembers that a profile entry was seen. The reference itself cannot tell, because it starts
    // out filled with the current profile.
    bool otherProfile = false;
    nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        bool haveNext = false;
        const ShaderKind* shaderKind = nullptr;
        // Leaves the pointer null when no shader keyword matches, which sends the token on to the
        // other entries.
        for (const ShaderKind& kind : kShaderKinds)
            if (token.kind == keywordKind(kind.word))
                shaderKind = &kind;
        if (shaderKind) {
            if (declaration.shader)
                return error("Multiple shader declaration detected");
            // Requested through the ShaderClass interface, which all kinds share here; code that
            // needs a more specific interface queries for it later.
            if (ZUtils::failed(result = makeObject(name.c_str(), shaderKind->clsid, ShaderClass::kIID,
                                                   declaration.shader.putVoid())))
                return result;
            // "fixed-function" and "null" have no block after the word, so the successful result
            // of makeObject simply stands for them.
            const int32_t kind = token.kind;
            if (kind == keywordKind("complex"))
                result = parseComplexBlock(declaration);
            else if (kind != keywordKind("fixed-function") && kind != keywordKind("null"))
                result = parseProgramBlock(kind, declaration);
        } else if (token.kind == keywordKind("profile")) {
            if (otherProfile)
                return error("Too many profile statements");
            otherProfile = true;
            if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            // Cleared first, so that a failed lookup shows up as null below and does not leave the
            // current profile in place.
            declaration.profile = nullptr;
            // A minimal build does not look the name up but creates a fresh profile, because the
            // registration at the end calls through this reference in both modes.
            if (mMinimal)
                makeInstance(CShaderProfile::kCLSID, ShaderProfile::kIID, declaration.profile.putVoid());
            else
                findObject(token.text.utf8(), ShaderProfile::kIID, declaration.profile.putVoid());
            if (!declaration.profile)
                return error("Object %s not found", token.text.utf8());
        } else if (token.kind == keywordKind("shader-class-type")) {
            // The result is tested after the chain of branches, so a wrong token may be copied
            // into the declaration here, but the method returns before it is used.
            result = expectToken(token, kTokenIdentifier);
            declaration.typeName = token.text;
        } else if (token.kind == keywordKind("phase")) {
            nextToken(token);
            result = parsePhase(token, declaration.phase);
            // parsePhase has already moved on to the token after the phase.
            haveNext = true;
        } else if (token.kind == keywordKind("priority")) {
            result = expectToken(token, kTokenInteger);
            declaration.priority = uint32_t(token.intValue);
        } else if (token.kind == keywordKind("filter")) {
            result = parseFilterBlock(declaration.filter.get());
        } else if (auto entry = token.kind == kTokenIdentifier ? mShaderClassEntries.find(token.text.utf8())
                                                               : mShaderClassEntries.end();
                   entry != mShaderClassEntries.end()) {
            // Words that are not built in are looked up among the registered entries, and the
            // command found parses its own operands. The lookup comes last and takes identifiers
            // only, so an entry cannot replace a built-in keyword.
            result = entry->second->execute(this, name.c_str(), declaration);
        } else {
            return syntaxError(token);
        }
        if (ZUtils::failed(result))
            return result;
        if (!haveNext)
            nextToken(token);
    }

    // Checked before the shader, so a class without a type is rejected even when it has no shader.
    // The first call gives the precise message, the second supplies the returned result.
    if (declaration.typeName.empty()) {
        error("shader-class declaration must have a shader-class-type entry");
        return syntaxError(token);
    }
    // A block without a shader is accepted, but nothing is registered for it.
    if (!declaration.shader)
        return ZUtils::kSuccess;
    ZUtils::Ptr<SinglePhaseShaderClass> singlePhase;
    // Stays empty if the shader does not offer the single-phase interface. A required renderable
    // is then an error, while a phase entry merely has no effect.
    singlePhase.query(declaration.shader.get());
    if (declaration.requiredRenderable && !singlePhase)
        return error("requires not supported");
    if (singlePhase)
        singlePhase->setPhase(declaration.phase);
    ZUtils::Ptr<ProfileShaderClass> type;
    // Looked up only for the warning. The registration below uses the symbol of the type name, so
    // a type that cannot be found does not stop it.
    findObject(declaration.typeName.utf8(), ProfileShaderClass::kIID, type.putVoid());
    if (!type && !mMinimal)
        Z_LOG_WARNING("shaderProfile", "shader-class-type %s not found", declaration.typeName.utf8());
    // Goes to the profile held by the declaration, which need not be the one being compiled, and
    // runs in minimal builds too.
    return declaration.profile->addShaderClass(symbol(name.c_str()), symbol(declaration.typeName.utf8()),
                                               declaration.priority, declaration.filter.get(),
                                               declaration.shader.get());
}

// phase-name "=" shader-class, or "pass" phase "{" ("shader-class" | "requires") "}".
ZUtils::Result ProfileCompilerImpl::parseComplexBlock(ShaderClassDeclaration& declaration)
{
    // If the query yields nothing, the block is still parsed to its end and only the calls that
    // add passes are left out.
    ZUtils::Ptr<ComplexShader> complex;
    complex.query(declaration.shader.get());
    // A token of its own: the caller's token still holds the "complex" keyword afterwards, and the
    // caller reads on from there.
    ProfileToken token;
    ZUtils::Result result = expectToken(token, kTokenOpenBrace);
    if (ZUtils::failed(result))
        return result;
    // Reads the name itself and writes to the method's result variable as well. In a minimal build
    // an unknown name leaves the reference empty and counts as success.
    auto lookUp = [&](const ZUtils::UUID& iid, auto& out) -> ZUtils::Result {
        if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
            return result;
        findObject(token.text.utf8(), iid, out.putVoid());
        if (!out && !mMinimal)
            return error("Object %s not found", token.text.utf8());
        return ZUtils::kSuccess;
    };
    nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        uint32_t phase = 0;
        if (token.kind == kTokenIdentifier) {
            // In "main = glow", parsePhase takes "main" and stops on the equals sign, the lookup
            // reads "glow", and the foot of the loop reads the next entry.
            if (ZUtils::failed(result = parsePhase(token, phase)))
                return result;
            if (token.kind != kTokenAssign)
                return syntaxError(token);
            ZUtils::Ptr<ShaderClass> shaderClass;
            if (ZUtils::failed(result = lookUp(ShaderClass::kIID, shaderClass)))
                return result;
            if (complex)
                complex->addPass(phase, shaderClass.get());
        } else if (token.kind == keywordKind("pass")) {
            nextToken(token);
            if (ZUtils::failed(result = parsePhase(token, phase)))
                return result;
            // The token is tested directly because parsePhase has already read it; expectToken
            // would fetch one more and miss the brace.
            if (token.kind != kTokenOpenBrace)
                return syntaxError(token);
            ZUtils::Ptr<ShaderClass> shaderClass;
            ZUtils::Ptr<Renderable> required;
            while (nextToken(token) != kTokenCloseBrace) {
                if (token.kind == keywordKind("shader-class"))
                    result = lookUp(ShaderClass::kIID, shaderClass);
                else if (token.kind == keywordKind("requires"))
                    result = lookUp(Renderable::kIID, required);
                else
                    return syntaxError(token);
                if (ZUtils::failed(result))
                    return result;
            }
            // A pass with neither entry adds nothing. One that only has "requires" is still added,
            // with a null shader class, so that the requirement has a pass to belong to.
            if (complex && (shaderClass || required)) {
                // The pass is added before its requirement is set, as both calls refer to the same
                // phase.
                complex->addPass(phase, shaderClass.get());
                if (required)
                    complex->setRequirement(phase, required.get());
            }
        } else {
            return syntaxError(token);
        }
        // Both forms end on their last own token, the class name or the closing brace, so a single
        // read serves either.
        nextToken(token);
    }
    return ZUtils::kSuccess;
}

// Describes a type that shader classes refer to by name: its vertex fields, states and textures.
// The object is created before the body is read, and entries are added to it one by one in the
// order they are written, so it is already partly filled if a later entry fails. The sections may
// come in any order and may be repeated.
ZUtils::Result ProfileCompilerImpl::shaderClassTypeStatement(ProfileToken& token)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    const std::string name = token.text.utf8();
    ZUtils::Ptr<ProfileShaderClass> type;
    if (ZUtils::failed(
            result = makeObject(name.c_str(), CProfileShaderClass::kCLSID, ProfileShaderClass::kIID, type.putVoid())) ||
        ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;
    // Held back until the closing brace; the last description wins, and without one an empty text
    // is set.
    std::string description;
    while (nextToken(token) != kTokenCloseBrace) {
        if (token.kind == keywordKind("description")) {
            if (ZUtils::failed(result = expectToken(token, kTokenString)))
                return result;
            description = token.text.utf8();
        } else if (token.kind == keywordKind("fields")) {
            if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
                return result;
            nextToken(token);
            while (token.kind != kTokenCloseBrace) {
                // Anything but an identifier is mapped to -1 as well, so one test covers both
                // wrong tokens and unknown words. "Vec3f Normal" gives type 2 and semantic 3.
                const int32_t typeCode = token.kind == kTokenIdentifier ? fieldType(token.text.utf8()) : -1;
                if (typeCode < 0)
                    return syntaxError(token);
                nextToken(token);
                const int32_t semantic = token.kind == kTokenIdentifier ? fieldSemantic(token.text.utf8()) : -1;
                if (semantic < 0)
                    return syntaxError(token);
                uint32_t index = 0;
                // This loop has no read at its foot: the call has to look one token ahead to see
                // whether an index follows, and that token begins the next field.
                if (ZUtils::failed(result = parseOptionalIndex(token, index)))
                    return result;
                type->addField(uint32_t(typeCode), uint32_t(semantic), index, false);
            }
        } else if (token.kind == keywordKind("states")) {
            if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
                return result;
            nextToken(token);
            while (token.kind != kTokenCloseBrace) {
                uint32_t state = 0;
                // The quiet variant is used and its failure is reported as a plain syntax error.
                // It stays on the state name, so the next token is read separately below.
                if (token.kind != kTokenIdentifier || ZUtils::failed(parseStateNameQuiet(token, state, true)))
                    return syntaxError(token);
                uint32_t index = 0;
                std::string stateName;
                // Records whether a string was written at all; without one, addState receives a
                // null pointer and not an empty text.
                bool named = false;
                nextToken(token);
                if (token.kind == kTokenOpenBracket) {
                    // The index is written as a float.
                    if (ZUtils::failed(result = expectToken(token, kTokenFloat)))
                        return result;
                    // The fraction is cut off, so 2.0 gives index 2.
                    index = uint32_t(token.floatValue);
                    if (ZUtils::failed(result = expectToken(token, kTokenCloseBracket)))
                        return result;
                    nextToken(token);
                }
                // The string may follow the state directly or come after the bracketed index, but
                // not before it. On every path the token ends up one past the entry, ready for the
                // loop test.
                if (token.kind == kTokenString) {
                    stateName = token.text.utf8();
                    named = true;
                    nextToken(token);
                }
                type->addState(state, index, false, named ? stateName.c_str() : nullptr);
            }
        } else if (token.kind == keywordKind("textures")) {
            if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
                return result;
            // Entries always have two parts, an identifier and a string, so no look-ahead is
            // needed and the loop reads at its head.
            while (nextToken(token) != kTokenCloseBrace) {
                if (token.kind != kTokenIdentifier)
                    return syntaxError(token);
                // Converted before the string is read, since that read replaces the token's text.
                const uint32_t sampler = symbol(token.text.utf8());
                if (ZUtils::failed(result = expectToken(token, kTokenString)))
                    return result;
                type->addTexture(sampler, token.text.utf8());
            }
        } else {
            return syntaxError(token);
        }
    }
    type->setClassName(symbol(name.c_str()));
    // The outcome of setting the description is the result of the whole statement.
    return type->setDescription(description.c_str());
}

} // namespace ZRender
