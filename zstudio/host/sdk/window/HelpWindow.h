// The host's help window: one window of its own (named "help") that shows the help
// pages installed beside the programs, in "help" there, each help path a page
// ("zstudio/scene/camera": help/zstudio/scene/camera.html). Links between pages are
// followed inside the window.
//
//     if (HelpWindow::shared().showPage(HelpWindow::fileOf("zstudio/scene/camera")))
//         ...
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace ZStudioHost {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "help";

    // The window, made on first use; it lives until the application ends.
    static HelpWindow& shared();
    // The folder of the installed help pages.
    static QString folder();
    // The file of a help path: the path itself when it names a file there is, else
    // the page of that path in the help folder (".html" added); empty when there is
    // no such file.
    static QString fileOf(const QString& path);

    // Shows the file in the window and brings the window up; false when it cannot be
    // read.
    bool showPage(const QString& file);
    // The file shown and its title (the page's <title>).
    QString shownFile() const;
    QString shownTitle() const;

private:
    HelpWindow();

    QTextBrowser* mBrowser;
};

} // namespace ZStudioHost
