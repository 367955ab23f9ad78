// zstudio: the editor host. Opens a database (".z2" or an XML database), lists its
// objects and shows the property pages that the editor plug-ins describe:
//
//     zstudio [--registry <file.zcom>]... [<database>]
//     zstudio --help
//
// Without a display it runs on Qt's offscreen platform. When DISPLAY names an X display
// that does not answer, it says so and ends with exit code 1 (the usage is still shown).
#include <stdio.h>

#include <string>

#include <QApplication>
#include <QCommandLineParser>

#include "zstudiohost/Host.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/ProductVersion.h"

// Last: Xlib's macros would clash with Qt's headers.
#include <X11/Xlib.h>

namespace {

// Whether Qt would draw on X11 and its display does not answer (Qt would end the
// program with an abort on opening it).
bool xDisplayIsMissing()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb")
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return true;
    XCloseDisplay(display);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the editor runs on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The usage needs no window: with the display missing the options are read
    // offscreen, and only then is the missing display reported.
    const bool displayMissing = xDisplayIsMissing();
    if (displayMissing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("zstudio");
    QApplication::setApplicationVersion(
        QString::fromStdString(std::string("(") + ZUtils::kProductName + ") " + ZUtils::kProductVersion));
    QCommandLineParser options;
    options.setApplicationDescription("The editor of Halvoran's databases: opens a database (\".z2\" or XML), "
                                      "lists its objects and edits their properties, with undo, and saves it.");
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption registry("registry", "Read another component registry <file> (more editor plug-ins).",
                                      "file");
    options.addOption(registry);
    options.addPositionalArgument("database", "The database to open (\".z2\", \".zml2\" or another XML database).",
                                  "[database]");
    // An option it does not know is a usage error (exit 2), as in every program here.
    if (!options.parse(QCoreApplication::arguments())) {
        fprintf(stderr, "zstudio: %s (see --help)\n", qPrintable(options.errorText()));
        return 2;
    }
    if (options.isSet("help"))
        options.showHelp(0);
    if (options.isSet("version"))
        options.showVersion();
    if (displayMissing) {
        fprintf(stderr, "zstudio: cannot connect to the X display \"%s\" (DISPLAY); unset DISPLAY to run offscreen\n",
                qgetenv("DISPLAY").constData());
        return 1;
    }
    if (options.positionalArguments().size() > 1) {
        fprintf(stderr, "zstudio: give one database at most (see --help)\n");
        return 2;
    }
    ZStudioHost::Host host;
    for (const QString& file : options.values(registry)) {
        std::string problem;
        if (!ZStudioHost::Host::loadRegistry(file.toStdString(), &problem)) {
            fprintf(stderr, "zstudio: %s\n", problem.c_str());
            return 2;
        }
    }
    int status = 0;
    {
        ZStudioHost::MainWindow window;
        window.show();
        if (!options.positionalArguments().isEmpty()) {
            std::string problem;
            if (!window.openDatabase(options.positionalArguments().front().toStdString(), &problem))
                fprintf(stderr, "zstudio: %s\n", problem.c_str());
        }
        status = QApplication::exec();
    }
    return status;
}
