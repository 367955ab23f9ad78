#include "zstudiohosttest/TestsOnHost.h"

#include <stdio.h>
#include <stdlib.h>

#include <QApplication>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "zstudiohost/Host.h"

namespace ZStudioHostTest {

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
    return RUN_ALL_TESTS();
}

std::string binFolder()
{
    const char* folder = getenv("Z_TEST_BIN_DIR");
    return folder ? folder : (QCoreApplication::applicationDirPath() + "/../bin").toStdString();
}

} // namespace ZStudioHostTest
