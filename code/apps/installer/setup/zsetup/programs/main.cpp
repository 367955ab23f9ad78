// zsetup: the installer a person runs. It loads the installer plug-ins syschecker and
// hvinstui, checks the machine, lets the person choose the folder and the options,
// downloads the content the settings name, verifies it and installs it.
#include <QApplication>
#include <QMessageBox>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "SetupFlow.h"
#include "zutils/ProgramArguments.h"

namespace {

// Only text: the option names and their defaults are set again in main, so a change there has to
// be made here too.
const char* const kHelp = "Usage: zsetup [options]\n"
                          "Installs the product the settings file names: checks this machine against its\n"
                          "requirements, downloads its content (resuming a download that was cut off) and\n"
                          "installs the programs and the data in the chosen folder.\n"
                          "\n"
                          "  --settings=FILE   the installer's settings (default: zsetup.ini beside zsetup)\n"
                          "  --target=FOLDER   the folder to install in (default: the product's folder in\n"
                          "                    $XDG_DATA_HOME, ~/.local/share)\n"
                          "  --plugins=FOLDER  where syschecker.so and hvinstui.so are (default: zsetup's folder)\n"
                          "  --programs=FOLDER where the programs to install are (default: zsetup's folder)\n"
                          "  --help            this text\n"
                          "  --version         the version\n"
                          "\n"
                          "The option \"Set Halvoran screensaver as default\" makes the installed screen saver\n"
                          "the one of xscreensaver, in ~/.xscreensaver, when that file is there (xscreensaver is\n"
                          "this user's screen saver); other desktops' screen savers and system files are left\n"
                          "as they are. What was done is said on the standard output.\n"
                          "\n"
                          "Exit status: 0 installed, 1 failed (nothing installed), 2 stopped by the person or an\n"
                          "unknown option.\n";

// Why the windows cannot be shown, or "" when they can: Qt ends the process when the
// platform it is to use does not start, so an X display is tried here first.
std::string displayProblem()
{
    // Follows the choice of platform: an explicit QT_QPA_PLATFORM comes first, then a Wayland
    // session, then X.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::string chosen = platform ? platform : "";
    // A platform other than xcb, such as "offscreen", needs no X display. The prefix test also
    // takes xcb followed by parameters.
    if (!chosen.empty() && chosen.rfind("xcb", 0) != 0)
        return {};
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Wayland counts only when no platform was chosen: with QT_QPA_PLATFORM=xcb the X display is
    // tried even in a Wayland session.
    if (chosen.empty() && wayland && *wayland)
        return {};
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no display to show the installer on (DISPLAY is not set): run it in a desktop session";
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    // xcb_connect does not give null on failure but a connection in an error state, which has to
    // be asked for and still has to be disconnected to be freed.
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return std::string("cannot open the display \"") + display + "\" to show the installer on";
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    // The folder of the running program itself, with symbolic links resolved, so the defaults
    // below do not depend on the working directory or on how zsetup was called.
    std::string programFolder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    ZSetupApp::SetupOptions options;
    options.settingsPath = programFolder + "/zsetup.ini";
    options.pluginsFolder = programFolder;
    options.programsFolder = programFolder;
    ZUtils::ProgramArguments arguments(kHelp, {"--settings=", "--target=", "--plugins=", "--programs="});
    // A result of zero or more is an exit status to end with at once; a negative one means go on.
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    if (!arguments.operands().empty())
        return arguments.refuse("unexpected argument '" + arguments.operands().front() + "'");
    // Each option is paired with the field it overwrites. An option not given leaves its field as
    // it was, and the target gets no default here. This has to be done before the flow is made
    // from the options.
    const std::pair<const char*, std::string*> given[] = {{"--settings=", &options.settingsPath},
                                                          {"--target=", &options.target},
                                                          {"--plugins=", &options.pluginsFolder},
                                                          {"--programs=", &options.programsFolder}};
    for (const auto& [option, value] : given)
        if (arguments.has(option))
            *value = arguments.value(option);
    // Must come before QApplication is made: its constructor would end the process, and this
    // message and exit status would be lost.
    if (std::string problem = displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "zsetup: %s\n", problem.c_str());
        return 1;
    }
    // Made before the flow and so destroyed after it: Qt widgets need a living application object.
    QApplication application(argc, argv);
    ZSetupApp::SetupFlow flow(options);
    // A failure here ends the program before the event loop starts; the reason always goes to
    // standard error, for those who run it from a terminal or a script.
    if (!flow.prepare()) {
        std::fprintf(stderr, "zsetup: %s\n", flow.error().c_str());
        // On the offscreen platform nobody could see or dismiss the box, and its modal loop would
        // wait forever.
        if (QGuiApplication::platformName() != "offscreen")
            QMessageBox::critical(nullptr, "Setup", QString::fromStdString(flow.error()));
        return 1;
    }
    flow.start();
    // Runs until the application quits. Its own return value is dropped, because the outcome of
    // the installation is known to the flow.
    application.exec();
    return flow.exitStatus();
}
