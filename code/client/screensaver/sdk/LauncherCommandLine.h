// The screen-saver launcher's command line: the words after the program name,
// separated by blanks or ":". "/s" runs the screen saver, "/p <window>" its preview in
// that window, "/c[:<window>]" its settings; any other word is skipped, and no mode
// word at all runs the screen saver. What follows the mode's words is handed on to the
// main program.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace HV {

enum class LauncherMode { ScreenSaver, Preview, Settings };

struct LauncherCommandLine {
    LauncherMode mode = LauncherMode::ScreenSaver;
    // The preview's or the settings' window (0 when none was given).
    uint64_t window = 0;
    // The words read, in order, as they were printed.
    std::vector<std::string> words;
    // The text after the recognised mode's words.
    std::string rest;
};

LauncherCommandLine parseLauncherCommandLine(const std::string& text);

} // namespace HV
