/*
 * Builds the File menu and hands its Open and Save actions back through MainActions, leaving the
 * work itself to the window.
 */
#include <string>

#include <QAction>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "MainMenus.h"
#include "zstudiohost/MainWindow.h"

namespace ZStudioHost {

void addFileMenu(MainWindow* window, MainActions* actions)
{
    QMenu* file = window->menuBar()->addMenu("&File");
    actions->open = file->addAction("&Open...", QKeySequence::Open, [window] {
        // Asked before the file dialog, so a refusal ends the command before a path is chosen.
        if (!window->mayLeaveChanges())
            return;
        const QString path =
            QFileDialog::getOpenFileName(window, "Open a database", {}, "Databases (*.z2 *.zml2 *.xml);;All files (*)");
        std::string problem;
        // A cancelled dialog returns an empty path, and the present database stays open.
        if (!path.isEmpty())
            window->openDatabase(path.toStdString(), &problem);
    });
    actions->save = file->addAction("&Save", QKeySequence::Save, [window] {
        std::string problem;
        window->save(&problem);
    });
    file->addSeparator();
    file->addAction("&Quit", QKeySequence::Quit, window, &QWidget::close);
}

} // namespace ZStudioHost
