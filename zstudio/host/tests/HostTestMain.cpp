// One QApplication (on the offscreen platform unless another is set) and one editor
// host with the test plug-in's registry for every test of the program.
#include <stdlib.h>

#include <QApplication>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "zstudiohost/Host.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // The Fusion style paints frames from scaled pixmaps on Qt's pool of painting
    // threads, whose thread data the leak checker may find unfreed at exit while the
    // pool winds down; the Windows style paints on the main thread only.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    int status = 0;
    {
        ZStudioHost::Host host;
        std::string problem;
        if (!ZStudioHost::Host::loadRegistry(HostTest::binFolder() + "/zstudiohosttest.zcom", &problem)) {
            fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
        status = RUN_ALL_TESTS();
    }
    return status;
}
