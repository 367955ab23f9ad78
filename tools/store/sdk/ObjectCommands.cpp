/*
 * Copies data between URIs, deletes stored objects and takes databases off the input list. A
 * constructor declares the command's words, help text and argument limits, and run then works on
 * the context it is handed. Copying finds the source, settles and creates the destination, then
 * either lets a clip import the source or moves the bytes itself. Deleting turns words into object
 * ids, while dropping compares text with the end of database URIs. Messages reach the context's
 * loggers through writeTo, separately from the returned result.
 */
#include "ObjectCommands.h"

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "ConnectedDatabases.h"
#include "ObjectIdText.h"
#include "zio/SearchPath.h"
#include "zio/Streams.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zstore/Clip.h"
#include "zstore/Index.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

constexpr uint32_t kCopyBufferSize = 0x100000;

// The member pointer picks the stream, getOutput or getError. When the context has no such logger
// the text is dropped silently, so a command's result must not depend on its message being seen.
void writeTo(ZUtils::Result (EditContext::*logger)(ZUtils::Logger**), EditContext* context, const ZUtils::String& text)
{
    ZUtils::Ptr<ZUtils::Logger> out;
    if (ZUtils::succeeded((context->*logger)(out.put())) && out)
        out->write(text.utf8());
}

// Null stands for every way of not finding the media: no search path, a failed open, or an object
// that opens but does not exist. Callers therefore need a single test.
ZUtils::Ptr<ZIO::MediaObject> findExisting(EditContext* context, const std::string& text)
{
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::succeeded(context->getSearchPath(searchPath.put())) && searchPath)
        searchPath->open(text.c_str(), media.put());
    if (media && !media->exists())
        media = nullptr;
    return media;
}

// Copies every byte of the source to the destination; the first failure.
ZUtils::Result copyBytes(ZIO::MediaObject* source, ZIO::MediaObject* destination)
{
    ZUtils::Ptr<ZIO::ReadStream> reader;
    ZUtils::Ptr<ZIO::WriteStream> writer;
    ZUtils::Result result = source->openRead(0, 0, reader.put());
    if (result == ZUtils::kSuccess)
        result = destination->openWrite(0, writer.put());
    if (ZUtils::failed(result))
        return result;
    // openWrite is tried only after openRead returned exactly kSuccess. Any other non-failing code
    // gets past the check above with a null writer, and is turned into a failure here.
    if (!reader || !writer)
        return ZUtils::kFailure;
    std::vector<char> buffer(kCopyBufferSize);
    while (result == ZUtils::kSuccess) {
        uint32_t count = 0;
        result = reader->read(buffer.data(), kCopyBufferSize, &count, true);
        // The end of the data is recognised by a count of 0, not by the result, so a short read is
        // still written out and the loop goes on.
        if (ZUtils::failed(result) || count == 0)
            break;
        uint32_t written = 0;
        result = writer->write(buffer.data(), count, &written, true);
        // A write that reports success but takes fewer bytes than it was given would leave a gap,
        // so it counts as a failure.
        if (ZUtils::succeeded(result) && written != count)
            result = ZUtils::kFailure;
    }
    if (ZUtils::failed(result))
        return result;
    // The writer is released before the flush, so this function no longer holds a stream on the
    // destination when the flush's result becomes the result of the copy.
    writer = nullptr;
    return destination->flush();
}

} // namespace

CopyURICommand::CopyURICommand()
{
    init("copyuri", "cp", "Copy data from one URI to another.", "=source destination:Copy from source to destination.",
         "Copies from the source uri to the destination uri.\nIf the destination is not specified, it is deduced from "
         "the source. If the source is a clip, or no output database is attached, the default destination is a file "
         "in the current directory, otherwise the default destination will be a clip in that database.");
    // run reads entry 0 without looking at the count, so it relies on the minimum of one word.
    limitArguments(1, 2);
    mForce = addBoolOption("f-force", "Force writing: overwrites the destination if it already exists.", false);
}

ZUtils::Result CopyURICommand::run(EditContext* context)
{
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    std::string sourceText = words->getEntry(0);
    ZUtils::Ptr<ZIO::MediaObject> source = findExisting(context, sourceText);
    // The word is tried as typed first, so a clip is considered only when nothing exists under the
    // plain text. sourceText keeps the typed form, which the messages and the derived destination
    // use.
    if (!source)
        source = findExisting(context, "clip:" + sourceText);
    ZUtils::String message;
    if (!source) {
        message.printf("Unable to open %s\n", sourceText.c_str());
        writeTo(&EditContext::getError, context, message);
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<Clip> sourceClip;
    sourceClip.query(source.get());

    std::string destinationText;
    if (words->getCount() > 1) {
        destinationText = words->getEntry(1);
    } else {
        // Only the source's file name: a derived destination never leaves the
        // current folder or the output database.
        ZIO::URI parsed(sourceText.c_str());
        ZUtils::Ptr<Database> output;
        // A clip source goes to "file:" and the output database is not even asked for. Any other
        // source goes to "clip:" if there is an output database, else to "file:" as well.
        bool toFile = sourceClip || ZUtils::failed(context->getOutputDatabase(output.put()));
        destinationText = std::string(toFile ? "file:" : "clip:") + parsed.getFileName() + parsed.getExtension();
    }
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> destination;
    if (uris)
        uris->resolve(destinationText.c_str(), destination.put());
    bool force = mForce->getValue();
    // This must be read before create, after which the destination may exist either way. It
    // decides both the refusal here and the cleanup after a failed copy.
    bool existed = destination && destination->exists();
    if (existed && !force) {
        message.printf("Destination %s already exists\n", destinationText.c_str());
        writeTo(&EditContext::getError, context, message);
        return ZUtils::kInvalidData;
    }
    ZUtils::Result result = destination ? destination->create(!force) : ZUtils::kFailure;
    if (ZUtils::failed(result)) {
        message.printf("Destination %s could not be created\n", destinationText.c_str());
        writeTo(&EditContext::getError, context, message);
        return result;
    }
    ZUtils::Ptr<Clip> destinationClip;
    // A destination that offers the Clip interface takes in the source by itself and run ends
    // here; the plain byte copy below is for other kinds of media.
    if (ZUtils::succeeded(destinationClip.query(destination.get())) && destinationClip) {
        message.printf("Starting clip import from %s to %s\n", sourceText.c_str(), destinationText.c_str());
        writeTo(&EditContext::getOutput, context, message);
        result = destinationClip->importFrom(source.get());
        if (ZUtils::failed(result)) {
            // printf appends to the string, so without this reset the error would repeat the
            // "Starting" line already written.
            message = ZUtils::String();
            message.printf("Import of %s into %s failed\n", sourceText.c_str(), destinationText.c_str());
            writeTo(&EditContext::getError, context, message);
        }
        return result;
    }
    message.printf("Starting file copy from %s to %s\n", sourceText.c_str(), destinationText.c_str());
    writeTo(&EditContext::getOutput, context, message);
    result = copyBytes(source.get(), destination.get());
    if (ZUtils::failed(result)) {
        message = ZUtils::String();
        message.printf("Copy of %s into %s failed\n", sourceText.c_str(), destinationText.c_str());
        writeTo(&EditContext::getError, context, message);
        // Only a destination that this run brought into being is removed. One that was there
        // before and was overwritten by force stays, even though the copy failed.
        if (!existed)
            destination->remove();
    }
    return result;
}

DeleteCommand::DeleteCommand()
{
    init("delete", "del", "Delete objects.", "=object:The names (or oids) of objects to delete", "Delete objects.");
    limitArguments(1, -1);
    requireOutput(true);
}

ZUtils::Result DeleteCommand::run(EditContext* context)
{
    ZUtils::Ptr<Database> database;
    ZUtils::Result result = context->getOutputDatabase(database.put());
    if (ZUtils::failed(result))
        return result;
    // A word that is neither a name nor a whole number names no object: it deletes
    // nothing (not the object its leading digits would number), and the error output
    // says so; the other words are still acted on.
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    for (uint32_t i = 0; i < words->getCount(); ++i) {
        const char* word = words->getEntry(i);
        const uint32_t oid = objectIdOf(database.get(), word);
        if (!oid) {
            ZUtils::String message;
            message.printf("object '%s' not found\n", word);
            writeTo(&EditContext::getError, context, message);
            continue;
        }
        // The first failed deletion ends the command: later words are not tried, and nothing here
        // restores objects already deleted.
        result = database->deleteObject(oid, 0);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

DropDBCommand::DropDBCommand()
{
    init("dropdb", "ddb", "Remove a database from the input list.", "=database:The databases to drop by uri",
         "Remove databases from the input list if present.");
    limitArguments(1, -1);
}

ZUtils::Result DropDBCommand::run(EditContext* context)
{
    std::string ending = arguments()->getEntry(0);
    bool matched = false;
    for (const ZUtils::Ptr<Database>& database : connectedDatabases()) {
        const char* uri = databaseUri(database.get());
        size_t length = uri ? strlen(uri) : 0;
        // The word matches by its characters at the end of the URI. With "b.db" and
        // "file:/a/b.db", the lengths are 4 and 12, so the comparison starts at offset 8 and
        // matches. The length test must come first, or the offset would point before the start of
        // a shorter URI.
        if (!uri || length < ending.size() || ending.compare(0, std::string::npos, uri + length - ending.size()) != 0)
            continue;
        matched = true;
        context->removeInputDatabase(database.get());
    }
    if (matched)
        return ZUtils::kSuccess;
    ZUtils::String message;
    message.printf("database '%s' not found\n", ending.c_str());
    writeTo(&EditContext::getError, context, message);
    return ZUtils::kFailure;
}

} // namespace ZStore
