// A script container's page in the editor host, over a database made here: its box
// shows the script clip it runs (only text clips are offered), the script's text in the
// host's script editor and the container's stub script under "Skeleton"; what is typed
// and saved goes into the clip; a breakpoint set in the editor is kept in the project
// archive at version 1, comes back with it, and going to its source opens the
// container's page at its line; saving in the editor, or a lifetime event, compiles the
// script again; a script chosen or made new from the chooser is one step that undo
// takes back.
#include <cstdlib>
#include <set>
#include <string>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ProjectArchive.h"
#include "ScriptEditorImpl.h"
#include "ShaderPagesSupport.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zscene/ScriptContainer.h"
#include "zscripting/Interpreter.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScripts.h"
#include "zsdescriptions/StudioServices.h"
#include "zsscene/ScriptableEditor.h"
#include "zstore/Clip.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::objectNamed;
using ZUtils::Ptr;

constexpr const char* kFirstScript = "string mark = \"one\";\nint count = 2;\nvoid onActivate(mixed me) { }\n";

void writeText(ZIO::MediaObject* media, const std::string& text)
{
    Ptr<ZIO::WriteStream> out;
    ASSERT_TRUE(media && ZUtils::succeeded(media->openWrite(0, out.put())) && out);
    uint32_t written = 0;
    ASSERT_EQ(out->write(text.data(), static_cast<uint32_t>(text.size()), &written, true), ZUtils::kSuccess);
}

// The script container "crate" running the clip "crate:script" (kFirstScript), a text
// clip "notes", a picture clip "photo" and a container "bare" without a script.
void writeScripts(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto crate = writer.create<ZScene::Container>("crate", ZScene::CScriptContainer::kCLSID);
    auto bare = writer.create<ZScene::Container>("bare", ZScene::CScriptContainer::kCLSID);
    auto script = writer.create<ZStore::Clip>("crate:script", ZStore::CClip::kCLSID);
    auto notes = writer.create<ZStore::Clip>("notes", ZStore::CClip::kCLSID);
    auto photo = writer.create<ZStore::Clip>("photo", ZStore::CClip::kCLSID);
    ASSERT_TRUE(crate && bare && script && notes && photo);
    script->setMimeType(ZStudio::kScriptMimeType);
    notes->setMimeType("text/plain");
    photo->setMimeType("image/png");
    writeText(script.get(), kFirstScript);
    writeText(notes.get(), "int other = 1;\n");
    Ptr<ZScripting::Scriptable> scriptable;
    ASSERT_EQ(scriptable.query(crate.get()), ZUtils::kSuccess);
    ASSERT_EQ(scriptable->loadScript(script.get()), ZUtils::kSuccess);
}

// The source of the script the object runs, or null.
Ptr<ZIO::MediaObject> scriptSource(ZScripting::Scriptable* scriptable)
{
    Ptr<ZScripting::Value> instance;
    Ptr<ZScripting::Class> program;
    Ptr<ZIO::MediaObject> source;
    if (ZUtils::succeeded(scriptable->getScriptInstance(instance.put())) && instance &&
        ZUtils::succeeded(instance->getClass(program.put())) && program)
        program->getSource(source.put());
    return source;
}

// A member of the script instance the object runs, as text.
std::string member(ZScripting::Scriptable* scriptable, const char* name)
{
    constexpr ZUtils::UUID kValueClass = ZUtils::UUID::literal("{4940ACD0-4FF2-11D9-8326-009096F0E24A}");
    Ptr<ZScripting::Value> instance, value;
    Ptr<ZScripting::Class> type;
    if (ZUtils::failed(scriptable->getScriptInstance(instance.put())) ||
        ZUtils::failed(instance->getClass(type.put())) || ZUtils::failed(value.create(kValueClass)))
        return "<no script>";
    type->getMember(instance.get(), name, value.get());
    const char* text = value->toString();
    return text ? text : "<none>";
}

// The names of the entries the host's change messages (from its entry manager) named.
class ChangeRecorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ChangeRecorder() { ZStudio::subscribeReceiver(this, true); }
    ~ChangeRecorder() override { ZStudio::subscribeReceiver(this, false); }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message && message->getType() == ZStudio::kEntryChangedMessage) {
            if (Ptr<ZStudio::Entry> entry = ZStudio::messageObject<ZStudio::Entry>(message, ZStudio::kEntryField))
                names.insert(entry->getName());
        }
        return ZUtils::kSuccess;
    }
    std::set<std::string> names;
};

class ScriptablePage : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("scripts.zml2", writeScripts));
        ZStudioHost::hostActions()->clear();
        ZStudioHost::hostScripts()->restore({});
    }
    void TearDown() override
    {
        ZStudioHost::hostScripts()->restore({});
        // The script thread keeps the last call's arguments: they go while the
        // libraries are loaded.
        if (ZScripting::CInterpreter interpreter; interpreter)
            interpreter->shutdown();
    }
    void select(const char* name)
    {
        ASSERT_NO_FATAL_FAILURE(ShaderPages::selectEntry(window, name));
        settle();
    }
    // The object's page shown: its script choice, the object and the clip it runs, which
    // is checked to be the one named `before` (or none).
    struct Shown {
        QComboBox* script = nullptr;
        Ptr<ZScripting::Scriptable> object;
        Ptr<ZIO::MediaObject> before;
    };
    void show(const char* name, const char* before, Shown& shown)
    {
        select(name);
        shown.script = scriptChoice();
        ASSERT_NE(shown.script, nullptr);
        shown.object = objectNamed<ZScripting::Scriptable>(name);
        ASSERT_TRUE(shown.object);
        shown.before = before ? objectNamed<ZIO::MediaObject>(before) : nullptr;
        ASSERT_EQ(scriptSource(shown.object.get()).get(), shown.before.get());
    }
    // The pages left go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The box of the page shown now (a page left goes later).
    QWidget* box()
    {
        for (QWidget* found : window.findChildren<QWidget*>(ZStudio::kScriptableBox)) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }
    // The script choice of the page shown now.
    QComboBox* scriptChoice() { return box() ? box()->findChild<QComboBox*>(ZStudio::kScriptableScriptKey) : nullptr; }
    QPlainTextEdit* editor()
    {
        auto* shown = box() ? box()->findChild<QPlainTextEdit*>("scriptText") : nullptr;
        return shown && shown->isVisible() ? shown : nullptr;
    }
    // Saves the database, then undoes the last two steps, saves it again and opens it
    // again as saved.
    void saveThenSaveTwoStepsUndone()
    {
        ASSERT_NO_FATAL_FAILURE(save());
        ASSERT_EQ(undo(), ZUtils::kSuccess);
        ASSERT_EQ(undo(), ZUtils::kSuccess);
        ASSERT_NO_FATAL_FAILURE(save());
        ASSERT_NO_FATAL_FAILURE(openWritten());
    }
};

TEST_F(ScriptablePage, ShowsTheScriptItsEditorAndTheSkeleton)
{
    select("crate");
    ASSERT_NE(box(), nullptr);
    if (const char* keep = std::getenv("Z_SCRIPTABLE_PAGE_SHOT"))
        window.grab().toImage().save(keep);
    auto* script = scriptChoice();
    auto* skeleton = box()->findChild<QWidget*>(ZStudio::kScriptableSkeletonBox);
    ASSERT_NE(script, nullptr);
    ASSERT_NE(editor(), nullptr);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(script->currentText().startsWith("crate:script")) << script->currentText().toStdString();
    // Text clips only.
    EXPECT_GE(script->findText("notes", Qt::MatchStartsWith), 1);
    EXPECT_EQ(script->findText("photo", Qt::MatchStartsWith), -1);
    EXPECT_EQ(editor()->toPlainText().toStdString(), kFirstScript);
    EXPECT_TRUE(editor()->isVisible());
    auto crate = objectNamed<ZScripting::Scriptable>("crate");
    ASSERT_TRUE(crate);
    auto* stub = skeleton->findChild<QTextEdit*>("skeletonText");
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->toPlainText().toStdString(), crate->defaultScript());
    EXPECT_TRUE(stub->isReadOnly());
    // The first skeleton box opens folded; once opened, the next one opens open. (The
    // box is looked at through Qt: the plug-in has its own copy of the box's class.)
    EXPECT_FALSE(skeleton->property("checked").toBool());
    auto* fold = skeleton->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(fold, nullptr);
    QTest::mouseClick(fold, Qt::LeftButton);
    EXPECT_TRUE(skeleton->property("checked").toBool());
    select("bare");
    select("crate");
    skeleton = box()->findChild<QWidget*>(ZStudio::kScriptableSkeletonBox);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->property("checked").toBool());

    // An object without a script: no editor.
    select("bare");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(ScriptablePage, TypedTextIsSavedIntoTheClipAndALifetimeEventCompilesIt)
{
    select("crate");
    ASSERT_NE(editor(), nullptr);
    auto* save = box()->findChild<QPushButton*>("saveScript");
    ASSERT_NE(save, nullptr);
    auto clip = objectNamed<ZIO::MediaObject>("crate:script");
    auto crate = objectNamed<ZScripting::Scriptable>("crate");
    ASSERT_TRUE(clip && crate);
    // Saved in the host's script editor, the script is reloaded: the host tells the
    // object's lifetime plug-ins, and the object runs it as saved.
    editor()->setPlainText("string mark = \"two\";\n");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(member(crate.get(), "mark"), "two");

    // Written into the clip by other means, the text runs after a lifetime event only.
    ASSERT_NO_FATAL_FAILURE(writeText(clip.get(), "string mark = \"three\";\n"));
    Ptr<ZStudio::LifetimePlugin> lifetime(ZStudio::kScriptableHandlerClass);
    ZMessage::CMessage event;
    ASSERT_TRUE(lifetime && event);
    event->setType(ZStudio::kObjectMadeMessage);
    lifetime->onLifetime(ShaderPages::entryNamed("crate"), event.get());
    EXPECT_EQ(member(crate.get(), "mark"), "two");
    event->setType(ZStudio::kObjectLifetimeMessage);
    ASSERT_EQ(lifetime->onLifetime(ShaderPages::entryNamed("crate"), event.get()), ZUtils::kSuccess);
    EXPECT_EQ(member(crate.get(), "mark"), "three");
}

TEST_F(ScriptablePage, AnotherScriptTellsThePagesOfTheObjectAndOfBothScripts)
{
    select("crate");
    auto* script = scriptChoice();
    ASSERT_NE(script, nullptr);
    Ptr<ChangeRecorder> changes = ZUtils::make<ChangeRecorder>();
    ShaderPages::choose(script, script->findText("notes", Qt::MatchStartsWith));
    EXPECT_EQ(changes->names, std::set<std::string>({"crate", "crate:script", "notes"}));
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->toPlainText().toStdString(), "int other = 1;\n");
    // A change that keeps the script tells no script's page.
    changes->names.clear();
    ZStudioHost::hostEntries()->notifyChanged(ShaderPages::entryNamed("crate"));
    EXPECT_EQ(changes->names, std::set<std::string>({"crate"}));
}

TEST_F(ScriptablePage, NoScriptIsRefusedAndChangesNothing)
{
    select("crate");
    auto* script = scriptChoice();
    ASSERT_NE(script, nullptr);
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();
    ZTest::LogRecorder log;
    ShaderPages::choose(script, 0);
    EXPECT_EQ(log.count("Couldn't set value"), 1u);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps);
    EXPECT_TRUE(script->currentText().startsWith("crate:script"));
}

TEST_F(ScriptablePage, BreakpointsAreKeptInTheProjectAndGoToTheirSource)
{
    select("crate");
    ASSERT_NE(editor(), nullptr);
    auto* toggle = box()->findChild<QPushButton*>("toggleBreakpoint");
    ASSERT_NE(toggle, nullptr);
    QTextCursor line2(editor()->document()->findBlockByNumber(1));
    editor()->setTextCursor(line2);
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(ZStudioHost::hostScripts()->getBreakpointCount(), 1u);
    Ptr<ZStudio::Breakpoint> set;
    ASSERT_EQ(ZStudioHost::hostScripts()->getBreakpoint(0, set.put()), ZUtils::kSuccess);
    EXPECT_STREQ(set->getDescription(), "crate, line 2");
    EXPECT_EQ(set->getLine(), 2);
    EXPECT_TRUE(set->isActive());
    auto* listed = box()->findChild<QListWidget*>();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->count(), 1);
    set = nullptr;

    // Saved with the database, the project keeps it; opened again, it is back.
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    ZStudioHost::hostScripts()->restore({});
    ASSERT_TRUE(ZStudioHost::loadProjectArchive(ZStudioHost::projectArchivePath(path), &problem)) << problem;
    ASSERT_EQ(ZStudioHost::hostScripts()->getBreakpointCount(), 1u);
    Ptr<ZStudio::Breakpoint> restored;
    ASSERT_EQ(ZStudioHost::hostScripts()->getBreakpoint(0, restored.put()), ZUtils::kSuccess);
    Ptr<ZStudio::Persistable> stored;
    ASSERT_EQ(stored.query(restored.get()), ZUtils::kSuccess);
    ZUtils::UUID classId{};
    uint32_t version = 0;
    ASSERT_EQ(stored->getPersistInfo(&classId, &version), ZUtils::kSuccess);
    EXPECT_EQ(classId, ZStudio::kScriptableBreakpointClass);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(restored->getLine(), 2);
    EXPECT_TRUE(restored->isActive());
    EXPECT_STREQ(restored->getEntryInfo(), "crate");

    // From another page, going to the source opens the container's page at the line.
    select("bare");
    ASSERT_EQ(restored->goToSource(), ZUtils::kSuccess);
    QCoreApplication::processEvents();
    settle();
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(window.findChildren<QWidget*>(ZStudio::kScriptableBox).size(), 1);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->toPlainText().toStdString(), kFirstScript);
    EXPECT_EQ(editor()->textCursor().blockNumber(), 1);

    // Not hit while inactive, nor without a running script thread.
    restored->setActive(false);
    EXPECT_FALSE(restored->isHit(nullptr, 0));
}

// "Create a new script" makes the clip "<object>:script" holding the object's stub,
// which the object then runs, as one undo step.
TEST_F(ScriptablePage, ANewScriptHoldsTheStubAndBecomesTheObjectsScript)
{
    select("bare");
    auto* script = scriptChoice();
    ASSERT_NE(script, nullptr);
    ASSERT_GE(script->count(), 2);
    EXPECT_EQ(script->itemText(script->count() - 1), "Create a new script for bare");
    select("crate");
    script = scriptChoice();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->itemText(script->count() - 1), "Create a new script for crate");

    select("bare");
    script = scriptChoice();
    ASSERT_NE(script, nullptr);
    const size_t entries = ZStudioHost::hostEntries()->entries().size();
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();
    ZTest::LogRecorder log;
    ShaderPages::choose(script, script->count() - 1);
    EXPECT_EQ(log.count("Couldn't make the new object the value"), 0u) << log.matching("");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps + 1);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    auto bare = objectNamed<ZScripting::Scriptable>("bare");
    auto clip = objectNamed<ZIO::MediaObject>("bare:script");
    ASSERT_TRUE(bare && clip);
    EXPECT_STREQ(clip->mimeType(), ZStudio::kScriptMimeType);
    EXPECT_EQ(scriptSource(bare.get()).get(), clip.get());
    Ptr<ZScripting::Value> instance;
    EXPECT_EQ(bare->getScriptInstance(instance.put()), ZUtils::kSuccess);
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->toPlainText().toStdString(), bare->defaultScript());
}

// Undoing "Create a new script" puts the object back as it was, running the script it
// ran before or none, and takes the new clip away; redoing makes both again.
TEST_F(ScriptablePage, UndoingANewScriptPutsTheObjectBackAndRedoMakesItAgain)
{
    struct Case {
        const char* object;
        const char* before; // the clip the object runs before, or none
    };
    for (const Case& c : {Case{"bare", nullptr}, Case{"crate", "crate:script"}}) {
        SCOPED_TRACE(c.object);
        Shown shown;
        ASSERT_NO_FATAL_FAILURE(show(c.object, c.before, shown));
        auto& [script, object, before] = shown;
        const size_t entries = ZStudioHost::hostEntries()->entries().size();
        ShaderPages::choose(script, script->count() - 1);
        Ptr<ZIO::MediaObject> created = scriptSource(object.get());
        ASSERT_TRUE(created);
        ASSERT_NE(created.get(), before.get());
        Ptr<ZStudio::Entry> listed;
        auto isListed = [&] {
            return ZUtils::succeeded(ZStudioHost::hostEntries()->findEntry(created.get(), listed.put()));
        };
        ASSERT_TRUE(isListed());

        ZTest::LogRecorder log;
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess) << log.matching("");
        EXPECT_EQ(scriptSource(object.get()).get(), before.get());
        Ptr<ZScripting::Value> instance;
        EXPECT_EQ(object->getScriptInstance(instance.put()), c.before ? ZUtils::kSuccess : ZUtils::kFailure);
        EXPECT_EQ(member(object.get(), "mark"), c.before ? "one" : "<no script>");
        EXPECT_FALSE(isListed()) << "the clip is gone";
        EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries);
        settle();
        EXPECT_EQ(editor() != nullptr, c.before != nullptr) << "the page shows the script only when there is one";

        ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess) << log.matching("");
        EXPECT_EQ(scriptSource(object.get()).get(), created.get());
        EXPECT_EQ(object->getScriptInstance(instance.put()), ZUtils::kSuccess);
        EXPECT_TRUE(isListed());
        settle();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->toPlainText().toStdString(), object->defaultScript());
    }

    // Saved with the new scripts, then with both steps undone: the database keeps the
    // objects as they were.
    ASSERT_NO_FATAL_FAILURE(saveThenSaveTwoStepsUndone());
    auto bare = objectNamed<ZScripting::Scriptable>("bare");
    auto crate = objectNamed<ZScripting::Scriptable>("crate");
    ASSERT_TRUE(bare && crate);
    EXPECT_EQ(member(bare.get(), "mark"), "<no script>");
    EXPECT_EQ(member(crate.get(), "mark"), "one");
    EXPECT_EQ(ShaderPages::entryNamed("bare:script"), nullptr);
}

// Choosing an existing clip is one step: undoing it puts back the script the object ran
// before, or none, though none is not a choice the user may make; redoing chooses the
// clip again. Saved undone, the objects are read back as they were.
TEST_F(ScriptablePage, UndoingAChosenScriptPutsTheObjectBackAndRedoChoosesItAgain)
{
    struct Case {
        const char* object;
        const char* before; // the clip the object runs before, or none
        const char* mark;   // the member "mark" of the script it runs before
    };
    auto notes = objectNamed<ZIO::MediaObject>("notes");
    ASSERT_TRUE(notes);
    for (const Case& c : {Case{"bare", nullptr, "<no script>"}, Case{"crate", "crate:script", "one"}}) {
        SCOPED_TRACE(c.object);
        Shown shown;
        ASSERT_NO_FATAL_FAILURE(show(c.object, c.before, shown));
        auto& [script, object, before] = shown;
        const uint32_t steps = ZStudioHost::hostActions()->stepCount();
        ZTest::LogRecorder log;

        ShaderPages::choose(script, script->findText("notes", Qt::MatchStartsWith));
        EXPECT_EQ(scriptSource(object.get()).get(), notes.get()) << "the clip's script runs";
        EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps + 1);
        EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Change Script");

        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess) << log.matching("");
        EXPECT_EQ(scriptSource(object.get()).get(), before.get());
        EXPECT_EQ(member(object.get(), "mark"), c.mark);
        EXPECT_TRUE(ZStudioHost::hostActions()->canRedo());
        settle();
        EXPECT_EQ(editor() != nullptr, c.before != nullptr) << "the page shows the script only when there is one";
        if (c.before) {
            EXPECT_TRUE(script->currentText().startsWith(c.before)) << script->currentText().toStdString();
        } else {
            EXPECT_EQ(script->currentIndex(), 0) << "none";
        }

        ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess) << log.matching("");
        EXPECT_EQ(scriptSource(object.get()).get(), notes.get()) << "the clip's script runs";
        EXPECT_FALSE(ZStudioHost::hostActions()->canRedo());
        settle();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->toPlainText().toStdString(), "int other = 1;\n");
        EXPECT_EQ(log.count("Couldn't set value"), 0u);
    }

    // Saved with the chosen scripts, then with both steps undone.
    ASSERT_NO_FATAL_FAILURE(saveThenSaveTwoStepsUndone());
    auto bare = objectNamed<ZScripting::Scriptable>("bare");
    auto crate = objectNamed<ZScripting::Scriptable>("crate");
    ASSERT_TRUE(bare && crate);
    EXPECT_EQ(scriptSource(bare.get()).get(), nullptr);
    EXPECT_EQ(member(crate.get(), "mark"), "one");
}

// The skeleton's stub is coloured by the host's highlighter of the script's type.
TEST_F(ScriptablePage, TheSkeletonColoursTheStubsKeywords)
{
    select("crate");
    auto* skeleton = box() ? box()->findChild<QWidget*>(ZStudio::kScriptableSkeletonBox) : nullptr;
    ASSERT_NE(skeleton, nullptr);
    auto* stub = skeleton->findChild<QTextEdit*>("skeletonText");
    ASSERT_NE(stub, nullptr);
    // "void onNodeAdded(...": the keyword is bold, the name after it plain.
    const QTextBlock line = stub->document()->find("void onNodeAdded").block();
    ASSERT_TRUE(line.isValid());
    const int at = static_cast<int>(line.text().indexOf("void"));
    bool keyword = false, name = false;
    for (const QTextLayout::FormatRange& range : line.layout()->formats()) {
        keyword |= range.start <= at && at < range.start + range.length && range.format.fontWeight() == QFont::Bold;
        name |= range.start <= at + 5 && at + 5 < range.start + range.length;
    }
    EXPECT_TRUE(keyword);
    EXPECT_FALSE(name);
}

TEST(ScriptBreakpoints, WithoutTheirEntryGoNowhere)
{
    Ptr<ZStudio::Breakpoint> loose(ZStudio::kScriptableBreakpointClass);
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->getEntryInfo(), nullptr);
    EXPECT_EQ(loose->goToSource(), ZUtils::kFailure);
    EXPECT_EQ(loose->getLine(), 0);
    EXPECT_FALSE(loose->isActive());
}

} // namespace
