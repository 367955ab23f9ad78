/*
 * Implements two console commands whose constructors declare arguments and options that run later
 * reads. The first finds a profile on the search path and hands it to a new compiler together with
 * the context's error logger and output database. The second compiles shader programs already
 * stored in connected databases, either the one named or all that it finds.
 */
#include "ProfileCommands.h"

#include <string>
#include <vector>

#include "ProfileCompilerImpl.h"
#include "zio/SearchPath.h"
#include "zrender/ShaderPrograms.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstore/StoredOfClass.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Logger.h"

namespace ZRender {

namespace {

// The name under which the object is stored, or "".
std::string storedName(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZStore::Index> names;
    // The tests run in order and stop at the first failure, so an object that is not stored, or
    // whose database has no name index, gives "".
    if (ZUtils::failed(stored.query(object)) || ZUtils::failed(stored->getDatabase(database.put())) || !database ||
        ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return {};
    const char* name = names->getName(stored->getOid());
    // The name is copied into the returned string before the index reference is dropped.
    return name ? name : "";
}

} // namespace

ProfileCompileCommand::ProfileCompileCommand()
{
    init("profilecompile", "pc", "Compile a shader profile.", "=file:The shader profile to compile",
         "Compile a shader profile.");
    // Exactly one argument is accepted, which is why run reads entry 0 without looking at the
    // count.
    limitArguments(1, 1);
    mLocalFiles = addBoolOption("l-localfiles", "Don't import shader programs into the database", false);
    mMinimal = addBoolOption("m", "Minimal build", false);
}

ZUtils::Result ProfileCompileCommand::run(ZStore::EditContext* context)
{
    auto compiler = ZUtils::make<ProfileCompilerImpl>();
    if (!compiler)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZUtils::Logger> errors;
    // The logger is set before the file is looked up, so that the "Could not find" message below
    // reaches it too.
    if (ZUtils::succeeded(context->getError(errors.put())) && errors)
        compiler->setErrorLogger(errors.get());
    const char* file = arguments()->getEntry(0);
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (ZUtils::succeeded(context->getSearchPath(searchPath.put())) && searchPath)
        searchPath->open(file, source.put());
    // The outcome of open is judged by the source alone: a null one covers both a missing search
    // path and a failed open. The call to error both reports and supplies the failing result.
    if (!source || !source->exists())
        return compiler->error("Could not find %s on the search path", file);
    compiler->setVerbose(context->isVerbose());
    ZUtils::Ptr<ZStore::Database> output;
    context->getOutputDatabase(output.put());
    // The local files option is inverted: with no options the flags are 1 (import), with -l 0,
    // with -m 3, and with both 2.
    const uint32_t flags = (mMinimal->getValue() ? uint32_t(kMinimalBuild) : 0u) +
                           (mLocalFiles->getValue() ? 0u : uint32_t(kImportPrograms));
    return compiler->compile(source.get(), output.get(), nullptr, flags);
}

CompileShaderCommand::CompileShaderCommand()
{
    init("compileShader", "cs", "Compile a ShaderProgram.", "=object:The name or oid of the ShaderProgram to compile",
         "Compile a ShaderProgram.");
    requireOutput(true);
    mDebugOption = addBoolOption("g-debug", "Compile with debugging info", false);
    mOptimiseOption = addBoolOption("O-opt", "Enable optimisations", false);
    mAvoidFlowControlOption = addBoolOption("-al", "Avoid flow control", false);
    mPreferFlowControlOption = addBoolOption("-pl", "Prefer flow control", false);
    // No argument is allowed too, and makes run compile every program it finds.
    limitArguments(0, 1);
}

ZUtils::Result CompileShaderCommand::run(ZStore::EditContext* context)
{
    const bool verbose = context->isVerbose();
    // Each option has its own bit, so debugging with optimisation gives 1 | 2 = 3. The two flow
    // control options are not checked against each other; both together add 12.
    const uint32_t flags = (mDebugOption->getValue() ? 1u : 0u) | (mOptimiseOption->getValue() ? 2u : 0u) |
                           (mAvoidFlowControlOption->getValue() ? 4u : 0u) |
                           (mPreferFlowControlOption->getValue() ? 8u : 0u);
    ZUtils::Ptr<ZUtils::Logger> output;
    context->getOutput(output.put());
    // Called before each compile, so in verbose output the last name shown is that of the program
    // that failed.
    auto announce = [&](ZUtils::Unknown* program) {
        if (verbose && output)
            output->write(("Compiling " + storedName(program) + "\n").c_str());
    };
    ZStore::CDatabaseManager manager;
    if (!manager)
        return ZUtils::kFailure;
    if (arguments()->getCount() == 1) {
        ZUtils::Ptr<ShaderProgram> program = ZStore::findNamedObject<ShaderProgram>(arguments()->getEntry(0));
        if (!program)
            return ZUtils::resultCode(0x80040F02);
        announce(program.get());
        // The result goes back unchanged, so a named program that answers kNotImplemented fails
        // the command, while the loop over all programs passes over it.
        return program->compile(flags);
    }

    // Every shader program: by class in factory order, then by database and object id.
    std::vector<ZUtils::Ptr<ShaderProgram>> programs;
    // The list is completed before the first compile, so no program is compiled while the stored
    // objects are still being walked.
    const std::vector<ZUtils::Ptr<ZStore::Database>> databases = ZStore::connectedDatabases();
    for (const ZUtils::UUID& clsid : ZUtils::installedClassIds(ShaderProgram::kIID)) {
        for (const ZUtils::Ptr<ZStore::Database>& database : databases) {
            ZStore::forEachStoredOfClass<ShaderProgram>(database.get(), clsid, [&](ShaderProgram* program) {
                bool known = false;
                // Programs are compared by address, so one reached through more than one class id
                // is compiled once, at its first place in the order.
                for (const auto& listed : programs)
                    known = known || listed.get() == program;
                if (!known)
                    programs.emplace_back(program);
            });
        }
    }
    for (const auto& program : programs) {
        announce(program.get());
        const ZUtils::Result result = program->compile(flags);
        // A program without a compile step does not stop the run. Any other failure does: later
        // programs stay uncompiled and the flush below is not reached.
        if (ZUtils::failed(result) && result != ZUtils::kNotImplemented)
            return result;
    }
    ZUtils::Ptr<ZStore::Database> database;
    // The flush result becomes the command's result; with no output database there is nothing to
    // flush and the command succeeds.
    if (ZUtils::succeeded(context->getOutputDatabase(database.put())) && database)
        return database->flush();
    return ZUtils::kSuccess;
}

} // namespace ZRender
