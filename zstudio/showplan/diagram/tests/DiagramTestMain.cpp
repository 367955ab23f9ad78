// One QApplication (on the offscreen platform unless another is set) and one editor
// host for every test of the program.
#include <QApplication>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include "zstudiohost/Host.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // Painted on the main thread only (see the host's tests).
    QApplication::setStyle(QStyleFactory::create("Windows"));
    int status = 0;
    {
        ZStudioHost::Host host;
        status = RUN_ALL_TESTS();
    }
    return status;
}
