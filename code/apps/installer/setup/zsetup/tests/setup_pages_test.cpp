// The installer's pages on Qt's offscreen platform, run against the project's HTTPS
// test server on 127.0.0.1: every page drawn over its background pictures (pixels read
// back), the options, the requirement-failure page, a download cut off and resumed,
// the failure page and the installed folder.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "Bitmaps.h"
#include "ContentInstall.h"
#include "SetupFlow.h"
#include "zregistry/Registry.h"
#include "zsetuphost/TestServer.h"
#include "zsetupwindows/Timers.h"
#include "ztest/TestSupport.h"

namespace fs = std::filesystem;
using namespace ZSetupApp;

namespace {

// Pseudo-random bytes, the same at each call, so the payload and its hash do not change between
// runs. From the seed 7 the first state is 3429651764, whose bits 16 to 23 give the first byte,
// 0x6C.
std::string content(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 7;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps (the lowest one just
        // alternates), so the byte is taken from higher up.
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Googletest makes a new fixture for each test, so each starts with its own folder, server and
// settings. The members exist before the constructor's body runs and outlive the destructor's, so
// both bodies can use them.
class SetupPages : public ::testing::Test {
protected:
    SetupPages()
    {
        // An ASSERT cannot be used in a constructor, so a server that did not start is reported
        // here and the test's body still runs.
        EXPECT_NE(server.port(), 0) << "the test server did not start";
        fs::create_directories(folder / "files");
        fs::create_directories(folder / "home");
        // Set before a flow is made, these keep the cached download and the applications entry
        // inside the temporary folder. They hold for the whole process and the next fixture
        // overwrites them.
        setenv("XDG_DATA_HOME", (folder / "home/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "home/cache").c_str(), 1);
        setenv("CURL_CA_BUNDLE", (folder / "ca.pem").c_str(), 1);
        // Each picture has one flat colour of its own, as 0xRRGGBB, so a single pixel read back
        // tells which picture is seen there: 0x203060 comes back as QColor(0x20, 0x30, 0x60).
        ZSetupTest::writeBitmap(folder / "outer.bmp", 64, 64, [](int, int) { return 0x203060u; });
        ZSetupTest::writeBitmap(folder / "inner.bmp", 32, 32, [](int, int) { return 0x306020u; });
        ZSetupTest::writeBitmap(folder / "brand1.bmp", 16, 16, [](int, int) { return 0xC04020u; });
        ZSetupTest::writeBitmap(folder / "brand2.bmp", 16, 16, [](int, int) { return 0x2040C0u; });
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before writeSettings takes its hash.
        std::ofstream(folder / "files/content.bin", std::ios::binary) << payload;
        ZTest::writeText(folder / "requirements.xml", requirements);
    }
    ~SetupPages() override
    {
        // Lets go a "stall" download that is still waiting, while the server member is still
        // alive.
        ZTest::writeText(folder / "release", "");
        unsetenv("CURL_CA_BUNDLE");
    }

    // The kind is the first part of the content's path and picks how the server behaves. Since
    // extra comes last, tests pass a key again in it (content-size, content-sha256, background)
    // and count on the later line replacing the earlier one.
    void writeSettings(const std::string& kind, const std::string& extra = "")
    {
        std::string settings = "name=Halvoran\nedition=2\nserver=https://127.0.0.1:" + std::to_string(server.port()) +
                               "\ncontent=/" + kind + "/content.bin\ncontent-size=" + std::to_string(payload.size()) +
                               "\ncontent-sha256=" + fileSha256(folder / "files/content.bin") +
                               "\nprogram=zsyscheck\nbackground=outer.bmp\npage-background=inner.bmp\n"
                               "brand=brand1.bmp|First slide\nbrand=brand2.bmp|Second slide\n"
                               "requirements=requirements.xml\n" +
                               extra;
        ZTest::writeText(folder / "zsetup.ini", settings);
    }
    // Z_TEST_BIN_DIR must be set, as both the plug-ins and the programs come from it. The target
    // does not exist yet, so a test can take its absence as proof that nothing was installed.
    SetupOptions options() const
    {
        SetupOptions made;
        made.settingsPath = folder / "zsetup.ini";
        made.pluginsFolder = std::getenv("Z_TEST_BIN_DIR");
        made.programsFolder = std::getenv("Z_TEST_BIN_DIR");
        made.target = folder / "installed";
        return made;
    }
    // Waits (the event loop running) until the condition holds, 20 s at most.
    template <typename Condition>
    bool waitFor(Condition condition)
    {
        // The condition is tried before the first wait, so one that already holds costs no time;
        // 2000 waits of 10 ms make the 20 s.
        for (int i = 0; i < 2000 && !condition(); ++i)
            QTest::qWait(10);
        // Asked once more, so a condition that came true during the last wait still counts. It
        // therefore runs again after it held and should change nothing.
        return condition();
    }
    void click(SetupFlow& flow, Window& control)
    {
        // The controls are drawn by the one view, so the mouse event goes to the view at the
        // control's centre and the view has to find the control by its place.
        QTest::mouseClick(flow.view(), Qt::LeftButton, {}, flow.view()->placeOf(control).center());
    }
    // Prepares and starts the flow and goes on to the folder page.
    void toFolderPage(SetupFlow& flow)
    {
        // An ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // the test as well.
        ASSERT_TRUE(flow.prepare()) << flow.error();
        flow.start();
        click(flow, *flow.mainWindow().child(1));
        ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Folder; }));
    }
    QImage shot(SetupFlow& flow)
    {
        // repaint draws at once instead of queueing a paint event. The picture has the view's
        // coordinates, so rectangles from placeOf can be used to pick its pixels.
        flow.view()->repaint();
        return flow.view()->grab().toImage();
    }

    // Declared before the server, which is given its path; members are destroyed in reverse order,
    // so the server goes first and the folder after it.
    ZTest::TempFolder folder;
    ZSetupTest::TestServer server{"../hvinstui/tests/data/download_server.py", {folder.path()}};
    std::string payload = content(300000);
    // One megabyte of memory is a requirement the test machine meets, so the check passes unless a
    // test writes other requirements.
    std::string requirements = "<requirements><requirement id=\"ram\"><value key=\"memoryMb\">1</value>"
                               "</requirement></requirements>";
};

// One run from the check page to Finish. The stalled download holds the install page still while
// its pixels and the options panel are tried, and the release file then lets it end.
TEST_F(SetupPages, everyPageOverItsPicturesToTheInstalledFolder)
{
    // The server sends half the content, then waits: the install page stays in view.
    writeSettings("stall");
    // A first part of the content is already here from a run cut off before.
    fs::create_directories(folder / "home/cache/zsetup");
    // The partial file is named after the content's SHA-256. With bytes 0 to 999 here, the first
    // one still wanted is 1000, which is the range the server must see below.
    std::ofstream(folder / ("home/cache/zsetup/" + fileSha256(folder / "files/content.bin") + ".part"),
                  std::ios::binary)
        << payload.substr(0, 1000);
    SetupFlow flow(options());
    ASSERT_TRUE(flow.prepare()) << flow.error();
    flow.start();
    // The main window stays the same through the stages, while the page is asked of the flow anew
    // at each step.
    Window& main = flow.mainWindow();
    // The check page: the report over the page's picture, inside the main picture.
    ASSERT_EQ(flow.stage(), SetupStage::Check);
    QImage check = shot(flow);
    // A point near the view's corner lies outside the page, so the outer picture must show there.
    EXPECT_EQ(check.pixelColor(5, 5), QColor(0x20, 0x30, 0x60));
    EXPECT_NE(flow.page()->child(1000)->text().find("Memory"), std::string::npos);
    click(flow, *main.child(1));
    ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Folder; }));
    EXPECT_EQ(flow.page()->child(1019)->text(), (folder / "installed"));
    click(flow, *main.child(1));
    // A position above 0 means that the download has begun, so the request is in the server's
    // record and the bar has something to show.
    ASSERT_TRUE(
        waitFor([&] { return flow.stage() == SetupStage::Install && flow.page()->child(2122)->position() > 0; }));
    // The install page: the page's picture behind its transparent texts, the brand
    // picture and text, the progress bar under way.
    QImage install = shot(flow);
    QRect page = flow.view()->placeOf(*flow.page());
    EXPECT_EQ(install.pixelColor(page.topLeft() + QPoint(2, 2)), QColor(0x30, 0x60, 0x20));
    // The corner of the text's place is free of letters. If the control filled its own background,
    // this pixel would not have the page picture's colour.
    QRect text = flow.view()->placeOf(*flow.page()->child(2121));
    EXPECT_EQ(install.pixelColor(text.bottomRight() - QPoint(2, 2)), QColor(0x30, 0x60, 0x20));
    EXPECT_EQ(install.pixelColor(flow.view()->placeOf(*flow.page()->child(2120)).center()), QColor(0xC0, 0x40, 0x20));
    EXPECT_EQ(flow.page()->child(2121)->text(), "First slide");
    // The options panel: open it, check the desktop shortcut by its label, choose the
    // second screensaver content, apply.
    EXPECT_EQ(main.child(1)->text(), "&Options...");
    click(flow, *main.child(1));
    EXPECT_EQ(main.child(1)->text(), "&Apply");
    ASSERT_TRUE(flow.page()->child(2126)->visible());
    // The label and its check box are two controls; a click on the label (2126) has to tick the
    // box (2125).
    click(flow, *flow.page()->child(2126));
    EXPECT_TRUE(flow.page()->child(2125)->checked());
    EXPECT_EQ(flow.page()->child(2131)->entries().size(), 2u);
    click(flow, *main.child(1));
    EXPECT_FALSE(flow.page()->child(2126)->visible());
    // A single line shows that the content was asked for once and from byte 1000, not from the
    // start.
    EXPECT_EQ(ZTest::readText(folder / "requests.txt"), "/stall/content.bin|bytes=1000-\n");
    ZTest::writeText(folder / "release", "");
    ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Done; })) << flow.page()->child(1006)->text();
    EXPECT_EQ(flow.exitStatus(), 0);
    EXPECT_EQ(ZTest::readText(folder / "installed/data/content.bin"), payload);
    EXPECT_TRUE(fs::is_regular_file(folder / "installed/bin/zsyscheck"));
    // The options stay on the page until the person finishes: the desktop shortcut the
    // person chose comes then, beside the entry in the applications folder.
    EXPECT_EQ(flow.page()->child(2124)->text(), "Halvoran is installed in " + (folder / "installed") + ".");
    EXPECT_EQ(flow.mainWindow().child(1)->text(), "&Options...");
    // The fixture leaves HOME alone, so this looks in the runner's own desktop folder, which must
    // hold no such shortcut beforehand. Being absent at Done shows that the shortcut waits for
    // Finish.
    EXPECT_FALSE(fs::exists(std::string(std::getenv("HOME")) + "/Desktop/zsyscheck.desktop"));
    // The same button that cancels on the earlier pages finishes here.
    click(flow, *flow.mainWindow().child(2));
    ASSERT_TRUE(waitFor([&] { return !flow.view()->isVisible(); }));
    EXPECT_TRUE(fs::is_regular_file(std::string(std::getenv("HOME")) + "/Desktop/zsyscheck.desktop"));
    // The quotes keep a program path with spaces in it one word of the Exec line.
    EXPECT_NE(ZTest::readText(folder / "home/data/applications/zsyscheck.desktop")
                  .find("Exec=\"" + (folder / "installed/bin/zsyscheck") + "\""),
              std::string::npos);
}

TEST_F(SetupPages, theSlideshowTurnsEveryThirtySeconds)
{
    writeSettings("stall");
    SetupFlow flow(options());
    ASSERT_TRUE(flow.prepare()) << flow.error();
    flow.start();
    // Two clicks with no wait between them: the test relies on the folder page being there when
    // the first click returns.
    click(flow, *flow.mainWindow().child(1));
    click(flow, *flow.mainWindow().child(1));
    ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Install; }));
    Window& text = *flow.page()->child(2121);
    QPoint picture = flow.view()->placeOf(*flow.page()->child(2120)).center();
    EXPECT_EQ(text.text(), "First slide");
    // The test plays the clock from here (the program's clock adds the little real
    // time that passes).
    ZSetupWindows::advanceTimers(29000);
    // At 29 s the first slide must still be up; the next second makes 30 s and turns it. With two
    // slides, another 30 s leads back to the first.
    EXPECT_EQ(text.text(), "First slide");
    ZSetupWindows::advanceTimers(1000);
    EXPECT_EQ(text.text(), "Second slide");
    EXPECT_EQ(shot(flow).pixelColor(picture), QColor(0x20, 0x40, 0xC0));
    ZSetupWindows::advanceTimers(30000);
    EXPECT_EQ(text.text(), "First slide");
    EXPECT_EQ(shot(flow).pixelColor(picture), QColor(0xC0, 0x40, 0x20));
}

TEST_F(SetupPages, installingAnywayOnAMachineThatMissesARequirement)
{
    // 100000000 MB is about 95 TB, more than the machine has. Here the requirement is itself the
    // root element, without the enclosing requirements element of the default text.
    requirements = "<requirement id=\"ram\"><value key=\"memoryMb\">100000000</value></requirement>";
    // The constructor has already written the default text, so changing the member alone would
    // have no effect.
    ZTest::writeText(folder / "requirements.xml", requirements);
    writeSettings("range");
    SetupFlow flow(options());
    ASSERT_TRUE(flow.prepare()) << flow.error();
    flow.start();
    Window& main = flow.mainWindow();
    click(flow, *main.child(1));
    click(flow, *main.child(1));
    // The failure text belongs to the Install stage: the stage is reached, but the page shows the
    // missing requirement in place of the brand picture.
    ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Install; }));
    // The failure page: its text over the page's picture, "&OK" and "&Install".
    Window& failure = *flow.page()->child(2201);
    ASSERT_TRUE(failure.visible());
    EXPECT_NE(failure.text().find("You do not have enough memory"), std::string::npos) << failure.text();
    EXPECT_FALSE(flow.page()->child(2120)->visible());
    EXPECT_EQ(main.child(1)->text(), "&OK");
    ASSERT_TRUE(main.child(2202)->visible());
    EXPECT_EQ(main.child(2202)->text(), "&Install");
    QImage page = shot(flow);
    EXPECT_EQ(page.pixelColor(flow.view()->placeOf(failure).bottomRight() - QPoint(2, 2)), QColor(0x30, 0x60, 0x20));
    // "&Install", confirmed with Yes: the download goes on and the product is installed.
    QString question;
    // Set before the click because the message box runs its own event loop: the click does not
    // return until the box is closed, and the timer fires inside that loop.
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // This leaves the lambda only, not the test.
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    click(flow, *main.child(2202));
    // The question can be read here because the box was answered before the click returned.
    EXPECT_EQ(question, "Are you really sure you want to install the unsupported product?");
    ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Done; }));
    EXPECT_EQ(ZTest::readText(folder / "installed/data/content.bin"), payload);
}

TEST_F(SetupPages, aFailedDownloadInstallsNothing)
{
    writeSettings("status");
    // The path "/status/content.bin" is 19 characters long; all of it gives way to "/status/404",
    // which makes the server answer with that status.
    ZTest::writeText(
        folder / "zsetup.ini",
        ZTest::readText(folder / "zsetup.ini")
            .replace(ZTest::readText(folder / "zsetup.ini").find("/status/content.bin"), 19, "/status/404"));
    SetupFlow flow(options());
    ASSERT_NO_FATAL_FAILURE(toFolderPage(flow));
    click(flow, *flow.mainWindow().child(1));
    ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Failed; }));
    EXPECT_NE(flow.page()->child(1006)->text().find("File Not Found (404)"), std::string::npos)
        << flow.page()->child(1006)->text();
    EXPECT_FALSE(fs::exists(folder / "installed"));
    // Nor may a working folder with such a name be left beside the target.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".installed.zsetup-"), std::string::npos);
}

TEST_F(SetupPages, aFailedDownloadSaysWhatFailed)
{
    struct Case {
        std::string hash;  // "" : the content's own
        bool cacheIsAFile; // the download cannot be kept
        std::string said;
    };
    // 64 times 'a' has the length of a SHA-256 in hex but not the content's value, so the download
    // completes and fails at the comparison. In the second case the hash is right and the place to
    // keep the download is blocked.
    const Case cases[] = {{std::string(64, 'a'), false, "what came is damaged"},
                          {"", true, "cannot be written to " + (folder / "home/cache/zsetup")}};
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.said);
        writeSettings("range", failing.hash.empty() ? "" : "content-sha256=" + failing.hash + "\n");
        // Clears what the case before may have kept, which also frees the name zsetup for the file
        // that the second case puts there.
        fs::remove_all(folder / "home/cache");
        if (failing.cacheIsAFile) {
            fs::create_directories(folder / "home/cache");
            ZTest::writeText(folder / "home/cache/zsetup", "a file where the folder goes");
        }
        SetupFlow flow(options());
        ASSERT_NO_FATAL_FAILURE(toFolderPage(flow));
        click(flow, *flow.mainWindow().child(1));
        ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Failed; }));
        EXPECT_NE(flow.page()->child(1006)->text().find(failing.said), std::string::npos)
            << flow.page()->child(1006)->text();
        EXPECT_FALSE(fs::exists(folder / "installed"));
        flow.view()->close();
    }
}

TEST_F(SetupPages, missingPluginsAndDamagedPicturesAreClearMessages)
{
    writeSettings("range");
    SetupOptions noPlugins = options();
    // A flow whose prepare fails is not started; its error names the full path of the plug-in it
    // looked for.
    noPlugins.pluginsFolder = folder / "nowhere";
    SetupFlow missing(noPlugins);
    EXPECT_FALSE(missing.prepare());
    EXPECT_EQ(missing.error(), "The installer plug-in " + (folder / "nowhere/syschecker.so") + " is missing.");

    // "BM" is the signature of a bitmap file, so the damage lies in what follows it. The plug-ins
    // are in place this time, and prepare gets as far as the pictures.
    ZTest::writeText(folder / "brand2.bmp", "BM not a picture");
    SetupFlow damaged(options());
    EXPECT_FALSE(damaged.prepare());
    EXPECT_NE(damaged.error().find("brand2.bmp is damaged"), std::string::npos) << damaged.error();
}

TEST_F(SetupPages, aSkinIsConvertedOnceAtTheSizeShownAndAHugeOneRefused)
{
    writeSettings("range");
    {
        SetupFlow flow(options());
        ASSERT_TRUE(flow.prepare()) << flow.error();
        flow.start();
        shot(flow);
        // Counted after a first paint, when the pictures have their shown size. The check above 0
        // makes sure that the counter counts at all, as otherwise an unchanged count would prove
        // nothing.
        const int converted = flow.view()->pictureConversions();
        EXPECT_GT(converted, 0);
        for (int i = 0; i < 20; ++i)
            shot(flow);
        EXPECT_EQ(flow.view()->pictureConversions(), converted) << "the pictures were converted again at a paint";
        flow.view()->close();
    }
    // An 8 KB PNG of 8192 x 8192 pixels is refused from its header, before it is decoded.
    fs::copy_file("../windows/fuzz/corpus/skin-8192x8192.png", folder / "huge.png");
    writeSettings("range", "background=huge.png\n");
    SetupFlow huge(options());
    EXPECT_FALSE(huge.prepare());
    EXPECT_NE(huge.error().find("huge.png"), std::string::npos) << huge.error();
}

TEST_F(SetupPages, browseOpensAtTheTypedFolderAndOptionLabelsAreWhole)
{
    writeSettings("stall");
    SetupFlow flow(options());
    ASSERT_NO_FATAL_FAILURE(toFolderPage(flow));
    // A folder typed whose last part does not exist yet: the dialog opens at its parent.
    fs::create_directories(folder / "typed");
    flow.page()->child(1019)->setText(folder / "typed/halvoran");
    QString opened;
    QTimer poll;
    // The timer repeats since the moment the dialog opens is not known; until then there is no
    // active modal widget and the cast gives null. Rejecting the dialog lets the click return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    poll.start(50);
    click(flow, *flow.page()->child(1001));
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    poll.stop();
    EXPECT_EQ(opened.toStdString(), folder / "typed");
    // A cancelled dialog leaves the typed folder as it was, with its last part still missing on
    // disk.
    EXPECT_EQ(flow.page()->child(1019)->text(), folder / "typed/halvoran");

    // On the options panel every label reads whole: its text runs on past its place.
    click(flow, *flow.mainWindow().child(1));
    ASSERT_TRUE(
        waitFor([&] { return flow.stage() == SetupStage::Install && flow.page()->child(2122)->position() > 0; }));
    click(flow, *flow.mainWindow().child(1));
    ASSERT_TRUE(flow.page()->child(2130)->visible());
    QImage panel = shot(flow);
    QRect label = flow.view()->placeOf(*flow.page()->child(2130));
    QFontMetrics metrics(flow.view()->font());
    // The check below proves something only when the text is wider than its place, so this must
    // hold first.
    ASSERT_GT(metrics.horizontalAdvance("Set Halvoran screensaver as default"), label.width());
    int white = 0;
    // QRect's right() is the last column inside, so these are the 11 columns just past the label.
    // The picture there has lightness (0x60 + 0x20) / 2 = 64, well under 200, so a bright pixel
    // can only be lettering.
    for (int x = label.right() + 1; x < label.right() + 12; ++x)
        for (int y = label.top(); y <= label.bottom(); ++y)
            white += panel.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(white, 0) << "the label ends at its place";
    flow.view()->close();
}

TEST_F(SetupPages, aFolderThatCannotTakeTheProductIsSaidBeforeTheDownload)
{
    fs::create_directories(folder / "full");
    ZTest::writeText(folder / "full/kept.txt", "a person's file");
    ZTest::writeText(folder / "a-file", "");
    struct Case {
        std::string target;
        std::string contentSize; // "" : the content's own
        std::string reason;
    };
    // The third target lies below a file, so the reason has to come from its parent. In the last,
    // 1000000000000000 / 1048576 is 953674316.4 MB, which is rounded up to 953674317.
    const Case cases[] = {
        {folder / "full", "", "is not empty"},
        {folder / "a-file", "", "is a file, not a folder"},
        {folder / "a-file/halvoran", "", "is a file, not a folder"},
        // Even this process may make no folder there.
        {"/sys/halvoran-setup-test/halvoran", "", "Operation not permitted"},
        {folder / "new/halvoran", "1000000000000000", "needs 953674317 MB free"},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.target);
        writeSettings("range", tried.contentSize.empty() ? "" : "content-size=" + tried.contentSize + "\n");
        SetupFlow flow(options());
        ASSERT_NO_FATAL_FAILURE(toFolderPage(flow));
        flow.page()->child(1019)->setText(tried.target);
        click(flow, *flow.mainWindow().child(1));
        ASSERT_TRUE(waitFor([&] { return flow.page()->child(1006)->text().find(tried.reason) != std::string::npos; }))
            << flow.page()->child(1006)->text();
        // The person stays on the folder page and can type another folder.
        EXPECT_EQ(flow.stage(), SetupStage::Folder);
        EXPECT_FALSE(fs::exists(folder / "requests.txt")) << "the download began";
        flow.view()->close();
    }
    EXPECT_EQ(ZTest::readText(folder / "full/kept.txt"), "a person's file");
}

TEST_F(SetupPages, theKeyboardGoesThroughThePagesAndCancelIsOnEveryPage)
{
    writeSettings("stall");
    struct Case {
        int pagesOn;       // Enter pressed so often first (0: check page, 1: folder page)
        QKeySequence stop; // then this stops the installer
        SetupStage stoppedFrom;
    };
    const Case cases[] = {{0, QKeySequence(Qt::Key_Escape), SetupStage::Check},
                          {1, QKeySequence(Qt::ALT | Qt::Key_C), SetupStage::Folder},
                          {2, QKeySequence(Qt::Key_Escape), SetupStage::Install}};
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.pagesOn);
        // The file tells this loop that a download has begun, so one from an earlier case must not
        // be there; removing a missing file is no error.
        fs::remove(folder / "requests.txt");
        SetupFlow flow(options());
        ASSERT_TRUE(flow.prepare()) << flow.error();
        flow.start();
        Window& cancel = *flow.mainWindow().child(2);
        EXPECT_TRUE(cancel.visible());
        EXPECT_EQ(cancel.text(), "&Cancel");
        if (tried.pagesOn >= 1) {
            QTest::keyClick(flow.view(), Qt::Key_Return);
            ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Folder; }));
            EXPECT_TRUE(cancel.visible());
        }
        if (tried.pagesOn >= 2) {
            // "&Install" by its letter.
            QTest::keyClick(flow.view(), Qt::Key_I, Qt::AltModifier);
            // Waits for the server's record and not just for the stage, so that Escape comes while
            // a download is under way.
            ASSERT_TRUE(waitFor([&] { return fs::exists(folder / "requests.txt"); })) << "no download";
            EXPECT_TRUE(cancel.visible());
        }
        EXPECT_EQ(flow.stage(), tried.stoppedFrom);
        QTest::keySequence(flow.view(), tried.stop);
        // A stopped installer closes its window and has exit status 2, where a finished one has 0.
        ASSERT_TRUE(waitFor([&] { return flow.exitStatus() == 2 && !flow.view()->isVisible(); }));
        EXPECT_FALSE(fs::exists(folder / "installed"));
    }
}

// The screen saver's options act at Finish: the launcher's program, its content and
// its Q-only exit in the user's registry, and with "Set Halvoran screensaver as default"
// the launcher as the one program of the user's xscreensaver settings, their other
// lines kept; without those settings nothing is made.
TEST_F(SetupPages, theScreensaverOptionsAreWrittenWhereTheScreenSaverReadsThem)
{
    const std::string xscreensaver = "# XScreenSaver Preferences File\ntimeout:\t0:10:00\nmode:\t\trandom\n"
                                     "selected:\t-1\nprograms:\t\\\n\t\t\t\tmaze -root\t\\n\\\n"
                                     "  GL:\t\tsuperquadrics -root\t\\n\\\n\npointerHysteresis:\t10\n";
    // The bits are written as one decimal number, so 2 | 16 | 32 becomes options=50. In these rows
    // 16 goes with the content "halvoran" instead of "world", 32 with an onlyQ of 1, and 4 with
    // changing an xscreensaver file that exists.
    struct Case {
        uint32_t bits;
        bool settingsFile;
        const char* content;
        uint32_t onlyQ;
    } cases[] = {{2, true, "world", 0},
                 {2 | 16 | 32, false, "halvoran", 1},
                 {4 | 32, true, "world", 1},
                 {4 | 16, false, "halvoran", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // A target that is not empty is refused on the folder page, so the installation of the
        // case before has to go.
        fs::remove_all(folder / "installed");
        fs::remove_all(folder / "home/user");
        fs::create_directories(folder / "home/user");
        // Declared before the flow, so HOME is the case's own folder for as long as the flow
        // lives.
        ZTest::ScopedEnvironment home{"HOME", folder / "home/user"};
        if (c.settingsFile)
            ZTest::writeText(folder / "home/user/.xscreensaver", xscreensaver);
        writeSettings("range", "options=" + std::to_string(c.bits) + "\n");
        SetupFlow flow(options());
        ASSERT_NO_FATAL_FAILURE(toFolderPage(flow));
        click(flow, *flow.mainWindow().child(1));
        ASSERT_TRUE(waitFor([&] { return flow.stage() == SetupStage::Done; })) << flow.page()->child(1006)->text();
        click(flow, *flow.mainWindow().child(2));
        ASSERT_TRUE(waitFor([&] { return !flow.view()->isVisible(); }));
        EXPECT_EQ(flow.exitStatus(), 0);
        ZRegistry::Key channel;
        ASSERT_EQ(ZRegistry::Key().open("Software\\Halvoran2\\Channel", channel), ZRegistry::Status::Ok);
        std::string program, content;
        // 7 is neither of the expected values, so a read that stores nothing cannot pass for a 0
        // or a 1.
        uint32_t onlyQ = 7;
        EXPECT_EQ(channel.getString("Screensaver", program), ZRegistry::Status::Ok);
        EXPECT_EQ(program, folder / "installed/bin/zsyscheck");
        EXPECT_EQ(channel.getString("ScreensaverContent", content), ZRegistry::Status::Ok);
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(channel.getDWord("ScreensaverOnlyExitOnQ", onlyQ), ZRegistry::Status::Ok);
        EXPECT_EQ(onlyQ, c.onlyQ);
        const fs::path settings = folder / "home/user/.xscreensaver";
        // With a file and bit 4, the launcher becomes entry 0 of the list, so selected goes from
        // -1 to 0 and mode from random to one; without bit 4 the file must be the same to the
        // byte.
        if (!c.settingsFile)
            EXPECT_FALSE(fs::exists(settings)) << "no xscreensaver settings are made";
        else if (!(c.bits & 4))
            EXPECT_EQ(ZTest::readText(settings), xscreensaver);
        else
            EXPECT_EQ(ZTest::readText(settings),
                      "# XScreenSaver Preferences File\ntimeout:\t0:10:00\nmode:\t\tone\nselected:\t0\n"
                      "programs:\t\\\n  \"Halvoran\"  '" +
                          std::string(folder / "installed/bin/halvoran-screensaver") +
                          "' /s  \\n\\\n\t\t\t\tmaze -root\t\\n\\\n"
                          "  GL:\t\tsuperquadrics -root\t\\n\\\n\npointerHysteresis:\t10\n");
        // The program's path is the same in each case, so a value left here would let the next
        // case pass without a write.
        channel.deleteValue("Screensaver");
    }
}

TEST(SetupProgram, aMissingOrDeadDisplayIsAClearMessage)
{
    QString program = QString(std::getenv("Z_TEST_BIN_DIR")) + "/zsetup";
    struct Case {
        const char* display;
        const char* message;
    };
    // A display number no X server of this machine takes (X servers use 0 to 65535).
    for (const Case& display : {Case{"", "no display to show the installer on (DISPLAY is not set)"},
                                Case{":65534.7", "cannot open the display \":65534.7\""}}) {
        SCOPED_TRACE(display.display);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With a platform named in the environment, or a Wayland display, Qt would not need the X
        // display this test is about.
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("DISPLAY", display.display);
        QProcess run;
        run.setProcessEnvironment(environment);
        // The settings file does not exist either, so the expected message also shows that the
        // display is looked at first.
        run.start(program, {"--settings=/nowhere/zsetup.ini"});
        ASSERT_TRUE(run.waitForFinished(60000));
        // Qt aborts the process when it finds no usable platform; a normal exit shows that the
        // program spoke up before that.
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1);
        EXPECT_TRUE(run.readAllStandardError().contains(display.message));
    }
}

TEST(SetupProgram, programEntriesNameFilesOrPatterns)
{
    ZTest::TempFolder folder;
    for (const char* name : {"b.so", "a.so", "main", "notes.txt"})
        ZTest::writeText(folder / name, name);
    // Entries keep their given order, and the files of one pattern are sorted: a.so precedes b.so
    // though it was written later. A pattern without a match adds nothing, and notes.txt is named
    // by no entry.
    EXPECT_EQ(programFiles(folder.path(), {"main", "*.so", "*.zcom"}),
              (std::vector<std::string>{folder / "main", folder / "a.so", folder / "b.so"}));
}

TEST(SetupProgram, helpListsTheOptionsAndMistakesAreClearMessages)
{
    QString program = QString(std::getenv("Z_TEST_BIN_DIR")) + "/zsetup";
    QProcess run;
    run.start(program, {"--help"});
    ASSERT_TRUE(run.waitForFinished(20000));
    QString help = run.readAllStandardOutput();
    EXPECT_EQ(run.exitCode(), 0);
    for (const char* option : {"--settings=FILE", "--target=FOLDER", "--plugins=FOLDER", "--programs=FOLDER"})
        EXPECT_TRUE(help.contains(option)) << option;
    run.start(program, {"--colour=blue"});
    ASSERT_TRUE(run.waitForFinished(20000));
    // A mistake on the command line gives 2, a settings file that cannot be read gives 1.
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_TRUE(run.readAllStandardError().contains("zsetup: unknown option '--colour=blue'"));
    run.start(program, {"--settings=/nowhere/zsetup.ini"});
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(run.readAllStandardError().contains("zsetup: cannot read the settings file /nowhere/zsetup.ini"));
}

} // namespace
