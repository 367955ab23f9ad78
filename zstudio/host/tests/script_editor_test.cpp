// The host's script editor service on a script handler of the test's own: the editor
// control it makes shows the script's text, writes what was typed through the handler
// on Save, sets and clears breakpoints on the cursor's line (made by the handler, kept
// by the service), goes to a breakpoint's line when asked, and reads the script again.
#include <string>
#include <utility>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "HostDescriptions.h"
#include "HostTestSupport.h"
#include "PlainScriptHandler.h"
#include "ScriptEditorImpl.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScripts.h"
#include "zutils/Implement.h"

namespace {

// Described by its entry and line.
class TestBreakpoint final : public HostTest::BreakpointBase<> {
public:
    TestBreakpoint(std::string at, int32_t atLine)
    {
        entry = std::move(at);
        line = atLine;
    }
    const char* getDescription() override
    {
        mDescription = entry + ", line " + std::to_string(line);
        return mDescription.c_str();
    }

private:
    std::string mDescription;
};

// A script kept as a text, named after its entry.
class TestScript final : public ZStudioHostTest::PlainScriptHandler<> {
public:
    explicit TestScript(std::string entry) : mEntry(std::move(entry)) {}
    const char* getScriptText() override { return hasScript ? text.c_str() : nullptr; }
    ZUtils::Result setScriptText(const char* given) override
    {
        if (!hasScript)
            return ZUtils::kFailure;
        text = given;
        ++writes;
        return ZUtils::kSuccess;
    }
    const char* getStubScript() override { return "function main() end"; }
    const char* getEntryInfo() override { return mEntry.c_str(); }
    const char* getMimeType() override { return ZStudio::kScriptMimeType; }
    ZUtils::Result getEntry(ZStudio::Entry** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result createBreakpoint(int32_t line, ZStudio::Breakpoint** out) override
    {
        *out = ZUtils::make<TestBreakpoint>(mEntry, line).detach();
        return ZUtils::kSuccess;
    }

    std::string text = "-- first\nlocal a = 1\nlocal b = 2\nreturn a + b\n";
    bool hasScript = true;
    int writes = 0;

private:
    std::string mEntry;
};

class ScriptEditor : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service);
        ASSERT_EQ(service->createEditorControl(script.get(), control.put()), ZUtils::kSuccess);
        ASSERT_TRUE(ZUtils::succeeded(editor.query(control.get())));
        ZUtils::Ptr<ZStudioHost::WidgetParent> inside = ZStudioHost::widgetParent(&page);
        ASSERT_EQ(control->createHandler(inside.get(), handler.put()), ZUtils::kSuccess);
        widget = static_cast<QWidget*>(handler->getWidget());
        ASSERT_NE(widget, nullptr);
        text = widget->findChild<QPlainTextEdit*>("scriptText");
        list = widget->findChild<QListWidget*>("breakpoints");
        ASSERT_TRUE(text && list);
        widget->resize(400, 300);
        page.resize(400, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    void TearDown() override
    {
        // The breakpoints made here go with the test.
        while (service->getBreakpointCount() > 0) {
            ZUtils::Ptr<ZStudio::Breakpoint> left;
            service->getBreakpoint(0, left.put());
            ASSERT_TRUE(left);
            auto* own = dynamic_cast<ZStudioHost::ScriptEditorServiceImpl*>(service.get());
            ASSERT_TRUE(own);
            own->toggleBreakpoint(script.get(), left->getLine());
        }
    }
    void click(const char* button)
    {
        auto* pressed = widget->findChild<QPushButton*>(button);
        ASSERT_NE(pressed, nullptr) << button;
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    void putCursorOn(int line)
    {
        QTextCursor cursor(text->document()->findBlockByNumber(line - 1));
        text->setTextCursor(cursor);
    }

    QWidget page;
    ZUtils::Ptr<ZStudio::ScriptEditorService> service{ZStudio::kScriptEditorServiceClass};
    ZUtils::Ptr<TestScript> script = ZUtils::make<TestScript>("box");
    ZUtils::Ptr<ZStudio::Control> control;
    ZUtils::Ptr<ZStudio::ScriptHandler> editor;
    ZUtils::Ptr<ZStudio::ControlHandler> handler;
    QWidget* widget = nullptr;
    QPlainTextEdit* text = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(ScriptEditor, ShowsTheScriptAndWritesWhatWasTypedOnSave)
{
    EXPECT_EQ(text->toPlainText().toStdString(), script->text);
    EXPECT_STREQ(editor->getMimeType(), "text/x-script.zscript");
    EXPECT_STREQ(editor->getStubScript(), "function main() end");
    // A scripted object's editor asks for the plain editor.
    EXPECT_EQ(editor->setOptions(0), ZUtils::kSuccess);
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "-- added");
    EXPECT_EQ(script->writes, 0) << "nothing is written before Save";
    click("saveScript");
    EXPECT_EQ(script->writes, 1);
    EXPECT_EQ(script->text, "-- first\nlocal a = 1\nlocal b = 2\nreturn a + b\n-- added");

    // What changed in the script meanwhile is shown when the editor is asked to read
    // it again; typing not saved is dropped.
    QTest::keyClicks(text, "!");
    script->text = "return 0\n";
    ASSERT_EQ(editor->editorRequestA(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(text->toPlainText(), "return 0\n");

    // Without a script there is nothing to edit.
    script->hasScript = false;
    ASSERT_EQ(handler->update(), ZUtils::kSuccess);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(text->toPlainText().isEmpty());
}

TEST_F(ScriptEditor, SetsAndClearsBreakpointsOnTheCursorsLineAndGoesToThem)
{
    putCursorOn(3);
    click("toggleBreakpoint");
    putCursorOn(2);
    click("toggleBreakpoint");
    ASSERT_EQ(service->getBreakpointCount(), 2u);
    EXPECT_EQ(editor->getBreakpointCount(), 2u);
    ZUtils::Ptr<ZStudio::Breakpoint> third;
    ASSERT_EQ(service->getBreakpoint(0, third.put()), ZUtils::kSuccess);
    EXPECT_EQ(third->getLine(), 3);
    EXPECT_TRUE(third->isActive()) << "a breakpoint the user sets is active";
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "box, line 3");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    ZUtils::Ptr<ZStudio::Breakpoint> beyond;
    EXPECT_EQ(service->getBreakpoint(2, beyond.put()), ZUtils::kInvalidData);

    // Another script's editor lists only its own.
    ZUtils::Ptr<TestScript> other = ZUtils::make<TestScript>("lamp");
    ZUtils::Ptr<ZStudio::Control> otherControl;
    ASSERT_EQ(service->createEditorControl(other.get(), otherControl.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ScriptHandler> otherEditor;
    ASSERT_TRUE(ZUtils::succeeded(otherEditor.query(otherControl.get())));
    EXPECT_EQ(otherEditor->getBreakpointCount(), 0u);

    // Asked to go to a breakpoint, every widget of the editor shows its line.
    putCursorOn(1);
    ASSERT_EQ(editor->editorRequestB(third.get()), ZUtils::kSuccess);
    EXPECT_EQ(text->textCursor().blockNumber() + 1, 3);
    EXPECT_EQ(editor->editorRequestB(service.get()), ZUtils::kInvalidData);
    putCursorOn(1);
    const QRect second = list->visualItemRect(list->item(1));
    ASSERT_FALSE(second.isEmpty()) << list->isVisible() << " " << list->height();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(text->textCursor().blockNumber() + 1, 2);

    // The same line again clears its breakpoint.
    putCursorOn(3);
    click("toggleBreakpoint");
    ASSERT_EQ(service->getBreakpointCount(), 1u);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "box, line 2");
}

TEST(ScriptEditorService, MakesNoEditorWithoutAScript)
{
    ZUtils::Ptr<ZStudio::ScriptEditorService> service(ZStudio::kScriptEditorServiceClass);
    ASSERT_TRUE(service);
    ZUtils::Ptr<ZStudio::Control> control;
    EXPECT_EQ(service->createEditorControl(nullptr, control.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(control);
}

} // namespace
