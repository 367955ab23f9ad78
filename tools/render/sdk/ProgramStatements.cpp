// The program blocks of a shader class ("cg", "glsl", "hlsl", "hlsl4", "hlsl5"), the
// build-time compilation of HLSL stages into clips, the check of GLSL programs on an
// OpenGL device, and the "shader" statement.
#include <stdio.h>

#include <string>
#include <vector>

#include "ProfileCompilerImpl.h"
#include "zhlslcompiler/ShaderCompiler.h"
#include "zio/Streams.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderPrograms.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"

namespace ZRender {

namespace {

// The stage words of each language and the stage they name (-1: not a stage).
int32_t stageOf(int32_t language, int32_t word)
{
    // Both arguments are keyword kinds. Cg and GLSL call the pixel stage "fragment", the HLSL
    // languages call it "pixel"; "geometry" needs hlsl4 or hlsl5 and "compute" needs hlsl5. For
    // hlsl4 with "compute" the answer is -1, and parseProgramBlock then ends in a syntax error.
    const bool cgOrGlsl = language == keywordKind("cg") || language == keywordKind("glsl");
    if (word == keywordKind("vertex"))
        return int32_t(kVertexStage);
    if (cgOrGlsl)
        return word == keywordKind("fragment") ? int32_t(kPixelStage) : -1;
    if (word == keywordKind("pixel"))
        return int32_t(kPixelStage);
    if (language != keywordKind("hlsl") && word == keywordKind("geometry"))
        return int32_t(kGeometryStage);
    if (language == keywordKind("hlsl5") && word == keywordKind("compute"))
        return int32_t(kComputeStage);
    return -1;
}

// The HLSL 4 or HLSL 5 program behind the object, or null.
ZUtils::Ptr<HLSLStageProgram> stagedOf(ZUtils::Unknown* program)
{
    // HLSL 5 is asked for first, then HLSL 4. Both are returned through their shared interface, so
    // callers need not tell them apart.
    ZUtils::Ptr<HLSL5ShaderProgram> five;
    if (ZUtils::succeeded(five.query(program)))
        return ZUtils::Ptr<HLSLStageProgram>(five.get());
    ZUtils::Ptr<HLSL4ShaderProgram> four;
    if (ZUtils::succeeded(four.query(program)))
        return ZUtils::Ptr<HLSLStageProgram>(four.get());
    return nullptr;
}

// What a stage's source is given to, by language.
ZUtils::Result setStageSource(ZUtils::Unknown* program, uint32_t stage, ZIO::MediaObject* source)
{
    ZUtils::Ptr<GLSLShaderProgram> glsl;
    ZUtils::Ptr<CgShaderProgram> cg;
    ZUtils::Ptr<HLSLShaderProgram> hlsl;
    // A GLSL stage collects several sources, so each call adds one; for the other languages a call
    // sets the stage's source. An object of none of these kinds gives kNotImplemented.
    if (ZUtils::succeeded(glsl.query(program)))
        return glsl->addSource(stage, source);
    if (ZUtils::succeeded(cg.query(program)))
        return cg->setSource(stage, source);
    if (ZUtils::succeeded(hlsl.query(program)))
        return hlsl->setSource(stage, source);
    if (ZUtils::Ptr<HLSLStageProgram> staged = stagedOf(program))
        return staged->setSource(stage, source);
    return ZUtils::kNotImplemented;
}

} // namespace

// Reads the entries between the braces and passes each to the program as soon as it is parsed, so
// the order of entries counts: a "define" after a precompiled stage comes too late for that
// stage's compilation. Samplers and macros go through the common interface and are parsed but
// dropped when the object lacks it.
ZUtils::Result ProfileCompilerImpl::parseProgramBlock(int32_t language, ShaderClassDeclaration& declaration)
{
    ZUtils::Unknown* program = declaration.shader.get();
    ZUtils::Ptr<ShaderProgram> common;
    common.query(program);
    ProfileToken token;
    ZUtils::Result result = expectToken(token, kTokenOpenBrace);
    if (ZUtils::failed(result))
        return result;
    nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        // Set by an entry that has already read the token after itself; the end of the loop then
        // does not read another, which would lose the start of the next entry.
        bool haveNext = false;
        const int32_t stage = stageOf(language, token.kind);
        if (stage >= 0) {
            nextToken(token);
            // A stage is given either as one file name or as a block in braces. The block form
            // ends on its own closing brace, so both forms leave the reading of the next entry to
            // the end of the loop.
            if (token.kind == kTokenString) {
                ZUtils::Ptr<ZIO::MediaObject> source;
                if (ZUtils::failed(result = importFile(source.put(), token.text.utf8(), "")))
                    return result;
                if (source)
                    setStageSource(program, uint32_t(stage), source.get());
            } else if (token.kind == kTokenOpenBrace) {
                if (ZUtils::failed(result = parseStageBlock(language, uint32_t(stage), program, declaration)))
                    return result;
            } else {
                return syntaxError(token);
            }
        } else if (token.kind == keywordKind("define")) {
            if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            const std::string name = token.text.utf8();
            if (ZUtils::failed(result = expectToken(token, kTokenAssign)))
                return result;
            char value[64] = "";
            nextToken(token);
            if (token.kind == kTokenIdentifier)
                snprintf(value, sizeof value, "%s", token.text.utf8());
            else if (token.kind == kTokenFloat)
                snprintf(value, sizeof value, "%f", token.floatValue);
            else if (token.kind == kTokenInteger)
                snprintf(value, sizeof value, "%d", token.intValue);
            else if (token.kind == keywordKind("false") || token.kind == keywordKind("true"))
                snprintf(value, sizeof value, "%s", token.kind == keywordKind("true") ? "true" : "false");
            else
                return syntaxError(token);
            // An identifier is taken from the token itself because the buffer would cut it after
            // 63 characters.
            const std::string text = token.kind == kTokenIdentifier ? std::string(token.text.utf8()) : value;
            if (common)
                common->addMacro({name.c_str(), text.c_str()});
        } else if (token.kind == keywordKind("sampler")) {
            std::string name;
            if (ZUtils::failed(result = expectNameAndValue(token, name)))
                return result;
            if (common)
                common->addSampler(name.c_str(), symbol(token.text.utf8()));
        } else if (token.kind == keywordKind("field") && language == keywordKind("cg")) {
            std::string name;
            if (ZUtils::failed(result = expectNameAndValue(token, name)))
                return result;
            // The position in this list is the number given to addField: "Normal" is 3 and
            // "Texture" is 9. The order must therefore agree with what addField expects, and the
            // loop bound below with the length of the list.
            static const char* const kSemantics[] = {"Position", "BlendWeight", "BlendIndices", "Normal", "Tangent",
                                                     "Binormal", "Color",       "Fog",          "Depth",  "Texture"};
            int32_t semantic = -1;
            for (int32_t i = 0; i < 10; ++i)
                if (token.text == kSemantics[i])
                    semantic = i;
            if (semantic < 0)
                return syntaxError(token);
            uint32_t index = 0;
            if (ZUtils::failed(result = parseOptionalIndex(token, index)))
                return result;
            // An index such as the one in "Texture[1]" is optional, and looking for it has read
            // the token that follows.
            haveNext = true;
            ZUtils::Ptr<CgShaderProgram> cg;
            if (ZUtils::succeeded(cg.query(program)))
                cg->addField(name.c_str(), uint32_t(semantic), index);
        } else if (token.kind == keywordKind("texture") &&
                   (language == keywordKind("hlsl4") || language == keywordKind("hlsl5"))) {
            std::string name;
            uint32_t index = 0;
            if (ZUtils::failed(result = expectIndexedName(token, name, index)))
                return result;
            // expectIndexedName leaves the token after the name and its index, so the "=" is
            // tested here and not read again.
            if (token.kind != kTokenAssign)
                return syntaxError(token);
            if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            if (ZUtils::Ptr<HLSLStageProgram> staged = stagedOf(program))
                staged->addTexture(name.c_str(), index, symbol(token.text.utf8()));
        } else {
            return syntaxError(token);
        }
        if (!haveNext)
            nextToken(token);
    }
    // The check waits for the closing brace because it needs the whole program, with the sources
    // of all stages and the macros.
    if (language == keywordKind("glsl"))
        return checkGLSLProgram(program);
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileCompilerImpl::checkGLSLProgram(ZUtils::Unknown* program)
{
    ZUtils::Ptr<GLSLShaderProgram> glsl;
    // An object that is not a GLSL program has nothing to check and counts as a success.
    if (ZUtils::failed(glsl.query(program)))
        return ZUtils::kSuccess;
    const std::string errors = mGLSL.check(glsl.get());
    // An empty text means that there is nothing to report; otherwise the text becomes part of the
    // error message.
    if (errors.empty())
        return ZUtils::kSuccess;
    return error("GLSL program does not compile:\n%s", errors.c_str());
}

ZUtils::Result ProfileCompilerImpl::parseStageBlock(int32_t language, uint32_t stage, ZUtils::Unknown* program,
                                                    const ShaderClassDeclaration& declaration)
{
    // The interfaces the program answers to decide below which entries are allowed and where their
    // values go. The entries of the block may come in different orders, so what the compilation
    // needs is collected in locals until the closing brace.
    ZUtils::Ptr<CgShaderProgram> cg;
    ZUtils::Ptr<HLSLShaderProgram> hlsl;
    ZUtils::Ptr<HLSLStageProgram> staged = stagedOf(program);
    cg.query(program);
    hlsl.query(program);
    const bool glsl = language == keywordKind("glsl");
    ZUtils::Result result = ZUtils::kSuccess;
    ProfileToken token;
    bool profileRead = false;
    bool precompiled = false;
    std::string sourcePath;
    std::string target;
    while (nextToken(token) != kTokenCloseBrace) {
        // A GLSL block holds nothing but file names; each file is added to the stage in the order
        // written.
        if (glsl) {
            if (token.kind != kTokenString)
                return syntaxError(token);
            ZUtils::Ptr<ZIO::MediaObject> source;
            if (ZUtils::failed(result = importFile(source.put(), token.text.utf8(), "")))
                return result;
            if (source)
                setStageSource(program, stage, source.get());
        } else if (token.kind == keywordKind("entry-point")) {
            if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            if (cg)
                cg->setEntryPoint(stage, token.text.utf8());
            else if (hlsl)
                hlsl->setEntryPoint(stage, token.text.utf8());
            else if (staged)
                staged->setEntryPoint(stage, token.text.utf8());
        } else if (token.kind == keywordKind("profile") && (cg || hlsl)) {
            if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            target = token.text.utf8();
            profileRead = true;
            if (cg)
                cg->setProfile(stage, target.c_str());
            else
                hlsl->setProfile(stage, target.c_str());
        } else if (token.kind == keywordKind("source")) {
            if (ZUtils::failed(result = expectToken(token, kTokenString)))
                return result;
            // A Cg block keeps no source named after its profile.
            if (cg && profileRead)
                continue;
            // The path is remembered besides the imported source because precompileStage resolves
            // it again for an HLSL program. With several sources the last path remains.
            sourcePath = token.text.utf8();
            ZUtils::Ptr<ZIO::MediaObject> source;
            if (ZUtils::failed(result = importFile(source.put(), sourcePath.c_str(), "")))
                return result;
            if (source)
                setStageSource(program, stage, source.get());
        } else if (token.kind == keywordKind("precompiled") && !cg) {
            // Only noted here: the entry point, the profile and the source may still follow, so
            // the compilation starts after the closing brace. Cg blocks refuse the word.
            precompiled = true;
        } else {
            return syntaxError(token);
        }
    }
    if (!precompiled)
        return ZUtils::kSuccess;
    // The first index is 0 for HLSL 4 and 1 for HLSL 5, the second is the stage number, so the
    // columns must keep the order of the stages. A geometry stage in hlsl5 gives "gs_5_0". The
    // empty entry is compute in hlsl4, which stageOf does not accept as a stage.
    static const char* const kStageTargets[2][4] = {{"vs_4_0", "ps_4_0", "gs_4_0", ""},
                                                    {"vs_5_0", "ps_5_0", "gs_5_0", "cs_5_0"}};
    // An HLSL program keeps the target its "profile" entry named, which is empty if there was
    // none.
    if (!hlsl)
        target = kStageTargets[language == keywordKind("hlsl5") ? 1 : 0][stage];
    return precompileStage(language, stage, program, sourcePath.c_str(), target.c_str(), declaration);
}

// Compiles one stage while the profile is being built and stores the result as a clip in the
// database, then hands that clip to the program. The steps are finding the source, gathering the
// macros, creating the clip, compiling into its stream and attaching it. A failure is returned
// through parseStageBlock and stops the parsing of the program block.
ZUtils::Result ProfileCompilerImpl::precompileStage(int32_t language, uint32_t stage, ZUtils::Unknown* program,
                                                    const char* sourcePath, const char* target,
                                                    const ShaderClassDeclaration& declaration)
{
    ZUtils::Ptr<HLSLShaderProgram> hlsl;
    ZUtils::Ptr<HLSLStageProgram> staged = stagedOf(program);
    hlsl.query(program);
    ZUtils::Ptr<ShaderProgram> common;
    common.query(program);
    if (!common || (!hlsl && !staged))
        return ZUtils::kFailure;

    ZUtils::Ptr<ZIO::MediaObject> source;
    // For HLSL the path from the stage block is resolved against the URI of the profile being
    // read. An HLSL 4 or 5 program is asked for the source set on it earlier, so a block with
    // "precompiled" but no source ends in the error below.
    if (hlsl) {
        ZIO::URI uri(ZIO::URI(currentUri().c_str()), sourcePath);
        ZIO::CURIManager uris;
        if (uris)
            uris->resolve(uri.getText(), source.put());
    } else {
        staged->getSource(stage, source.put());
        if (!source)
            return error("Source program expected");
    }

    std::vector<ZRender::CompilerMacro> macros;
    // Copies the macros the program has at this moment, which are those of the "define" entries
    // read before this stage. A macro that cannot be fetched is skipped.
    for (uint32_t i = 0; i < common->getMacroCount(); ++i) {
        ShaderMacro macro;
        if (ZUtils::succeeded(common->getMacro(i, macro)))
            macros.push_back({macro.name, macro.value});
    }
    const std::string targetText = target;
    // Gives the source a macro HLSL to tell the language by. The block's language decides for 5
    // and 4; for plain HLSL the target does: "ps_3_0" gives "3", and "ps_2_0" or an empty target
    // gives "2".
    const char* version = language == keywordKind("hlsl5")                                       ? "5"
                          : language == keywordKind("hlsl4")                                     ? "4"
                          : targetText.rfind("vs_3", 0) == 0 || targetText.rfind("ps_3", 0) == 0 ? "3"
                                                                                                 : "2";
    macros.push_back({"HLSL", version});

    static const char* const kExtensions[] = {"vso", "pso", "gso", "cso"};
    const char* folder = language == keywordKind("hlsl5")   ? "hlsl5"
                         : language == keywordKind("hlsl4") ? "hlsl4"
                                                            : "hlsl";
    // The clip name joins language, class and stage, so the stages of a class and its variants in
    // other languages do not collide. The pixel stage of a class "Foo" in hlsl4 is stored as
    // "hlsl4/Foo.pso". The extensions are in stage order, like the target table in
    // parseStageBlock.
    const std::string clipName =
        std::string(folder) + "/" + declaration.name.utf8() + "." + kExtensions[stage < 4 ? stage : 0];
    ZUtils::Ptr<ZStore::Clip> clip;
    ZUtils::Result result =
        mDatabase->createObject(0, clipName.c_str(), ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (ZUtils::failed(result = clip->openWrite(0, out.put())))
        return result;
    ZRender::CShaderCompiler compiler;
    if (!compiler)
        return error("No HLSL compiler available");
    const char* entryPoint = hlsl ? hlsl->getEntryPoint(stage) : staged->getEntryPoint(stage);
    // A missing or empty entry point falls back to "main", so "entry-point" may be left out of a
    // stage block.
    result = compiler->compile(source.get(), target, entryPoint && *entryPoint ? entryPoint : "main",
                               uint32_t(macros.size()), macros.data(), 2, out.get());
    // Lets go of the write stream before the result is looked at, so this method no longer holds
    // it when the clip is given to the program.
    out = nullptr;
    if (ZUtils::failed(result))
        return result;
    return hlsl ? hlsl->setCompiled(stage, clip.get()) : staged->setCompiled(stage, clip.get());
}

ZUtils::Result ProfileCompilerImpl::shaderStatement(ProfileToken& token)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    // The name is copied because the same token is reused for the entries, and the name is needed
    // again for the state block.
    const std::string name = token.text.utf8();
    ZUtils::Ptr<RawShader> shader;
    // The calls run from left to right and stop at the first failure, which is left in `result`.
    // The name is thus checked before an object is made under it.
    if (ZUtils::failed(result = checkObjectName(name.c_str())) ||
        ZUtils::failed(result = makeObject(name.c_str(), CRawShader::kCLSID, RawShader::kIID, shader.putVoid())) ||
        ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;
    // The entries may come in any order. A missing closing brace does not loop on, since the
    // end-of-file token matches no entry and gives a syntax error.
    while (nextToken(token) != kTokenCloseBrace) {
        if (token.kind == keywordKind("shader-class-type")) {
            if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            // The shader does not get the class itself but a small object that carries the class
            // name as a symbol. The class is not looked up here, so this statement does not notice
            // a name that is unknown.
            ZUtils::Ptr<ProfileShaderClass> reference;
            if (ZUtils::failed(
                    result = makeInstance(CProfileShaderClass::kCLSID, ProfileShaderClass::kIID, reference.putVoid())))
                return result;
            reference->setClassName(symbol(token.text.utf8()));
            shader->setShaderClass(reference.get());
        } else if (token.kind == keywordKind("states")) {
            if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
                return result;
            // The state block becomes an object of its own, named after the shader: "Foo" gets
            // "Foo:states". fillStateBlock expects the opening brace to be read already and stops
            // on the closing one, which lets the outer loop go on with the next entry.
            const std::string blockName = name + ":states";
            ZUtils::Ptr<StateBlock> block;
            if (ZUtils::failed(
                    result = makeObject(blockName.c_str(), CStateBlock::kCLSID, StateBlock::kIID, block.putVoid())) ||
                ZUtils::failed(result = fillStateBlock(block.get())))
                return result;
            shader->setStateBlock(block.get());
        } else if (token.kind == keywordKind("texture")) {
            if (ZUtils::failed(result = expectToken(token, kTokenOpenBracket)) ||
                ZUtils::failed(result = expectToken(token, kTokenString)))
                return result;
            // The symbol is taken at once because the next expectToken overwrites the token's
            // text. The texture object's name follows the bracket directly, without a "=".
            const uint32_t entry = symbol(token.text.utf8());
            if (ZUtils::failed(result = expectToken(token, kTokenCloseBracket)) ||
                ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            ZUtils::Ptr<Texture> texture;
            findObject(token.text.utf8(), Texture::kIID, texture.putVoid());
            // The pointer, not the result of findObject, tells whether the texture exists. With
            // mMinimal set a missing texture is no error, and the entry is then set with a null
            // texture.
            if (!texture && !mMinimal)
                return error("Object %s not found", token.text.utf8());
            shader->setTexture(entry, texture.get());
        } else {
            return syntaxError(token);
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
