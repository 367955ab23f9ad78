// The user's xscreensaver settings made to run one program: its entry first in the
// programs list, one of its own before dropped, every other line kept.
#include <gtest/gtest.h>

#include <string>

#include "XScreenSaverFile.h"

using ZSetupApp::XScreenSaverFile;

TEST(XScreenSaverFile, theProgramComesFirstAndOtherLinesStay)
{
    // The \\n is a backslash and the letter n in the file, the mark that ends an entry. A further
    // backslash at the line's end carries the list on to the next line.
    const std::string ours = "  \"Halvoran\"  '/h/bin/halvoran-screensaver' /s  \\n";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"empty file", "", "programs:\t\\\n" + ours + "\\\n\nmode:\t\tone\nselected:\t0\n"},
        {"a list", "mode:\trandom\nprograms:\t\\\n  maze -root \\n\\\n  xeyes \\n\\\n\nlock:\tFalse\n",
         "mode:\t\tone\nprograms:\t\\\n" + ours +
             "\\\n  maze -root \\n\\\n  xeyes \\n\\\n\nlock:\tFalse\nselected:\t0\n"},
        {"an entry on the header's line", "programs: maze -root \\n\\\n  xeyes \\n\n",
         "programs:\t\\\n" + ours + "\\\n maze -root \\n\\\n  xeyes \\n\nmode:\t\tone\nselected:\t0\n"},
        {"an empty list", "programs:\nselected:\t4\n", "programs:\\\n" + ours + "\nselected:\t0\nmode:\t\tone\n"},
        {"ours before, last in the list",
         "programs:\t\\\n  maze -root \\n\\\n" + ours + "\nmode:\t\tone\nselected:\t1\n",
         "programs:\t\\\n" + ours + "\\\n  maze -root \\n\nmode:\t\tone\nselected:\t0\n"},
    };
    // A mode or selected line already there is changed in place, and a missing one is added at the
    // end. When our entry was the last of the list, moving it to the front makes maze the last,
    // which then loses its continuing backslash.
    for (const Case& c : cases)
        EXPECT_EQ(XScreenSaverFile::withDefault(c.before, "Halvoran", "'/h/bin/halvoran-screensaver' /s"), c.after)
            << c.name;
}

TEST(XScreenSaverFile, noSettingsFileIsNoScreenSaverOfTheUsers)
{
    std::string error;
    // A missing file is a failure with a message, while the empty text above gets a whole new
    // list.
    EXPECT_FALSE(XScreenSaverFile::makeDefault("/nonexistent/.xscreensaver", "Halvoran", "x /s", error));
    EXPECT_NE(error.find("xscreensaver is not this user's screen saver"), std::string::npos) << error;
}
