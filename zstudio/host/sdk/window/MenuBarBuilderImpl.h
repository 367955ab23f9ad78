// The host's menu-bar builder for the plug-ins' dialogs (ZStudio::MenuBarBuilder): the
// items it adds show their command's key (MenuFilling.h) and run through the host's
// command executor.
#pragma once

#include <QMenuBar>
#include <QPointer>

#include "zsdescriptions/HostCommands.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

class MenuBarBuilderImpl final : public ZUtils::Implement<ZStudio::MenuBarBuilder> {
public:
    ZUtils::Result attach(void* menuBar) override;
    ZUtils::Result addMenu(const char* menu) override;
    ZUtils::Result addCommand(const char* menu, ZStudio::Command* command, ZMessage::Message* context,
                              const char* text) override;

private:
    // The menu of the title, made when missing (the bar is there).
    QMenu* menuTitled(const char* title);

    QPointer<QMenuBar> mBar;
};

} // namespace ZStudioHost
