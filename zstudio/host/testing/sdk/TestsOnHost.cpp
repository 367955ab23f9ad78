#include "zstudiohosttest/TestsOnHost.h"

#include <stdio.h>
#include <stdlib.h>

#include <QApplication>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohost/Host.h"
#include "zutils/Ptr.h"

namespace ZStudioHostTest {

namespace {

// Leaves the host as a program's start has it after each test: no database open, no
// undo history, nothing selected and no origin. The tests share one host, and a test
// that left its database open would have the next one find objects, or take a command,
// that it never made.
class HostReset final : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (ZStudioHost::ActionManagerImpl* actions = ZStudioHost::hostActions())
            actions->clear();
        if (ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass); selection)
            selection->select(nullptr);
        if (ZUtils::Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass); origin)
            origin->setOrigin(nullptr);
        if (ZStudioHost::EntryManagerImpl* entries = ZStudioHost::hostEntries())
            entries->close();
    }
};

} // namespace

int runTestsOnHost(int argc, char** argv, const char* registry)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // The Fusion style paints frames from scaled pixmaps on Qt's pool of painting
    // threads, whose thread data the leak checker may find unfreed at exit while the
    // pool winds down; the Windows style paints on the main thread only.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    ZStudioHost::Host host;
    std::string problem;
    if (registry && !ZStudioHost::Host::loadRegistry(binFolder() + "/" + registry, &problem)) {
        fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new HostReset);
    return RUN_ALL_TESTS();
}

std::string binFolder()
{
    const char* folder = getenv("Z_TEST_BIN_DIR");
    return folder ? folder : (QCoreApplication::applicationDirPath() + "/../bin").toStdString();
}

} // namespace ZStudioHostTest
