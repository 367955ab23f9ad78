/*
 * Keeps the list of panes and, while there is a main window, a dock widget for each. place() and
 * unplace() do nothing for a pane already in the wanted state, so the other methods call them
 * without checking. Subscriptions to title messages follow the list and not the window: they start
 * in addPane() and end in removePane() or the destructor.
 */
#include "DockAreaImpl.h"

#include <cstring>

#include <QDockWidget>
#include <QMainWindow>
#include <QStatusBar>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

// The local reference ends on return, so the raw pointer relies on the area living as long as the
// host. The cast holds only while kDockAreaClass is served by a DockAreaImpl.
DockAreaImpl* hostDockArea()
{
    ZUtils::Ptr<ZStudio::DockArea> area(ZStudio::kDockAreaClass);
    return static_cast<DockAreaImpl*>(area.get());
}

void showHostStatus(const QString& message)
{
    DockAreaImpl* docks = hostDockArea();
    // QMainWindow makes a status bar on first use if it has none. With no timeout given, the
    // message stays until another replaces it or it is cleared.
    if (QMainWindow* window = docks ? docks->window() : nullptr)
        window->statusBar()->showMessage(message);
}

DockAreaImpl::~DockAreaImpl()
{
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    for (Placed& placed : mPanes) {
        unplace(placed);
        if (messages)
            messages->unsubscribe(placed.pane.get(), this);
    }
}

ZUtils::Result DockAreaImpl::addPane(ZStudio::DockPane* pane)
{
    // The name must not be empty, as findPane() compares it and place() makes it the dock widget's
    // object name.
    if (!pane || !pane->getWidget() || !pane->getName() || !*pane->getName())
        return ZUtils::kInvalidData;
    // Only the same pane object is refused; of two panes sharing a name, findPane() gives the one
    // added first.
    for (const Placed& placed : mPanes)
        if (placed.pane.get() == pane)
            return ZUtils::kInvalidData;
    mPanes.push_back({ZUtils::Ptr<ZStudio::DockPane>(pane), nullptr});
    if (ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService())
        messages->subscribe(pane, this);
    // Works on the element in the vector, so that the dock widget is recorded there and unplace()
    // can find it later.
    place(mPanes.back());
    return ZUtils::kSuccess;
}

ZUtils::Result DockAreaImpl::removePane(ZStudio::DockPane* pane)
{
    for (auto it = mPanes.begin(); it != mPanes.end(); ++it) {
        if (it->pane.get() != pane)
            continue;
        unplace(*it);
        if (ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService())
            messages->unsubscribe(pane, this);
        // Comes last, as it drops the list's reference to the pane and makes `it` invalid; hence
        // the return straight after.
        mPanes.erase(it);
        return ZUtils::kSuccess;
    }
    return ZUtils::kFailure;
}

ZUtils::Result DockAreaImpl::findPane(const char* name, ZStudio::DockPane** out)
{
    *out = nullptr;
    for (const Placed& placed : mPanes) {
        if (name && std::strcmp(placed.pane->getName(), name) == 0) {
            *out = ZUtils::Ptr<ZStudio::DockPane>(placed.pane).detach();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

ZUtils::Result DockAreaImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message)
{
    if (!message || message->getType() != ZStudio::kDockTitleChangedMessage)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZStudio::TextValue> title;
    if (ZUtils::failed(message->getField(ZStudio::kDockTitleField, field.put())) ||
        ZUtils::failed(field->getObject(ZStudio::TextValue::kIID, title.putVoid())) || !title)
        return ZUtils::kSuccess;
    // A pane with no dock widget yet loses nothing here: place() reads its current title when a
    // window comes.
    for (Placed& placed : mPanes)
        if (static_cast<ZUtils::Unknown*>(placed.pane.get()) == sender && placed.dock)
            placed.dock->setWindowTitle(QString::fromUtf8(title->getText()));
    return ZUtils::kSuccess;
}

QMainWindow* DockAreaImpl::window() const
{
    return mWindow;
}

// Has to be called before the old window is destroyed: the dock widgets are its children, and Qt
// would delete them together with the panes' widgets inside.
void DockAreaImpl::setWindow(QMainWindow* window)
{
    for (Placed& placed : mPanes)
        unplace(placed);
    mWindow = window;
    for (Placed& placed : mPanes)
        place(placed);
}

void DockAreaImpl::place(Placed& placed)
{
    if (!mWindow || placed.dock)
        return;
    auto* dock = new QDockWidget(QString::fromUtf8(placed.pane->getTitle() ? placed.pane->getTitle() : ""), mWindow);
    dock->setObjectName(QString::fromUtf8(placed.pane->getName()));
    // Makes the dock widget the parent of the pane's widget until unplace() undoes it.
    dock->setWidget(static_cast<QWidget*>(placed.pane->getWidget()));
    mWindow->addDockWidget(Qt::RightDockWidgetArea, dock);
    placed.dock = dock;
}

void DockAreaImpl::unplace(Placed& placed)
{
    if (!placed.dock)
        return;
    // Without this, deleting the dock widget would delete the pane's widget as its child, and the
    // pane could not be placed again.
    if (QWidget* widget = placed.dock->widget())
        widget->setParent(nullptr);
    delete placed.dock;
    placed.dock = nullptr;
}

} // namespace ZStudioHost
