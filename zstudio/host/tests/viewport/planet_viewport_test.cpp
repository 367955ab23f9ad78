// The demo world's database in the editor: its planet drawn in the main window's
// viewport through the database's camera, its clips served on 127.0.0.1 by the demo's
// chunk server (a program of its own that names itself as the chunk server in the
// test's private configuration); saved and opened in a new window, the view the project
// archive restores shows it again. The database's start-up object is not run, so its
// navigator never takes the camera over: the camera keeps the clips it was stored
// with, and the picture is what they let it see.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QImage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "ViewportDrawing.h"
#include "task/Scheduler.h"
#include "zscenerenderables/Camera.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/ProgramOnX.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/LogSite.h"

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

    auto window = std::make_unique<ZStudioHost::MainWindow>();
    window->show();
    std::string problem;
    ASSERT_TRUE(window->openDatabase(database, &problem)) << problem;
    ZUtils::Ptr<ZScene::Camera> camera = demoCamera();
    ASSERT_TRUE(camera);
    // The stored clips: a near front and the far side's back, as the database was
    // written.
    EXPECT_EQ(camera->getFrontClip(), 100.0f);
    EXPECT_EQ(camera->getBackClip(), 4000.0f);

    auto* viewport = window->findChild<ZStudioHost::SceneViewport*>("viewport");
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

    // Saved and opened again in a new window, as a new run of the program would: the
    // project archive written beside it restores the view, and the planet shows again
    // through the same camera.
    ASSERT_TRUE(window->save(&problem)) << problem;
    ASSERT_TRUE(std::filesystem::exists(ZStudioHost::projectArchivePath(database)));
    window.reset();
    window = std::make_unique<ZStudioHost::MainWindow>();
    window->show();
    ASSERT_TRUE(window->openDatabase(database, &problem)) << problem;
    viewport = window->findChild<ZStudioHost::SceneViewport*>("viewport");
    ASSERT_TRUE(viewport);
    EXPECT_EQ(viewport->camera().get(), demoCamera().get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isBackground(middle()); }, 120000))
        << "the reopened database's planet never showed";
    HostTest::keepPicture(viewport->picture(), "zstudio_planet_reopened.png");
    EXPECT_TRUE(QTest::qWaitFor([&] { return downloads->getTaskCount() == 0 && makers->getTaskCount() == 0; }, 90000));
}

// The demo scene opened after the world's database in the same window is drawn with
// its own profile (the one it brings, holding its lit surfaces' classes), not the
// world's: no shader class goes unresolved, and its lit surfaces show.
TEST(HostPlanetViewport, EachDatabaseIsDrawnWithItsOwnProfile)
{
    ZTest::TempFolder folder;
    const std::string world = folder / "halvoran.z2";
    const std::string scene = folder / "demo.zml2";
    std::filesystem::copy_file(Z_HOST_TEST_DATA "/halvoran.z2", world);
    std::filesystem::copy_file(Z_DEMO_SCENE, scene);
    ZStudioHost::MainWindow window;
    window.show();
    ZStudioHost::SceneViewport* viewport = nullptr;
    ASSERT_NO_FATAL_FAILURE(HostTest::openAndDraw(window, world, 2, 30000, &viewport));
    ZTest::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(HostTest::openAndDraw(window, scene, 5, 30000, &viewport));
    EXPECT_EQ(log.count("Can't resolve shader class"), 0u) << log.matching("Can't resolve shader class");
    HostTest::keepPicture(viewport->picture(), "zstudio_demo_after_world.png");
}

// The world's start-up object reads the installation root, which only the main
// program records: opened again and again without it, the editor's log holds one
// error line of it, not one for each time the object is loaded.
TEST(HostPlanetViewport, TheWorldOpenedAgainReportsTheMissingRootOnce)
{
    ZTest::TempFolder folder;
    const std::string world = folder / "halvoran.z2";
    std::filesystem::copy_file(Z_HOST_TEST_DATA "/halvoran.z2", world);
    ZStudioHost::MainWindow window;
    window.show();
    ZTest::LogRecorder log;
    std::string problem;
    for (int opened = 0; opened < 3; ++opened)
        ASSERT_TRUE(window.openDatabase(world, &problem)) << problem;
    size_t errors = 0;
    for (const ZTest::LogRecorder::Message& message : log.messages)
        if (message.text.find("Failed to read halvoran root from registry") != std::string::npos)
            errors += message.level == ZUtils::kLogError ? 1 : 0;
    EXPECT_LE(errors, 1u) << log.matching("halvoran root");
}

// The file's bytes.
std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A database drawn for a while and saved without an edit keeps its bytes: what the
// viewport computed into its objects while drawing (the world's planet, the demo
// scene's render lists and its light's cascade matrices) is not written.
class UneditedSave : public testing::TestWithParam<const char*> {};

TEST_P(UneditedSave, LeavesTheFileAsItWas)
{
    const std::string source = GetParam();
    ZTest::TempFolder folder;
    const std::string database = folder / std::filesystem::path(source).filename().string();
    std::filesystem::copy_file(source, database);
    const std::string before = bytesOf(database);
    ChunkServer server(folder / "access.log");
    ASSERT_TRUE(server.serving()) << "the demo's chunk server did not start";
    ZStudioHost::MainWindow window;
    window.show();
    ZStudioHost::SceneViewport* viewport = nullptr;
    ASSERT_NO_FATAL_FAILURE(HostTest::openAndDraw(window, database, 10, 60000, &viewport));
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_TRUE(bytesOf(database) == before) << "the unedited database changed: " << before.size() << " bytes before, "
                                             << bytesOf(database).size() << " after";
    ZUtils::Ptr<HV::Scheduler> downloads(HV::kDownloadSchedulerClass), makers(HV::kCoopSchedulerClass);
    ASSERT_TRUE(downloads && makers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return downloads->getTaskCount() == 0 && makers->getTaskCount() == 0; }, 90000));
}

INSTANTIATE_TEST_SUITE_P(Databases, UneditedSave, testing::Values(Z_HOST_TEST_DATA "/halvoran.z2", Z_DEMO_SCENE),
                         [](const auto& info) { return std::string(info.index == 0 ? "World" : "DemoScene"); });

// How many pixels of a screenshot of the X server show the planet's sea or atmosphere
// (clearly blue); -1 when no screenshot could be taken. The screenshot is kept.
int bluePixels(const std::string& display, const char* name)
{
    const QImage screen = ZStudioHostTest::screenshot(display, "root", name);
    if (screen.isNull())
        return -1;
    int count = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            count += qBlue(pixel) > 120 && qBlue(pixel) > qRed(pixel) + 60 ? 1 : 0;
        }
    return count;
}

class PlanetOnX : public ZStudioHostTest::ProgramOnX {
protected:
    // Waits until the program's viewport shows the planet.
    bool showsThePlanet(const char* shot)
    {
        return QTest::qWaitFor([&] { return bluePixels(mServer.display(), shot) > 5000; }, 120000);
    }
};

// The program saves the world's database without an edit, ends, and is started on it
// again: the project archive written beside it restores a view that shows the planet.
TEST_F(PlanetOnX, ShowsThePlanetAgainAfterASave)
{
    ZTest::TempFolder folder;
    const std::string database = folder / "halvoran.z2";
    std::filesystem::copy_file(Z_HOST_TEST_DATA "/halvoran.z2", database);
    ChunkServer server(folder / "access.log");
    ASSERT_TRUE(server.serving()) << "the demo's chunk server did not start";
    const QStringList arguments{"-style", "Windows", QString::fromStdString(database)};
    launch(arguments, "halvoran", Leaks::Unchecked);
    ASSERT_TRUE(showsThePlanet("zstudio_planet_first.png")) << "the planet never showed";
    keys({"ctrl+s"});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::filesystem::exists(ZStudioHost::projectArchivePath(database)); }, 20000));
    ASSERT_NO_FATAL_FAILURE(quit());
    launch(arguments, "halvoran", Leaks::Unchecked);
    EXPECT_TRUE(showsThePlanet("zstudio_planet_again.png")) << "the planet did not show after the archive's restore";
    ASSERT_NO_FATAL_FAILURE(quit());
}

} // namespace
