// The demo world's database in the editor: its planet drawn in the main window's
// viewport through the database's camera, its clips served on 127.0.0.1 by the demo's
// chunk server (a program of its own that names itself as the chunk server in the
// test's private configuration). The database's start-up object is not run, so its
// navigator never takes the camera over: the camera keeps the clips it was stored
// with, and the picture is what they let it see.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "ViewportDrawing.h"
#include "task/Scheduler.h"
#include "zscenerenderables/Camera.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/TestSupport.h"

namespace {

// The demo's chunk server, started on the build's clips; stopped when it goes.
class ChunkServer {
public:
    explicit ChunkServer(const std::string& log)
    {
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(QString::fromStdString(HostTest::binFolder() + "/zdemoplanet_server"),
                       {Z_DEMO_PLANET_FOLDER "/clips", QString::fromStdString(log)});
        QByteArray line;
        mServing = mProcess.waitForStarted(10000) &&
                   QTest::qWaitFor([&] { return (line += mProcess.readAllStandardOutput()).contains('\n'); }, 30000) &&
                   line.startsWith("serving ");
    }
    ~ChunkServer()
    {
        mProcess.terminate();
        if (!mProcess.waitForFinished(10000))
            mProcess.kill();
    }
    bool serving() const { return mServing; }

private:
    QProcess mProcess;
    bool mServing = false;
};

QRgb background()
{
    const float* colour = ZStudioHost::ViewportDrawing::kBackground;
    return qRgb(int(colour[0] * 255 + 0.5f), int(colour[1] * 255 + 0.5f), int(colour[2] * 255 + 0.5f));
}

bool isBackground(QRgb pixel)
{
    return std::abs(qRed(pixel) - qRed(background())) < 4 && std::abs(qGreen(pixel) - qGreen(background())) < 4 &&
           std::abs(qBlue(pixel) - qBlue(background())) < 4;
}

ZUtils::Ptr<ZScene::Camera> demoCamera()
{
    return HostTest::objectNamed<ZScene::Camera>("DemoCamera");
}

TEST(HostPlanetViewport, ShowsTheDemoPlanetThroughTheStoredCamera)
{
    ZTest::TempFolder folder;
    const std::string database = folder / "halvoran.z2";
    std::filesystem::copy_file(Z_HOST_TEST_DATA "/halvoran.z2", database);
    ChunkServer server(folder / "access.log");
    ASSERT_TRUE(server.serving()) << "the demo's chunk server did not start";

    ZStudioHost::MainWindow window;
    window.show();
    std::string problem;
    ASSERT_TRUE(window.openDatabase(database, &problem)) << problem;
    ZUtils::Ptr<ZScene::Camera> camera = demoCamera();
    ASSERT_TRUE(camera);
    // The stored clips: a near front and the far side's back, as the database was
    // written.
    EXPECT_EQ(camera->getFrontClip(), 100.0f);
    EXPECT_EQ(camera->getBackClip(), 4000.0f);

    auto* viewport = window.findChild<ZStudioHost::SceneViewport*>("viewport");
    ASSERT_TRUE(viewport);
    // The planet is ready once its clips arrived and its maps were made: its disc fills
    // the middle of the picture.
    auto middle = [&] {
        const QImage& picture = viewport->picture();
        return picture.isNull() ? background() : picture.pixel(picture.width() / 2, picture.height() / 2);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isBackground(middle()); }, 120000)) << "the planet never showed";
    // A few more refreshes, so that the finer chunks come in.
    const uint64_t shown = viewport->drawnCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->drawnCount() >= shown + 5; }, 30000));
    const QImage picture = viewport->picture();
    HostTest::keepPicture(picture, "zstudio_planet.png");
    const int width = picture.width(), height = picture.height();

    // The disc: the sea and ground under the atmosphere, neither the background nor a
    // washed-out white, the sea bluer than red somewhere (the detail loaded by the time
    // of the read-back decides which points fall on land).
    int sea = 0;
    for (int dx : {-1, 0, 1})
        for (int dy : {-1, 0, 1}) {
            const QRgb ground = picture.pixel(width / 2 + dx * height / 12, height / 2 + dy * height / 12);
            EXPECT_FALSE(isBackground(ground)) << dx << ", " << dy;
            EXPECT_LT(std::min({qRed(ground), qGreen(ground), qBlue(ground)}), 200) << dx << ", " << dy;
            sea += qBlue(ground) > qRed(ground) ? 1 : 0;
        }
    EXPECT_GT(sea, 0) << "no sea under the middle of the disc";
    // The sky around it is the viewport's background.
    for (auto [x, y] :
         {std::pair{2, 2}, std::pair{width - 3, 2}, std::pair{2, height - 3}, std::pair{width - 3, height - 3}})
        EXPECT_TRUE(isBackground(picture.pixel(x, y))) << x << ", " << y;
    // The atmosphere's rim glows sky blue at the disc's sunlit edge on the middle row.
    int right = width - 1, left = 0;
    while (right > width / 2 && isBackground(picture.pixel(right, height / 2)))
        --right;
    while (left < width / 2 && isBackground(picture.pixel(left, height / 2)))
        ++left;
    bool rim = false;
    for (int d = 0; d <= 16; ++d)
        for (const QRgb sky : {picture.pixel(std::max(right - d, 0), height / 2), picture.pixel(left + d, height / 2)})
            rim = rim || (qBlue(sky) > 200 && qGreen(sky) > 150 && qBlue(sky) > qRed(sky) + 50);
    EXPECT_TRUE(rim) << "no rim inside " << left << " and " << right;
    // The database's navigator never ran: the camera kept the clips it was stored with.
    EXPECT_EQ(camera->getFrontClip(), 100.0f);
    EXPECT_EQ(camera->getBackClip(), 4000.0f);

    // The clips and maps on their way are let finish (the planet refines what the camera
    // sees until it has it all) before the program ends.
    ZUtils::Ptr<HV::Scheduler> downloads(HV::kDownloadSchedulerClass), makers(HV::kCoopSchedulerClass);
    ASSERT_TRUE(downloads && makers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return downloads->getTaskCount() == 0 && makers->getTaskCount() == 0; }, 90000))
        << downloads->getTaskCount() << " downloads, " << makers->getTaskCount() << " makers";
}

} // namespace
