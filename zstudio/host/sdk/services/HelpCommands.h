// The host's help: the help contents the plug-ins list (HelpPlugin texts "path:Title"),
// help pages shown in the host's help window (HelpWindow.h), the help paths the
// plug-ins name, and the three help commands editor
// dialogs put in their Help menus (kHelpContentsCommandClass, kHelpOnWindowCommandClass,
// kAboutCommandClass).
//
//     for (const ZStudioHost::HelpItem& item : ZStudioHost::helpContents())
//         menu->addAction(item.title, [path = item.path] { ZStudioHost::openHelp(path); });
//
// Whoever asks (the window's own Help menu, a dialog's), the answer shows in the window's
// status bar.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "FixedCommand.h"

class QWidget;

namespace ZStudioHost {

struct HelpItem {
    QString path;
    QString title;
};

// Every plug-in's contents, plug-in by plug-in in the order they list them; a text
// without a colon is a path that is its own title.
std::vector<HelpItem> helpContents();

// Shows the help page of `path` (a help path, "zstudio/scene/camera", or a file) in
// the host's help window and tells what happened in the status bar of the host's
// window: the page shown, no help there, or the page that could not be opened.
// Whether it opened.
bool openHelp(const QString& path);

// Notes a help path a plug-in gave the host (a page's, a window's, a contents item's).
void noteHelpPath(const QString& path);
// Every help path noted so far, sorted.
QStringList namedHelpPaths();

// The help of the widget with the focus, or of the nearest widget above it that has one.
bool openFocusedHelp();

// A box telling what the editor is, shown without waiting (named "about").
void showAbout(QWidget* parent);

// Opens the first contents item; kFailure without one or when it does not open.
class HelpContentsCommand final : public FixedCommand {
public:
    HelpContentsCommand() : FixedCommand("zstudio:help.contents", "&Contents") {}
    bool isEnabled() override { return !helpContents().empty(); }
    ZUtils::Result execute(ZMessage::Message* context) override;
};

// Opens the focused window part's help; kFailure when it has none or it does not open.
class HelpOnWindowCommand final : public FixedCommand {
public:
    HelpOnWindowCommand() : FixedCommand("zstudio:help.window", "Help on &Window") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

class AboutCommand final : public FixedCommand {
public:
    AboutCommand() : FixedCommand("zstudio:help.about", "&About zstudio") {}
    ZUtils::Result execute(ZMessage::Message* context) override;
};

} // namespace ZStudioHost
