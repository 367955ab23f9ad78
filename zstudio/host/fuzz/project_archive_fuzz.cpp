// libFuzzer target: random bytes as a project archive (".zsproject") beside a database.
// The editor host's classes are installed once (a Host on Qt's offscreen platform); each
// input is decoded as the host decodes an archive it opens: the steps of the undo
// history (compound steps and renames among them), the breakpoints and the views, whose
// panel arrangement is handed to a main window's restore only when the host accepts it
// (as the host restores it). Whatever the bytes, decoding must fail cleanly or succeed,
// never read out of bounds, size an allocation from a count the bytes cannot hold, or
// hang. corpus/unsealed-layout.zsproject holds Qt state announcing 2^31-1 tool bar
// lines, which kept Qt's reader busy for about 100 s when it was handed over as read.
//
// Seeds (Z_FUZZ_WRITE_SEEDS=<folder>): an archive with no steps, one with a compound
// step holding a rename, and the unsealed layout's reproducer.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QMainWindow>

#include "FuzzStart.h"
#include "LayoutSeal.h"
#include "ProjectArchive.h"
#include "RenameEntryAction.h"
#include "zstudiohost/Host.h"

namespace {

// The archive the host writes for the history (with the views as they stand: none).
std::vector<uint8_t> archiveOf(std::vector<ZUtils::Ptr<ZStudio::Action>> steps)
{
    ZStudioHost::ProjectContents contents;
    contents.steps = std::move(steps);
    contents.done = static_cast<uint32_t>(contents.steps.size());
    std::vector<char> bytes;
    if (!ZStudioHost::writeProjectArchive(contents, &bytes))
        return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Qt's main window state (its marker 0xff, version 0) whose tool bar section (0xfe)
// announces 2^31-1 lines and holds none: the layout of the unsealed-layout seed.
std::vector<char> toolBarFlood()
{
    return {0, 0, 0, char(0xff), 0, 0, 0, 0, char(0xfe), 0x7f, char(0xff), char(0xff), char(0xff)};
}

int writeSeeds(const std::string& folder)
{
    ZUtils::Ptr<ZStudio::CompoundAction> compound(ZStudio::kCompoundActionClass);
    if (!compound || ZUtils::failed(compound->setText("Rename twice")))
        return 1;
    compound->addAction(ZUtils::make<ZStudioHost::RenameEntryAction>(7, "camera", "eye").get());
    compound->addAction(ZUtils::make<ZStudioHost::RenameEntryAction>(7, "eye", "lens").get());
    const std::vector<uint8_t> empty = archiveOf({});
    const std::vector<uint8_t> renames = archiveOf({ZUtils::Ptr<ZStudio::Action>(compound.get())});
    ZStudioHost::ProjectContents flood;
    flood.views.layout = toolBarFlood();
    std::vector<char> flooded;
    return !empty.empty() && !renames.empty() && ZStudioHost::writeProjectArchive(flood, &flooded) &&
                   FuzzStart::writeSeed(folder + "/empty.zsproject", "", empty) &&
                   FuzzStart::writeSeed(folder + "/renames.zsproject", "", renames) &&
                   FuzzStart::writeSeed(folder + "/unsealed-layout.zsproject", "",
                                        std::vector<uint8_t>(flooded.begin(), flooded.end()))
               ? 0
               : 1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv);
    static ZStudioHost::Host host;
    return FuzzStart::initialize(writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZStudioHost::ProjectContents contents;
    ZStudioHost::readProjectArchive(std::vector<char>(data, data + size), &contents);
    static QMainWindow window;
    QByteArray state;
    if (ZStudioHost::unsealLayout(contents.views.layout, &state))
        window.restoreState(state);
    return 0;
}
