/*
 * Reads the two console entries of a shader class and applies them to one WiiShaderProgram, shared
 * through declaration.shader. Both execute methods start with openProgramBlock, which finds or
 * creates the program and consumes the opening brace; each then reads its own block up to the
 * closing brace. The stage entry resolves a list of names to stage objects, while the state entry
 * reads sampler bindings and "set" lines, leaving the left side of a "set" to parseStateTarget.
 * Either entry may come first, since whichever runs first makes the program.
 */
#include "WiiProgramEntries.h"

#include <string>
#include <vector>

#include "WiiTevCommands.h"
#include "zdraw/WiiRenderer.h"
#include "zmath/Matrix.h"
#include "zrender/RenderStateProvider.h"
#include "zrender/WiiShaderProgram.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace ZRender {

namespace {

// The console program of the shader class: the one an earlier entry made, else a new
// one named after the class.
ZUtils::Result programOf(ProfileCompilerExtensions* extensions, const char* className,
                         ShaderClassDeclaration& declaration, ZUtils::Ptr<WiiShaderProgram>& program)
{
    // A shader already on the declaration has to offer the WiiShaderProgram interface. If the
    // query fails, a different kind of shader holds the place and the entry is refused.
    if (declaration.shader) {
        if (ZUtils::failed(program.query(declaration.shader.get())))
            return extensions->error("Multiple shader declaration detected");
        return ZUtils::kSuccess;
    }
    // A minimal build creates the program on its own and leaves className unused; otherwise the
    // database creates it under that name.
    ZUtils::Result result = extensions->isMinimalBuild()
                                ? program.create(CWiiShaderProgram::kCLSID)
                                : extensions->getDatabase()->createObject(0, className, CWiiShaderProgram::kCLSID,
                                                                          WiiShaderProgram::kIID, program.putVoid());
    if (ZUtils::failed(result))
        return result;
    // Stored only after creation succeeded, so a failure leaves the declaration empty. The next
    // entry of the class finds the program here.
    declaration.shader = program.get();
    return ZUtils::kSuccess;
}

// The program of the shader class, and the brace that opens the entry's block.
ZUtils::Result openProgramBlock(ProfileCompilerExtensions* extensions, const char* className,
                                ShaderClassDeclaration& declaration, ZUtils::Ptr<WiiShaderProgram>& program,
                                ProfileToken& token)
{
    // The program is made before the brace is checked, so the declaration already holds it when a
    // missing brace is reported.
    const ZUtils::Result result = programOf(extensions, className, declaration, program);
    return ZUtils::failed(result) ? result : extensions->expectToken(token, kTokenOpenBrace);
}

} // namespace

// The block is read whole before any stage is set, because the stage count comes from the number
// of entries. Position is the stage index: with three names the count is 3 and the last name goes
// to stage 2.
ZUtils::Result WiiTevStagesCommand::execute(ProfileCompilerExtensions* extensions, const char* className,
                                            ShaderClassDeclaration& declaration)
{
    ZUtils::Ptr<WiiShaderProgram> program;
    ProfileToken token;
    ZUtils::Result result = openProgramBlock(extensions, className, declaration, program, token);
    if (ZUtils::failed(result))
        return result;
    std::vector<std::string> names;
    while (extensions->nextToken(token) != kTokenCloseBrace) {
        // A source that ends inside the block yields no closing brace, so this check is what ends
        // the loop.
        if (token.kind == kTokenEndOfFile)
            return extensions->syntaxError(token);
        names.push_back(token.kind == kTokenIdentifier || token.kind == kTokenString ? token.text.utf8() : "");
    }
    program->setTevStageCount(uint32_t(names.size()));
    for (uint32_t i = 0; i < names.size(); ++i) {
        // Names are resolved while the entry runs, so a stage must be declared before the shader
        // class that lists it.
        ZUtils::Ptr<WiiShaderTevStage> stage = ZStore::findNamedObject<WiiShaderTevStage>(names[i].c_str());
        // Indirect stages are looked up by their own type when the first lookup finds nothing. The
        // temporary pointer lives until the end of the statement, so the raw pointer is still
        // valid when stage takes it.
        if (!stage)
            stage = ZStore::findNamedObject<WiiShaderIndirectTevStage>(names[i].c_str()).get();
        // In a minimal build an unresolved name leaves its slot unset and the loop goes on.
        if (stage)
            program->setTevStage(i, stage.get());
        else if (!extensions->isMinimalBuild())
            return extensions->error("Object %s not found", names[i].c_str());
    }
    return ZUtils::kSuccess;
}

// The form of the written value picks the setState overload: an integer token stores an int32_t
// and a float token a float, with no conversion to suit the state. Settings are applied as they
// are read, so an error later in the block leaves the earlier ones in the program.
ZUtils::Result WiiTevProgramStatesCommand::execute(ProfileCompilerExtensions* extensions, const char* className,
                                                   ShaderClassDeclaration& declaration)
{
    ZUtils::Ptr<WiiShaderProgram> program;
    ProfileToken token;
    ZUtils::Result result = openProgramBlock(extensions, className, declaration, program, token);
    if (ZUtils::failed(result))
        return result;
    extensions->nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        if (token.kind == keywordKind("sampler")) {
            if (ZUtils::failed(result = extensions->expectToken(token, kTokenString)))
                return result;
            const std::string sampler = token.text.utf8();
            if (ZUtils::failed(result = extensions->expectToken(token, kTokenAssign)) ||
                ZUtils::failed(result = extensions->expectToken(token, kTokenIdentifier)))
                return result;
            // Without a symbol manager the sampler is still added, bound to symbol 0.
            ZUtils::CSymbolManager symbols;
            program->addSampler(sampler.c_str(), symbols ? symbols->intern(token.text.utf8()) : 0);
            // The loop tests the token at its top, so this branch reads the next entry's first
            // token before it continues.
            extensions->nextToken(token);
            continue;
        }
        if (token.kind != keywordKind("set"))
            return extensions->syntaxError(token);
        uint32_t state = 0;
        // parseStateTarget writes the index only when brackets are present, so a plain state name
        // relies on this 0.
        uint32_t index = 0;
        if (ZUtils::failed(result = parseStateTarget(extensions, token, state, index)))
            return result;
        extensions->nextToken(token);
        const std::string word = token.text.utf8();
        int32_t constant = 0;
        // Vec4b and Matrix4f are tested before constants and objects, so neither word can name one
        // of those here.
        if (token.kind == kTokenIdentifier && word == "Vec4b") {
            uint32_t packed = 0;
            if (ZUtils::failed(result = extensions->parseColor4b(packed)))
                return result;
            // The packed colour's bytes in memory order, lowest first.
            const ZDraw::Vec4b color{uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16),
                                     uint8_t(packed >> 24)};
            // A packed value of 0x80402010 gives the components 0x10, 0x20, 0x40, 0x80.
            program->setState(state, index, color);
        } else if (token.kind == kTokenIdentifier && word == "Matrix4f") {
            float m[16];
            if (ZUtils::failed(result = extensions->parseMatrix4f(m)))
                return result;
            // The sixteen floats are taken row by row: the element at row 2, column 1 is m[9].
            ZMath::Matrix4f matrix;
            for (int row = 0; row < 4; ++row)
                matrix[row] = ZMath::Vec4f(m[row * 4], m[row * 4 + 1], m[row * 4 + 2], m[row * 4 + 3]);
            program->setState(state, index, matrix);
        } else if (token.kind == kTokenIdentifier &&
                   ZUtils::succeeded(extensions->findNamedConstant(token, constant, true))) {
            // A constant takes precedence over an object of the same name, since the object branch
            // is reached only when this lookup fails.
            program->setState(state, index, constant);
        } else if (token.kind == kTokenIdentifier) {
            // An object name followed by "(" ")"; any other identifier sets nothing.
            extensions->nextToken(token);
            if (token.kind == kTokenOpenParen) {
                if (ZUtils::failed(result = extensions->expectToken(token, kTokenCloseParen)))
                    return result;
                ZUtils::Ptr<RenderStateProvider> provider = ZStore::findNamedObject<RenderStateProvider>(word.c_str());
                // The cast selects the setState overload that takes an attribute provider.
                if (provider)
                    program->setState(state, index, static_cast<ZShell::AttributeProvider*>(provider.get()));
                else if (!extensions->isMinimalBuild())
                    return extensions->error("Object %s not found", word.c_str());
            }
        } else if (token.kind == kTokenFloat) {
            program->setState(state, index, float(token.floatValue));
        } else if (token.kind == kTokenInteger) {
            program->setState(state, index, int32_t(token.intValue));
        } else if (token.kind == keywordKind("true") || token.kind == keywordKind("false")) {
            program->setState(state, index, token.kind == keywordKind("true"));
        } else {
            return extensions->syntaxError(token);
        }
        extensions->nextToken(token);
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
