// zstudio: the editor host. Opens a database (".z2" or an XML database), lists its
// objects and shows the property pages that the editor plug-ins describe:
//
//     zstudio [--registry <file.zcom>]... [<database>]
//     zstudio --help
//
// Without a display it runs on Qt's offscreen platform.
#include <stdio.h>

#include <QApplication>
#include <QCommandLineParser>

#include "zstudiohost/Host.h"
#include "zstudiohost/MainWindow.h"

int main(int argc, char** argv)
{
    // Without a display the editor runs on Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("zstudio");
    QCommandLineParser options;
    options.setApplicationDescription("The editor of Halvoran's databases: opens a database (\".z2\" or XML), "
                                      "lists its objects and edits their properties, with undo, and saves it.");
    options.addHelpOption();
    const QCommandLineOption registry("registry", "Read another component registry <file> (more editor plug-ins).",
                                      "file");
    options.addOption(registry);
    options.addPositionalArgument("database", "The database to open (\".z2\", \".zml2\" or another XML database).",
                                  "[database]");
    options.process(application);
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
