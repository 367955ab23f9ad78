// The skin on the installer's windows: the options button and panel, the option bits,
// transparent painting over the background pictures, dragging, the page's texts, close
// requests and the release of the skin.
#include <fstream>
#include <iterator>

#include "InstallerWindows.h"
#include "WindowSkin.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zsetupwindows/Picture.h"
#include "ztest/ReferencePicture.h"
#include "ztest/TestSupport.h"

using namespace HvInstUiTest;

namespace {

const std::vector<int> kOptionControls = {2125, 2126, 2127, 2128, 2129, 2130, 2135, 2136, 2133, 2134, 2131, 2132};
const std::vector<int> kNormalControls = {2120, 2121, 2124, 2122};

class WindowSkin : public InstallerWindows {
protected:
    void skin()
    {
        call(makeControlsTransparent);
        call(makeInnerControlsTransparent);
    }
    void expectShown(const std::vector<int>& ids, bool shown)
    {
        for (int id : ids)
            EXPECT_EQ(control(id).visible(), shown) << "control " << id;
    }
    intptr_t hitTest(Window& window) { return window.send({MessageKind::NcHitTest}); }
};

TEST_F(WindowSkin, optionBitsAreReadFromTheBoxesAndTheEdition)
{
    call(enableOptionsButton, {"2", "0"});
    control(2125).setChecked(true);
    control(2127).setChecked(true);
    control(2131).select(1);
    EXPECT_EQ(call(getOptions), std::vector<std::string>{"19"});
}

TEST_F(WindowSkin, enableOptionsButtonFillsTheEditionsAndChecksTheBits)
{
    struct Case {
        const char* edition;
        const char* bits;
        std::vector<std::string> entries;
        int selection;
        const char* options;
    };
    for (const Case& c : std::vector<Case>{{"2", "48", {"Halvoran", "Halvoran 2"}, 1, "48"},
                                           {"1", "7", {"Halvoran"}, 0, "7"},
                                           // The second edition cannot be chosen from one.
                                           {"1", "16", {"Halvoran"}, -1, "0"},
                                           {"20", "x", {"Halvoran", "Halvoran 2"}, 0, "0"}}) {
        resetModule();
        for (int box : {2125, 2127, 2129, 2133, 2135})
            control(box).setChecked(false);
        call(enableOptionsButton, {c.edition, c.bits});
        EXPECT_EQ(control(2131).entries(), c.entries) << c.edition << " " << c.bits;
        EXPECT_EQ(control(2131).selection(), c.selection) << c.edition << " " << c.bits;
        EXPECT_EQ(call(getOptions), std::vector<std::string>{c.options}) << c.edition << " " << c.bits;
    }
    EXPECT_EQ(button(1).text(), "&Options...");
    EXPECT_TRUE(button(1).enabled());
}

TEST_F(WindowSkin, unsetBitsKeepWhatIsChecked)
{
    control(2129).setChecked(true);
    call(enableOptionsButton, {"1", "1"});
    EXPECT_EQ(call(getOptions), std::vector<std::string>{"5"});
}

TEST_F(WindowSkin, withoutAPageNothingIsPoppedOrRead)
{
    auto lonely = createDialog(105);
    ZSetupTest::InstallerHarness alone(1024, lonely.get());
    // The bits stay on the stack; the options button is made all the same.
    EXPECT_EQ(alone.call(enableOptionsButton, {"2", "48"}), std::vector<std::string>{"48"});
    EXPECT_EQ(lonely->child(1)->text(), "&Options...");
    EXPECT_EQ(alone.call(getOptions, {}), std::vector<std::string>{"0"});
}

TEST_F(WindowSkin, theOptionsButtonSwitchesThePanel)
{
    skin();
    call(enableOptionsButton, {"2", "0"});
    EXPECT_EQ(call(areOptionsVisible), std::vector<std::string>{"no"});
    button(1).click();
    EXPECT_EQ(button(1).text(), "&Apply");
    EXPECT_EQ(call(areOptionsVisible), std::vector<std::string>{"yes"});
    expectShown(kOptionControls, true);
    expectShown(kNormalControls, false);
    EXPECT_FALSE(control(2201).visible());

    button(1).click();
    EXPECT_EQ(button(1).text(), "&Options...");
    EXPECT_EQ(call(areOptionsVisible), std::vector<std::string>{"no"});
    expectShown(kOptionControls, false);
    expectShown(kNormalControls, true);
    EXPECT_TRUE(main->visible());
    // The clicks were the panel's, not the installer's "Next".
    EXPECT_TRUE(passedCommands.empty());
    button(2).click();
    EXPECT_EQ(passedCommands, std::vector<int>{2});
}

TEST_F(WindowSkin, labelsToggleTheirBoxesOnlyWhileTheOptionsButtonIsActive)
{
    skin();
    control(2126).show(true);
    control(2126).click();
    EXPECT_FALSE(control(2125).checked());
    call(enableOptionsButton, {"1", "0"});
    for (auto [label, box] :
         std::vector<std::pair<int, int>>{{2126, 2125}, {2128, 2127}, {2130, 2129}, {2134, 2133}, {2136, 2135}}) {
        control(label).show(true);
        control(label).click();
        EXPECT_TRUE(control(box).checked()) << label;
        control(label).click();
        EXPECT_FALSE(control(box).checked()) << label;
    }
    EXPECT_EQ(control(2126).text(), "Install desktop shortcut");
}

TEST_F(WindowSkin, optionsOnlyModeHidesTheInstallerOnApply)
{
    skin();
    control(2133).show(false);
    call(makeOptionsVisible);
    EXPECT_EQ(call(areOptionsVisible), std::vector<std::string>{"yes"});
    EXPECT_EQ(button(1).text(), "&Apply");
    // The start box is left as it was.
    EXPECT_FALSE(control(2133).visible());
    EXPECT_TRUE(control(2125).visible());
    button(1).click();
    EXPECT_FALSE(main->visible());
    EXPECT_EQ(call(areOptionsVisible), std::vector<std::string>{"no"});
}

TEST_F(WindowSkin, closingWithThePanelOpenClosesThePanelThenTheWindow)
{
    skin();
    call(enableOptionsButton, {"1", "0"});
    button(1).click();
    main->send({MessageKind::Close});
    EXPECT_EQ(call(areOptionsVisible), std::vector<std::string>{"no"});
    expectShown(kNormalControls, true);
    EXPECT_TRUE(main->closed());
    // The skin stays: the panel was open.
    EXPECT_EQ(hitTest(*main), kHitCaption);
}

TEST_F(WindowSkin, closingWithoutPanelReleasesTheSkin)
{
    skin();
    main->send({MessageKind::Close});
    EXPECT_TRUE(main->closed());
    EXPECT_EQ(hitTest(*main), kHitClient);
    EXPECT_EQ(hitTest(*page), kHitClient);
}

TEST_F(WindowSkin, aCloseRequestDuringADownloadStopsItAndTheSlideshow)
{
    skin();
    call(addBrandImageAndText, {"text", "picture.bmp"});
    ASSERT_TRUE(timerRunning(moduleState().slideshowTimer));
    TimerId slideshow = moduleState().slideshowTimer;
    downloadRunning() = true;
    main->send({MessageKind::Close});
    EXPECT_FALSE(downloadRunning());
    EXPECT_FALSE(timerRunning(slideshow));
    EXPECT_TRUE(main->closed());
    // Still skinned: the download's end comes first.
    EXPECT_EQ(hitTest(*main), kHitCaption);
}

TEST_F(WindowSkin, theWholeWindowDragsAndThePageMovesTheInstaller)
{
    EXPECT_EQ(hitTest(*main), kHitClient);
    skin();
    EXPECT_EQ(hitTest(*main), kHitCaption);
    EXPECT_EQ(hitTest(*page), kHitCaption);
    page->send({MessageKind::NcLButtonDown});
    EXPECT_EQ(drags, 1);
    call(unload);
    EXPECT_EQ(hitTest(*main), kHitClient);
    EXPECT_EQ(hitTest(*page), kHitClient);
}

TEST_F(WindowSkin, staticControlsPaintTransparentlyOverTheBackgrounds)
{
    ZTest::TempFolder folder;
    writeBitmap(folder / "outer.bmp", 4, 3, 0x102030);
    writeBitmap(folder / "inner.bmp", 2, 2, 0xA0B0C0);
    skin();

    DeviceContext context;
    auto brushOf = [](intptr_t answer) { return reinterpret_cast<const Brush*>(answer); };
    EXPECT_EQ(brushOf(main->send({MessageKind::CtlColorStatic, 0, &button(1), &context})), stockNullBrush());
    EXPECT_TRUE(context.transparentBackground);

    call(setBackgroundFilename, {folder / "outer.bmp"});
    call(setOuterBackground);
    EXPECT_FALSE(button(2).visible());
    ASSERT_NE(main->child(2110)->picture(), nullptr);
    EXPECT_EQ(main->child(2110)->picture()->pixel(3, 2), 0x102030u);
    context = {};
    const Brush* outer = brushOf(main->send({MessageKind::CtlColorBtn, 0, &button(1), &context}));
    ASSERT_NE(outer, stockNullBrush());
    EXPECT_EQ(outer->pattern, main->child(2110)->picture());
    EXPECT_EQ(context.brushOrigin.x, -207);
    EXPECT_EQ(context.brushOrigin.y, -212);
    // The page dialog is painted as a control of the main window; the main window
    // itself is not.
    context = {};
    EXPECT_EQ(brushOf(main->send({MessageKind::CtlColorDlg, 0, page, &context})), outer);
    EXPECT_EQ(context.brushOrigin.x, -27);
    context = {};
    EXPECT_EQ(main->send({MessageKind::CtlColorDlg, 0, main.get(), &context}), 0);
    EXPECT_FALSE(context.transparentBackground);

    call(setInnerBackgroundFilename, {folder / "inner.bmp"});
    call(setInnerBackgroundStandard);
    context = {};
    const Brush* inner = brushOf(page->send({MessageKind::CtlColorStatic, 0, &control(2124), &context}));
    ASSERT_NE(inner, stockNullBrush());
    EXPECT_EQ(inner->pattern, control(2111).picture());
    EXPECT_EQ(context.textColour, (Colour{255, 255, 255}));
    EXPECT_EQ(context.brushOrigin.x, -10);
    EXPECT_EQ(context.brushOrigin.y, -90);

    // A picture that does not load leaves the one before.
    call(setBackgroundFilename, {folder / "missing.bmp"});
    call(setOuterBackground);
    EXPECT_EQ(main->child(2110)->picture()->pixel(0, 0), 0x102030u);
    EXPECT_EQ(brushOf(main->send({MessageKind::CtlColorStatic, 0, &button(1), &context})), outer);
}

TEST_F(WindowSkin, theRichTextOfAPageBecomesTransparentAlone)
{
    auto other = createDialog(105);
    Window* licence = createChildDialog(102, *other, {27, 74});
    licence->child(1000)->setExtendedStyle(0x300);
    ZSetupTest::InstallerHarness installerOfOther(1024, other.get());
    installerOfOther.call(makeInnerControlsTransparent, {});
    EXPECT_EQ(licence->child(1000)->extendedStyle(), kExStyleTransparent);
    EXPECT_FALSE(other->child(3)->visible());
    installerOfOther.call(unload, {});
}

TEST_F(WindowSkin, pageTextsAndDetails)
{
    call(setActionText, {"Copying files"});
    EXPECT_EQ(control(2124).text(), "Copying files");
    call(setInstallText, {std::string(300, 'x')});
    EXPECT_EQ(control(2200).text(), std::string(259, 'x'));
    EXPECT_TRUE(control(2200).visible());
    button(3).show(true);
    call(hideInstallDetails);
    EXPECT_FALSE(button(3).visible());
    EXPECT_FALSE(control(2124).visible());
    EXPECT_FALSE(control(2122).visible());
}

TEST_F(WindowSkin, everyOptionControlLiesInsideThePage)
{
    for (int id : kOptionControls) {
        Rect rect = control(id).rect();
        EXPECT_LE(rect.y + rect.height, page->rect().height) << "control " << id;
        EXPECT_LE(rect.x + rect.width, page->rect().width) << "control " << id;
    }
    // The edition's label stands beside its combo box.
    EXPECT_GT(control(2132).rect().x, control(2131).rect().x + control(2131).rect().width);
    EXPECT_LT(std::abs(control(2132).rect().y - control(2131).rect().y), 4);
}

TEST_F(WindowSkin, aSecondPageReplacesTheFirstAndOnlyTheLatestIsRestored)
{
    call(makeInnerControlsTransparent);
    auto next = createDialog(105);
    Window* nextPage = createChildDialog(106, *next, {27, 74});
    ZSetupTest::InstallerHarness other(1024, next.get());
    other.call(makeInnerControlsTransparentInstalling, {});
    // The first page has its own procedure back; the second is skinned until unload.
    DeviceContext context;
    EXPECT_EQ(page->send({MessageKind::CtlColorStatic, 0, &control(2124), &context}), 0);
    EXPECT_EQ(reinterpret_cast<const Brush*>(
                  nextPage->send({MessageKind::CtlColorStatic, 0, nextPage->child(2124), &context})),
              stockNullBrush());
    other.call(unload, {});
    EXPECT_EQ(nextPage->send({MessageKind::CtlColorStatic, 0, nextPage->child(2124), &context}), 0);
}

} // namespace

namespace {

// A JPEG file of one colour, written by the image tools.
void writeJpeg(const std::string& path, uint32_t width, uint32_t height, uint32_t colour)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGB8);
    ZUtils::Ptr<ZImageTools::Image> image;
    ASSERT_TRUE(ZUtils::succeeded(format->createImage(width, height, image.put())));
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            format->setPixel(image.get(), x, y, 0xFF000000u | colour);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_TRUE(ZUtils::succeeded(uris->resolve(path.c_str(), object.put())));
    object->create(false);
    ZUtils::Ptr<ZImageTools::Destination> destination;
    uris->createMediaHandler(object.get(), ZImageTools::Destination::kIID, destination.putVoid());
    ASSERT_TRUE(destination);
    ASSERT_TRUE(ZUtils::succeeded(destination->write(image.get())));
}

TEST(PictureLoader, pngAndJpegFilesLoadThroughTheImageTools)
{
    ZTest::TempFolder folder;
    ZTest::Picture png{3, 2, {}};
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x)
            png.pixels.push_back({uint8_t(40 * x), uint8_t(100 * y), 7, 255});
    ASSERT_TRUE(ZTest::writePng(folder / "rows.png", png));
    std::shared_ptr<const Picture> picture = loadPictureFile(folder / "rows.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->pixel(2, 0), 0x500007u);
    EXPECT_EQ(picture->pixel(1, 1), 0x286407u);

    writeJpeg(folder / "plain.jpg", 16, 8, 0x3060C0);
    picture = loadPictureFile(folder / "plain.jpg");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->height(), 8);
    uint32_t middle = picture->pixel(8, 4);
    // JPEG is lossy: each channel within a few steps.
    EXPECT_NEAR(int(middle >> 16), 0x30, 4);
    EXPECT_NEAR(int(middle >> 8 & 0xFF), 0x60, 4);
    EXPECT_NEAR(int(middle & 0xFF), 0xC0, 4);

    // A damaged PNG or JPEG is no picture.
    std::string bytes = ZTest::readText(folder / "rows.png");
    ZTest::writeText(folder / "cut.png", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(loadPictureFile(folder / "cut.png"), nullptr);
    ZTest::writeText(folder / "cut.jpg", "\xFF\xD8\xFF\xE0 and nothing more");
    EXPECT_EQ(loadPictureFile(folder / "cut.jpg"), nullptr);
}

TEST(PictureLoader, bitmapsLoadTopRowFirstAndAnythingElseIsRefused)
{
    ZTest::TempFolder folder;
    writeBitmap(folder / "rows.bmp", 3, 2, [](int x, int y) { return static_cast<uint32_t>(y << 16 | x); });
    std::shared_ptr<const Picture> picture = loadPictureFile(folder / "rows.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->pixel(2, 0), 0x000002u);
    EXPECT_EQ(picture->pixel(1, 1), 0x010001u);

    std::ifstream file(folder / "rows.bmp", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto refused = [&](const std::string& name, const std::string& variant) {
        std::ofstream(folder / name, std::ios::binary) << variant;
        return loadPictureFile(folder / name) == nullptr;
    };
    EXPECT_TRUE(refused("short.bmp", bytes.substr(0, bytes.size() - 1)));
    EXPECT_TRUE(refused("text.bmp", "not a picture at all, but long enough to hold a header of its own kind"));
    std::string compressed = bytes;
    compressed[30] = 1;
    EXPECT_TRUE(refused("compressed.bmp", compressed));
    std::string huge = bytes;
    huge[21] = 0x7F; // a width of two thousand million
    EXPECT_TRUE(refused("huge.bmp", huge));
    std::string lowest = bytes;
    lowest.replace(22, 4, std::string("\0\0\0\x80", 4)); // a height of -2^31 (top row first)
    EXPECT_TRUE(refused("lowest.bmp", lowest));
    std::string topDown = bytes;
    topDown.replace(22, 4, std::string("\xfe\xff\xff\xff", 4)); // -2: the same rows, top row first
    std::ofstream(folder / "top-down.bmp", std::ios::binary) << topDown;
    picture = loadPictureFile(folder / "top-down.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->pixel(1, 0), 0x010001u);
    EXPECT_EQ(loadPictureFile(""), nullptr);
    EXPECT_EQ(loadPictureFile("/" + std::string(300, 'a')), nullptr);
}

} // namespace
