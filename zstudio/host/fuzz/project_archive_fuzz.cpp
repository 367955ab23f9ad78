// libFuzzer target: random bytes as a project archive (".zsproject") beside a database.
// The editor host's classes are installed once (a Host on Qt's offscreen platform); each
// input is decoded as the host decodes an archive it opens: the steps of the undo
// history (compound steps and renames among them), the breakpoints and the views.
// Whatever the bytes, decoding must fail cleanly or succeed, never read out of bounds,
// size an allocation from a count the bytes cannot hold, or hang.
//
// Seeds (Z_FUZZ_WRITE_SEEDS=<folder>): an archive with no steps, and one with a
// compound step holding a rename.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "FuzzStart.h"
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

int writeSeeds(const std::string& folder)
{
    ZUtils::Ptr<ZStudio::CompoundAction> compound(ZStudio::kCompoundActionClass);
    if (!compound || ZUtils::failed(compound->setText("Rename twice")))
        return 1;
    compound->addAction(ZUtils::make<ZStudioHost::RenameEntryAction>(7, "camera", "eye").get());
    compound->addAction(ZUtils::make<ZStudioHost::RenameEntryAction>(7, "eye", "lens").get());
    const std::vector<uint8_t> empty = archiveOf({});
    const std::vector<uint8_t> renames = archiveOf({ZUtils::Ptr<ZStudio::Action>(compound.get())});
    return !empty.empty() && !renames.empty() && FuzzStart::writeSeed(folder + "/empty.zsproject", "", empty) &&
                   FuzzStart::writeSeed(folder + "/renames.zsproject", "", renames)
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
    return 0;
}
