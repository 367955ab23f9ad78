// zsetup on a real X server of the test's own (Xvfb with openbox), driven through
// xdotool as a person would, against the project's HTTPS test server on 127.0.0.1:
// the check page, the folder page (a folder typed in), the install page with its
// slideshow and download under way, the options panel (a box checked by its label,
// the second screensaver content chosen); the window closed during the download and
// the download resumed by the next run; the installed folder; and on a machine that
// misses a requirement, the failure page, "&Install" answered No, "&OK", and nothing
// installed. Each page's shot matches its reference picture (reference/<page>.png,
// within the tolerance of ztest/ReferencePicture.h) with the texts that name this
// machine, its folders or the server's port blanked. ZSETUP_REMAKE_REFERENCES=1 makes
// the references again. Skipped, with a message, without Xvfb, openbox or xdotool.
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

#include "Bitmaps.h"
#include "ContentInstall.h"
#include "DesktopEntry.h"
#include "DialogTemplates.h"
#include "InstallerView.h"
#include "zsetuphost/TestServer.h"
#include "ztest/ReferencePicture.h"
#include "ztest/TestSupport.h"
#include "ztest/XServer.h"

namespace fs = std::filesystem;

namespace {

constexpr ZSetupWindows::Point kPageAt{27, 74};

// The centre, in the window, of a control of the main window (page 0) or of a page.
QPoint centre(int page, int id)
{
    const HvInstUi::DialogTemplate* form = HvInstUi::dialogTemplate(page == 0 ? 105 : page);
    for (const HvInstUi::ControlTemplate& control : form->controls)
        if (control.id == id) {
            ZSetupWindows::Point at = page == 0 ? ZSetupWindows::Point{} : kPageAt;
            return QPoint(qRound((at.x + control.rect.x + control.rect.width / 2.0) * ZSetupApp::kUnitX),
                          qRound((at.y + control.rect.y + control.rect.height / 2.0) * ZSetupApp::kUnitY));
        }
    ADD_FAILURE() << "no control " << id << " on " << page;
    return {};
}

QRect place(int page, int id)
{
    const HvInstUi::DialogTemplate* form = HvInstUi::dialogTemplate(page);
    for (const HvInstUi::ControlTemplate& control : form->controls)
        if (control.id == id)
            return QRect(qRound((kPageAt.x + control.rect.x) * ZSetupApp::kUnitX),
                         qRound((kPageAt.y + control.rect.y) * ZSetupApp::kUnitY),
                         qRound(control.rect.width * ZSetupApp::kUnitX),
                         qRound(control.rect.height * ZSetupApp::kUnitY));
    return {};
}

class SetupOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("xdotool").isEmpty() || QStandardPaths::findExecutable("openbox").isEmpty())
            GTEST_SKIP() << "xdotool or openbox is not installed";
        if (server_.display().empty())
            GTEST_SKIP() << server_.problem();
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("DISPLAY", QString::fromStdString(server_.display()));
        environment_.remove("QT_QPA_PLATFORM");
        environment_.insert("HOME", QString::fromStdString(folder / "home"));
        environment_.insert("XDG_DATA_HOME", QString::fromStdString(folder / "home/data"));
        environment_.insert("XDG_CACHE_HOME", QString::fromStdString(folder / "home/cache"));
        // The X libraries' own leaks are not the installer's.
        environment_.insert("ASAN_OPTIONS", "detect_leaks=0");
        fs::create_directories(folder / "home");
        windowManager_.setProcessEnvironment(environment_);
        windowManager_.start("openbox", {});
        ASSERT_TRUE(windowManager_.waitForStarted());
        ZSetupTest::writeBitmap(folder / "outer.bmp", 220, 184, [](int x, int y) {
            return uint32_t((20 + y / 3) << 16 | (40 + y / 4) << 8 | (90 + x / 4));
        });
        ZSetupTest::writeBitmap(folder / "inner.bmp", 180, 100,
                                [](int x, int y) { return uint32_t(30 << 16 | (70 + y / 2) << 8 | (60 + x / 4)); });
        ZSetupTest::writeBitmap(folder / "brand1.bmp", 68, 38,
                                [](int x, int y) { return (x / 8 + y / 8) % 2 ? 0xC04020u : 0xE0A040u; });
        ZSetupTest::writeBitmap(folder / "brand2.bmp", 68, 38,
                                [](int x, int y) { return (x / 8 + y / 8) % 2 ? 0x2040C0u : 0x60A0E0u; });
        std::string payload(400000, '\0');
        for (size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>(i * 7 + i / 256);
        payload_ = payload;
    }
    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
        windowManager_.kill();
        windowManager_.waitForFinished();
    }

    // A server of its own in `name`, serving the content, and the settings naming it.
    std::unique_ptr<ZSetupTest::TestServer> serve(const std::string& name, const std::string& kind,
                                                  const std::string& memoryMb = "1")
    {
        fs::path served = folder / name;
        fs::create_directories(served / "files");
        std::ofstream(served / "files/content.bin", std::ios::binary) << payload_;
        auto server = std::make_unique<ZSetupTest::TestServer>("../hvinstui/tests/data/download_server.py",
                                                               std::vector{served.string()});
        EXPECT_NE(server->port(), 0);
        ZTest::writeText(folder / "requirements.xml", "<requirements><requirement id=\"ram\"><value key=\"memoryMb\">" +
                                                          memoryMb + "</value></requirement></requirements>");
        ZTest::writeText(folder / "zsetup.ini",
                         "name=Halvoran\nedition=2\nserver=https://127.0.0.1:" + std::to_string(server->port()) +
                             "\ncontent=/" + kind + "/content.bin\ncontent-size=" + std::to_string(payload_.size()) +
                             "\ncontent-sha256=" + ZSetupApp::fileSha256(served / "files/content.bin") +
                             "\nprogram=zsyscheck\nbackground=outer.bmp\npage-background=inner.bmp\n"
                             "brand=brand1.bmp|Explore the planet from orbit to the ground.\n"
                             "brand=brand2.bmp|Fly over mountains and seas.\nrequirements=requirements.xml\n");
        environment_.insert("CURL_CA_BUNDLE", QString::fromStdString((served / "ca.pem").string()));
        return server;
    }

    void launch(const std::string& settings = {})
    {
        std::string bin = std::getenv("Z_TEST_BIN_DIR");
        program_.setProcessEnvironment(environment_);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QString::fromStdString(bin + "/zsetup"),
                       {QString::fromStdString("--settings=" + (settings.empty() ? folder / "zsetup.ini" : settings))});
        ASSERT_TRUE(program_.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                window_ = xdotool({"search", "--onlyvisible", "--name", "Halvoran Setup"}).section('\n', 0, 0);
                return !window_.isEmpty();
            },
            60000))
            << "no installer window";
        // The window manager may still be starting on a loaded machine: the window is
        // activated, and so gets the keys sent, once the manager has taken it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return xdotoolSucceeds({"windowactivate", "--sync", window_});
            },
            60000))
            << "the window manager does not activate the installer's window";
    }
    // Waits for the program's end; its exit code.
    int finished()
    {
        // The waits between the steps run the event loop: the end may be known already.
        if (program_.state() != QProcess::NotRunning) {
            EXPECT_TRUE(program_.waitForFinished(60000));
        }
        EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
        window_.clear();
        return program_.exitCode();
    }

    QString xdotool(const QStringList& arguments, bool* succeeded = nullptr)
    {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start("xdotool", arguments);
        const bool ended = tool.waitForFinished(10000);
        if (succeeded)
            *succeeded = ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }
    bool xdotoolSucceeds(const QStringList& arguments)
    {
        bool succeeded = false;
        xdotool(arguments, &succeeded);
        return succeeded;
    }
    void click(QPoint at)
    {
        xdotool({"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()), "click", "1"});
        QTest::qWait(400);
    }
    void keys(const QStringList& names)
    {
        for (const QString& name : names) {
            xdotool({"key", "--delay", "60", name});
            QTest::qWait(150);
        }
    }
    QImage shot(const QString& window = {})
    {
        QProcess import;
        import.setProcessEnvironment(environment_);
        import.start("import", {"-window", window.isEmpty() ? window_ : window, "png:-"});
        import.waitForFinished(10000);
        return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGBA8888);
    }
    // The window's shot with the rectangles blanked; empty when none could be taken.
    ZTest::Picture blankedShot(const std::vector<QRect>& blanked)
    {
        QImage image = shot();
        if (image.isNull())
            return {};
        {
            QPainter painter(&image);
            for (const QRect& rect : blanked)
                painter.fillRect(rect, Qt::magenta);
        }
        ZTest::Picture drawn{static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height()), {}};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QColor c = image.pixelColor(x, y);
                drawn.pixels.push_back({uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), 255});
            }
        return drawn;
    }
    // The shot against its reference, the rectangles blanked in both. A loaded machine
    // may not have drawn the page yet when the click or key that opens it has been
    // sent: the window is looked at until it matches, for up to a minute, and the last
    // shot is compared.
    void expectPage(const std::string& name, const std::vector<QRect>& blanked = {})
    {
        SCOPED_TRACE(name);
        std::string reference = "tests/reference/" + name + ".png";
        ZTest::Picture drawn = blankedShot(blanked);
        if (std::getenv("ZSETUP_REMAKE_REFERENCES")) {
            ASSERT_FALSE(drawn.pixels.empty());
            ZTest::writePng(reference, drawn);
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!ZTest::matchesReference(drawn, reference) && waited.elapsed() < 60000) {
            QTest::qWait(200);
            drawn = blankedShot(blanked);
        }
        ASSERT_FALSE(drawn.pixels.empty());
        ZTest::expectMatchesReference(drawn, reference, name, std::string(std::getenv("Z_TEST_BIN_DIR")) + "/../tests");
    }
    // A visible window of the program besides its main window (a question it asks), or
    // empty when none shows.
    QString otherWindow()
    {
        const QString pid = QString::number(program_.processId());
        for (const QString& window : xdotool({"search", "--onlyvisible", "--pid", pid}).split('\n'))
            if (!window.isEmpty() && window != window_)
                return window;
        return {};
    }
    // Waits until the install page's progress bar has filled past `share` of its width.
    bool waitForProgress(double share)
    {
        QRect bar = place(106, 2122);
        QPoint probe(bar.x() + qRound(bar.width() * share), bar.center().y());
        for (int i = 0; i < 100; ++i) {
            if (shot().pixelColor(probe) == QColor(6, 176, 37))
                return true;
            QTest::qWait(200);
        }
        return false;
    }

    ZTest::TempFolder folder;
    ZTest::XServer server_{"1024x768x24"};
    QProcessEnvironment environment_;
    QProcess windowManager_;
    QProcess program_;
    QString window_;
    std::string payload_;
};

TEST_F(SetupOnX, aPersonInstallsWithADownloadCutOffAndResumed)
{
    const fs::path target = folder / "chosen/halvoran";
    {
        auto server = serve("first", "stall");
        launch();
        expectPage("check", {place(102, 1000)});
        click(centre(0, 1));
        expectPage("folder", {place(103, 1019)});
        click(centre(0, 1));
        ASSERT_TRUE(waitForProgress(0.45)) << "the download did not get under way";
        expectPage("install");
        // The person closes the window while the server keeps the rest back.
        keys({"alt+F4"});
        EXPECT_EQ(finished(), 2);
        EXPECT_FALSE(fs::exists(folder / "home/data/halvoran"));
    }
    fs::path cache = folder / "home/cache/zsetup";
    ASSERT_TRUE(fs::exists(cache));
    uintmax_t kept = 0;
    for (const auto& entry : fs::directory_iterator(cache))
        if (entry.path().extension() == ".part")
            kept = entry.file_size();
    EXPECT_EQ(kept, payload_.size() / 2) << "the first half stays for the next run";

    auto server = serve("second", "stall");
    launch();
    click(centre(0, 1));
    // The folder typed in the folder box.
    click(centre(103, 1019));
    keys({"ctrl+a"});
    xdotool({"type", "--delay", "20", QString::fromStdString(target.string())});
    keys({"Return"});
    click(centre(0, 1));
    ASSERT_TRUE(waitForProgress(0.7)) << "the download did not resume";
    EXPECT_EQ(ZTest::readText(folder / "second/requests.txt"), "/stall/content.bin|bytes=200000-\n");
    // The options: the desktop shortcut by its label, the second content.
    click(centre(0, 1));
    click(centre(106, 2126));
    click(centre(106, 2131));
    keys({"Down", "Down", "Return"});
    expectPage("options");
    click(centre(0, 1));
    ZTest::writeText(folder / "second/release", "");
    for (int i = 0; i < 100 && !fs::exists(target); ++i)
        QTest::qWait(100);
    expectPage("done", {place(106, 2124)});
    click(centre(0, 2));
    EXPECT_EQ(finished(), 0);
    EXPECT_EQ(ZTest::readText(target / "data/content.bin"), payload_);
    EXPECT_TRUE(fs::is_regular_file(target / "bin/zsyscheck"));
    EXPECT_TRUE(fs::is_regular_file(target / "zsyscheck.desktop"));
    EXPECT_TRUE(fs::is_regular_file(folder / "home/data/applications/zsyscheck.desktop"));
    EXPECT_TRUE(fs::is_regular_file(folder / "home/Desktop/zsyscheck.desktop"));
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        EXPECT_EQ(entry.path(), target) << "a folder left beside the installed one";
}

TEST_F(SetupOnX, aMachineThatMissesARequirementInstallsNothing)
{
    auto server = serve("server", "range", "100000000");
    launch();
    click(centre(0, 1));
    click(centre(0, 1));
    expectPage("failure");
    // "&Install", then No in the question: the failure page stays.
    click(centre(0, 2202));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !otherWindow().isEmpty(); }, 30000)) << "\"&Install\" asks nothing";
    keys({"Escape"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return otherWindow().isEmpty(); }, 30000)) << "the question stays";
    click(centre(0, 1));
    expectPage("stopped", {});
    click(centre(0, 2));
    EXPECT_EQ(finished(), 2);
    EXPECT_FALSE(fs::exists(folder / "home/data/halvoran"));
}

// The installed world seen from orbit in a screen shot (sampled every fourth pixel):
// the planet's day side filling much of the screen with the blue of its sea and the
// white of its clouds, the dark sky around it.
bool showsTheEarth(const QImage& screen, int& sea, int& cloud)
{
    sea = cloud = 0;
    if (screen.isNull())
        return false;
    int sky = 0, all = 0;
    for (int y = 0; y < screen.height(); y += 4)
        for (int x = 0; x < screen.width(); x += 4) {
            QColor c = screen.pixelColor(x, y);
            ++all;
            sky += c.red() < 8 && c.green() < 8 && c.blue() < 8;
            sea += c.blue() > 90 && c.blue() > c.red() + 40 && c.blue() > c.green() + 10;
            cloud += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    return sea > all / 5 && cloud > all / 30 && sky > all / 50;
}

// The product as a person gets it: the build's installer served by
// serve_local_installer.py, zsetup run through its pages into a fresh folder, then the
// installed desktop entry's Exec started where only 127.0.0.1 can be reached (a network
// namespace of its own with nothing but the loopback), showing the Earth from the
// installed world.
TEST_F(SetupOnX, theInstalledProductShowsTheEarthFromItsDesktopEntry)
{
    const std::string bin = std::getenv("Z_TEST_BIN_DIR");
    if (!fs::exists(bin + "/../world/clips"))
        GTEST_SKIP() << "The build made no world (xplanet's data is missing)";
#ifndef Z_FAKETIME_LIBRARY
    GTEST_SKIP() << "libfaketime is missing (Debian's faketime): the date cannot be fixed";
#endif
    QProcess probe;
    probe.start("unshare", {"-rn", "ip", "link", "set", "lo", "up"});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no network namespace of its own can be made here (unshare -rn, ip)";
    QProcess served;
    served.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    served.start("python3", {"tools/serve_local_installer.py", QString::fromStdString("--build=" + bin + "/.."),
                             QString::fromStdString("--folder=" + (folder / "served"))});
    ASSERT_TRUE(served.waitForStarted());
    QString command;
    // Packing the product takes a while on a loaded machine.
    while (command.isEmpty() && (served.canReadLine() || served.waitForReadyRead(600000))) {
        QString line = QString::fromLocal8Bit(served.readLine()).trimmed();
        if (line.startsWith("CURL_CA_BUNDLE="))
            command = line;
    }
    ASSERT_FALSE(command.isEmpty()) << "the installer was not served";
    environment_.insert("CURL_CA_BUNDLE", command.section(' ', 0, 0).section('=', 1));
    launch(folder / "served/zsetup.ini");
    // The check page, the folder page with a fresh folder typed in, the install.
    click(centre(0, 1));
    const fs::path target = fs::path(folder / "Halvoran's $HOME 100% `games`") / "halvoran";
    click(centre(103, 1019));
    keys({"ctrl+a"});
    xdotool({"type", "--delay", "20", QString::fromStdString(target.string())});
    keys({"Return"});
    click(centre(0, 1));
    const fs::path entryPath = folder / "home/data/applications/halvoran-start.desktop";
    while (!fs::exists(entryPath) && program_.state() == QProcess::Running)
        QTest::qWait(200);
    ASSERT_TRUE(fs::exists(entryPath)) << "not installed";
    click(centre(0, 2));
    EXPECT_EQ(finished(), 0);

    // What is installed: the product, readable by everyone, without the test plug-ins.
    EXPECT_TRUE(fs::is_regular_file(target / "bin/halvoran"));
    EXPECT_TRUE(fs::is_regular_file(target / "data/world.z2"));
    EXPECT_FALSE(fs::is_empty(target / "world/clips"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(fs::status(target / "data/world.z2").permissions() & fs::perms::all, fs::perms(0644));
    for (const auto& entry : fs::directory_iterator(target / "bin"))
        EXPECT_EQ(entry.path().filename().string().find("test"), std::string::npos) << entry.path();
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        EXPECT_EQ(entry.path(), target) << "a folder left beside the installed one";

    const std::string entry = ZTest::readText(entryPath);
    size_t execAt = entry.find("\nExec=");
    ASSERT_NE(execAt, std::string::npos) << entry;
    std::optional<std::vector<std::string>> arguments =
        ZSetupApp::DesktopEntry::execArguments(entry.substr(execAt + 6, entry.find('\n', execAt + 1) - execAt - 6));
    ASSERT_EQ(arguments, std::vector<std::string>{(target / "bin/halvoran-start").string()}) << entry;
    QStringList exec;
    for (const std::string& argument : *arguments)
        exec << QString::fromStdString(argument);
    EXPECT_NE(entry.find("Icon="), std::string::npos) << entry;
    EXPECT_TRUE(fs::is_regular_file(target / "share/halvoran.png"));

    // The entry's Exec in its Path, on a network of nothing but the loopback; the
    // namespace's processes all end with the test.
    QProcess product;
    QProcessEnvironment productEnvironment = environment_;
    productEnvironment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder / "home/config"));
    productEnvironment.insert("XDG_STATE_HOME", QString::fromStdString(folder / "home/state"));
    productEnvironment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.path()));
    // Frames rasterised on the product's own thread: the test keeps one core.
    productEnvironment.insert("LP_NUM_THREADS", "0");
    // The tests' own default is SDL's offscreen driver.
    productEnvironment.insert("SDL_VIDEODRIVER", "x11");
    productEnvironment.remove("LD_LIBRARY_PATH");
#ifdef Z_FAKETIME_LIBRARY
    // At a fixed date the first view, over the Pacific, is on the day side (noon in
    // Honolulu); the frame times keep the real monotonic clock.
    productEnvironment.insert("LD_PRELOAD", Z_FAKETIME_LIBRARY);
    productEnvironment.insert("FAKETIME", "@2026-06-21 22:00:00");
    productEnvironment.insert("TZ", "UTC");
    productEnvironment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    productEnvironment.insert("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
#endif
    product.setProcessEnvironment(productEnvironment);
    product.setWorkingDirectory(QString::fromStdString(target.string()));
    product.setProcessChannelMode(QProcess::MergedChannels);
    product.setStandardOutputFile(QString::fromStdString(folder / "product.log"));
    product.start("unshare",
                  QStringList{"-rnp", "--fork", "--kill-child", "sh", "-c", "ip link set lo up && exec \"$@\"", "sh"} +
                      exec);
    ASSERT_TRUE(product.waitForStarted());
    QImage screen;
    int sea = 0, cloud = 0;
    bool earth = false;
    QElapsedTimer waited;
    waited.start();
    // The sanitized program compiles its shaders and loads the planet first; on a loaded
    // machine the clouds' chunks come last, minutes after the start.
    while (!earth && product.state() == QProcess::Running && waited.elapsed() < 240000) {
        QTest::qWait(1000);
        screen = shot("root");
        earth = showsTheEarth(screen, sea, cloud);
    }
    screen.save(QString::fromStdString(bin + "/../tests/x11_installed_product.png"));
    fs::copy_file(folder / "product.log", bin + "/../tests/x11_installed_product.log",
                  fs::copy_options::overwrite_existing);
    EXPECT_TRUE(earth) << sea << " sea and " << cloud << " cloud samples\n" << ZTest::readText(folder / "product.log");
    EXPECT_NE(ZTest::readText(folder / "home/state/halvoran/access.log"), "") << "nothing asked of the installed world";
    // Closing the window ends the program, and the launcher stops the world's server.
    QString window = xdotool({"search", "--name", "^halvoran$"}).section('\n', 0, 0);
    EXPECT_FALSE(window.isEmpty()) << "no window named halvoran";
    if (!window.isEmpty()) {
        xdotool({"windowclose", window});
        EXPECT_TRUE(product.waitForFinished(120000));
        EXPECT_EQ(product.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(product.exitCode(), 0) << ZTest::readText(folder / "product.log");
    }
    // What is left of the namespace ends with it.
    product.kill();
    product.waitForFinished(30000);
}

} // namespace
