// The clip's editor objects and the import of files as clips:
// - the helpers of the import (the import types, a readable local file, importFile
//   with its stored action ImportActionImpl, the file list's import with progress and
//   the file-dialog filter);
// - MediaHandlerImpl: the page of media facts, the columns, a clip opened in the viewer
//   of its MIME type, the import service, the tool-bar entry and the drop of file names;
// - ImportCmdImpl: the "Import Clip..." command;
// - the interface and class descriptions and the registration.
#include "zsscene/ClipEditor.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QWidget>

#include "PictureIcons.h"
#include "TypeDescs.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zio/URIManager.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostDrops.h"
#include "zsdescriptions/HostMedia.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostUIBuilder.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/Actions.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/CommandBases.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryKey.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/ErrorReport.h"
#include "zsframework/FileHelpers.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/UIBuilders.h"
#include "zstore/Clip.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

using ZIO::MediaObject;
using ZStore::Clip;

constexpr uint32_t kClipClassFlags = 0x10000;
// The longest file name and the most names a drop is read for.
constexpr size_t kLongestFileName = 4096;
constexpr uint32_t kMostDroppedNames = 10000;

constexpr const char* kClipPicture[] = {
    "                ", "   ########     ", "   #oooooo##    ", "   #oooooo#o#   ",
    "   #oooooo####  ", "   #ooooooooo#  ", "   #o.o.o.o.o#  ", "   #ooooooooo#  ",
    "   #o.o.o.o.o#  ", "   #ooooooooo#  ", "   #o.o.o.o.o#  ", "   #ooooooooo#  ",
    "   #ooooooooo#  ", "   ###########  ", "                ", "                ",
};

// The clip icons share one drawing. Only the colour of the dots changes, so the mark is pasted in
// as the last entry of the colour table and each key gets its own tint.
ZUtils::Ptr<Icon> clipIcon(const char* key, const char* mark, LargeImage large)
{
    const std::string colours = std::string("  c None\n# c #303030\no c #F0F0F0\n. c ") + mark + "\n";
    return registerPictureIcon(key, kClipPicture, colours.c_str(), large);
}

// Changes the ASCII letters only and ignores the locale, so the bytes of a UTF-8 name outside that
// range stay as they are. For 'P' the sum is 80 - 65 + 97 = 112, which is 'p'.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Files with these extensions are kept out of the clip import: the list of import types, the
// dialog's filter and the drop each ask here. Case doesn't matter, so "Z2" matches as well.
bool isDatabaseExtension(const std::string& extension)
{
    const std::string lower = lowerCase(extension);
    return lower == "z2" || lower == "zml2" || lower == "zcom";
}

// The texts of a string list, in order.
std::vector<std::string> textsOf(ZUtils::StringCollector* list)
{
    // A missing list reads as an empty one, so callers needn't test what a failed request left
    // behind.
    if (!list)
        return {};
    // The list carries a read position. Rewinding first gives the whole list even if somebody has
    // read from it before.
    list->reset();
    return ZUtils::textsOf(list);
}

// The import types as pairs (extension, MIME type).
std::vector<std::pair<std::string, std::string>> importTypes()
{
    // Asks the registered media handler, so these are the types that
    // MediaHandlerImpl::getImportTypes collects. Without a handler the result is empty, and a drop
    // then finds no name to import.
    std::vector<std::pair<std::string, std::string>> pairs;
    ZUtils::Ptr<MediaHandler> media(kMediaHandlerClass);
    ZUtils::Ptr<ZUtils::StringCollector> extensions, types;
    if (!media || ZUtils::failed(media->getImportTypes(extensions.put(), types.put())))
        return pairs;
    const std::vector<std::string> names = textsOf(extensions.get());
    const std::vector<std::string> mimes = textsOf(types.get());
    // Pairs are formed by position and stop at the shorter list, so a surplus extension or type is
    // ignored.
    for (size_t i = 0; i < names.size() && i < mimes.size(); ++i)
        pairs.emplace_back(names[i], mimes[i]);
    return pairs;
}

// A local file that can be read without blocking (no folder, pipe or device).
bool isReadableFile(const std::string& path)
{
    struct stat status {};
    // The tests run from left to right: the mode is looked at only when stat has filled it in, and
    // the file test comes after the check for a regular file, so pipes and devices are never
    // handed to it. stat follows symbolic links, so a link to a regular file passes.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && fileTest(path.c_str(), 1);
}

// Logs a warning with the path as the caller gave it and returns the failure, so that a caller can
// refuse in one statement.
ZUtils::Result refuseFile(const std::string& path)
{
    reportError(ErrorLocation(nullptr, "zstudio/scene/sdk/ClipEditor", __LINE__, ZUtils::kLogWarning),
                studioLogCategory(), "Couldn't import \"%s\": not a readable file", path.c_str());
    return ZUtils::kFailure;
}

// Declared ahead because the two need each other: redo below calls importFile, and importFile
// creates the action.
ZUtils::Result importFile(const std::string& file, const char* name, ZUtils::Unknown* destination, uint32_t oid,
                          bool record, ZUtils::Ptr<Entry>* made);

// The undoable record of one import. It keeps the file's path and a key to the clip's entry, not
// the entry or the data: undo looks the entry up and deletes it, and redo reads the file afresh.
// If the file has changed in the meantime, redo brings in the new contents.
class ImportActionImpl final : public StoredActionBase<> {
public:
    static constexpr uint32_t kVersion = 1;

    // Also the state from which an action is read back: persist then fills in the source and the
    // key.
    ImportActionImpl() : StoredActionBase(kImportActionClass, kVersion, "", 1) {}
    ImportActionImpl(std::string source, Entry* clip) : ImportActionImpl()
    {
        mSource = std::move(source);
        mObject.set(clip);
    }

    const char* getDescription() override
    {
        // Kept in a member because the caller gets a bare pointer. The text stays valid until the
        // next call or the end of the action.
        mDescription = std::string("Import Clip: ") + mObject.name().utf8();
        return mDescription.c_str();
    }

    ZUtils::Result undo() override
    {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ObjectService> objects = createObjectService();
        // If the key no longer leads to an entry, there is nothing to delete and the undo is
        // reported as failed.
        if (ZUtils::failed(mObject.getEntry(0, entry.put())) || !entry || !objects)
            return ZUtils::kFailure;
        return objects->deleteObject(entry.get());
    }

    // Imports the file again as the clip of the same object number and name; this
    // records no further action. An action read from a project never reads a file by
    // itself: the file could be anyone's by now.
    ZUtils::Result redo() override
    {
        // mRestored is set only while reading, so an action made in this session can redo and one
        // loaded from a project is refused with a warning.
        if (mRestored) {
            reportError(ErrorLocation(nullptr, "zstudio/scene/sdk/ClipEditor", __LINE__, ZUtils::kLogWarning),
                        studioLogCategory(), "Couldn't redo the import of \"%s\": import it again", mSource.c_str());
            return ZUtils::kFailure;
        }
        ZUtils::Ptr<Entry> made;
        // The old object number and name are passed so that later actions which refer to this clip
        // by its key can find it again. The destination is null here, so the parent given at the
        // first import isn't repeated.
        return importFile(mSource, mObject.name().utf8(), nullptr, mObject.objectId(), false, &made);
    }

    ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t) override
    {
        // One routine serves both directions: when writing, the string carries the source out, and
        // when reading it is overwritten. The order, source before object, is part of the stored
        // format.
        ZUtils::String source(mSource.c_str());
        ZUtils::Result result = persistString(archive, "source", source);
        if (ZUtils::succeeded(result))
            result = mObject.persist("object", archive);
        // Taken over only after both fields were read, so a failed read leaves the old source in
        // place.
        if (ZUtils::succeeded(result) && archive->isReading()) {
            mSource = source.utf8();
            mRestored = true;
        }
        return result;
    }

    // Only version 1 is read.
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override
    {
        // The version is tested before any field is touched, so a refused version changes nothing
        // in the action.
        const ZUtils::Result checked = checkPersistVersion(archive, version, kVersion, kVersion);
        return ZUtils::failed(checked) ? checked : persistFields(archive, version);
    }

private:
    // The absolute, normalised path that importFile worked out, so redo doesn't depend on the
    // current folder.
    std::string mSource;
    // Finds the clip's entry when needed and supplies the object number and name for redo.
    EntryKey mObject;
    std::string mDescription;
    bool mRestored = false;
};

// Makes one clip from one local file: check the path, create the entry, load the media into its
// clip, then tell the editors. An oid of 0 is used for new imports, while redo passes the earlier
// number. With record set, the import is added as an undoable action; redo clears it, since
// otherwise each redo would add another. The output is written only on success.
ZUtils::Result importFile(const std::string& file, const char* name, ZUtils::Unknown* destination, uint32_t oid,
                          bool record, ZUtils::Ptr<Entry>* made)
{
    std::error_code failure;
    // For a current folder /home/u, the name "pics/../a.png" becomes /home/u/a.png. The clean-up
    // works on the text alone and resolves no links.
    const std::string path = std::filesystem::absolute(file, failure).lexically_normal().string();
    if (failure || !isReadableFile(path))
        return refuseFile(file);
    const std::string base = fileBaseName(path.c_str()).utf8();
    // A null or empty name falls back to the file's base name.
    const std::string clipName = name && *name ? name : base;
    ZUtils::Ptr<ActionManager> actions = createActionManager();
    ZUtils::Ptr<ObjectService> objects = createObjectService();
    if (!objects)
        return ZUtils::kFailure;
    // The bracket opened here is closed by the changeBracket(0) call below. No path between the
    // two may return, which is why the failures in between are collected in result.
    if (actions)
        actions->changeBracket(1);
    ZUtils::Ptr<Entry> entry;
    ZUtils::Result result =
        objects->createObject(ZStore::CClip::kCLSID, oid, clipName.c_str(), destination, entry.put());
    // Success without an entry counts as failure, because the code below uses the entry unchecked.
    if (ZUtils::succeeded(result) && !entry)
        result = ZUtils::kFailure;
    if (ZUtils::succeeded(result)) {
        ZUtils::Ptr<Clip> clip;
        ZIO::CURIManager uris;
        ZUtils::Ptr<MediaObject> media;
        const std::string uri = "file://" + path;
        if (ZUtils::failed(entry->getObject(Clip::kIID, clip.putVoid())) || !clip || !uris)
            result = ZUtils::kFailure;
        else if (ZUtils::succeeded(result = uris->resolve(uri.c_str(), media.put())) && media)
            result = clip->importFrom(media.get());
        else if (ZUtils::succeeded(result))
            result = ZUtils::kFailure;
        // A clip whose contents couldn't be loaded is removed again, so a failed import leaves no
        // empty entry behind.
        if (ZUtils::failed(result)) {
            objects->deleteObject(entry.get());
        } else {
            // Reached only when the contents are in place, so that whoever reacts to the notice
            // finds a filled clip. Without an entry manager the import still counts as done.
            ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
            if (entries)
                notifyObjectChanged(entries.get(), entry.get(), nullptr);
        }
    }
    if (actions)
        actions->changeBracket(0);
    if (ZUtils::failed(result))
        return result;
    // Recorded after the bracket is closed and after failures have returned, so there is one
    // action for each clip that exists.
    if (record && actions) {
        ZUtils::Ptr<ImportActionImpl> action = ZUtils::make<ImportActionImpl>(path, entry.get());
        actions->addAction(action.get());
    }
    *made = entry;
    return ZUtils::kSuccess;
}

// Hands the collected clips and names out.
void handOut(ZUtils::CUnknownCollector& clips, ZUtils::CStringCollector& names, ZUtils::UnknownCollector** objects,
             ZUtils::StringCollector** files)
{
    // Detaching passes the reference to the caller. A caller that gave no pointer for a list
    // leaves it with the collector, which releases it.
    if (objects)
        *objects = clips.detach();
    if (files)
        *files = names.detach();
}

// Puts one imported file into the two result lists. A collector that couldn't be created is
// skipped, and the file name is recorded even if the entry yields no object.
void collect(ZUtils::CUnknownCollector& clips, ZUtils::CStringCollector& names, Entry* entry, const std::string& file)
{
    ZUtils::Ptr<ZUtils::Unknown> clip;
    if (clips && ZUtils::succeeded(entry->getObject(ZUtils::Unknown::kIID, clip.putVoid()))) {
        ZUtils::Unknown* item = clip.get();
        clips->add(1, &item);
    }
    const char* text = file.c_str();
    if (names)
        names->add(1, &text);
}

// The media object's last modification, as seconds since 1970.
uint64_t modified(Entry* entry)
{
    // An entry without media counts as time 0 and so sorts as the oldest.
    ZUtils::Ptr<MediaObject> media = entryObject<MediaObject>(entry);
    if (!media)
        return 0;
    return media->lastModified();
}

// The number in decimal (without std::to_string, whose digit table would keep the
// plug-in from being unloaded).
std::string decimal(uint64_t number)
{
    // The largest 64-bit number, 18446744073709551615, has 20 digits; with the closing zero that
    // makes 21 characters, so 24 are enough.
    char text[24];
    snprintf(text, sizeof(text), "%" PRIu64, number);
    return text;
}

// Returns a pointer into the caller's string, not into a local, so the text lasts until that
// string is next written.
const char* contentLength(ZUtils::String* text, MediaObject* media)
{
    *text = decimal(media->size()).c_str();
    return text->utf8();
}

// Builds a file-dialog filter grouped by the part of the MIME type before the slash. From png, jpg
// and mp3 with image/png, image/jpeg and audio/mpeg comes "All clips (*.mp3 *.png *.jpg);;audio
// files (*.mp3);;image files (*.png *.jpg);;All files (*.*)". The groups stand in alphabetical
// order because the map sorts them; within a group the given order stays.
std::string importFilter(ZUtils::StringCollector* extensions, ZUtils::StringCollector* types)
{
    const std::vector<std::string> names = textsOf(extensions);
    const std::vector<std::string> mimes = textsOf(types);
    std::map<std::string, std::vector<std::string>> groups;
    for (size_t i = 0; i < names.size() && i < mimes.size(); ++i) {
        if (isDatabaseExtension(names[i]))
            continue;
        // A type without a slash is used whole as the group's name, since find then returns npos.
        const std::string major = mimes[i].substr(0, mimes[i].find('/'));
        auto group = groups.find(major);
        if (group == groups.end())
            group = groups.emplace(major, std::vector<std::string>()).first;
        group->second.push_back(names[i]);
    }
    // Puts "*." before each extension and a space between the patterns, with none at the start.
    auto patterns = [](const std::vector<std::string>& list) {
        std::string text;
        for (const std::string& extension : list)
            text += (text.empty() ? "" : " ") + ("*." + extension);
        return text;
    };
    // Gathered group by group, so the first filter lists the extensions in the same order as the
    // groups after it.
    std::vector<std::string> all;
    for (const auto& [major, list] : groups)
        all.insert(all.end(), list.begin(), list.end());
    std::string filter = "All clips (" + patterns(all) + ")";
    for (const auto& [major, list] : groups)
        filter += ";;" + major + " files (" + patterns(list) + ")";
    return filter + ";;All files (*.*)";
}

// Imports several files as one compound step. A file that fails is passed over and the rest go on,
// so success means that the list was worked through, not that each file became a clip. The
// caller's list tells which ones did.
ZUtils::Result importFileList(const std::vector<std::string>& files, const char* name, ZUtils::Unknown* destination,
                              ProgressDialog* progress, ZUtils::UnknownCollector** objects,
                              ZUtils::StringCollector** names)
{
    // Cleared first, so a cancelled run leaves null pointers and not stale ones.
    if (objects)
        *objects = nullptr;
    if (names)
        *names = nullptr;
    ZUtils::CUnknownCollector clips;
    ZUtils::CStringCollector read;
    CompoundStep step("Import Clip Files");
    uint32_t done = 0;
    for (const std::string& file : files) {
        if (file.empty())
            continue;
        // Each file records its own action inside the step opened above.
        ZUtils::Ptr<Entry> made;
        if (ZUtils::succeeded(importFile(file, name, destination, 0, true, &made)))
            collect(clips, read, made.get(), file);
        // The Cancel button is looked at after each file, so a running import is finished first.
        // Cancelling also cancels the step, and the clips collected so far aren't handed out.
        if (progress && progress->wasCancelled()) {
            step.cancel();
            return ZUtils::kFailure;
        }
        ++done;
        // A percentage: after the first of four files it is 1 / 4 * 100 = 25. The cast comes first
        // because an integer division would give 0 until the last file.
        if (progress)
            progress->setProgress(static_cast<float>(done) / static_cast<float>(files.size()) * 100.0f);
    }
    // The step is committed before the lists are handed out; a run that is cancelled never gets
    // here.
    step.commit();
    handOut(clips, read, objects, names);
    return ZUtils::kSuccess;
}

using LengthValue = AdaptArgFnValueImpl<MediaObject, const char*, ZUtils::String*>;

// "View": shows the clip in the viewer of its MIME type.
class ViewClipCmdImpl final : public CommandBase<> {
public:
    // The command holds its own references to the viewer and the clip, so both are still there
    // when the user picks the menu item after the menu has been built.
    ViewClipCmdImpl(MediaViewer* viewer, ZUtils::Unknown* clip) : mViewer(viewer), mClip(clip)
    {
        setName("zstudio:scene:clip.view");
        setText("View");
    }
    ZUtils::Result onExecute(ZMessage::Message*) override
    {
        // The message is ignored: the clip to show was fixed when the menu was made.
        return mViewer && mClip ? mViewer->run(0, mClip.get()) : ZUtils::kFailure;
    }

private:
    ZUtils::Ptr<MediaViewer> mViewer;
    ZUtils::Ptr<ZUtils::Unknown> mClip;
};

// The clip's handler plays several parts on one object: page and menu, columns, import service,
// tool-bar entry and drop target. Every way of importing, whether by name, dialog, list or drop,
// ends in importFile, so checks and recording belong there. The mutable state is limited to text
// buffers whose pointers callers hold.
class MediaHandlerImpl final : public SceneHandlerBase<MediaHandler, ClipFilesImport, UIBuilder, DropPlugin> {
public:
    MediaHandlerImpl()
    {
        setName("Clip");
        setDescription("Binary data commonly used for audio, images.");
        setIcon(clipIcon("zstudio:scene:clip", "#A0A0A0", LargeImage::Doubled).get());
        // The media kinds' icons, for the host's lists.
        for (const auto& [key, mark] : {std::pair{"zstudio:scene:image", "#40A040"},
                                        {"zstudio:scene:text", "#404040"},
                                        {"zstudio:scene:music", "#4040C0"},
                                        {"zstudio:scene:zscript", "#C08020"}})
            mIcons.push_back(clipIcon(key, mark, LargeImage::SameSize));
        addUUID(Clip::kIID);
        addUUID(ZStore::CClip::kCLSID);
        mPage.setGroup(createPageDesc("Clip", nullptr, nullptr, "zstudio/scene/clip"));
        // The URI, like the encoding and the length further down, has no setter and is only shown;
        // the content type and the packet size write back to the clip.
        mPage.addRow(makeTextValueDesc({kClipURIKey, "URI", "Where the contents of the clip comes from",
                                        "<H3>URI</H3><P>Where the contents of the clip comes from</P>"},
                                       0),
                     bindValue<FnValueImpl<MediaObject, const char*>>(&MediaObject::path, nullptr));
        mPage.addRow(makeTextValueDesc({kClipContentTypeKey, "Content Type", "Mime type of the clip contents",
                                        "<H3>Content Type</H3><P>The mime type of the contents of the clip. The mime "
                                        "type determines how the clip is viewed in Z.</P>"},
                                       0),
                     bindValue<FnValueImpl<Clip, const char*>>(&Clip::mimeType, &Clip::setMimeType));
        mPage.addRow(
            makeTextValueDesc({kClipContentEncodingKey, "Content Encoding", "Indicates how the clip data is encoded.",
                               "<H3>Content Encoding</H3><P>The content encoding string indicates if a "
                               "special encoding, e.g. gzip, has been used for the clip data.</P>"},
                              0),
            bindValue<FnValueImpl<MediaObject, const char*>>(&MediaObject::encoding, nullptr));
        // The whole 64-bit length, as a number text.
        mPage.addRow(
            makeTextValueDesc(
                {kClipContentLengthKey, "Content Length", "The length of the data in the clip in bytes", nullptr}, 0),
            bindValue<LengthValue>(&contentLength, nullptr,
                                   ArgumentAccess<MediaObject, const char*, ZUtils::String*>{&mLength}));
        mPage.addRow(
            makeUIntValueDesc({kClipIdealPacketSizeKey, "Ideal Packet Size",
                               "The ideal packet size for splitting the object into packets (in bytes)", nullptr},
                              0, 0, 0xFFFFFFFFu, 0),
            bindValue<FnValueImpl<Clip, uint32_t>>(&Clip::getIdealPacketSize, &Clip::setIdealPacketSize));
    }

    // SceneHandler
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Clip::kIID)
            return ZUtils::kSuccess;
        // The rows come first and the preview is added only if they could be built, so it stands
        // below them. A missing preview doesn't change the result.
        const ZUtils::Result result = mPage.build(id, object, page);
        if (ZUtils::succeeded(result))
            addPreview(object, page);
        return result;
    }
    ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown*,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return id == Clip::kIID ? referencedObjectsOfEntry(object, out) : ZUtils::kSuccess;
    }
    // The clip class's menu: without an object, the import command; with a clip, the
    // host's Open and Edit commands and, when a viewer shows its MIME type, "View".
    ZUtils::Result addContextCommands(const ZUtils::UUID& id, ZUtils::Unknown* object, ContextMenu* menu) override
    {
        if (id != ZStore::CClip::kCLSID || !menu)
            return ZUtils::kSuccess;
        // An instance of the command is created just to ask for its text. If the class can't be
        // created, no item is added and the menu goes on without it.
        auto addByClass = [&](const ZUtils::UUID& commandClass, ZMessage::Message* context) {
            ZUtils::Ptr<Command> command(commandClass);
            if (ZUtils::Ptr<CommandItem> item =
                    command ? createCommandMenuItem(commandClass, context, command->getText(), nullptr, nullptr)
                            : ZUtils::Ptr<CommandItem>())
                menu->addItem(item.get(), 0, 0);
        };
        // With no object the menu belongs to the class as a whole, so it offers only the import,
        // with an empty context.
        if (!object) {
            addByClass(kImportClipCommandClass, makeCommandContext().get());
            return ZUtils::kSuccess;
        }
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kEntryField, object);
        addByClass(kOpenEntryCommand, context.get());
        addByClass(kEditVerb, context.get());
        ZUtils::Ptr<MediaObject> clip;
        ZUtils::Ptr<Entry> entry;
        // The menu's object is an entry; the clip is fetched from it. If either step fails, clip
        // stays null and is caught by the test below.
        if (ZUtils::succeeded(entry.query(object)) && entry)
            entry->getObject(Clip::kIID, clip.putVoid());
        ZUtils::Ptr<MediaViewerRegistry> viewers = createHostService<MediaViewerRegistry>(kMediaViewerRegistryClass);
        ZUtils::Ptr<MediaViewer> viewer;
        // A type without a viewer is no error: the menu keeps the host's commands and just lacks
        // "View".
        if (!clip || !viewers || ZUtils::failed(viewers->getViewer(clip->mimeType(), viewer.put())) || !viewer)
            return ZUtils::kSuccess;
        // The item is made from this very command object, not from a class id, because the command
        // carries its viewer and clip with it.
        ZUtils::Ptr<ViewClipCmdImpl> view = ZUtils::make<ViewClipCmdImpl>(viewer.get(), clip.get());
        if (ZUtils::Ptr<CommandItem> item = createCommandMenuItem(view.get(), context.get(), "View", nullptr))
            menu->addItem(item.get(), 0, 0);
        return ZUtils::kSuccess;
    }
    // The columns' texts are kept per entry and column until asked again, so that two
    // texts compared for sorting are both valid.
    // Every verb (the host's edit command among them) opens the clip in the viewer of its
    // MIME type; 0x80000000 without a clip or a viewer.
    ZUtils::Result activateObject(const ZUtils::UUID&, ZUtils::Unknown* object, const ZUtils::UUID&,
                                  ZUtils::Unknown*) override
    {
        ZUtils::Ptr<MediaObject> clip;
        ZUtils::Ptr<Entry> entry;
        // Accepts the media object itself or an entry that holds it. The entry is asked only when
        // the direct query has failed.
        if (object && ZUtils::failed(clip.query(object)) && ZUtils::succeeded(entry.query(object)) && entry)
            entry->getObject(Clip::kIID, clip.putVoid());
        ZUtils::Ptr<MediaViewerRegistry> viewers = createHostService<MediaViewerRegistry>(kMediaViewerRegistryClass);
        ZUtils::Ptr<MediaViewer> viewer;
        if (!clip || !viewers || ZUtils::failed(viewers->getViewer(clip->mimeType(), viewer.put())) || !viewer)
            return ZUtils::kFailure;
        return viewer->run(0, clip.get());
    }

    // The MIME type and the URI are returned as the media's own pointers. Size and date have to be
    // formatted, so they go through mColumnTexts, and any other column is left to the base class.
    // An entry without a clip has no text.
    const char* getColumnText(Entry* entry, const char* column) override
    {
        ZUtils::Ptr<MediaObject> media;
        if (!entry || !column || ZUtils::failed(entry->getObject(Clip::kIID, media.putVoid())) || !media)
            return nullptr;
        std::string text;
        if (strcmp(column, "contentType") == 0)
            return media->mimeType();
        if (strcmp(column, "uri") == 0)
            return media->uri();
        // The size is shown as plain decimal bytes; the date is turned from seconds since 1970
        // into local time.
        if (strcmp(column, "size") == 0)
            text = decimal(media->size());
        else if (strcmp(column, "lastModified") == 0)
            text = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(media->lastModified()))
                       .toString("MMMM d yyyy hh:mm:ss")
                       .toStdString();
        else
            return SceneHandlerBase::getColumnText(entry, column);
        // A map is needed here, not a hash table of strings or a vector: adding a node never moves
        // the others, so a pointer returned for one entry stays valid while another entry's text
        // is added.
        auto kept = mColumnTexts.find({entry, column});
        if (kept == mColumnTexts.end())
            kept = mColumnTexts.emplace(std::make_pair(entry, std::string(column)), std::string()).first;
        // Asking again for the same entry and column replaces the text, which ends the life of the
        // pointer returned before.
        kept->second = std::move(text);
        return kept->second.c_str();
    }
    int32_t compareColumn(Entry* first, Entry* second, const char* column, bool extra) override
    {
        // The date is the one column compared by value. Its text begins with the month's name, so
        // by text April 2020 would come before January 2020.
        if (!column || strcmp(column, "lastModified") != 0)
            return SceneHandlerBase::compareColumn(first, second, column, extra);
        ZUtils::Ptr<Clip> a, b;
        // The second test isn't reached when the first entry has no clip: such an entry ranks
        // below one that has.
        if (!first || ZUtils::failed(first->getObject(Clip::kIID, a.putVoid())) || !a)
            return -1;
        if (!second || ZUtils::failed(second->getObject(Clip::kIID, b.putVoid())) || !b)
            return 1;
        const uint64_t one = modified(first);
        const uint64_t other = modified(second);
        // Compared and not subtracted, because the difference of two 64-bit times needn't fit the
        // 32-bit result.
        return one == other ? 0 : (one > other ? 1 : -1);
    }

    // MediaHandler
    ZUtils::Result getImportTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** types) override
    {
        // Collects the types from every registered factory that offers FileMimeProvider, so a new
        // provider extends the import without a change here. Both lists grow in step, and entry i
        // of one belongs to entry i of the other.
        ZUtils::CStringCollector names, mimes;
        ZUtils::CFactoryManager factories;
        ZUtils::Ptr<ZUtils::EnumUnknown> providers;
        if (names && mimes && factories &&
            ZUtils::succeeded(factories->enumClasses(ZIO::FileMimeProvider::kIID, providers.put())) && providers) {
            ZUtils::forEachOffering<ZUtils::ClassFactory>(providers.get(), [&](ZUtils::ClassFactory* factory) {
                ZUtils::Ptr<ZIO::FileMimeProvider> provider;
                ZUtils::Ptr<ZUtils::StringCollector> known, knownTypes;
                // A provider that can't be created or gives no types is left out; the walk goes on
                // with the next.
                if (ZUtils::failed(factories->createInstanceFromFactory(factory, nullptr, ZIO::FileMimeProvider::kIID,
                                                                        provider.putVoid())) ||
                    !provider || ZUtils::failed(provider->getFileMimeTypes(known.put(), knownTypes.put())))
                    return;
                const std::vector<std::string> extensionTexts = textsOf(known.get());
                const std::vector<std::string> typeTexts = textsOf(knownTypes.get());
                // Parallel lists of different lengths pair up as far as both go.
                for (size_t i = 0; i < extensionTexts.size() && i < typeTexts.size(); ++i) {
                    // Leaves out the database formats and any type without a slash, which has no
                    // major part to group the filter by.
                    if (isDatabaseExtension(extensionTexts[i]) || typeTexts[i].find('/') == std::string::npos)
                        continue;
                    const char* extension = extensionTexts[i].c_str();
                    const char* type = typeTexts[i].c_str();
                    // One text is added to each list in the same round; adding to only one would
                    // shift all the pairs after it.
                    names->add(1, &extension);
                    mimes->add(1, &type);
                }
            });
        }
        *extensions = names.detach();
        *types = mimes.detach();
        // Also returned when no provider was found; callers then get lists without entries.
        return ZUtils::kSuccess;
    }

    // Works in two ways. With a file name it imports that file and reports its failure. Without
    // one it asks the user and imports the chosen list, where single failures are passed over. The
    // unnamed number is accepted but has no effect.
    ZUtils::Result importClips(const char* file, const char* name, ZUtils::Unknown* destination, uint32_t,
                               ZUtils::UnknownCollector** objects, ZUtils::StringCollector** files) override
    {
        if (objects)
            *objects = nullptr;
        if (files)
            *files = nullptr;
        if (file && *file) {
            ZUtils::CUnknownCollector clips;
            ZUtils::CStringCollector names;
            ZUtils::Ptr<Entry> made;
            const ZUtils::Result result = importFile(file, name, destination, 0, true, &made);
            if (ZUtils::succeeded(result))
                collect(clips, names, made.get(), file);
            // Called after a failure too, so the caller then receives lists without entries.
            handOut(clips, names, objects, files);
            return result;
        }
        const std::vector<std::string> chosen = askImportFiles();
        // Closing the dialog without a choice is a success with no clips; both outputs remain
        // null.
        if (chosen.empty())
            return ZUtils::kSuccess;
        // Progress is optional: without the dialog the import runs all the same, but can't be
        // cancelled.
        ZUtils::Ptr<ProgressDialog> progress = createHostService<ProgressDialog>(kProgressDialogClass);
        if (progress) {
            progress->setLabel("Importing clips...");
            progress->setButtonText("Cancel");
            progress->show();
        }
        // The name goes to every file chosen; when it is null, each clip takes its own file's
        // name.
        return importFileList(chosen, name, destination, progress.get(), objects, files);
    }

    // ClipFilesImport
    ZUtils::Result makeImportFilter(ZUtils::StringCollector* extensions, ZUtils::StringCollector* types,
                                    ZUtils::String* filter) override
    {
        *filter = importFilter(extensions, types).c_str();
        return ZUtils::kSuccess;
    }
    ZUtils::Result importFiles(ZUtils::StringCollector* files, const char* name, ZUtils::Unknown* destination,
                               ProgressDialog* progress, ZUtils::UnknownCollector** objects,
                               ZUtils::StringCollector** names) override
    {
        return importFileList(textsOf(files), name, destination, progress, objects, names);
    }

    // UIBuilder
    ZUtils::Result buildUI(int32_t kind, UIItemList* target, bool flag) override
    {
        return buildCommandUI(kind, target, flag, kImportClipCommandClass);
    }

    // DropPlugin: file names dropped on the tree itself, of the import types.
    ZUtils::Result drop(ZUtils::Unknown* target, bool perform, const char*, const char*, ZUtils::Unknown* data,
                        const char*) override
    {
        // Handles only drops that have no target object; a drop on an object is refused here.
        if (target)
            return ZUtils::kFailure;
        if (!data)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZUtils::EnumString> names;
        if (ZUtils::failed(names.query(data)) || !names)
            return ZUtils::kFailure;
        // A trial run stops here: it has shown that the data offers a list of strings, and no name
        // has been read.
        if (!perform)
            return ZUtils::kSuccess;
        // A set of lower-case extensions, so each dropped name needs just one lookup.
        std::set<std::string> extensions;
        for (const auto& [extension, type] : importTypes())
            extensions.insert(lowerCase(extension));
        std::vector<std::string> kept;
        // Rewound because the source may have been read from before, for instance during a trial.
        names->reset();
        const char* name = nullptr;
        uint32_t fetched = 0;
        // Two limits end the loop: the source running out, and the largest number of names read.
        // Names that are skipped count towards it, so a source that never ends can't hold the
        // loop.
        for (uint32_t read = 0;
             read < kMostDroppedNames && names->next(1, &name, &fetched) == ZUtils::kSuccess && fetched == 1; ++read) {
            // strnlen looks at no more than 4097 bytes. A name of 4096 bytes is kept and one of
            // 4097 is skipped, without searching a longer text for its end.
            if (!name || strnlen(name, kLongestFileName + 1) > kLongestFileName)
                continue;
            const std::string extension = fileExtension(name).utf8();
            if (extensions.count(extension) != 0 && !isDatabaseExtension(extension))
                kept.emplace_back(name);
        }
        // Checked before the step is opened, so a drop without usable files adds no empty step.
        if (kept.empty())
            return ZUtils::kSuccess;
        // All the dropped files share this step, so they are undone together.
        CompoundStep step("Import Clip Files");
        for (const std::string& file : kept) {
            ZUtils::Ptr<ZUtils::UnknownCollector> clips;
            ZUtils::Ptr<ZUtils::StringCollector> files;
            // Passing one name at a time takes the single-file way, which shows no dialog. The
            // result isn't looked at: a file that can't be read doesn't stop the ones after it.
            importClips(file.c_str(), nullptr, nullptr, 0, clips.put(), files.put());
        }
        step.commit();
        return ZUtils::kSuccess;
    }
    ZUtils::Result dropLater(ZUtils::Unknown*, bool, const char*, const char*, ZUtils::Unknown*, const char*) override
    {
        // Refused in every case; drop does the whole work when it is called.
        return ZUtils::kFailure;
    }

private:
    // Below the group, the preview that the viewer of the media's MIME type makes.
    static void addPreview(ZUtils::Unknown* object, ZUtils::Unknown* page)
    {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<MediaObject> media;
        ZUtils::Ptr<ControlGroup> group;
        ZUtils::Ptr<MediaHandlerRegistry> viewers = createHostService<MediaHandlerRegistry>(kMediaHandlerRegistryClass);
        ZUtils::Ptr<MediaViewerPlugin> viewer;
        ZUtils::Ptr<ZIO::MediaHandler> preview;
        ZUtils::Ptr<Control> control;
        // Each condition relies on those before it and the first failure ends the chain: the
        // viewer is looked up only when there is a MIME type, and the preview is made only when
        // there is a viewer. Any gap leaves the page without a preview, which is no error.
        if (!viewers || ZUtils::failed(entry.query(object)) || ZUtils::failed(group.query(page)) ||
            ZUtils::failed(entry->getObject(MediaObject::kIID, media.putVoid())) || !media || !media->mimeType() ||
            ZUtils::failed(viewers->getViewerPlugin(media->mimeType(), viewer.put())) || !viewer ||
            ZUtils::failed(viewer->createMediaHandler(preview.put())) || !preview ||
            ZUtils::failed(control.query(preview.get())))
            return;
        // The preview gets its media before it joins the group, so it is never on the page without
        // contents.
        preview->setMediaObject(media.get());
        group->addControl(control.get());
    }

    // Returns the chosen paths as UTF-8 strings, or an empty list if the types can't be fetched or
    // the user cancels.
    std::vector<std::string> askImportFiles()
    {
        ZUtils::Ptr<ZUtils::StringCollector> extensions, types;
        if (ZUtils::failed(getImportTypes(extensions.put(), types.put())))
            return {};
        const QString filter = QString::fromStdString(importFilter(extensions.get(), types.get()));
        // May be null when no window is active; Qt then opens the dialog without a parent.
        QWidget* parent = QApplication::activeWindow();
        const QStringList chosen =
            QFileDialog::getOpenFileNames(parent, "Select Data File(s) to Import", QString(), filter);
        std::vector<std::string> files;
        for (const QString& file : chosen)
            files.push_back(file.toStdString());
        return files;
    }

    ValueGroupTable mPage;
    // Holds references to the media kinds' icons for as long as the handler lives.
    std::vector<ZUtils::Ptr<Icon>> mIcons;
    // The length row got this member's address in the constructor. The one buffer serves every
    // page, so each reading of a length replaces the text of the last.
    ZUtils::String mLength;
    // Keyed by the entry's bare pointer and the column. The pointer is used only as a key: it
    // isn't followed, and it doesn't keep the entry alive.
    std::map<std::pair<Entry*, std::string>, std::string> mColumnTexts;
};

// Runs the import for menus and tool bars and for code that sends a message. The message works
// both ways: its fields may name the file, the clip's name, the parent and whether to show the
// result, and the clips and file names made are added to it afterwards.
class ImportCmdImpl final : public ImmediateCommandBase<ImportCommand> {
public:
    ImportCmdImpl()
    {
        setText("Import Clip...");
        setTip("Imports a file containing binary data");
        setName("zstudio:scene:import");
        setIcon(clipIcon("zstudio:scene:import", "#C04040", LargeImage::Doubled).get());
    }

    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        // These defaults apply to a plain click without a message: no file name, which leads to
        // the dialog, no parent, and nothing selected afterwards.
        std::string file, name;
        ZUtils::Ptr<ZUtils::Unknown> destination;
        uint32_t number = 0;
        bool show = false;
        if (context) {
            file = contextText(context, kFileNameField);
            name = contextText(context, kNewValueObjectField);
            destination = messageObject<ZUtils::Unknown>(context, kCreateParentField);
            ZUtils::Ptr<ZMessage::Field> field;
            if (ZUtils::succeeded(context->getField(kImportNumberField, field.put())) && field)
                number = field->getUInt();
            // Emptied before it is used again, so that the second lookup starts without the number
            // field.
            field = nullptr;
            if (ZUtils::succeeded(context->getField(kShowCreatedField, field.put())) && field)
                show = field->getBool();
        }
        ZUtils::Ptr<MediaHandler> media(kMediaHandlerClass);
        if (!media)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZUtils::UnknownCollector> objects;
        ZUtils::Ptr<ZUtils::StringCollector> files;
        // Empty texts are passed as null. An empty file name therefore opens the file dialog, and
        // an empty clip name means the name of the file.
        const ZUtils::Result result =
            media->importClips(file.empty() ? nullptr : file.c_str(), name.empty() ? nullptr : name.c_str(),
                               destination.get(), number, objects.put(), files.put());
        // The lists are added whatever the result, as far as they exist, so a caller reads the
        // outcome from its own message.
        if (context) {
            if (objects)
                context->addObjectField(kNewEntryField, objects.get());
            if (files)
                context->addObjectField(kImportedFilesField, files.get());
        }
        if (show && objects)
            showImported(objects.get());
        // Only a successful import is announced, while the selection above depends just on there
        // being a list.
        if (ZUtils::succeeded(result) && objects)
            announceImported(objects.get());
        return result;
    }

private:
    // The editors hear of the entry of each clip made (kObjectLifetimeMessage), as of the files
    // dropped on the tree, so that their tables show it.
    static void announceImported(ZUtils::UnknownCollector* objects)
    {
        ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
        if (!entries)
            return;
        // showImported may have read the list to its end, so it is rewound before this walk. The
        // second reset below leaves it at its start for the sender of the message, who holds the
        // same list.
        objects->reset();
        ZUtils::forEachOffering<ZUtils::Unknown>(objects, [&](ZUtils::Unknown* clip) {
            // A clip for which no entry is found is passed over.
            if (ZUtils::Ptr<Entry> entry = findObjectEntry(clip))
                entries->notifyEntry(kObjectLifetimeMessage, entry.get(), nullptr);
        });
        objects->reset();
    }
    // A field's text: a text variant's.
    static std::string contextText(ZMessage::Message* context, uint32_t id)
    {
        // The text belongs to the variant, which is released on return, so the function returns a
        // copy as a string. A missing field, another kind of value and a null text all read as
        // empty.
        ZUtils::Ptr<Variant> variant = messageObject<Variant>(context, id);
        const char* text = nullptr;
        if (!variant || ZUtils::failed(variant->getText(&text)) || !text)
            return {};
        return text;
    }

    static void showImported(ZUtils::UnknownCollector* objects)
    {
        ZUtils::Ptr<SelectionService> views = createHostService<SelectionService>(kSelectionServiceClass);
        if (!views)
            return;
        objects->reset();
        // Every clip with an entry is passed to the selection in list order.
        ZUtils::forEachItem(objects, [&](ZUtils::Unknown* item) {
            if (ZUtils::Ptr<Entry> entry = findEntry(item))
                views->select(entry.get());
        });
    }
};

// From here on static objects register the classes when the plug-in is loaded. Their order in the
// file is the order in which they are built.
const PluginSingleton<MediaHandlerImpl> sMediaHandler(kMediaHandlerClass, "ZStudio::CMediaHandler", "MediaHandler",
                                                      "zsscene");
using ClipSceneInterfaceDescBase = BasedInterfaceDesc<Clip, MediaObject>;
const SceneDescClass<ClipSceneInterfaceDescBase> sClipInterfaceDesc(Clip::kIID, "ZStore::Clip", "zsscene");
using CClipSceneClassDescBase = FlaggedClassDesc<ZStore::CClip, kClipClassFlags>;
const SceneDescClass<CClipSceneClassDescBase> sClipClassDesc(ZStore::CClip::kCLSID, "ZStore::CClip", "zsscene");
const PluginSingleton<ImportCmdImpl> sImportCommand(kImportClipCommandClass,
                                                    "ZStudio::StdObjClipHelpers::ImportCmdImpl",
                                                    "Import a media object", "zsscene");
// Registered to give a new object for each request, unlike the handler and the command: every
// action carries its own source and key, so two imports must not share one.
const PluginNewEachTime<ImportActionImpl> sImportAction(kImportActionClass,
                                                        "ZStudio::StdObjClipHelpers::ImportActionImpl",
                                                        "ClipImportActionImpl", "zsscene");

} // namespace

const ZUtils::UUID& clipClassDescClass()
{
    // Worked out on the first call and kept, so the reference returned is the same each time and
    // stays valid while the plug-in is loaded. The language makes this first initialisation happen
    // once, even with several threads.
    static const ZUtils::UUID id = descriptionClassId(ZStore::CClip::kCLSID, "ZStore::CClip");
    return id;
}

} // namespace ZStudio
