#include "HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ZStudioHost {

HelpWindow& HelpWindow::shared()
{
    // Parented to no window, so that it stays open whichever window asked; Qt ends it
    // with the application.
    static HelpWindow* window = [] {
        auto* made = new HelpWindow;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, made, &QObject::deleteLater);
        return made;
    }();
    return *window;
}

QString HelpWindow::folder()
{
    // The programs are in "bin" under the installation root; the tests run from a
    // folder beside it.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/help"));
}

QString HelpWindow::fileOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isAbsolute())
        return QFileInfo(path).isFile() ? path : QString();
    QString file = folder() + QLatin1Char('/') + path;
    if (QFileInfo(file).suffix().isEmpty() || !QFileInfo(file).isFile())
        file += QStringLiteral(".html");
    return QFileInfo(file).isFile() ? file : QString();
}

HelpWindow::HelpWindow() : mBrowser(new QTextBrowser(this))
{
    setObjectName(kObjectName);
    // Left open, it does not keep the program running once the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("zstudio Help"));
    mBrowser->setObjectName(QStringLiteral("helpPage"));
    mBrowser->setOpenLinks(true);
    mBrowser->setOpenExternalLinks(false);
    mBrowser->setSearchPaths({folder()});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mBrowser);
    connect(mBrowser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(QStringLiteral("zstudio Help - ") + shownTitle()); });
    resize(560, 480);
}

bool HelpWindow::showPage(const QString& file)
{
    if (file.isEmpty() || !QFile(file).open(QIODevice::ReadOnly))
        return false;
    mBrowser->setSource(QUrl::fromLocalFile(file));
    show();
    raise();
    activateWindow();
    return true;
}

QString HelpWindow::shownFile() const
{
    return mBrowser->source().toLocalFile();
}

QString HelpWindow::shownTitle() const
{
    return mBrowser->documentTitle();
}

} // namespace ZStudioHost
