// The clip's page and the import of files as clips in the editor host, over a
// database made here: the page shows a clip's media facts with its whole 64-bit length
// as text, its content type is typed as one undo step that the saved database keeps;
// an import is one step that undo deletes and redo makes again under the same object
// number without a further step; five files imported with a cancel after the third
// leave nothing; a drop takes the import types whatever their case and never the
// database formats; files dropped on the tree are announced imported; what is not a
// readable file is refused. The clip class's menu imports, a clip's menu edits it and
// opens it in its type's viewer.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostDrops.h"
#include "zsdescriptions/HostMedia.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostUIBuilder.h"
#include "zsdescriptions/StudioServices.h"
#include "zsscene/ClipEditor.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/MediaLabelViewer.h"
#include "zstudiohosttest/PageInput.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace {

using ShaderPages::entryNamed;
using ShaderPages::objectNamed;
using ZUtils::Ptr;

// The locals end in reverse order, the stream first, then the clip, then the writer, so the writer
// is the last to let go of the file.
void writeClips(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto clip = writer.create<ZStore::Clip>("notes", ZStore::CClip::kCLSID);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->setMimeType("text/plain"), ZUtils::kSuccess);
    Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
    uint32_t written = 0;
    // The text is exactly 12 bytes long, the length that the page, the preview and the saved file
    // are checked against.
    ASSERT_EQ(out->write("twelve bytes", 12, &written, true), ZUtils::kSuccess);
}

// A stored clip's MIME type and length, read from the file again ("<none>" without it).
std::string storedClip(const std::string& path, const char* name)
{
    // The file is opened afresh, so this sees what was saved and not what the editor holds in
    // memory. Save before calling it.
    ZStudioHostTest::DatabaseReader database(path);
    Ptr<ZStore::Clip> clip = database.object<ZStore::Clip>(name);
    if (!clip)
        return "<none>";
    // Type and length are joined by a blank, as in "text/plain 12". A clip without a type gives an
    // empty first part, so the text then starts with the blank.
    return std::string(clip->mimeType() ? clip->mimeType() : "") + " " + std::to_string(clip->size());
}

// A progress dialog that reports a cancel once `cancelAfter` files were reported done.
class CancellingProgress final : public ZUtils::Implement<ZStudio::ProgressDialog> {
public:
    explicit CancellingProgress(int cancelAfter) : mCancelAfter(cancelAfter) {}
    ZUtils::Result setLabel(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result setButtonText(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result show() override { return ZUtils::kSuccess; }
    // Each call counts as one file done, whatever fraction it is given.
    ZUtils::Result setProgress(float) override
    {
        ++mDone;
        return ZUtils::kSuccess;
    }
    bool wasCancelled() override { return mDone + 1 >= mCancelAfter; }

private:
    int mCancelAfter;
    int mDone = 0;
};

constexpr ZUtils::UUID kPreviewClass = ZUtils::UUID::literal("{0D3C0E51-6B44-4F5B-9B7B-36A1D0B3C7E2}");

// A viewer of "text/plain" whose preview is a label with the media's size.
struct SizeText {
    // The tests find the preview by this name, so the same text stands in their lookups.
    static constexpr const char* kLabelName = "clipPreview";
    static QString of(ZIO::MediaObject* media) { return QString::number(media->size()) + " bytes"; }
};
using SizeViewer = ZStudioHostTest::MediaLabelViewer<SizeText>;

class ClipImport : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        // The database is filled by the function given to open. The macro ends SetUp if the
        // writing or the opening fails. The copy is made only when the environment variable is
        // set, and it replaces an earlier copy.
        ASSERT_NO_FATAL_FAILURE(open("clips.zml2", [](const std::string& path) {
            writeClips(path);
            // A copy to open in the editor by hand.
            if (const char* keep = std::getenv("Z_CLIP_DATABASE_COPY"))
                std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
        }));
        // The tests compare absolute step counts, so each of them has to start from an empty
        // history.
        ZStudioHost::hostActions()->clear();
    }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when its path is returned. A file of the same name is overwritten.
    std::string makeFile(const std::string& name, const std::string& text)
    {
        const std::string file = folder / name;
        std::ofstream(file) << text;
        return file;
    }
    // A missing row gives a text of its own, so it cannot be mistaken for a row that is there but
    // empty, such as the encoding.
    QString shown(const char* key)
    {
        auto* edit = window.findChild<QLineEdit*>(key);
        return edit ? edit->text() : "<no row>";
    }
};

TEST_F(ClipImport, PageShowsTheMediaFactsAndTypesTheContentTypeAsOneStep)
{
    // The registration is a local, so the viewer's class is known for the length of this test. It
    // has to be in place before the clip is selected, because the page looks for a viewer when it
    // is built.
    ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SizeViewer>> viewer{kPreviewClass,
                                                                                       "ClipTest::SizeViewer", "Sizes"};
    Ptr<ZStudio::MediaHandlerRegistry> media(ZStudio::kMediaHandlerRegistryClass);
    ASSERT_TRUE(media);
    // Ties the content type to the class id; the factory registered above is what makes the viewer
    // from that id.
    ASSERT_EQ(media->registerViewer("text/plain", "txt", kPreviewClass), ZUtils::kSuccess);
    select("notes");
    // The viewer of the clip's type previews it below the facts.
    auto* preview = window.findChild<QLabel*>("clipPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text(), "12 bytes");
    EXPECT_EQ(shown(ZStudio::kClipContentTypeKey), "text/plain");
    EXPECT_EQ(shown(ZStudio::kClipContentLengthKey), "12");
    auto* length = window.findChild<QLineEdit*>(ZStudio::kClipContentLengthKey);
    auto* uri = window.findChild<QLineEdit*>(ZStudio::kClipURIKey);
    ASSERT_TRUE(length && uri);
    // Either way of keeping the user from typing is accepted, read-only or disabled.
    EXPECT_TRUE(length->isReadOnly() || !length->isEnabled());
    EXPECT_TRUE(uri->isReadOnly() || !uri->isEnabled());

    auto* type = window.findChild<QLineEdit*>(ZStudio::kClipContentTypeKey);
    ASSERT_NE(type, nullptr);
    // Typed through the widget as a user would, so the change takes the page's own way to the clip
    // and into the history.
    ZStudioHostTest::typeInto(type, "text/x-script.zscript");
    Ptr<ZStore::Clip> clip = objectNamed<ZStore::Clip>("notes");
    ASSERT_TRUE(clip);
    EXPECT_STREQ(clip->mimeType(), "text/x-script.zscript");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    // The same clip object is looked at before and after, so undo has changed it in place; the row
    // on the page must follow without a new selection.
    EXPECT_STREQ(clip->mimeType(), "text/plain");
    EXPECT_EQ(shown(ZStudio::kClipContentTypeKey), "text/plain");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    // The test gives up its own reference to the clip before the database is saved and read back.
    clip = nullptr;

    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    // The redone type is what was saved, and the length is still 12: changing the type leaves the
    // bytes alone.
    EXPECT_EQ(storedClip(path, "notes"), "text/x-script.zscript 12");
}

// A stored clip without a source names itself "clip:" and its name; its encoding is
// empty; the URI, encoding and length ignore writes; the ideal packet size is typed as
// one undo step; a clip type without a viewer shows the facts alone.
// The labels named "clipPreview" in all the program's windows.
int previewsShown()
{
    // All top-level windows are searched because a viewer opens outside the main window. Hidden
    // labels are left out, so a closed viewer no longer counts.
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLabel* label : top->findChildren<QLabel*>("clipPreview"))
            count += label->isVisible() ? 1 : 0;
    return count;
}

// The clip class's menu imports without an object; a clip's menu offers the host's
// Edit and, when a viewer shows its type, "View", which opens the clip in the viewer.
TEST_F(ClipImport, TheClipMenusImportWithoutAnObjectAndOfferEditAndTheClipsViewer)
{
    // Sorted by class, the tree puts the clip under an item for its class, and that parent item is
    // the one whose menu is wanted.
    window.setTreeByClass(true);
    QTreeWidgetItem* notes = ZStudioHostTest::itemOf(window, "notes");
    ASSERT_TRUE(notes && notes->parent());
    // Gives the texts of an item's menu without its separators, whose texts would mean nothing in
    // the comparison.
    auto texts = [&](QTreeWidgetItem* item, QMenu& menu) {
        QStringList shown;
        for (QAction* action : window.contextActions(item, &menu))
            if (!action->isSeparator())
                shown << action->text();
        return shown;
    };
    // Each question gets a menu of its own, so actions offered earlier do not mix with those
    // offered after the viewer is registered.
    QMenu classMenu;
    EXPECT_TRUE(texts(notes->parent(), classMenu).contains("Import Clip..."))
        << texts(notes->parent(), classMenu).join("|").toStdString();
    QMenu plain;
    QStringList offered = texts(notes, plain);
    EXPECT_TRUE(offered.contains("Edit")) << offered.join("|").toStdString();
    // This has to be asked before the registration below, which is what makes "View" appear.
    EXPECT_FALSE(offered.contains("View")) << "no viewer shows text/plain yet";

    ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SizeViewer>> viewer{kPreviewClass,
                                                                                       "ClipTest::SizeViewer", "Sizes"};
    Ptr<ZStudio::MediaHandlerRegistry> media(ZStudio::kMediaHandlerRegistryClass);
    ASSERT_TRUE(media);
    ASSERT_EQ(media->registerViewer("text/plain", "txt", kPreviewClass), ZUtils::kSuccess);
    // The menu is asked for again, since the offer depends on the viewers registered at that
    // moment.
    QMenu viewed;
    QAction* view = nullptr;
    for (QAction* action : window.contextActions(notes, &viewed))
        if (action->text() == "View")
            view = action;
    ASSERT_NE(view, nullptr);
    // The number is compared with the one before the click and not with 1, so previews that are
    // already open do no harm.
    const int before = previewsShown();
    view->trigger();
    // Lets the events waiting after the click be handled before the labels are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(previewsShown(), before + 1) << "the viewer did not show the clip";
    // Closes the viewer's window but not the main one, so its visible preview is not counted or
    // found later. The list of windows is a copy, so closing one inside the loop does not disturb
    // it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible() && !top->findChildren<QLabel*>("clipPreview").isEmpty())
            top->close();
}

TEST_F(ClipImport, PageNamesAStoredClipByItsNameAndTypesItsPacketSize)
{
    select("notes");
    EXPECT_EQ(shown(ZStudio::kClipURIKey), "clip:notes");
    EXPECT_EQ(shown(ZStudio::kClipContentEncodingKey), "");
    // This test registers no viewer class, so the page has the facts but no preview.
    EXPECT_EQ(window.findChild<QLabel*>("clipPreview"), nullptr);
    for (const char* key : {ZStudio::kClipURIKey, ZStudio::kClipContentEncodingKey, ZStudio::kClipContentLengthKey}) {
        auto* edit = window.findChild<QLineEdit*>(key);
        ASSERT_NE(edit, nullptr) << key;
        EXPECT_TRUE(edit->isReadOnly() || !edit->isEnabled()) << key;
    }
    // The row is a group of widgets under the key's name; the value itself sits in a spin box
    // inside it called "number".
    auto* packet = window.findChild<QWidget*>(ZStudio::kClipIdealPacketSizeKey);
    ASSERT_NE(packet, nullptr);
    auto* number = packet->findChild<QSpinBox*>("number");
    ASSERT_NE(number, nullptr);
    Ptr<ZStore::Clip> clip = objectNamed<ZStore::Clip>("notes");
    ASSERT_TRUE(clip);
    // The starting size is read from the clip and not written down here, so undo is checked
    // against the true earlier value whatever the default is.
    const uint32_t before = clip->getIdealPacketSize();
    EXPECT_EQ(number->value(), static_cast<int>(before));
    ZStudioHostTest::typeInto(number, "4096");
    EXPECT_EQ(clip->getIdealPacketSize(), 4096u);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(clip->getIdealPacketSize(), before);
    // The page follows the undo as well: the spin box shows the old size again without a new
    // selection.
    EXPECT_EQ(number->value(), static_cast<int>(before));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(clip->getIdealPacketSize(), 4096u);
}

TEST_F(ClipImport, ImportIsOneStepUndoneByDeletingAndRedoneUnderItsObjectNumber)
{
    // The text has 13 bytes, the length looked for in the saved file at the end.
    const std::string file = makeFile("poem.txt", "roses are red");
    Ptr<ZStudio::MediaHandler> media(ZStudio::kMediaHandlerClass);
    ASSERT_TRUE(media);
    Ptr<ZUtils::UnknownCollector> objects;
    Ptr<ZUtils::StringCollector> files;
    // No name is given, so the clip takes the file's name without its extension, "poem".
    ASSERT_EQ(media->importClips(file.c_str(), nullptr, nullptr, 0, objects.put(), files.put()), ZUtils::kSuccess);
    ASSERT_TRUE(objects && files);
    EXPECT_EQ(objects->remaining(), 1u);
    // Undo is about to delete the clip, so the test first drops its references to it, here and
    // with the entry below. Only the object number is kept for comparison.
    objects = nullptr;
    files = nullptr;
    Ptr<ZStudioHost::EntryImpl> poem = entryNamed("poem");
    ASSERT_TRUE(poem);
    const uint32_t oid = poem->oid();
    poem = nullptr;
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Import Clip: poem");

    // Undo removes the entry altogether, so the redo that follows has to make a new one. It is
    // looked up by name again, and its number must equal the one noted before.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FALSE(entryNamed("poem"));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    poem = entryNamed("poem");
    ASSERT_TRUE(poem);
    EXPECT_EQ(poem->oid(), oid);
    poem = nullptr;
    // The redo recorded nothing more: the history still holds the one step, done.
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    // Had the redo recorded an import of its own, the count would be 2.
    EXPECT_FALSE(ZStudioHost::hostActions()->canRedo());

    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    // Only the part from the last blank on is compared, the length: "text/plain 13" would give "
    // 13". The type that the import chose is left open.
    EXPECT_EQ(storedClip(path, "poem").substr(storedClip(path, "poem").rfind(' ')), " 13");
}

TEST_F(ClipImport, CancellingAfterTheThirdOfFiveFilesLeavesNothing)
{
    ZUtils::CStringCollector chosen;
    for (int i = 1; i <= 5; ++i) {
        const std::string file = makeFile("part" + std::to_string(i) + ".txt", "part " + std::to_string(i));
        const char* item = file.c_str();
        chosen->add(1, &item);
    }
    Ptr<ZStudio::ClipFilesImport> import(ZStudio::kMediaHandlerClass);
    ASSERT_TRUE(import);
    // The cancel comes while files are still waiting, so the clips made before it have to be taken
    // back as well.
    Ptr<CancellingProgress> progress = ZUtils::make<CancellingProgress>(3);
    Ptr<ZUtils::UnknownCollector> objects;
    Ptr<ZUtils::StringCollector> files;
    EXPECT_EQ(import->importFiles(chosen.get(), nullptr, nullptr, progress.get(), objects.put(), files.put()),
              ZUtils::kFailure);
    // A cancelled import hands out no collectors at all. A single import that fails on its file
    // differs: there the object collector exists and is empty.
    EXPECT_FALSE(objects);
    EXPECT_FALSE(files);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(entryNamed(("part" + std::to_string(i)).c_str())) << i;
    // Taking the clips back is not a step either; the user has nothing to undo after a cancel.
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);

    // Without a cancel the five are one step.
    ASSERT_EQ(import->importFiles(chosen.get(), nullptr, nullptr, nullptr, objects.put(), files.put()),
              ZUtils::kSuccess);
    // The same import object is used again, so a cancel must leave nothing in it that stops the
    // next run. Without a progress dialog nothing can cancel.
    EXPECT_EQ(objects->remaining(), 5u);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Import Clip Files");
    // One undo removes all five clips, as they were recorded under one step.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(entryNamed(("part" + std::to_string(i)).c_str())) << i;
}

TEST_F(ClipImport, DropTakesImportTypesInAnyCaseAndNeverDatabaseFormats)
{
    Ptr<ZStudio::MediaHandler> media(ZStudio::kMediaHandlerClass);
    Ptr<ZUtils::StringCollector> extensions, types;
    ASSERT_EQ(media->getImportTypes(extensions.put(), types.put()), ZUtils::kSuccess);
    const std::vector<std::string> known = ZUtils::textsOf(extensions.get());
    ASSERT_FALSE(known.empty());
    // None of these may be offered as an import type, which is also why files with these endings
    // are left alone in the drop below.
    for (const char* database : {"z2", "zml2", "zcom"})
        EXPECT_EQ(std::count(known.begin(), known.end(), database), 0) << database;
    // The drop of "LOUD.ZS" says something about case only if the lower-case "zs" is a known type.
    ASSERT_NE(std::find(known.begin(), known.end(), "zs"), known.end());

    ZUtils::CStringCollector dropped;
    // One file of a known type in capitals among three database files: the mixed list shows that
    // the good file is taken and the others are passed over.
    std::vector<std::string> names = {makeFile("LOUD.ZS", "print(1)"), makeFile("world.z2", "x"),
                                      makeFile("layout.zml2", "x"), makeFile("classes.zcom", "x")};
    for (const std::string& name : names) {
        const char* item = name.c_str();
        dropped->add(1, &item);
    }
    Ptr<ZStudio::DropPlugin> drops;
    // The drop interface is another side of the same media object, reached by query and not
    // created anew.
    ASSERT_EQ(drops.query(media.get()), ZUtils::kSuccess);
    // Asking only, or dropping on an object, imports nothing.
    EXPECT_EQ(drops->drop(nullptr, false, "", ZStudio::kSceneTreeKind, dropped.get(), "link"), ZUtils::kSuccess);
    // The flag is true here, so this is a real drop, but it has a target object and is refused.
    // The call before it has the flag false and only asks, so it succeeds without importing.
    EXPECT_EQ(drops->drop(media.get(), true, "", ZStudio::kSceneTreeKind, dropped.get(), "link"), ZUtils::kFailure);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);

    // With no target and the flag true the drop is carried out. It succeeds although three of the
    // four files are skipped, and the history gains a single step.
    EXPECT_EQ(drops->drop(nullptr, true, "", ZStudio::kSceneTreeKind, dropped.get(), "link"), ZUtils::kSuccess);
    EXPECT_TRUE(entryNamed("LOUD"));
    for (const char* refused : {"world", "layout", "classes"})
        EXPECT_FALSE(entryNamed(refused)) << refused;
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
}

// The entries whose objects the host announces imported or reloaded, by name.
class ReloadListener final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    // Hears every message of the sender it is subscribed to and keeps those that have both an
    // entry and the lifetime type. The rest are passed over with success, so listening never looks
    // like a failure to the sender.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (ZUtils::Ptr<ZStudio::Entry> entry = ZStudio::messageObject<ZStudio::Entry>(message, ZStudio::kEntryField);
            entry && message->getType() == ZStudio::kObjectLifetimeMessage)
            heard.push_back(entry->getName());
        return ZUtils::kSuccess;
    }
    // Names are kept in order of arrival and repeats are not merged, so a clip announced twice
    // would fail the comparison with a list of one name.
    std::vector<std::string> heard;
};

TEST_F(ClipImport, FilesDroppedOnTheTreeAreAnnouncedImported)
{
    Ptr<ReloadListener> listener = ZUtils::make<ReloadListener>();
    Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
    // The entry manager is the sender to listen to; the same pair of pointers is needed again to
    // unsubscribe.
    ASSERT_EQ(ZStudio::getMessageService()->subscribe(manager.get(), listener.get()), ZUtils::kSuccess);
    QMimeData files;
    // A file dragged in arrives as a local file URL, so the path is wrapped as one.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(makeFile("tune.zs", "print(2)")))});
    EXPECT_TRUE(window.dropOnTree(nullptr, &files, false, false, true));
    // Unsubscribed before the checks, so nothing that happens later can add to the list being
    // compared.
    ZStudio::getMessageService()->unsubscribe(manager.get(), listener.get());
    EXPECT_TRUE(entryNamed("tune"));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"tune"});
}

// Import Clip run as a command announces the clip it made, as a drop does.
TEST_F(ClipImport, TheImportCommandAnnouncesTheClipItMade)
{
    Ptr<ReloadListener> listener = ZUtils::make<ReloadListener>();
    Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
    ASSERT_EQ(ZStudio::getMessageService()->subscribe(manager.get(), listener.get()), ZUtils::kSuccess);
    ZMessage::CMessage context;
    Ptr<ZStudio::Variant> fileName = ZStudio::newVariant();
    ASSERT_TRUE(context && fileName);
    context->setType(ZStudio::kCommandContextMessage);
    // The file name travels as a variant inside the context, in the field the command reads it
    // from.
    fileName->setText(makeFile("chime.wav", "RIFF....").c_str());
    context->addObjectField(ZStudio::kFileNameField, fileName.get());
    Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ASSERT_TRUE(executor);
    // The context carries no clip name, so the clip is called "chime" after its file.
    EXPECT_EQ(executor->executeByClassId(ZStudio::kImportClipCommandClass, context.get()), ZUtils::kSuccess);
    ZStudio::getMessageService()->unsubscribe(manager.get(), listener.get());
    EXPECT_TRUE(entryNamed("chime"));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"chime"});
}

TEST_F(ClipImport, WhatIsNotAReadableFileIsRefusedAndMakesNothing)
{
    Ptr<ZStudio::MediaHandler> media(ZStudio::kMediaHandlerClass);
    // Counted beforehand, since the database already has entries; afterwards the number must be
    // the same.
    const size_t before = ZStudioHost::hostEntries()->entries().size();
    const std::string inner = folder / "inner.txt";
    // A folder with a file's name: the path exists, so a mere test for existence would let it
    // through.
    std::filesystem::create_directory(inner);
    for (const std::string& name : {folder / "missing.txt", inner}) {
        // A new recorder for each path, so each refusal must log its own single message.
        ZTest::LogRecorder log;
        Ptr<ZUtils::UnknownCollector> objects;
        Ptr<ZUtils::StringCollector> files;
        EXPECT_EQ(media->importClips(name.c_str(), nullptr, nullptr, 0, objects.put(), files.put()), ZUtils::kFailure)
            << name;
        EXPECT_EQ(log.count("Couldn't import"), 1u) << name;
        // Even a failed import hands back an object collector, here an empty one, so a caller can
        // look into it without a null check.
        ASSERT_TRUE(objects);
        EXPECT_EQ(objects->remaining(), 0u);
    }
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), before);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 0u);
}

TEST_F(ClipImport, ImportCommandTakesTheFileAndNameOfItsContext)
{
    const std::string file = makeFile("song.wav", "RIFF....");
    ZMessage::CMessage context;
    ASSERT_TRUE(context);
    context->setType(ZStudio::kCommandContextMessage);
    Ptr<ZStudio::Variant> fileName = ZStudio::newVariant();
    Ptr<ZStudio::Variant> clipName = ZStudio::newVariant();
    fileName->setText(file.c_str());
    // Given both a file and a name, the command uses the name: the clip becomes "theme", and no
    // "song" appears.
    clipName->setText("theme");
    context->addObjectField(ZStudio::kFileNameField, fileName.get());
    context->addObjectField(ZStudio::kNewValueObjectField, clipName.get());
    Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ASSERT_TRUE(executor);
    ASSERT_EQ(executor->executeByClassId(ZStudio::kImportClipCommandClass, context.get()), ZUtils::kSuccess);
    EXPECT_TRUE(entryNamed("theme"));
    EXPECT_FALSE(entryNamed("song"));
    Ptr<ZMessage::Field> imported;
    // The context carries results back too: after the run it has a field for the imported files
    // that the test did not put there.
    EXPECT_EQ(context->getField(ZStudio::kImportedFilesField, imported.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    // The step is named after the clip, not after the file it came from.
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Import Clip: theme");

    Ptr<ZStudio::ImmediateCommand> command(ZStudio::kImportClipCommandClass);
    ASSERT_TRUE(command);
    // The same text is looked for in the menu of the clip class, so the two have to change
    // together.
    EXPECT_STREQ(command->getText(), "Import Clip...");
    EXPECT_STREQ(command->getName(), "zstudio:scene:import");
}

// A tool bar's item list: its first list takes what is added.
class ItemList final : public ZUtils::Implement<ZStudio::UIItemList> {
public:
    // Only index 0 exists. The out pointer is cleared first, so a caller that asks for another
    // index gets a failure and null.
    ZUtils::Result getSubList(uint32_t index, ZStudio::UIItemList** out) override
    {
        *out = nullptr;
        if (index != 0)
            return ZUtils::kFailure;
        // Made on the first request and kept, so later requests get the same list and its items
        // add up. The caller receives a reference of its own through detach.
        if (!mInner)
            mInner = ZUtils::make<ItemList>();
        *out = Ptr<ZStudio::UIItemList>(mInner.get()).detach();
        return ZUtils::kSuccess;
    }
    // The list holds a reference to each command, so a command made only for this call stays
    // alive. The two numbers are ignored.
    ZUtils::Result addItem(ZUtils::Unknown* command, int32_t, int32_t) override
    {
        mItems.emplace_back(command);
        return ZUtils::kSuccess;
    }
    // Counts the first sub-list only. Items put straight into the outer list do not show, so a
    // command placed at the wrong level gives 0.
    size_t added() const { return mInner ? mInner->mItems.size() : 0; }

private:
    Ptr<ItemList> mInner;
    std::vector<Ptr<ZUtils::Unknown>> mItems;
};

TEST(ClipToolBar, OnlyTheToolBarKindWithTheFlagGetsTheImportCommand)
{
    Ptr<ZStudio::UIBuilder> builder(ZStudio::kMediaHandlerClass);
    ASSERT_TRUE(builder);
    struct Case {
        int32_t kind;
        bool flag;
        size_t added;
    };
    // The kind and the flag are both needed: the tool bar without the flag gets nothing, and
    // neither does another kind with it. buildUI reports success in all three cases, so the count
    // is what tells them apart.
    for (const Case& c :
         {Case{ZStudio::kToolBarKind, true, 1}, Case{ZStudio::kToolBarKind, false, 0}, Case{1, true, 0}}) {
        Ptr<ItemList> target = ZUtils::make<ItemList>();
        EXPECT_EQ(builder->buildUI(c.kind, target.get(), c.flag), ZUtils::kSuccess);
        EXPECT_EQ(target->added(), c.added) << c.kind << " " << c.flag;
    }
}

// An import read back from a project never reads its file again by itself.
TEST(ClipImportAction, ReadFromAProjectItsRedoRefusesToReadTheFile)
{
    // Both are made by class id and empty. One is written, the other filled from the archive, and
    // only the second is then asked to redo.
    Ptr<ZStudio::Persistable> written, read;
    ASSERT_EQ(written.create(ZStudio::kImportActionClass), ZUtils::kSuccess);
    ASSERT_EQ(read.create(ZStudio::kImportActionClass), ZUtils::kSuccess);
    ZIOTest::Archive archive(ZStudio::kArchiveCodecClass);
    ASSERT_NO_FATAL_FAILURE(
        archive.write([&](ZIO::Codec* writer) { ASSERT_EQ(written->persist(writer, 1), ZUtils::kSuccess); }));
    ASSERT_NO_FATAL_FAILURE(
        archive.read([&](ZIO::Codec* reader) { ASSERT_EQ(read->persist(reader, 1), ZUtils::kSuccess); }));

    // The action interface belongs to the object that was just read, so the redo below runs on the
    // restored state.
    Ptr<ZStudio::Action> action;
    ASSERT_EQ(action.query(read.get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    // The redo fails and leaves one message in the log; it does not quietly report success without
    // a clip.
    EXPECT_EQ(action->redo(), ZUtils::kFailure);
    EXPECT_EQ(log.count("Couldn't redo the import"), 1u);
}

TEST(ClipImportFilter, GroupsTheExtensionsByMajorType)
{
    ZUtils::CStringCollector extensions, types;
    // The two collectors are matched by position, so each extension must be added in the same
    // round as its type. The order is mixed on purpose for the check below.
    const std::vector<std::pair<const char*, const char*>> pairs = {
        {"png", "image/png"}, {"wav", "audio/wav"}, {"jpg", "image/jpeg"}, {"z2", "application/x-z2"}};
    for (const auto& [extension, type] : pairs) {
        extensions->add(1, &extension);
        types->add(1, &type);
    }
    Ptr<ZStudio::ClipFilesImport> import(ZStudio::kMediaHandlerClass);
    ZUtils::String filter;
    ASSERT_TRUE(import);
    ASSERT_EQ(import->makeImportFilter(extensions.get(), types.get(), &filter), ZUtils::kSuccess);
    // The groups are ordered by major type, audio before image although png was added first.
    // Within a group the order of adding stays, so png comes before jpg. "All clips" joins the
    // groups in that same order, and z2, a database format, is in none of them.
    EXPECT_STREQ(filter.utf8(),
                 "All clips (*.wav *.png *.jpg);;audio files (*.wav);;image files (*.png *.jpg);;All files (*.*)");
}

} // namespace
