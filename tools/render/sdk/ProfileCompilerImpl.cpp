/*
 * Runs a compile as a token loop over a stack of open sources: nextToken reads from the top
 * source, dispatch picks the handler for the word, and the end of a source drops back to the one
 * below it. Handlers share the state that compile sets up and clears, above all mDatabase,
 * mProfile and mLookahead, so they depend on running inside its loop. Failures travel as result
 * codes, with error writing the message and supplying the code to return. The remaining methods
 * give handlers names, imported files and new objects, with mMinimal and mImport deciding whether
 * these live in memory, as links or in the database.
 */
#include "ProfileCompilerImpl.h"

#include <stdarg.h>
#include <stdio.h>

#include "ProfileNames.h"
#include "zio/Redirector.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zshell/Application.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Log.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZRender {

// The name tables are copies owned by this compiler, so what an extension adds through
// addNamedConstant or addStateName does not reach another instance. Without a process log
// mErrorLogger stays null and error prints nothing, though it still returns its failure code.
ProfileCompilerImpl::ProfileCompilerImpl()
    : mConstants(builtInConstants()), mPhases(builtInPhases()), mStateNames(builtInStateNames())
{
    ZUtils::CLog log;
    if (log)
        log->getLogger(ZUtils::kLogError, mErrorLogger.put());
    // A map built from a list keeps the first entry for a key, so every word with a handler of its
    // own needs a distinct keywordKind, or the later handler is silently dropped.
    mStatements = {
        {keywordKind("clip"), &ProfileCompilerImpl::clipStatement},
        {keywordKind("compile"), &ProfileCompilerImpl::compileStatement},
        {keywordKind("include"), &ProfileCompilerImpl::includeStatement},
        {keywordKind("sinclude"), &ProfileCompilerImpl::includeStatement},
        {keywordKind("for"), &ProfileCompilerImpl::forStatement},
        {keywordKind("profile"), &ProfileCompilerImpl::profileStatement},
        {keywordKind("variable"), &ProfileCompilerImpl::variableStatement},
        {keywordKind("state"), &ProfileCompilerImpl::stateStatement},
        {keywordKind("state-block"), &ProfileCompilerImpl::stateBlockStatementAt},
        {keywordKind("state-provider"), &ProfileCompilerImpl::stateProviderStatement},
        {keywordKind("render-buffer"), &ProfileCompilerImpl::renderBufferStatement},
        {keywordKind("render-texture"), &ProfileCompilerImpl::renderTextureStatement},
        {keywordKind("render-target"), &ProfileCompilerImpl::renderTargetStatement},
        {keywordKind("renderable"), &ProfileCompilerImpl::renderableStatement},
        {keywordKind("custom-renderable"), &ProfileCompilerImpl::customRenderableStatement},
        {keywordKind("virtual-renderable"), &ProfileCompilerImpl::virtualRenderableStatement},
        {keywordKind("shader-class"), &ProfileCompilerImpl::shaderClassStatement},
        {keywordKind("shader-class-type"), &ProfileCompilerImpl::shaderClassTypeStatement},
        {keywordKind("shader"), &ProfileCompilerImpl::shaderStatement},
    };
}

ProfileCompilerImpl::~ProfileCompilerImpl() = default;

// The checks before openSource run with an empty source stack, so their messages carry
// "<unknown>:0:" instead of a file and line. On failure *profile is not written; on success it is
// null when no statement has set mProfile.
ZUtils::Result ProfileCompilerImpl::compile(ZIO::MediaObject* source, ZStore::Database* database,
                                            ShaderProfile** profile, uint32_t flags)
{
    mSources.clear();
    if (!database)
        return error("No writable database available");
    if (!source)
        return error("Profile file not found");
    if (!source->exists())
        return error("Profile file '%s' not found", source->uri());
    mFlags = flags;
    mMinimal = (flags & kMinimalBuild) != 0;
    // A minimal build wins over program import: with both flags set mImport is false and
    // importFile hands out links.
    mImport = (flags & kImportPrograms) != 0 && !mMinimal;
    // Extension words must be registered before dispatch meets them. No source is open and
    // mDatabase is still null here, so an extension's install can use neither.
    installExtensions();
    ZUtils::Result result = openSource(source);
    if (ZUtils::failed(result))
        return result;
    mDatabase = database;

    ProfileToken token;
    nextToken(token);
    while (!mSources.empty()) {
        // The end of a source ends only that source. If A includes B, the stack is A, B; at the
        // end of B it shrinks to A and reading resumes in A where it stopped, and at the end of A
        // it is empty and the loop finishes.
        if (token.kind == kTokenEndOfFile) {
            mSources.pop_back();
            if (!mSources.empty())
                nextToken(token);
            continue;
        }
        // Cleared before each statement so that a flag from the previous one cannot leak. A
        // statement that had to read one token too far, as parseOptionalIndex does when no "["
        // follows, sets it, and the loop then dispatches the token it already holds instead of
        // losing that word.
        mLookahead = false;
        result = dispatch(token);
        if (ZUtils::failed(result))
            break;
        if (!mLookahead)
            nextToken(token);
    }
    // Detaching a temporary copy gives the caller a reference of its own, which outlives the reset
    // of mProfile below.
    if (ZUtils::succeeded(result) && profile)
        *profile = ZUtils::Ptr<ShaderProfile>(mProfile).detach();
    // Runs after success and failure alike: a failed statement can leave several nested sources
    // open, and a stale mImported would make the next compile look up files instead of importing
    // them afresh.
    mSources.clear();
    mDatabase = nullptr;
    mProfile = nullptr;
    mImported.clear();
    mImport = false;
    mGLSL.release();
    // Any success code from the last statement is reported as plain kSuccess, while failure codes
    // pass through unchanged.
    return ZUtils::succeeded(result) ? ZUtils::kSuccess : result;
}

// Runs on every compile, while the registered words stay in their maps afterwards. The register
// methods keep the first entry for a word, so a repeated registration fails without replacing
// anything.
void ProfileCompilerImpl::installExtensions()
{
    ZUtils::CFactoryManager manager;
    if (!manager)
        return;
    // The same interface id selects the factories and is requested from each new instance, which
    // is what makes the static_cast in the callbacks valid. An extension that cannot be created is
    // skipped. The local pointer lets go after the call, so an extension lives on only if install
    // registers it somewhere that holds it.
    auto install = [&](const ZUtils::UUID& iid, auto call) {
        ZUtils::forEachInstalledFactory(manager.get(), iid, [&](ZUtils::ClassFactoryExt* factory) {
            ZUtils::Ptr<ZUtils::Unknown> extension;
            if (ZUtils::succeeded(manager->createInstanceFromFactory(factory, nullptr, iid, extension.putVoid())))
                call(extension.get());
        });
    };
    install(ProfileCompilerCommand::kIID,
            [this](ZUtils::Unknown* made) { static_cast<ProfileCompilerCommand*>(made)->install(this); });
    install(ProfileCompilerShaderClass::kIID,
            [this](ZUtils::Unknown* made) { static_cast<ProfileCompilerShaderClass*>(made)->install(this); });
}

// The reader joins the stack only after its stream has opened, so a failed open leaves the current
// source on top. Once pushed, it is where the next nextToken reads.
ZUtils::Result ProfileCompilerImpl::openSource(ZIO::MediaObject* media)
{
    auto reader = std::make_unique<ProfileSourceReader>();
    ZUtils::Result result = media->openRead(0, 0, reader->stream.put());
    if (ZUtils::failed(result))
        return result;
    reader->media = media;
    // A std::string must not be built from null, so media without a URI gets an empty one.
    reader->uri = media->uri() ? media->uri() : "";
    mSources.push_back(std::move(reader));
    return ZUtils::kSuccess;
}

// Built-in statements are looked up by token kind before extension commands are looked up by text,
// so an extension cannot take over a built-in word. Only identifiers can name a command;
// everything else ends as a syntax error.
ZUtils::Result ProfileCompilerImpl::dispatch(ProfileToken& token)
{
    if (auto found = mStatements.find(token.kind); found != mStatements.end())
        return (this->*found->second)(token);
    if (token.kind == kTokenIdentifier) {
        if (auto command = mCommands.find(token.text.utf8()); command != mCommands.end())
            return command->second->execute(this);
    }
    return syntaxError(token);
}

std::string ProfileCompilerImpl::currentUri() const
{
    return mSources.empty() ? std::string() : mSources.back()->uri;
}

// Returns kProfileError whether or not the message could be logged, so callers can write "return
// error(...)". The position is that of the innermost source at the time of the call. Text beyond
// 1023 characters is cut off by vsnprintf.
ZUtils::Result ProfileCompilerImpl::error(const char* format, ...)
{
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    std::string line;
    if (const ProfileSourceReader* source = mSources.empty() ? nullptr : mSources.back().get())
        line = source->uri + ":" + std::to_string(source->line) + ": " + message + "\n";
    else
        line = std::string("<unknown>:0: ") + message + "\n";
    ZUtils::CLog log;
    if (mErrorLogger && log)
        mErrorLogger->logMessage(log.get(), ZUtils::kLogError, log->getCategory("shaderProfile"), line.c_str());
    return kProfileError;
}

ZUtils::Result ProfileCompilerImpl::syntaxError(const ProfileToken& token)
{
    return error("Syntax error near %s", tokenText(token).utf8());
}

int32_t ProfileCompilerImpl::nextToken(ProfileToken& token)
{
    if (mSources.empty()) {
        token = ProfileToken();
        return token.kind;
    }
    return readToken(token, *mSources.back());
}

// On a mismatch the token keeps what was actually read; it is not put back, so the caller cannot
// try another kind by calling again.
ZUtils::Result ProfileCompilerImpl::expectToken(ProfileToken& token, int32_t kind)
{
    if (nextToken(token) == kind)
        return ZUtils::kSuccess;
    ProfileToken expected;
    expected.kind = kind;
    return error("Unexpected token %s, expected %s\n", tokenText(token).utf8(), tokenText(expected).utf8());
}

ZUtils::Result ProfileCompilerImpl::expectNameInProfile(ProfileToken& token, const char* statement)
{
    if (!mProfile)
        return error("A %s statement must be preceded by a profile statement", statement);
    return expectToken(token, kTokenIdentifier);
}

ZUtils::Result ProfileCompilerImpl::expectIndexedName(ProfileToken& token, std::string& name, uint32_t& index)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    // Copied now, because parseOptionalIndex reads on into the same token.
    name = token.text.utf8();
    return parseOptionalIndex(token, index);
}

ZUtils::Result ProfileCompilerImpl::expectNameAndValue(ProfileToken& token, std::string& name)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    name = token.text.utf8();
    if (ZUtils::failed(result = expectToken(token, kTokenAssign)))
        return result;
    return expectToken(token, kTokenIdentifier);
}

ZUtils::Result ProfileCompilerImpl::expectNewObjectBlock(ProfileToken& token, std::string& name)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    name = token.text.utf8();
    if (ZUtils::failed(result = checkObjectName(name.c_str())))
        return result;
    return expectToken(token, kTokenOpenBrace);
}

// With quiet set, a miss returns kFailure without a message, which lets a caller try another
// meaning for the word first.
ZUtils::Result ProfileCompilerImpl::findNamedConstant(const ProfileToken& token, int32_t& value, bool quiet)
{
    for (const auto& [name, constant] : mConstants)
        if (name == token.text.utf8()) {
            value = constant;
            return ZUtils::kSuccess;
        }
    if (quiet)
        return ZUtils::kFailure;
    return error("Named constant %s not found", tokenText(token).utf8());
}

ZUtils::Result ProfileCompilerImpl::parseNamedConstant(const ProfileToken& token, int32_t& value)
{
    return findNamedConstant(token, value, false);
}

// Refuses a name that is already known, so extensions can add constants but not redefine built-in
// ones. addStateName does the same for states; both compare names only, so two names may share a
// number.
ZUtils::Result ProfileCompilerImpl::addNamedConstant(const char* name, int32_t value)
{
    for (const auto& constant : mConstants)
        if (constant.first == name)
            return ZUtils::kFailure;
    mConstants.emplace_back(name, value);
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileCompilerImpl::addStateName(const char* name, uint32_t state)
{
    for (const auto& known : mStateNames)
        if (known.first == name)
            return ZUtils::kFailure;
    mStateNames.emplace_back(name, state);
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileCompilerImpl::registerCommand(const char* word, ProfileCompilerCommand* command)
{
    return mCommands.try_emplace(word, command).second ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ProfileCompilerImpl::registerShaderClassEntry(const char* word, ProfileCompilerShaderClass* entry)
{
    return mShaderClassEntries.try_emplace(word, entry).second ? ZUtils::kSuccess : ZUtils::kFailure;
}

// The object is called by name, or by path when name is null or empty. With mImport set, a second
// request for that name in one compile looks up the stored object instead of reading the file
// again.
ZUtils::Result ProfileCompilerImpl::importFile(ZIO::MediaObject** out, const char* path, const char* name)
{
    *out = nullptr;
    const std::string objectName = name && *name ? name : path;
    if (mImport && mImported.count(objectName))
        return findObject(objectName.c_str(), ZIO::MediaObject::kIID, reinterpret_cast<void**>(out));
    mImported.insert(objectName);
    // Relative paths are resolved against the innermost open source, so a file named inside an
    // include is sought relative to that include.
    ZIO::URI file(ZIO::URI(currentUri().c_str()), path);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    // A missing file is reported but does not stop the compile: the result is kSuccess with *out
    // null, so callers have to test the pointer as well.
    if (!uris || ZUtils::failed(uris->resolve(file.getText(), media.put())) || !media || !media->exists()) {
        error("include file \"%s\" not found", path);
        return ZUtils::kSuccess;
    }
    // Without import the caller gets an unnamed link that holds the URI of the file, and no clip
    // is created in the database.
    if (!mImport) {
        ZUtils::Ptr<ZIO::MediaRedirector> link(ZIO::MediaRedirector::kCLSID);
        if (!link)
            return ZUtils::kFailure;
        ZUtils::Result result = link->setTarget(media->uri());
        if (ZUtils::failed(result))
            return result;
        *out = ZUtils::Ptr<ZIO::MediaObject>(link.get()).detach();
        return ZUtils::kSuccess;
    }
    if (mVerbose) {
        ZShell::CApplication application;
        ZUtils::Ptr<ZUtils::Logger> output;
        if (application && ZUtils::succeeded(application->getOutput(output.put())) && output)
            output->write(("Importing file '" + std::string(media->uri()) + "'\n").c_str());
    }
    // A clip of that name from an earlier compile is filled again.
    ZUtils::Ptr<ZStore::Clip> clip;
    // The lookup runs only if creation fails, and it asks for the Clip interface, so a name held
    // by an object of another type ends in the error.
    if (ZUtils::failed(mDatabase->createObject(0, objectName.c_str(), ZStore::CClip::kCLSID, ZStore::Clip::kIID,
                                               clip.putVoid())) &&
        ZUtils::failed(findObject(objectName.c_str(), ZStore::Clip::kIID, clip.putVoid())))
        return error("Can't create clip '%s'", objectName.c_str());
    ZUtils::Result result = clip->importFrom(media.get());
    if (ZUtils::failed(result))
        return result;
    *out = ZUtils::Ptr<ZIO::MediaObject>(clip.get()).detach();
    return ZUtils::kSuccess;
}

// An index result of 0 means the name is free. With no database or no name index there is nothing
// to collide with, and the name is accepted.
ZUtils::Result ProfileCompilerImpl::checkObjectName(const char* name)
{
    ZUtils::Ptr<ZStore::Index> names;
    if (!mDatabase || ZUtils::failed(mDatabase->getNameIndex(names.put())) || !names || names->lookup(name) == 0)
        return ZUtils::kSuccess;
    return error("An object called '%s' already exists", name);
}

ZUtils::Result ProfileCompilerImpl::findObject(const char* name, const ZUtils::UUID& iid, void** out)
{
    ZStore::CDatabaseManager manager;
    if (!manager)
        return ZUtils::kFailure;
    return manager->getObjectByName(name, iid, out);
}

// The name is not used in a minimal build. Otherwise mDatabase must be set, which compile
// guarantees while statements run.
ZUtils::Result ProfileCompilerImpl::makeObject(const char* name, const ZUtils::UUID& clsid, const ZUtils::UUID& iid,
                                               void** out)
{
    if (mMinimal)
        return makeInstance(clsid, iid, out);
    return mDatabase->createObject(0, name, clsid, iid, out);
}

ZUtils::Result ProfileCompilerImpl::makeInstance(const ZUtils::UUID& clsid, const ZUtils::UUID& iid, void** out)
{
    ZUtils::CFactoryManager manager;
    if (!manager)
        return ZUtils::kFailure;
    return manager->createInstance(clsid, nullptr, iid, out);
}

// Returns 0 when there is no symbol manager.
uint32_t ProfileCompilerImpl::symbol(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name) : 0;
}

} // namespace ZRender
