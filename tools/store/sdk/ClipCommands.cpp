/*
 * Imports files as clips and refreshes clips from their sources, both in the output database of
 * the context. Each command gets its database first and ends at once without one, then changes
 * clips in memory and writes them with a flush. Importing stops at the first failure, while
 * updating goes on to the remaining clips and remembers the first failure. In both, the final
 * flush runs even after a failure, so finished work is kept, and the earlier failure is returned
 * in preference to that of the flush.
 */
#include "ClipCommands.h"

#include <string.h>

#include <string>
#include <vector>

#include "zio/SearchPath.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zstore/StoredOfClass.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// Accepts a null logger and then writes nothing, so callers need not check whether the context
// gave them one.
void writeTo(ZUtils::Logger* logger, const ZUtils::String& text)
{
    if (logger)
        logger->write(text.utf8());
}

// The file's name without its folder and extension ("data\\Height.map" gives "Height").
std::string clipNameOf(std::string text)
{
    // Turns backslashes into slashes so that one search finds the last folder in either style.
    for (char& c : text)
        if (c == '\\')
            c = '/';
    size_t slash = text.rfind('/');
    if (slash != std::string::npos)
        text.erase(0, slash + 1);
    // The folder must be gone before this search, or "v1.2/Height" would be cut at the dot of the
    // folder. Only the last extension goes: "a.b.map" gives "a.b".
    size_t dot = text.rfind('.');
    if (dot != std::string::npos)
        text.erase(dot);
    return text;
}

// The bytes of clips imported between two writes of the database.
constexpr uint64_t kFlushBytes = 256u << 20;

} // namespace

ClipCommand::ClipCommand()
{
    init("clip", nullptr, "Import binary data from a file.", "=uri:The files to import",
         "Import binary data from a file into a Clip object.");
    // At least one file is needed; importFiles goes through however many are given.
    limitArguments(1, -1);
    requireOutput(true);
}

ZUtils::Result ClipCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    ZUtils::Ptr<Database> database;
    ZUtils::Result result = context->getOutputDatabase(database.put());
    if (ZUtils::failed(result))
        return result;
    // The clips are written out once at the end (and before a failure ends the command,
    // keeping those imported until then), or when the bytes imported since the last
    // write pass kFlushBytes, which bounds what a file database holds in memory. A
    // write per clip would rewrite an XML database's whole document for each one.
    result = importFiles(context, database.get(), error.get());
    const ZUtils::Result written = database->flush();
    // A failed import hides the result of the flush, which counts only when every file was
    // imported.
    return ZUtils::failed(result) ? result : written;
}

ZUtils::Result ClipCommand::importFiles(EditContext* context, Database* database, ZUtils::Logger* error)
{
    uint64_t unwritten = 0;
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    for (uint32_t i = 0; i < words->getCount(); ++i) {
        const char* word = words->getEntry(i);
        ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
        ZUtils::Ptr<ZIO::MediaObject> file;
        // Without a search path the file stays null and is reported below as not found, like a
        // file that does not exist.
        if (ZUtils::succeeded(context->getSearchPath(searchPath.put())) && searchPath)
            searchPath->open(word, file.put());
        ZUtils::String message;
        if (!file || !file->exists()) {
            message.printf("Couldn't find file %s to import\n", word);
            writeTo(error, message);
            return ZUtils::kFailure;
        }
        std::string name = clipNameOf(word);
        ZUtils::Ptr<Clip> clip;
        if (ZUtils::failed(database->createObject(0, name.c_str(), CClip::kCLSID, Clip::kIID, clip.putVoid())) ||
            !clip) {
            message.printf("%s: failed to create clip '%s'\n", word, name.c_str());
            writeTo(error, message);
            return ZUtils::kFailure;
        }
        const ZUtils::Result result = clip->importFrom(file.get());
        if (ZUtils::failed(result)) {
            message.printf("%s: failed to import, %s\n", word, ZUtils::resultToString(result));
            writeTo(error, message);
            ZUtils::Ptr<Storable> stored;
            // The clip already exists in the database, so it is taken out again; otherwise the
            // flush in run would store a clip without its data. The oid is read first because both
            // references are dropped before the object is deleted.
            if (ZUtils::succeeded(stored.query(clip.get())) && stored) {
                uint32_t oid = stored->getOid();
                clip = nullptr;
                stored = nullptr;
                database->deleteObject(oid, 0);
            }
            // Returns the reason of the import, whatever became of the deletion.
            return result;
        }
        // Counts by the size of the source files. With three files of 100 MiB the sum reaches 300
        // MiB after the third, passes the limit of 256 MiB, causes a write and starts again at 0.
        unwritten += file->size();
        if (unwritten >= kFlushBytes) {
            database->flush();
            unwritten = 0;
        }
    }
    return ZUtils::kSuccess;
}

UpdateClipCommand::UpdateClipCommand()
{
    init("upclips", nullptr, "Update the contents of the Clips.", "",
         "Update Clips from thier source data if it is newer.");
    requireOutput(true);
}

ZUtils::Result UpdateClipCommand::run(EditContext* context)
{
    ZUtils::Ptr<Database> database;
    ZUtils::Result result = context->getOutputDatabase(database.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZUtils::Logger> output;
    // Without verbose mode the output logger stays null and the progress messages vanish in
    // writeTo. Failures go to the error logger, which is fetched in either case.
    if (context->isVerbose())
        context->getOutput(output.put());
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    ZIO::CURIManager uris;
    ZUtils::Result updateResult = ZUtils::kSuccess;
    // Visits the stored objects of each installed class listed for the Clip interface, not only
    // those of CClip.
    for (const ZUtils::UUID& classId : ZUtils::installedClassIds(Clip::kIID)) {
        forEachStoredOfClass<Clip>(database.get(), classId, [&](Clip* clip) {
            std::string sourceText = clip->path();
            ZIO::URI source(sourceText.c_str());
            ZIO::URI own(clip->uri());
            ZUtils::String message;
            // A clip whose path is its own URI has no outside file to compare with, so it is left
            // as it is.
            if (strcmp(source.getText(), own.getText()) == 0) {
                message.printf("Skipping %s. No source listed", clip->uri());
                writeTo(output.get(), message);
                return;
            }
            message.printf("Checking %s ... ", clip->uri());
            ZUtils::Ptr<ZIO::MediaObject> file;
            if (uris)
                uris->resolve(source.getText(), file.put());
            // Also covers a missing URI manager, which leaves the file null. A source that is gone
            // is only mentioned: the clip keeps its data and the command does not fail for it.
            if (!file || !file->exists()) {
                message.printf("source %s, not found\n", sourceText.c_str());
                writeTo(output.get(), message);
                return;
            }
            // The source must be strictly newer. With equal times the clip counts as up to date,
            // so a second run does not import it again.
            if (file->lastModified() <= clip->lastModified()) {
                message += "up to date.\n";
                writeTo(output.get(), message);
                return;
            }
            message.printf("source %s, is newer.   UPDATING.\n", sourceText.c_str());
            writeTo(output.get(), message);
            ZUtils::Result imported = clip->importFrom(file.get());
            if (ZUtils::failed(imported)) {
                ZUtils::String failure;
                failure.printf("Update of %s from %s failed, %s\n", clip->uri(), sourceText.c_str(),
                               ZUtils::resultToString(imported));
                writeTo(error.get(), failure);
                // Keeps the first failure. Later ones are written to the error logger but do not
                // replace it.
                if (ZUtils::succeeded(updateResult))
                    updateResult = imported;
            }
        });
    }
    result = database->flush();
    return ZUtils::failed(updateResult) ? updateResult : result;
}

} // namespace ZStore
