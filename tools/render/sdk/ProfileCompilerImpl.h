// "ZRender::CProfileCompiler": compiles shader profile texts into render objects of an
// output database. The driver (ProfileCompilerImpl.cpp) keeps the include stack and
// dispatches statements; the statements are parsed in the files named after them
// (SourceStatements, StateStatements, TargetStatements, RenderableStatements,
// ShaderClassStatements, ProgramStatements) and the shared value forms in
// ProfileValues.cpp. One compile at a time, on the calling thread.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GLSLChecker.h"
#include "ProfileTokenizer.h"
#include "zdraw/DrawTypes.h"
#include "zrender/ShaderProfile.h"
#include "zrendertools/ProfileCompiler.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ZRender {

class ShaderFilter;
class StateBlock;

class ProfileCompilerImpl final : public ZUtils::Implement<ProfileCompiler, ProfileCompilerExtensions> {
public:
    ProfileCompilerImpl();
    ~ProfileCompilerImpl() override;

    // Where messages go (the process log's error logger at first) and whether
    // progress is printed.
    void setErrorLogger(ZUtils::Logger* logger) { mErrorLogger = logger; }
    void setVerbose(bool verbose) { mVerbose = verbose; }

    // ProfileCompiler
    ZUtils::Result compile(ZIO::MediaObject* source, ZStore::Database* database, ShaderProfile** profile,
                           uint32_t flags) override;

    // ProfileCompilerExtensions
    bool isMinimalBuild() override { return mMinimal; }
    bool importsPrograms() override { return mImport; }
    ZStore::Database* getDatabase() override { return mDatabase.get(); }
    ZUtils::Result error(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    ZUtils::Result syntaxError(const ProfileToken& token) override;
    int32_t nextToken(ProfileToken& token) override;
    ZUtils::Result expectToken(ProfileToken& token, int32_t kind) override;
    ZUtils::Result parseVec4f(float out[4]) override;
    ZUtils::Result parseColor4b(uint32_t& out) override;
    ZUtils::Result parseMatrix4f(float out[16]) override;
    ZUtils::Result stateBlockStatement() override;
    ZUtils::Result parseStateName(const ProfileToken& token, uint32_t& state) override;
    ZUtils::Result findNamedConstant(const ProfileToken& token, int32_t& value, bool quiet) override;
    ZUtils::Result parseNamedConstant(const ProfileToken& token, int32_t& value) override;
    ZUtils::Result parsePixelFormat(const ProfileToken& token, ZImageTools::PixelFormat** out) override;
    ZUtils::Result addNamedConstant(const char* name, int32_t value) override;
    ZUtils::Result addStateName(const char* name, uint32_t state) override;
    ZUtils::Result registerCommand(const char* word, ProfileCompilerCommand* command) override;
    ZUtils::Result registerShaderClassEntry(const char* word, ProfileCompilerShaderClass* entry) override;
    ZUtils::Result importFile(ZIO::MediaObject** out, const char* path, const char* name) override;
    ZUtils::Result checkObjectName(const char* name) override;
    ZUtils::Result parseWrapMode(const ProfileToken& token, uint32_t& value) override;

private:
    using Statement = ZUtils::Result (ProfileCompilerImpl::*)(ProfileToken& token);

    void installExtensions();
    ZUtils::Result openSource(ZIO::MediaObject* media);
    ZUtils::Result dispatch(ProfileToken& token);
    ProfileSourceReader* current() { return mSources.empty() ? nullptr : mSources.back().get(); }
    std::string currentUri() const;
    // The object by name through the database manager (null when none).
    ZUtils::Result findObject(const char* name, const ZUtils::UUID& iid, void** out);
    // A new object: named in the output database, or in memory in a minimal build.
    ZUtils::Result makeObject(const char* name, const ZUtils::UUID& clsid, const ZUtils::UUID& iid, void** out);
    // A new object in memory.
    static ZUtils::Result makeInstance(const ZUtils::UUID& clsid, const ZUtils::UUID& iid, void** out);
    uint32_t symbol(const char* name);
    // The class id registered under a class name.
    static ZUtils::Result classIdOf(const char* className, ZUtils::UUID& clsid);
    // Reads the identifier that names what a statement declares; fails first, naming
    // the statement, when no profile statement came before.
    ZUtils::Result expectNameInProfile(ProfileToken& token, const char* statement);
    // Reads a name and the optional index after it ("name" or "name[2]"); `token` then
    // holds the token that follows them.
    ZUtils::Result expectIndexedName(ProfileToken& token, std::string& name, uint32_t& index);
    // Reads "name = value", both identifiers; `token` then holds the value.
    ZUtils::Result expectNameAndValue(ProfileToken& token, std::string& name);
    // Reads the name of a new object, which no object may have yet, and the "{" that
    // opens its block.
    ZUtils::Result expectNewObjectBlock(ProfileToken& token, std::string& name);

    // Value forms (ProfileValues.cpp). After parsePhase and parseStateValue `token`
    // holds the token that follows the value.
    ZUtils::Result parseNumber(ProfileToken& token, float& value);
    // Reads "(", `count` numbers separated by "," and ")".
    ZUtils::Result parseNumbers(float* out, int count);
    ZUtils::Result parseVec4i(int32_t out[4]);
    ZUtils::Result parsePhase(ProfileToken& token, uint32_t& phase);
    ZUtils::Result parseIndex(ProfileToken& token, uint32_t& index);
    // Reads the next token; when it opens an index ("[2]"), reads the index and the
    // token after it. `index` keeps its value when there is none.
    ZUtils::Result parseOptionalIndex(ProfileToken& token, uint32_t& index);
    ZUtils::Result parseStateNameQuiet(const ProfileToken& token, uint32_t& state, bool quiet);
    ZUtils::Result parseFilterBlock(ShaderFilter* filter);
    ZUtils::Result fillStateBlock(StateBlock* block);
    uint32_t stateType(uint32_t state);

    // Statements: the token holds the statement's word and, on return, the last token
    // the statement read (mLookahead set when that token starts the next statement).
    ZUtils::Result clipStatement(ProfileToken& token);
    ZUtils::Result compileStatement(ProfileToken& token);
    ZUtils::Result includeStatement(ProfileToken& token);
    ZUtils::Result forStatement(ProfileToken& token);
    ZUtils::Result profileStatement(ProfileToken& token);
    ZUtils::Result variableStatement(ProfileToken& token);
    ZUtils::Result stateStatement(ProfileToken& token);
    ZUtils::Result stateBlockStatementAt(ProfileToken& token);
    ZUtils::Result stateProviderStatement(ProfileToken& token);
    ZUtils::Result renderBufferStatement(ProfileToken& token);
    ZUtils::Result renderTextureStatement(ProfileToken& token);
    ZUtils::Result renderTargetStatement(ProfileToken& token);
    ZUtils::Result renderableStatement(ProfileToken& token);
    ZUtils::Result customRenderableStatement(ProfileToken& token);
    ZUtils::Result virtualRenderableStatement(ProfileToken& token);
    ZUtils::Result shaderClassStatement(ProfileToken& token);
    ZUtils::Result shaderClassTypeStatement(ProfileToken& token);
    ZUtils::Result shaderStatement(ProfileToken& token);

    // Parts of statements.
    ZUtils::Result surfaceStatement(ProfileToken& token, bool texture);
    ZUtils::Result parseComplexBlock(ShaderClassDeclaration& declaration);
    ZUtils::Result parseProgramBlock(int32_t language, ShaderClassDeclaration& declaration);
    ZUtils::Result parseStageBlock(int32_t language, uint32_t stage, ZUtils::Unknown* program,
                                   const ShaderClassDeclaration& declaration);
    ZUtils::Result precompileStage(int32_t language, uint32_t stage, ZUtils::Unknown* program, const char* sourcePath,
                                   const char* target, const ShaderClassDeclaration& declaration);
    ZUtils::Result checkGLSLProgram(ZUtils::Unknown* program);

    std::vector<std::pair<std::string, int32_t>> mConstants;
    std::vector<std::pair<std::string, uint32_t>> mPhases;
    std::vector<std::pair<std::string, uint32_t>> mStateNames;
    std::vector<std::pair<std::string, ZUtils::UUID>> mPixelFormats;
    bool mPixelFormatsRead = false;
    std::map<std::string, ZUtils::Ptr<ProfileCompilerCommand>> mCommands;
    std::map<std::string, ZUtils::Ptr<ProfileCompilerShaderClass>> mShaderClassEntries;
    std::map<int32_t, Statement> mStatements;

    ZUtils::Ptr<ZStore::Database> mDatabase;
    ZUtils::Ptr<ShaderProfile> mProfile;
    std::set<std::string> mImported;
    std::vector<std::unique_ptr<ProfileSourceReader>> mSources;
    bool mLookahead = false;
    bool mMinimal = false;
    bool mImport = false;
    bool mVerbose = false;
    uint32_t mFlags = 0;
    // How many "compile" statements this compile runs inside.
    size_t mCompileDepth = 0;
    ZUtils::Ptr<ZUtils::Logger> mErrorLogger;
    GLSLChecker mGLSL;
};

} // namespace ZRender
