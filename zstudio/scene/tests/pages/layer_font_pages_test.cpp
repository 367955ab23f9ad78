// The pages of the image, camera, text and statistics layers and of the font in the
// editor host, used as a person would: a database made here holds one object of each
// (the font made from Debian's DejaVu Sans by the font creator); each page shows its
// rows with the values read from the object; typed, picked and clicked values are
// each one undo step, undone and redone; what lies outside a row's limits is not
// taken; a new camera or font picked from an object row's chooser is one step with
// its setting, and a value that refuses the new object leaves none; the font's glyph
// preview is drawn by the engine and read back; the saved database holds the changes.
#include <string>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/ImageLayer.h"
#include "zscenerenderables/LayerPlacement.h"
#include "zscenerenderables/StatsLayer.h"
#include "zscenerenderables/TextLayer.h"
#include "zscenetools/FontCreator.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsscene/LayerEditors.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"

namespace {

using ShaderPages::entryNamed;
using ShaderPages::readStored;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

constexpr uint32_t kSortKey = 5;

// "panel" an image layer at (10, 20) drawn with sort key 5; "view" a camera layer
// without camera; "caption" a text layer saying "Hello" at size 24; "status" a
// statistics layer; "DejaVuSans" the letters A to Z and a to z of DejaVu Sans;
// "blank" a font without glyphs.
void writeObjects(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto panel = writer.create<ZScene::ImageLayer>("panel", ZScene::CImageLayer::kCLSID);
    auto view = writer.create<ZScene::CameraLayer>("view", ZScene::CCameraLayer::kCLSID);
    auto caption = writer.create<ZScene::TextLayer>("caption", ZScene::CTextLayer::kCLSID);
    auto status = writer.create<ZScene::StatsLayer>("status", ZScene::CStatsLayer::kCLSID);
    auto blank = writer.create<ZScene::Font>("blank", ZScene::CFont::kCLSID);
    ASSERT_TRUE(panel && view && caption && status && blank);
    ASSERT_EQ(panel->setPosition(Vec2(10.0f, 20.0f)), ZUtils::kSuccess);
    ASSERT_EQ(panel->setPhase(ZScene::kLayerForegroundPhase, kSortKey), ZUtils::kSuccess);
    ASSERT_EQ(caption->setText("Hello"), ZUtils::kSuccess);
    ASSERT_EQ(caption->setPointSize(24.0f), ZUtils::kSuccess);
    ZScene::CFontCreator creator;
    ASSERT_TRUE(creator);
    ASSERT_EQ(creator->setDatabase(writer.database()), ZUtils::kSuccess);
    const ZScene::CodePointRange letters[] = {{'A', 'Z'}, {'a', 'z'}, {0, 0}};
    Ptr<ZScene::Font> font;
    ASSERT_EQ(creator->createFont(Z_TEST_FONT, "DejaVuSans", font.put(), 256, 0, 1, letters), ZUtils::kSuccess);
    creator->setDatabase(nullptr);
}

// A camera value over the entry's layer that refuses every camera, with the camera
// layer page's getter and a description labelled as the page's row.
ZUtils::Result cameraOf(ZUtils::Unknown*, ZScene::CameraLayer* layer, ZScene::Camera** out)
{
    *out = layer->getCamera();
    return ZUtils::kSuccess;
}

ZUtils::Result refuseCamera(ZUtils::Unknown*, ZScene::CameraLayer*, ZScene::Camera*)
{
    return ZUtils::kInvalidData;
}

template <class V, class G, class S>
Ptr<ZStudio::Value> objectValue(ZStudio::Entry* entry, const char* key, const char* label, const ZUtils::UUID& kind,
                                G getter, S setter)
{
    Ptr<ZStudio::ControlDesc> description =
        ZStudio::makeObjectValueDesc({key, label, nullptr, nullptr}, kind, 1, true, true);
    return Ptr<ZStudio::Value>(ZUtils::make<V>(nullptr, entry, description.get(), getter, setter));
}

class LayerFontPages : public ShaderPages::PagesTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("layers.zml2", writeObjects)); }

    void choose(QComboBox* box, int index)
    {
        ASSERT_NE(box, nullptr);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
    }

    void click(QCheckBox* box)
    {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCoreApplication::processEvents();
    }
};

ZMath::Vec4f cornerColour(ZScene::ImageLayer* layer, uint32_t corner)
{
    ZMath::Vec4f colour(-1.0f, -1.0f, -1.0f, -1.0f);
    layer->getColor(corner, colour);
    return colour;
}

// The layer's camera (the layer hands it out with a reference).
Ptr<ZScene::Camera> heldCamera(ZScene::CameraLayer* layer)
{
    Ptr<ZScene::Camera> camera;
    camera.attach(layer->getCamera());
    return camera;
}

Vec2 positionOf(ZScene::Layer* layer)
{
    Vec2 position(-1.0f, -1.0f);
    layer->getPosition(position);
    return position;
}

TEST_F(LayerFontPages, ImageLayerShowsTheLayerPageAndItsCornersOneByOne)
{
    Ptr<ZScene::ImageLayer> panel = select<ZScene::ImageLayer>("panel");
    ASSERT_TRUE(panel);
    // The layer's rows (from the layer handler), then the image layer's own.
    for (const char* key : {ZStudio::kLayerPositionKey, ZStudio::kLayerExtentKey, ZStudio::kLayerOriginKey,
                            ZStudio::kLayerAngleKey, ZStudio::kLayerVisibleKey, ZStudio::kImageLayerShaderKey,
                            ZStudio::kImageLayerIntersectableKey, ZStudio::kImageLayerCameraAlignedKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    for (uint32_t corner = 0; corner < 4; ++corner) {
        EXPECT_NE(window.findChild<QWidget*>(ZStudio::kImageLayerColorKeys[corner]), nullptr) << corner;
        EXPECT_NE(window.findChild<QWidget*>(ZStudio::kImageLayerTexcoKeys[corner]), nullptr) << corner;
    }
    auto* x = part<QDoubleSpinBox>(ZStudio::kLayerPositionKey, "component0");
    ASSERT_NE(x, nullptr);
    EXPECT_DOUBLE_EQ(x->value(), 10.0);

    type(x, "40");
    EXPECT_EQ(positionOf(panel.get()), Vec2(40.0f, 20.0f));
    EXPECT_EQ(steps(), 1u);

    // The top-right colour is corner 2 alone.
    auto* topRight = part<QLineEdit>(ZStudio::kImageLayerColorKeys[2]);
    ASSERT_NE(topRight, nullptr);
    EXPECT_EQ(topRight->text(), "#ffffffff");
    type(topRight, "#ff000080");
    EXPECT_EQ(steps(), 2u);
    EXPECT_NEAR(cornerColour(panel.get(), 2).y, 0.0f, 1e-6f);
    for (uint32_t corner : {0u, 1u, 3u})
        EXPECT_EQ(cornerColour(panel.get(), corner), ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f)) << corner;
    // Not a colour: nothing changes.
    type(topRight, "reddish");
    EXPECT_EQ(steps(), 2u);

    auto* intersectable = part<QCheckBox>(ZStudio::kImageLayerIntersectableKey);
    const bool before = panel->isIntersectable();
    click(intersectable);
    EXPECT_NE(panel->isIntersectable(), before);
    EXPECT_EQ(steps(), 3u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(panel->isIntersectable(), before);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(cornerColour(panel.get(), 2), ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(topRight->text(), "#ffffffff");
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_EQ(topRight->text(), "#ff000080");

    panel = nullptr;
    saveAndLeave();
    readStored<ZScene::ImageLayer>(path, "panel", [](ZScene::ImageLayer* stored) {
        EXPECT_EQ(positionOf(stored), Vec2(40.0f, 20.0f));
        EXPECT_NEAR(cornerColour(stored, 2).y, 0.0f, 1e-6f);
        EXPECT_EQ(cornerColour(stored, 1), ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
    });
}

TEST_F(LayerFontPages, TheLayerOffersItsAnimatablePropertiesAsAttributes)
{
    Ptr<ZStudio::ScenePlugin> layer(ZStudio::kLayerHandlerClass);
    ASSERT_TRUE(layer);
    Ptr<ZUtils::UnknownCollector> items;
    ASSERT_EQ(layer->getItems(items.put()), ZUtils::kSuccess);
    ASSERT_TRUE(items);
    struct Expected {
        uint32_t id;
        const char* name;
        int32_t type;
    };
    const Expected expected[] = {{0x30000, "Position", 11}, {0x30006, "Extent", 11},      {0x30007, "Origin", 11},
                                 {0x30008, "Angle", 6},     {0x30034, "Render Phase", 5}, {0x3002A, "Visible", 1}};
    for (const Expected& attribute : expected) {
        ZUtils::Unknown* next = nullptr;
        ASSERT_EQ(items->next(1, &next, nullptr), ZUtils::kSuccess) << attribute.name;
        Ptr<ZUtils::Unknown> item;
        item.attach(next);
        Ptr<ZStudio::AttrDesc> description;
        ASSERT_EQ(description.query(item.get()), ZUtils::kSuccess) << attribute.name;
        EXPECT_EQ(description->getId(), attribute.id);
        EXPECT_STREQ(description->getName(), attribute.name);
        EXPECT_EQ(description->getValueType(), attribute.type) << attribute.name;
        Ptr<ZStudio::ValueDesc> value;
        EXPECT_EQ(description->getValueDesc(value.put()), ZUtils::kSuccess);
        EXPECT_TRUE(value) << attribute.name;
    }
    EXPECT_EQ(items->remaining(), 0u);
}

TEST_F(LayerFontPages, ARenderPhaseChosenKeepsTheSortKey)
{
    Ptr<ZScene::ImageLayer> panel = select<ZScene::ImageLayer>("panel");
    ASSERT_TRUE(panel);
    // The phase selector (its description keeps no key): the box of the phase names.
    QComboBox* phase = nullptr;
    for (QComboBox* box : window.findChildren<QComboBox*>())
        if (box->count() > 0 && box->itemText(0) == "PhaseQueue")
            phase = box;
    ASSERT_NE(phase, nullptr);
    ASSERT_GT(phase->count(), 1);
    const uint32_t before = panel->getPhase();
    const int other = phase->currentIndex() == 0 ? 1 : 0;
    choose(phase, other);
    EXPECT_NE(panel->getPhase(), before);
    EXPECT_EQ(panel->getSortKey(), kSortKey);
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(panel->getPhase(), before);
    EXPECT_EQ(panel->getSortKey(), kSortKey);
}

TEST_F(LayerFontPages, ANewCameraFromTheCameraRowIsOneStep)
{
    Ptr<ZScene::CameraLayer> view = select<ZScene::CameraLayer>("view");
    ASSERT_TRUE(view);
    EXPECT_NE(window.findChild<QWidget*>(ZStudio::kCameraLayerUniformScalingKey), nullptr);
    auto* camera = part<QComboBox>(ZStudio::kCameraLayerCameraKey);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->currentText(), "<none>");
    // The creation is offered last, after the objects.
    ASSERT_GE(camera->count(), 2);
    EXPECT_EQ(camera->itemText(camera->count() - 1), "Create a new Camera");

    const size_t entries = ZStudioHost::hostEntries()->entries().size();
    choose(camera, camera->count() - 1);
    Ptr<ZScene::Camera> held = heldCamera(view.get());
    ASSERT_TRUE(held);
    EXPECT_EQ(steps(), 1u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create a new Camera");
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    // The row shows the new camera and still offers a new one.
    camera = part<QComboBox>(ZStudio::kCameraLayerCameraKey);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->currentText().endsWith("(Camera)")) << camera->currentText().toStdString();
    EXPECT_EQ(camera->itemText(camera->count() - 1), "Create a new Camera");
    held = nullptr;

    // Undone: no camera set and none made.
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    held = heldCamera(view.get());
    EXPECT_FALSE(held);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    held = heldCamera(view.get());
    EXPECT_TRUE(held);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    held = nullptr;

    // A value that refuses the new camera leaves no camera behind and says so.
    ZStudioHost::hostActions()->clear();
    Ptr<ZStudio::Value> refusing =
        objectValue<ZStudio::AdaptPtrFnValueImpl<ZScene::CameraLayer, ZScene::Camera, ZUtils::Unknown*>>(
            entryNamed("view"), ZStudio::kCameraLayerCameraKey, "Camera", ZScene::Camera::kIID, &cameraOf,
            &refuseCamera);
    auto creator = ZUtils::make<ZStudio::ObjectValueCreatorBase<ZScene::CCamera>>();
    ASSERT_TRUE(refusing && creator);
    Ptr<ZStudio::Entry> made;
    EXPECT_TRUE(ZUtils::failed(creator->createObject(refusing.get(), made.put())));
    EXPECT_FALSE(made);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), entries + 1);
    EXPECT_EQ(steps(), 0u);
}

TEST_F(LayerFontPages, TextLayerJustificationTextAndSizesAreEditedAndSaved)
{
    Ptr<ZScene::TextLayer> caption = select<ZScene::TextLayer>("caption");
    ASSERT_TRUE(caption);
    for (const char* key :
         {ZStudio::kTextLayerTextKey, ZStudio::kTextLayerFontKey, ZStudio::kTextLayerSizeKey,
          ZStudio::kTextLayerLineSpacingKey, ZStudio::kTextLayerMarginKey, ZStudio::kTextLayerJustificationKey,
          ZStudio::kTextLayerColorKey, ZStudio::kTextLayerIntersectableKey, ZStudio::kTextLayerCameraAlignedKey,
          ZStudio::kLayerPositionKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    auto* text = part<QLineEdit>(ZStudio::kTextLayerTextKey);
    auto* size = part<QDoubleSpinBox>(ZStudio::kTextLayerSizeKey);
    auto* justification = part<QComboBox>(ZStudio::kTextLayerJustificationKey);
    auto* font = part<QComboBox>(ZStudio::kTextLayerFontKey);
    ASSERT_TRUE(text && size && justification && font);
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_DOUBLE_EQ(size->value(), 24.0);
    EXPECT_DOUBLE_EQ(size->minimum(), 0.0);
    ASSERT_EQ(justification->count(), 3);
    EXPECT_EQ(justification->itemText(2), "Centered");

    choose(justification, 2);
    EXPECT_EQ(caption->getJustification(), 2u);
    EXPECT_EQ(steps(), 1u);
    type(text, "Good bye");
    EXPECT_STREQ(caption->getText(), "Good bye");
    EXPECT_EQ(steps(), 2u);
    // No size below 0.
    type(size, "-3");
    EXPECT_FLOAT_EQ(caption->getPointSize(), 24.0f);
    EXPECT_EQ(steps(), 2u);
    type(size, "30");
    EXPECT_FLOAT_EQ(caption->getPointSize(), 30.0f);
    EXPECT_EQ(steps(), 3u);

    // The fonts of the database are offered; the one picked is one step.
    const int dejaVu = font->findText("DejaVuSans", Qt::MatchStartsWith);
    ASSERT_GE(dejaVu, 0);
    EXPECT_GE(font->findText("blank", Qt::MatchStartsWith), 0);
    choose(font, dejaVu);
    Ptr<ZScene::Font> picked;
    caption->getFont(picked.put());
    ASSERT_TRUE(picked);
    EXPECT_STREQ(picked->getFamilyName(), "DejaVu Sans");
    EXPECT_EQ(steps(), 4u);
    picked = nullptr;
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    caption->getFont(picked.put());
    EXPECT_FALSE(picked);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_STREQ(caption->getText(), "Hello");
    EXPECT_EQ(text->text(), "Hello");
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_EQ(text->text(), "Good bye");

    caption = nullptr;
    saveAndLeave();
    readStored<ZScene::TextLayer>(path, "caption", [](ZScene::TextLayer* stored) {
        EXPECT_STREQ(stored->getText(), "Good bye");
        EXPECT_EQ(stored->getJustification(), 2u);
        EXPECT_FLOAT_EQ(stored->getPointSize(), 24.0f);
    });
}

TEST_F(LayerFontPages, ANewFontFromTheStatisticsLayerIsSetOnItAlone)
{
    Ptr<ZScene::StatsLayer> status = select<ZScene::StatsLayer>("status");
    ASSERT_TRUE(status);
    for (const char* key :
         {ZStudio::kStatsLayerFontKey, ZStudio::kStatsLayerSizeKey, ZStudio::kStatsLayerLineSpacingKey,
          ZStudio::kStatsLayerMarginKey, ZStudio::kStatsLayerColorKey, ZStudio::kLayerVisibleKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    auto* margin = part<QDoubleSpinBox>(ZStudio::kStatsLayerMarginKey);
    ASSERT_NE(margin, nullptr);
    type(margin, "12.5");
    EXPECT_FLOAT_EQ(status->getMargin(), 12.5f);
    EXPECT_EQ(steps(), 1u);

    auto* fontRow = part<QComboBox>(ZStudio::kStatsLayerFontKey);
    ASSERT_NE(fontRow, nullptr);
    ASSERT_GE(fontRow->count(), 2);
    EXPECT_EQ(fontRow->itemText(fontRow->count() - 1), "Create a new Font");
    choose(fontRow, fontRow->count() - 1);
    Ptr<ZScene::Font> font;
    ASSERT_EQ(status->getFont(font.put()), ZUtils::kSuccess);
    EXPECT_TRUE(font);
    EXPECT_EQ(steps(), 2u);
    // The text layer keeps its (absent) font.
    Ptr<ZScene::TextLayer> caption = ShaderPages::objectNamed<ZScene::TextLayer>("caption");
    Ptr<ZScene::Font> other;
    ASSERT_TRUE(caption);
    caption->getFont(other.put());
    EXPECT_FALSE(other);
    font = nullptr;
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_NE(status->getFont(font.put()), ZUtils::kSuccess);
    EXPECT_FALSE(font);
}

// The label's picture as an image; how many of its pixels are bright.
int brightPixels(const QImage& image)
{
    int bright = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128)
                ++bright;
    return bright;
}

// Lets the font's glyph texture, which its first drawing starts loading in the
// background, finish its finest level.
void waitForGlyphTexture(ZScene::Font* font)
{
    Ptr<ZRender::Texture> texture;
    Ptr<ZRender::MipMapTexture> levels;
    font->getTexture(texture.put());
    if (!texture || ZUtils::failed(levels.query(texture.get())))
        return;
    for (int turn = 0; turn < 500 && levels->getLoadedLevel() != 0; ++turn)
        QTest::qWait(10);
    EXPECT_EQ(levels->getLoadedLevel(), 0u);
}

TEST_F(LayerFontPages, TheFontPageReadsItsMetricsAndDrawsItsGlyphs)
{
    Ptr<ZScene::Font> font = select<ZScene::Font>("DejaVuSans");
    ASSERT_TRUE(font);
    auto* family = part<QLineEdit>(ZStudio::kFontFamilyKey);
    auto* style = part<QLineEdit>(ZStudio::kFontStyleKey);
    auto* height = part<QDoubleSpinBox>(ZStudio::kFontHeightKey);
    auto* preview = window.findChild<QLabel*>(ZStudio::kFontRenderName);
    ASSERT_TRUE(family && style && height && preview);
    EXPECT_NE(window.findChild<QWidget*>(ZStudio::kFontTextureKey), nullptr);
    EXPECT_EQ(family->text(), "DejaVu Sans");
    EXPECT_EQ(style->text(), "Book");
    EXPECT_NEAR(height->value(), font->getHeight(), 1e-3);
    EXPECT_DOUBLE_EQ(height->maximum(), 1000.0);

    // The glyphs are drawn white on black by the engine and read back. The glyph texture
    // may still be loading in the background (textures another page started): the
    // preview is drawn again once it is in.
    QImage drawn;
    EXPECT_TRUE(ZTest::pollUntil(
        [&] {
            QTest::qWait(20);
            drawn = preview->pixmap().toImage();
            return brightPixels(drawn) > 500;
        },
        60.0));
    ASSERT_EQ(drawn.size(), QSize(ZStudio::kFontPreviewWidth, ZStudio::kFontPreviewHeight));
    drawn.save(QString::fromStdString(folder / "glyphs.png"));
    if (const char* keep = getenv("Z_KEEP_PREVIEW"))
        drawn.save(QString::fromUtf8(keep));
    const int ink = brightPixels(drawn);
    EXPECT_GT(ink, 500);
    // The first line starts at x = 20: nothing is drawn left of the margin.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_LT(qGray(drawn.pixel(x, y)), 128) << x << "," << y;

    // A larger height draws the glyphs smaller: the picture follows the font.
    const float kept = font->getHeight();
    type(height, "4");
    EXPECT_FLOAT_EQ(font->getHeight(), 4.0f);
    EXPECT_EQ(steps(), 1u);
    EXPECT_LT(brightPixels(preview->pixmap().toImage()), ink);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(font->getHeight(), kept);

    type(family, "DejaVu Test");
    EXPECT_STREQ(font->getFamilyName(), "DejaVu Test");
    font = nullptr;
    // Read back through the host (the font's texture loads in the background and goes
    // with the host's database).
    saveAndLeave();
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    font = select<ZScene::Font>("DejaVuSans");
    ASSERT_TRUE(font);
    EXPECT_STREQ(font->getFamilyName(), "DejaVu Test");
    waitForGlyphTexture(font.get());
}

TEST_F(LayerFontPages, AFontWithoutGlyphsShowsAnEmptyPicture)
{
    ASSERT_TRUE(select<ZScene::Font>("blank"));
    auto* preview = window.findChild<QLabel*>(ZStudio::kFontRenderName);
    ASSERT_NE(preview, nullptr);
    const QImage drawn = preview->pixmap().toImage();
    ASSERT_EQ(drawn.size(), QSize(ZStudio::kFontPreviewWidth, ZStudio::kFontPreviewHeight));
    EXPECT_EQ(brightPixels(drawn), 0);
}

} // namespace
