// The host's media registries as the editors reach them, by class id: viewer plug-ins
// registered by MIME type and file extension and looked up again (a later registration
// of a type taking the place of the first), and a viewer opening a media object, given
// or held by an entry, in a window of its own that shows the plug-in's widget; and the
// highlighter that colours script text in a text edit.
#include <string>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "MediaViewerWindow.h"
#include "ScriptHighlighter.h"
#include "ziotest/MemoryMedia.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostMedia.h"
#include "zsdescriptions/HostScripts.h"
#include "zstudiohosttest/MediaLabelViewer.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace {

// Drives the host's two media registries and looks at the top-level windows that result. The
// handler registry maps a MIME type to a viewer plug-in's class id and an extension to a MIME
// type; the viewer registry turns a type into a viewer, or an entry into an open window. A type
// has to be registered with the first before the second can serve it. TextViewerPlugin puts its
// media's type and size in a label the tests can find, and MediaEntry supplies entries without a
// database.
constexpr ZUtils::UUID kTextViewerClass = ZUtils::UUID::literal("{BF5FC574-F9BB-4A7B-A2FF-D1F88F5EFB44}");
constexpr ZUtils::UUID kUninstalledClass = ZUtils::UUID::literal("{4BB8DE47-898B-4726-968D-9F973160AB23}");

// Shows the MIME type and the size of its media in a label.
struct MediaText {
    static constexpr const char* kLabelName = "mediaText";
    static QString of(ZIO::MediaObject* media)
    {
        return QString::fromUtf8(media->mimeType()) + ", " + QString::number(media->size()) + " bytes";
    }
};
using TextViewerPlugin = ZStudioHostTest::MediaLabelViewer<MediaText>;

// An entry of an object that is a media object.
class MediaEntry final : public ZUtils::Implement<ZStudio::Entry> {
public:
    // The entry has to hold a reference of its own: the tests pass the pointer of a temporary that
    // ends with the statement. Null is allowed and makes an entry with nothing to open.
    explicit MediaEntry(ZIO::MediaObject* media) : mMedia(media) {}
    ZUtils::Result getObjectId(ZStudio::ObjectId*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    const char* getName() override { return "clip"; }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    // Hands out whatever interface the media object answers for, so an opener reaches the media by
    // asking the entry. The result is cleared first, so without media the caller gets kNoInterface
    // and a null pointer.
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override
    {
        *out = nullptr;
        return mMedia ? mMedia->queryInterface(iid, out) : ZUtils::kNoInterface;
    }

private:
    ZUtils::Ptr<ZIO::MediaObject> mMedia;
};

class MediaRegistries : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(media);
        ASSERT_TRUE(viewers);
    }
    // Runs before the fixture's members are destroyed, so the windows go while the plug-in class
    // is still registered. A window left behind would also be counted by a later test that expects
    // exactly one.
    void TearDown() override
    {
        for (QWidget* window : viewerWindows())
            delete window;
    }

    // Top-level widgets include hidden ones, so a window closed but not yet deleted is still
    // listed. The list is a copy, so TearDown can delete windows while walking it.
    static QList<QWidget*> viewerWindows()
    {
        QList<QWidget*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == ZStudioHost::MediaViewerWindow::kObjectName)
                found.push_back(window);
        }
        return found;
    }

    // Registered for the life of one test. The registries may keep what they are given for longer,
    // and no test takes its registrations back, so each uses MIME types of its own.
    ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TextViewerPlugin>> plugin{
        kTextViewerClass, "HostTest::TextViewerPlugin", "Text viewer"};
    ZUtils::Ptr<ZStudio::MediaHandlerRegistry> media{ZStudio::kMediaHandlerRegistryClass};
    ZUtils::Ptr<ZStudio::MediaViewerRegistry> viewers{ZStudio::kMediaViewerRegistryClass};
};

TEST_F(MediaRegistries, AreOneEachForTheHost)
{
    ZUtils::Ptr<ZStudio::MediaHandlerRegistry> again(ZStudio::kMediaHandlerRegistryClass);
    ZUtils::Ptr<ZStudio::MediaViewerRegistry> viewersAgain(ZStudio::kMediaViewerRegistryClass);
    EXPECT_EQ(again.get(), media.get());
    EXPECT_EQ(viewersAgain.get(), viewers.get());
}

TEST_F(MediaRegistries, FindViewerPluginsByMimeTypeAndTypesByExtension)
{
    ASSERT_EQ(media->registerViewer("text/x-test", "tst TXTEST", kTextViewerClass), ZUtils::kSuccess);
    // A null extension list is accepted, and the class id is not tried out here: registration
    // succeeds, and only getViewerPlugin() below finds that nothing can be made from it.
    ASSERT_EQ(media->registerViewer("image/x-test", nullptr, kUninstalledClass), ZUtils::kSuccess);

    ZUtils::Ptr<ZStudio::MediaViewerPlugin> first, second, none;
    EXPECT_EQ(media->getViewerPlugin("text/x-test", first.put()), ZUtils::kSuccess);
    EXPECT_EQ(media->getViewerPlugin("text/x-test", second.put()), ZUtils::kSuccess);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "each is made anew by its class id";

    struct Missing {
        const char* mimeType;
        const char* why;
    };
    for (const Missing& missing :
         {Missing{"TEXT/X-TEST", "MIME types compare exactly"}, Missing{"text/x-other", "never registered"},
          Missing{"image/x-test", "its class is not installed"}, Missing{nullptr, "none"}}) {
        // Filled before each lookup, so the null check below cannot pass merely because the
        // pointer was null all along.
        none = ZUtils::Ptr<ZStudio::MediaViewerPlugin>(first);
        EXPECT_EQ(media->getViewerPlugin(missing.mimeType, none.put()), ZUtils::kFailure) << missing.why;
        EXPECT_FALSE(none) << missing.why;
    }

    EXPECT_STREQ(media->getMimeType("tst"), "text/x-test");
    EXPECT_STREQ(media->getMimeType("TxTest"), "text/x-test") << "extensions compare without regard to case";
    EXPECT_EQ(media->getMimeType("png"), nullptr);
    EXPECT_EQ(media->getMimeType(nullptr), nullptr);
    EXPECT_EQ(media->registerViewer("", "bad", kTextViewerClass), ZUtils::kInvalidData);
    EXPECT_EQ(media->getMimeType("bad"), nullptr);
}

TEST_F(MediaRegistries, ALaterRegistrationOfATypeTakesThePlaceOfTheFirst)
{
    ASSERT_EQ(media->registerViewer("audio/x-test", "old", kUninstalledClass), ZUtils::kSuccess);
    ASSERT_EQ(media->registerViewer("audio/x-test", "new", kTextViewerClass), ZUtils::kSuccess);

    ZUtils::Ptr<ZStudio::MediaViewerPlugin> plugin;
    // Success shows which class the type now has, since the first one registered could not be
    // made. The extensions go with it: "old" no longer leads to the type, "new" does.
    EXPECT_EQ(media->getViewerPlugin("audio/x-test", plugin.put()), ZUtils::kSuccess);
    EXPECT_EQ(media->getMimeType("old"), nullptr);
    EXPECT_STREQ(media->getMimeType("new"), "audio/x-test");
}

TEST_F(MediaRegistries, AViewerOpensTheMediaInAWindowOfItsOwn)
{
    ASSERT_EQ(media->registerViewer("text/x-shown", "shown", kTextViewerClass), ZUtils::kSuccess);
    auto clip = ZUtils::make<ZIOTest::MemoryMedia>("twelve bytes", "text/x-shown", "memory:notes.shown");

    ZUtils::Ptr<ZStudio::MediaViewer> viewer;
    ASSERT_EQ(viewers->getViewer("text/x-shown", viewer.put()), ZUtils::kSuccess);
    ASSERT_EQ(viewer->run(0, clip.get()), ZUtils::kSuccess);

    QList<QWidget*> windows = viewerWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_EQ(windows[0]->windowTitle(), "memory:notes.shown");
    auto* text = windows[0]->findChild<QLabel*>("mediaText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "text/x-shown, 12 bytes");
    EXPECT_TRUE(text->isVisible());

    // Closing the window deletes it, with the plug-in's handler and widget.
    QPointer<QWidget> closed = windows[0];
    closed->close();
    // close() only posts the deletion, and no event loop runs in the test to deliver it. Without
    // this call the window would still be alive and both checks below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(viewerWindows().isEmpty());
}

TEST_F(MediaRegistries, OpenTheMediaOfAnEntryInTheViewerOfItsType)
{
    ASSERT_EQ(media->registerViewer("text/x-entry", nullptr, kTextViewerClass), ZUtils::kSuccess);
    auto shown = ZUtils::make<MediaEntry>(ZUtils::make<ZIOTest::MemoryMedia>("abc", "text/x-entry").get());
    auto unviewed = ZUtils::make<MediaEntry>(ZUtils::make<ZIOTest::MemoryMedia>("abc", "text/x-unviewed").get());
    auto empty = ZUtils::make<MediaEntry>(nullptr);

    // Three ways to have nothing to open: a type without a viewer, an entry whose getObject()
    // fails, and no entry at all. Each must fail without leaving a window.
    EXPECT_EQ(viewers->openViewer(unviewed.get(), 0), ZUtils::kFailure);
    EXPECT_EQ(viewers->openViewer(empty.get(), 0), ZUtils::kFailure);
    EXPECT_EQ(viewers->openViewer(nullptr, 0), ZUtils::kFailure);
    EXPECT_TRUE(viewerWindows().isEmpty());

    ASSERT_EQ(viewers->openViewer(shown.get(), 1), ZUtils::kSuccess);
    QList<QWidget*> windows = viewerWindows();
    ASSERT_EQ(windows.size(), 1);
    auto* text = windows[0]->findChild<QLabel*>("mediaText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "text/x-entry, 3 bytes");
}

TEST_F(MediaRegistries, RefuseWhatIsNoViewableMedia)
{
    ASSERT_EQ(media->registerViewer("text/x-refused", nullptr, kTextViewerClass), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::MediaViewer> viewer;
    EXPECT_EQ(viewers->getViewer("text/x-unknown", viewer.put()), ZUtils::kFailure);
    EXPECT_FALSE(viewer);
    ASSERT_EQ(viewers->getViewer("text/x-refused", viewer.put()), ZUtils::kSuccess);
    // The type has a viewer, so getViewer() succeeded and the refusal must come from run(), for
    // null and for an object of another kind.
    EXPECT_EQ(viewer->run(0, nullptr), ZUtils::kFailure);
    EXPECT_EQ(viewer->run(0, viewers.get()), ZUtils::kFailure) << "not a media object";
    EXPECT_TRUE(viewerWindows().isEmpty());

    // A media object the open database does not hold has no entry.
    auto loose = ZUtils::make<ZIOTest::MemoryMedia>("x", "text/x-refused");
    ZUtils::Ptr<ZStudio::Entry> entry;
    EXPECT_EQ(media->findEntry(loose.get(), entry.put()), ZUtils::kFailure);
    EXPECT_FALSE(entry);
    EXPECT_EQ(media->findEntry(nullptr, entry.put()), ZUtils::kFailure);
}

// The format the highlighter gave the character at (line, column) of the edit: "keyword",
// "literal", "comment" or "" for plain text.
std::string colourAt(QTextEdit& edit, int line, int column)
{
    // setPlainText() makes one block of each line, so the line number is the block number. The
    // highlighter's formats lie in the block's layout, not in the document's own character
    // formats, so they are read there.
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        // A range covers start up to but not including start + length: the keyword int at 0 with
        // length 3 takes columns 0 to 2, and column 3 falls outside.
        if (column < range.start || column >= range.start + range.length)
            continue;
        if (range.format == ZStudioHost::ScriptHighlighter::keywordFormat())
            return "keyword";
        if (range.format == ZStudioHost::ScriptHighlighter::literalFormat())
            return "literal";
        if (range.format == ZStudioHost::ScriptHighlighter::commentFormat())
            return "comment";
        return "other";
    }
    return "";
}

TEST_F(MediaRegistries, ColourScriptTextOnly)
{
    QTextEdit edit;
    EXPECT_EQ(viewers->createHighlighter("text/plain", &edit), nullptr);
    EXPECT_EQ(viewers->createHighlighter(ZStudio::kScriptMimeType, nullptr), nullptr);
    EXPECT_EQ(viewers->createHighlighter(nullptr, &edit), nullptr);
    QPointer<QSyntaxHighlighter> highlighter = viewers->createHighlighter(ZStudio::kScriptMimeType, &edit);
    ASSERT_NE(highlighter, nullptr);
    edit.setPlainText("int count = 2; // int here\n"
                      "string s = \"return \\\" do\"; int\n"
                      "/* void\n"
                      "   mixed */ void f() { }\n"
                      "intx = 'a';");
    const struct {
        int line, column;
        const char* colour;
    } cases[] = {
        {0, 0, "keyword"},  {0, 4, ""},         {0, 18, "comment"}, // a keyword in a line comment
        {1, 0, "keyword"},  {1, 12, "literal"}, {1, 22, "literal"}, // past an escaped quote
        {1, 27, "keyword"}, {2, 3, "comment"},  {3, 3, "comment"},  // a block comment over two lines
        {3, 12, "keyword"}, {4, 0, ""},         {4, 7, "literal"},  // a longer name is no keyword
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourAt(edit, c.line, c.column), c.colour) << c.line << ":" << c.column;
}

} // namespace
