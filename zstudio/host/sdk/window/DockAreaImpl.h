// The host's dock area (ZStudio::DockArea, one for the host's lifetime): each pane
// placed as a QDockWidget named after the pane and titled with its title, on the right
// of the main window the host shows; panes given before there is a window are placed
// when it comes. A pane's widget stays the pane's: it is taken back out of its dock
// widget before that goes. The titles follow the panes' title-changed messages.
#pragma once

#include <vector>

#include <QPointer>
#include <QString>

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostDocks.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

class QDockWidget;
class QMainWindow;

namespace ZStudioHost {

class DockAreaImpl final : public ZUtils::Implement<ZStudio::DockArea, ZMessage::Receiver> {
public:
    ~DockAreaImpl() override;

    ZUtils::Result addPane(ZStudio::DockPane* pane) override;
    ZUtils::Result removePane(ZStudio::DockPane* pane) override;
    uint32_t getPaneCount() override { return static_cast<uint32_t>(mPanes.size()); }
    ZUtils::Result findPane(const char* name, ZStudio::DockPane** out) override;

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;

    // The window the panes are placed in; null takes them out of the one that goes.
    void setWindow(QMainWindow* window);
    QMainWindow* window() const;

private:
    struct Placed {
        ZUtils::Ptr<ZStudio::DockPane> pane;
        QPointer<QDockWidget> dock;
    };
    void place(Placed& placed);
    static void unplace(Placed& placed);

    QPointer<QMainWindow> mWindow;
    std::vector<Placed> mPanes;
};

// The host's dock area.
DockAreaImpl* hostDockArea();
// Shows the message in the status bar of the host's window (nothing without one).
void showHostStatus(const QString& message);

} // namespace ZStudioHost
