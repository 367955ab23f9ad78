/*
 * Lets a script be edited in widgets and keeps the breakpoints set in it. The service makes a
 * control for a script's handler and holds the breakpoints of all scripts in one list; the control
 * forwards script access to that handler and tells its open widgets to refresh. A save runs from
 * the widget through the control to the script's handler, then back as an update of the control's
 * widgets, and last as a reload notice for the entry. Each widget handler holds its control, while
 * the control lists its handlers by plain pointer, so a handler must take itself off that list
 * when it dies.
 */
#include "ScriptEditorImpl.h"

#include <algorithm>
#include <cstring>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "EntryManagerImpl.h"
#include "HostDescriptions.h"

namespace ZStudioHost {

namespace {

// Compares the entry info texts, not the pointers, so a script matches whether it is reached
// through its own handler or through the editor control, which forwards the text. A null text on
// either side matches nothing.
bool sameScript(ZStudio::Breakpoint* breakpoint, ZStudio::ScriptHandler* handler)
{
    const char* entry = breakpoint->getEntryInfo();
    const char* script = handler->getEntryInfo();
    return entry && script && std::strcmp(entry, script) == 0;
}

} // namespace

ZUtils::Result ScriptEditorServiceImpl::createEditorControl(ZStudio::ScriptHandler* handler, ZStudio::Control** out)
{
    *out = nullptr;
    if (!handler)
        return ZUtils::kInvalidData;
    *out = ZUtils::make<ScriptEditorControl>(handler, this).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// The caller receives its own reference; an index at or past the count gives kInvalidData and a
// null result.
ZUtils::Result ScriptEditorServiceImpl::getBreakpoint(uint32_t index, ZStudio::Breakpoint** out)
{
    *out = nullptr;
    if (index >= mBreakpoints.size())
        return ZUtils::kInvalidData;
    *out = ZUtils::Ptr<ZStudio::Breakpoint>(mBreakpoints[index]).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptEditorServiceImpl::toggleBreakpoint(ZStudio::ScriptHandler* handler, int32_t line)
{
    auto set = std::find_if(mBreakpoints.begin(), mBreakpoints.end(), [&](const auto& breakpoint) {
        return breakpoint->getLine() == line && sameScript(breakpoint.get(), handler);
    });
    if (set != mBreakpoints.end()) {
        mBreakpoints.erase(set);
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZStudio::Breakpoint> made;
    if (ZUtils::failed(handler->createBreakpoint(line, made.put())) || !made)
        return ZUtils::kFailure;
    made->setActive(true);
    mBreakpoints.push_back(made);
    return ZUtils::kSuccess;
}

// The returned list holds its own references, so it stays usable if the service's list changes
// meanwhile.
std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> ScriptEditorServiceImpl::breakpointsOf(
    ZStudio::ScriptHandler* handler) const
{
    std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> found;
    for (const auto& breakpoint : mBreakpoints) {
        if (sameScript(breakpoint.get(), handler))
            found.push_back(breakpoint);
    }
    return found;
}

// The local reference ends on return, so the plain pointer relies on the one service staying alive
// elsewhere. The cast relies on this class id yielding a ScriptEditorServiceImpl.
ScriptEditorServiceImpl* hostScripts()
{
    ZUtils::Ptr<ZStudio::ScriptEditorService> service(ZStudio::kScriptEditorServiceClass);
    return static_cast<ScriptEditorServiceImpl*>(service.get());
}

ScriptEditorControl::ScriptEditorControl(ZStudio::ScriptHandler* script, ScriptEditorServiceImpl* service)
    : mScript(script), mService(service)
{}

// Fails with a null result until setDesc has given a description.
ZUtils::Result ScriptEditorControl::getDesc(ZStudio::ControlDesc** out)
{
    *out = ZUtils::Ptr<ZStudio::ControlDesc>(mDescription).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ScriptEditorControl::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out)
{
    ZUtils::Ptr<ScriptEditorHandler> handler = ZUtils::make<ScriptEditorHandler>(this, ZStudio::parentWidgetOf(parent));
    if (!handler)
        return ZUtils::kFailure;
    // Listed without a reference, since the handler already holds this control and a counted
    // pointer back would keep both alive for good. The handler's destructor removes it from the
    // list.
    mHandlers.push_back(handler.get());
    handler->update();
    *out = handler.detach();
    return ZUtils::kSuccess;
}

// Reports success even if a handler's widget is already gone; that handler's own failure is not
// passed on.
ZUtils::Result ScriptEditorControl::updateHandlers()
{
    for (ScriptEditorHandler* handler : mHandlers)
        handler->update();
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptEditorControl::removeHandler(ZStudio::ControlHandler* handler)
{
    auto listed = std::find(mHandlers.begin(), mHandlers.end(), handler);
    if (listed == mHandlers.end())
        return ZUtils::kFailure;
    mHandlers.erase(listed);
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptEditorControl::setScriptText(const char* text)
{
    const ZUtils::Result result = mScript->setScriptText(text);
    // Runs whatever the write returned, so the widgets show what the script's handler now holds;
    // the caller still gets the result of the write.
    updateHandlers();
    return result;
}

ZUtils::Result ScriptEditorControl::goToLine(int32_t line)
{
    for (ScriptEditorHandler* handler : mHandlers)
        handler->goToLine(line);
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptEditorControl::reload()
{
    return updateHandlers();
}

uint32_t ScriptEditorControl::getBreakpointCount()
{
    // The control passes itself as the script handler, so this counts the breakpoints of its own
    // script, not the service's whole list.
    return static_cast<uint32_t>(mService->breakpointsOf(this).size());
}

ZUtils::Result ScriptEditorControl::editorRequestB(ZUtils::Unknown* argument)
{
    ZUtils::Ptr<ZStudio::Breakpoint> breakpoint;
    if (!argument || ZUtils::failed(breakpoint.query(argument)))
        return ZUtils::kInvalidData;
    return goToLine(breakpoint->getLine());
}

ScriptEditorHandler::ScriptEditorHandler(ScriptEditorControl* control, QWidget* parent)
    : mControl(control), mWidget(new QWidget(parent))
{
    mWidget->setObjectName("scriptEditor");
    auto* column = new QVBoxLayout(mWidget);
    column->setContentsMargins(0, 0, 0, 0);
    mText = new QPlainTextEdit(mWidget);
    mText->setObjectName("scriptText");
    mText->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(mText);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton("Save", mWidget);
    save->setObjectName("saveScript");
    auto* toggle = new QPushButton("Breakpoint", mWidget);
    toggle->setObjectName("toggleBreakpoint");
    toggle->setToolTip("Set or clear a breakpoint on the cursor's line");
    buttons->addWidget(save);
    buttons->addWidget(toggle);
    buttons->addStretch();
    column->addLayout(buttons);
    mBreakpoints = new QListWidget(mWidget);
    mBreakpoints->setObjectName("breakpoints");
    mBreakpoints->setMaximumHeight(80);
    column->addWidget(mBreakpoints);
    // The widget is the context object of these connections, so Qt drops them with it and the
    // captured handler is not called through a destroyed widget.
    QObject::connect(save, &QPushButton::clicked, mWidget, [this] { this->save(); });
    QObject::connect(toggle, &QPushButton::clicked, mWidget, [this] { toggleBreakpoint(); });
    // A double click on a breakpoint goes to its line.
    QObject::connect(mBreakpoints, &QListWidget::itemDoubleClicked, mWidget,
                     [this](QListWidgetItem* item) { goToLine(item->data(Qt::UserRole).toInt()); });
}

ScriptEditorHandler::~ScriptEditorHandler()
{
    // Must come before the members go: the control would otherwise keep a dangling pointer and
    // call it on its next update. The widget pointer is null if a Qt parent has already destroyed
    // the widget, and deleting null does nothing.
    mControl->removeHandler(this);
    delete mWidget.data();
}

void* ScriptEditorHandler::getWidget()
{
    return mWidget.data();
}

ZUtils::Result ScriptEditorHandler::getControl(ZStudio::Control** out)
{
    *out = ZUtils::Ptr<ZStudio::Control>(static_cast<ZStudio::Control*>(mControl.get())).detach();
    return ZUtils::kSuccess;
}

// Replaces the typed text with the script's stored one and clears the modified mark. A null script
// text leaves the editor empty and disabled, which differs from an empty script that can be
// edited.
ZUtils::Result ScriptEditorHandler::update()
{
    if (!mText)
        return ZUtils::kFailure;
    const char* text = mControl->getScriptText();
    mText->setEnabled(text != nullptr);
    mText->setPlainText(QString::fromUtf8(text ? text : ""));
    mText->document()->setModified(false);
    listBreakpoints();
    return ZUtils::kSuccess;
}

void ScriptEditorHandler::goToLine(int32_t line)
{
    if (!mText || line < 1)
        return;
    const QTextBlock block = mText->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    mText->setTextCursor(cursor);
    mText->centerCursor();
}

void ScriptEditorHandler::save()
{
    // The UTF-8 bytes are a temporary that lasts until the end of this condition, long enough for
    // the call. A failed write stops here, so no reload is announced.
    if (!mText || ZUtils::failed(mControl->setScriptText(mText->toPlainText().toUtf8().constData())))
        return;
    // The object whose script was saved runs it as it now stands.
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (EntryManagerImpl* entries = hostEntries();
        entries && ZUtils::succeeded(mControl->getEntry(entry.put())) && entry)
        entries->announceReloaded(entry.get());
}

void ScriptEditorHandler::toggleBreakpoint()
{
    if (!mText)
        return;
    mControl->service()->toggleBreakpoint(mControl.get(), mText->textCursor().blockNumber() + 1);
    listBreakpoints();
}

void ScriptEditorHandler::listBreakpoints()
{
    if (!mBreakpoints)
        return;
    mBreakpoints->clear();
    for (const auto& breakpoint : mControl->service()->breakpointsOf(mControl.get())) {
        auto* item = new QListWidgetItem(QString::fromUtf8(breakpoint->getDescription()), mBreakpoints);
        // The line stored here is what the double click reads back to move the cursor.
        item->setData(Qt::UserRole, breakpoint->getLine());
        item->setCheckState(breakpoint->isActive() ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace ZStudioHost
