// The user's xscreensaver settings file (~/.xscreensaver) made to run a program as the one
// screen saver: the program's entry first in its "programs:" list (an earlier entry of
// the same program removed), "mode: one" and "selected: 0". Every other line stays as
// it was; the file is written to a temporary file and renamed, with its mode kept.
#pragma once

#include <string>

namespace ZSetupApp {

class XScreenSaverFile {
public:
    // The file's text with `name` running `command` as the only screen saver.
    static std::string withDefault(const std::string& text, const std::string& name, const std::string& command);
    // Rewrites the file at `path`, which must exist (xscreensaver is the user's screen
    // saver); false with the reason in `error`.
    static bool makeDefault(const std::string& path, const std::string& name, const std::string& command,
                            std::string& error);
};

} // namespace ZSetupApp
