/*
 * Turns the plug-ins' help texts into path and title pairs, and a help path into a page of the one
 * shared help window. Pages open through openHelp, whether the path comes from a contents item or
 * from the focused widget, so the status bar reports each outcome in one place. The set of noted
 * paths is shared by the whole process and only grows; listing the contents adds to it as a side
 * effect.
 */
#include "HelpCommands.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

#include <set>

#include "DockAreaImpl.h"
#include "HelpWindow.h"
#include "HostServicesImpl.h"
#include "RegisteredClasses.h"
#include "zsdescriptions/HostGizmos.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace ZStudioHost {

std::vector<HelpItem> helpContents()
{
    std::vector<HelpItem> items;
    for (auto& [classId, plugin] : instancesOf<ZStudio::HelpPlugin>()) {
        ZUtils::Ptr<ZUtils::StringCollector> texts;
        // A plug-in that fails or hands back no collector is passed over, so the others are still
        // listed.
        if (ZUtils::failed(plugin->getHelpItems(texts.put())) || !texts)
            continue;
        for (const std::string& text : ZUtils::textsOf(texts.get())) {
            const QString item = QString::fromStdString(text);
            // Only the first colon splits: "scene/camera:Camera: basics" gives the path
            // "scene/camera" and the title "Camera: basics".
            const qsizetype colon = item.indexOf(QLatin1Char(':'));
            if (colon < 0)
                items.push_back({item, item});
            else
                items.push_back({item.left(colon), item.mid(colon + 1)});
            noteHelpPath(items.back().path);
        }
    }
    return items;
}

bool openHelp(const QString& path)
{
    if (path.isEmpty()) {
        showHostStatus(QStringLiteral("There is no help for this part of the window."));
        return false;
    }
    if (!HelpWindow::shared().showPage(HelpWindow::fileOf(path))) {
        showHostStatus(QStringLiteral("The help page \"%1\" could not be opened.").arg(path));
        return false;
    }
    showHostStatus(QStringLiteral("Help: ") + HelpWindow::shared().shownTitle());
    return true;
}

namespace {

std::set<QString>& notedPaths()
{
    // Built on the first call, so a path can be noted at any time. The set drops repeats and keeps
    // the order that namedHelpPaths promises.
    static std::set<QString> paths;
    return paths;
}

} // namespace

void noteHelpPath(const QString& path)
{
    if (!path.isEmpty())
        notedPaths().insert(path);
}

QStringList namedHelpPaths()
{
    return QStringList(notedPaths().begin(), notedPaths().end());
}

bool openFocusedHelp()
{
    // Without a focused widget the active window is asked, and that can be null as well.
    QWidget* focused = QApplication::focusWidget();
    return openHelp(helpPathOf(focused ? focused : QApplication::activeWindow()));
}

void showAbout(QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("About zstudio"),
                                QStringLiteral("zstudio edits the engine's databases with the editing tools' "
                                               "plug-ins.\nBuilt with Qt %1.")
                                    .arg(QString::fromLatin1(QT_VERSION_STR)),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("about"));
    // show() returns at once, so the box lives on the heap and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

ZUtils::Result HelpContentsCommand::execute(ZMessage::Message*)
{
    const std::vector<HelpItem> items = helpContents();
    // The list is tested first because front() needs at least one item.
    return !items.empty() && openHelp(items.front().path) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result HelpOnWindowCommand::execute(ZMessage::Message*)
{
    return openFocusedHelp() ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result AboutCommand::execute(ZMessage::Message*)
{
    showAbout(QApplication::activeWindow());
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
