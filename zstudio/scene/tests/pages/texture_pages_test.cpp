// The pages of the textures and render textures in the editor host, over a database
// made here: each page shows the values read from its object; a choice picked, a
// number typed or a box ticked is one undo step that undo and redo take back and
// forth and the saved database keeps; wrong input is refused with "Couldn't set
// value" and changes nothing. The mip-map texture lists its levels with the icon of
// each level image (read back and written as a PNG), the simple render texture is
// drawn by the engine with the background colour typed on its page (read back); a
// level's context menu holds its image's own commands, and its double click runs the
// image's default command, which opens the image in the viewer of its type.
#include <stdint.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zimagetools/ImageTools.h"
#include "zio/Media.h"
#include "zio/Streams.h"
#include "zmath/Vec4f.h"
#include "zmessage/Message.h"
#include "zrender/RenderBuffer.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zscene/SceneContext.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Primitives.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostMedia.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/PreviewRendering.h"
#include "zsscene/TextureEditors.h"
#include "zstore/Clip.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

using ShaderPages::choose;
using ShaderPages::entryNamed;
using ShaderPages::objectNamed;
using ShaderPages::typeInto;
using ShaderPages::valueWidget;
using ZUtils::Ptr;

constexpr uint32_t kStoneLevels = 12;
// Levels are given images in order: the last one has none.
constexpr uint32_t kLevelWithoutImage = 11;

// A mip-map texture "stone" of 12 levels whose images are the clips "stone0" ...
// "stone10" and none for level 11 (filters 5 and 1, wrap modes 2 and 0, anisotropy 4,
// priority 7), a render texture "mirror" of 256 by 128 with both rounding bits set and
// 2 levels, a cube render texture "sky" of edge 64, a simple render texture "badge"
// scaled by 0.5 with the word 0x5, a sphere "ball" and a transform "place".
void writeTextures(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter database(path);
    auto stone = database.create<ZRender::MipMapTexture>("stone", ZRender::CMipMapTexture::kCLSID);
    auto mirror = database.create<ZRender::RenderTexture>("mirror", ZRender::CRenderTexture::kCLSID);
    auto sky = database.create<ZRender::RenderCubeTexture>("sky", ZRender::CRenderCubeTexture::kCLSID);
    auto badge = database.create<ZRender::SimpleRenderTexture>("badge", ZRender::CSimpleRenderTexture::kCLSID);
    auto ball = database.create<ZScene::Node>("ball", ZScene::CSphere::kCLSID);
    auto place = database.create<ZScene::Transform>("place", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(stone && mirror && sky && badge && ball && place);
    ASSERT_EQ(stone->setLevelCount(kStoneLevels), ZUtils::kSuccess);
    for (uint32_t level = 0; level < kStoneLevels; ++level) {
        if (level == kLevelWithoutImage)
            continue;
        const std::string name = "stone" + std::to_string(level);
        auto clip = database.create<ZStore::Clip>(name.c_str(), ZStore::CClip::kCLSID);
        ASSERT_TRUE(clip);
        clip->setMimeType("image/png");
        Ptr<ZIO::WriteStream> out;
        ASSERT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
        uint32_t written = 0;
        out->write("level", 5, &written, true);
        out = nullptr;
        ASSERT_EQ(stone->setLevel(level, clip.get()), ZUtils::kSuccess);
    }
    stone->setFirstLoadLevel(0);
    stone->setFilter(5, 1);
    stone->setWrap(2, 0);
    stone->setAnisotropy(4);
    stone->setPriority(7);
    stone->setBorderColor(ZMath::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    mirror->setExtent(256, 128);
    mirror->setScaleOptions(0x3);
    mirror->setLevels(2);
    sky->setEdge(64);
    sky->setLevels(1);
    badge->setExtentScale(0.5f, 0x5);
}

// The folder a test's pictures are written to: Z_TEST_PICTURES, else the temporary one.
std::string pictureFolder(const ZTest::TempFolder& folder)
{
    const char* kept = std::getenv("Z_TEST_PICTURES");
    return kept ? std::string(kept) : std::string(folder / "");
}

class TexturePages : public ShaderPages::PagesTest {
protected:
    void SetUp() override
    {
        path = folder / "textures.zml2";
        ASSERT_NO_FATAL_FAILURE(writeTextures(path));
        // A copy to open in the editor by hand.
        if (const char* keep = std::getenv("Z_TEXTURE_DATABASE_COPY"))
            std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
        ASSERT_NO_FATAL_FAILURE(openWritten());
        ZStudioHost::hostActions()->clear();
    }
    // Types into the widget and expects a refusal that leaves the step count.
    void typeRefused(QWidget* widget, const char* text)
    {
        ZTest::LogRecorder log;
        const uint32_t before = steps();
        typeInto(widget, text);
        EXPECT_EQ(log.count("Couldn't set value"), 1u) << text;
        EXPECT_EQ(steps(), before) << text;
    }
};

TEST_F(TexturePages, TheTexturePageWritesOneHalfOfEachPairKeepingTheOther)
{
    select("stone");
    auto* minification = valueWidget<QComboBox>(window, ZStudio::kTextureMinificationKey);
    auto* magnification = valueWidget<QComboBox>(window, ZStudio::kTextureMagnificationKey);
    auto* anisotropy = valueWidget<QSpinBox>(window, ZStudio::kTextureAnisotropyKey, "number");
    auto* wrapX = valueWidget<QComboBox>(window, ZStudio::kTextureWrapModeXKey);
    auto* wrapY = valueWidget<QComboBox>(window, ZStudio::kTextureWrapModeYKey);
    auto* border = valueWidget<QLineEdit>(window, ZStudio::kTextureBorderColorKey, "colour");
    ASSERT_TRUE(minification && magnification && anisotropy && wrapX && wrapY && border);
    EXPECT_EQ(minification->count(), 6);
    EXPECT_EQ(minification->currentText(), "LinearMipmapLinear");
    EXPECT_EQ(magnification->count(), 2);
    EXPECT_EQ(magnification->currentText(), "Linear");
    EXPECT_EQ(anisotropy->value(), 4);
    EXPECT_EQ(anisotropy->minimum(), 1);
    EXPECT_EQ(anisotropy->maximum(), 16);
    EXPECT_EQ(ShaderPages::textsOf(wrapX), (QStringList{"Clamp To Edge", "Clamp To Border", "Repeat", "Mirror"}));
    EXPECT_EQ(wrapX->currentText(), "Repeat");
    EXPECT_EQ(wrapY->currentText(), "Clamp To Edge");
    EXPECT_EQ(border->text(), "#ffff0000");
    auto stone = objectNamed<ZRender::MipMapTexture>("stone");
    ASSERT_TRUE(stone);
    auto filters = [&] {
        uint32_t min = 0, mag = 0;
        stone->getFilter(min, mag);
        return std::pair{min, mag};
    };
    auto wraps = [&] {
        uint32_t x = 0, y = 0;
        stone->getWrap(x, y);
        return std::pair{x, y};
    };

    choose(magnification, 0);
    EXPECT_EQ(filters(), std::pair(5u, 0u));
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(filters(), std::pair(5u, 1u));
    EXPECT_EQ(magnification->currentText(), "Linear");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(filters(), std::pair(5u, 0u));
    choose(minification, 2);
    EXPECT_EQ(filters(), std::pair(2u, 0u));

    choose(wrapY, 3);
    EXPECT_EQ(wraps(), std::pair(2u, 3u));
    choose(wrapX, 1);
    EXPECT_EQ(wraps(), std::pair(1u, 3u));
    EXPECT_EQ(steps(), 4u);

    typeInto(anisotropy, "8");
    EXPECT_EQ(stone->getAnisotropy(), 8u);
    typeInto(border, "#ff00ff00");
    ZMath::Vec4f colour(0.0f);
    stone->getBorderColor(colour);
    EXPECT_EQ(colour, ZMath::Vec4f(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(steps(), 6u);
    // A word that is no colour changes nothing.
    typeInto(border, "sunny");
    stone->getBorderColor(colour);
    EXPECT_EQ(colour, ZMath::Vec4f(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(steps(), 6u);

    stone = nullptr;
    save();
    ShaderPages::readStored<ZRender::MipMapTexture>(path, "stone", [&](ZRender::MipMapTexture* read) {
        uint32_t a = 0, b = 0;
        read->getFilter(a, b);
        EXPECT_EQ(std::pair(a, b), std::pair(2u, 0u));
        read->getWrap(a, b);
        EXPECT_EQ(std::pair(a, b), std::pair(1u, 3u));
        EXPECT_EQ(read->getAnisotropy(), 8u);
    });
}

TEST_F(TexturePages, TheMipMapPageListsItsLevelsWithTheirImagesIcons)
{
    select("stone");
    auto* list = window.findChild<QTreeWidget*>(ZStudio::kMipMapLevelListName);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(kStoneLevels));
    EXPECT_EQ(list->headerItem()->text(0), "Level");
    EXPECT_EQ(list->headerItem()->text(1), "Media");
    // Sorted by level number: 2 before 10.
    list->sortByColumn(0, Qt::AscendingOrder);
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        EXPECT_EQ(list->topLevelItem(row)->text(0), QString::number(row));
    EXPECT_EQ(list->topLevelItem(kLevelWithoutImage)->text(1), "<null>");
    EXPECT_TRUE(list->topLevelItem(kLevelWithoutImage)->icon(1).isNull());
    EXPECT_EQ(list->topLevelItem(10)->text(1), "stone10");

    // Each image's row shows the icon of its entry: the clip's.
    Ptr<ZStudio::ClassDesc> clips(ZStudio::descriptionClassId(ZStore::CClip::kCLSID, "ZStore::CClip"));
    Ptr<ZUtils::Unknown> icon;
    ASSERT_TRUE(clips && ZUtils::succeeded(clips->getIcon(icon.put())) && icon);
    Ptr<ZStudio::Icon> clipIcon;
    ASSERT_TRUE(ZUtils::succeeded(clipIcon.query(icon.get())));
    QPixmap expected;
    ASSERT_EQ(clipIcon->fillPixmap(&expected), ZUtils::kSuccess);
    const QImage wanted = expected.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown =
        list->topLevelItem(0)->icon(1).pixmap(wanted.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), wanted.size());
    EXPECT_EQ(shown, wanted);
    // The outline colour of the clip picture is drawn in the row's icon.
    EXPECT_EQ(QColor(shown.pixel(3, 1)), QColor("#303030"));
    const std::string picture = pictureFolder(folder) + "mipmap_levels.png";
    ASSERT_TRUE(list->grab().save(QString::fromStdString(picture)));

    // The level images' entries are the texture's referenced objects, in level order.
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kMipMapTextureHandlerClass);
    ASSERT_TRUE(handler);
    Ptr<ZUtils::Unknown> referenced;
    ASSERT_EQ(handler->getReferencedObjects(ZRender::MipMapTexture::kIID, entryNamed("stone"), nullptr, nullptr,
                                            referenced.put()),
              ZUtils::kSuccess);
    Ptr<ZStudio::ObjectSet> set;
    ASSERT_TRUE(referenced && ZUtils::succeeded(set.query(referenced.get())));
    ASSERT_EQ(set->getCount(), kStoneLevels - 1);
    for (uint32_t i = 0; i < set->getCount(); ++i) {
        Ptr<ZStudio::Entry> entry;
        ASSERT_EQ(set->getEntry(i, entry.put()), ZUtils::kSuccess);
        const uint32_t level = i < kLevelWithoutImage ? i : i + 1;
        EXPECT_EQ(std::string(entry->getName()), "stone" + std::to_string(level));
    }
    // Another id: nothing.
    referenced = nullptr;
    EXPECT_EQ(
        handler->getReferencedObjects(ZRender::Texture::kIID, entryNamed("stone"), nullptr, nullptr, referenced.put()),
        ZUtils::kSuccess);
    EXPECT_FALSE(referenced);
}

// The texts of the popup menu that opens when the list's context menu is asked for
// over its current item (empty when none opens); the menu is closed unchosen.
QStringList levelMenu(QTreeWidget* list)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : popup->actions())
                if (!action->isSeparator())
                    texts.append(action->text());
            popup->close();
        }
    });
    const QPoint at = list->visualItemRect(list->currentItem()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QCoreApplication::processEvents();
    return texts;
}

TEST_F(TexturePages, ALevelsMenuHoldsItsImagesOwnCommands)
{
    // The image's own menu, as the object tree offers it.
    QMenu treeMenu;
    QStringList own;
    QTreeWidgetItem* image = ShaderPages::itemOf(window, "stone3");
    ASSERT_NE(image, nullptr);
    for (QAction* action : window.contextActions(image, &treeMenu))
        if (!action->isSeparator())
            own.append(action->text());
    select("stone");
    auto* list = window.findChild<QTreeWidget*>(ZStudio::kMipMapLevelListName);
    ASSERT_NE(list, nullptr);
    list->sortByColumn(0, Qt::AscendingOrder);
    struct Case {
        const char* what;
        std::vector<int> rows;
        bool offered;
    };
    const Case cases[] = {{"one level with an image", {3}, true},
                          {"a level without an image", {static_cast<int>(kLevelWithoutImage)}, false},
                          {"two levels", {3, 4}, false}};
    for (const Case& asked : cases) {
        SCOPED_TRACE(asked.what);
        list->clearSelection();
        for (int row : asked.rows)
            list->topLevelItem(row)->setSelected(true);
        list->setCurrentItem(list->topLevelItem(asked.rows.front()), 0, QItemSelectionModel::NoUpdate);
        EXPECT_EQ(levelMenu(list), asked.offered ? own : QStringList());
    }
}

// A viewer that, asked to show media, notes the host command running it and shows nothing.
class CommandNoter final : public ZUtils::Implement<ZStudio::MediaViewerPlugin> {
public:
    ZUtils::Result createMediaHandler(ZIO::MediaHandler** out) override
    {
        *out = nullptr;
        Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        Ptr<ZStudio::Command> command;
        Ptr<ZMessage::Message> context;
        noted().push_back(executor && ZUtils::succeeded(executor->getCurrentCommand(command.put(), context.put())) &&
                                  command
                              ? command->getName()
                              : "none");
        return ZUtils::kFailure;
    }
    static std::vector<std::string>& noted()
    {
        static std::vector<std::string> names;
        return names;
    }
};

TEST_F(TexturePages, ADoubleClickOnALevelRunsItsImagesDefaultCommand)
{
    constexpr ZUtils::UUID kNoterClass = ZUtils::UUID::literal("{5D0B6C61-3A84-4E0C-9F1B-7C2E91A4D3B8}");
    ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CommandNoter>> noter{
        kNoterClass, "TexturePagesTest::CommandNoter", "Notes the running command"};
    Ptr<ZStudio::MediaHandlerRegistry> media(ZStudio::kMediaHandlerRegistryClass);
    ASSERT_TRUE(media);
    ASSERT_EQ(media->registerViewer("image/x-level-test", nullptr, kNoterClass), ZUtils::kSuccess);
    auto image = objectNamed<ZStore::Clip>("stone3");
    ASSERT_TRUE(image);
    image->setMimeType("image/x-level-test");
    CommandNoter::noted().clear();
    select("stone");
    auto* list = window.findChild<QTreeWidget*>(ZStudio::kMipMapLevelListName);
    ASSERT_NE(list, nullptr);
    list->sortByColumn(0, Qt::AscendingOrder);
    // The list's double-click signal, as the view emits it for a double click on a row.
    for (int row : {3, static_cast<int>(kLevelWithoutImage)})
        emit list->itemDoubleClicked(list->topLevelItem(row), 1);
    EXPECT_EQ(CommandNoter::noted(), std::vector<std::string>{"zstudio:edit"});
}

TEST_F(TexturePages, TheMipMapPageEditsItsLoadingAndRefusesALevelWithoutAnImage)
{
    select("stone");
    auto* first = valueWidget<QSpinBox>(window, ZStudio::kMipMapTextureFirstLoadLevelKey, "number");
    auto* largest = valueWidget<QSpinBox>(window, ZStudio::kMipMapTextureLargestLevelKey, "number");
    auto* priority = valueWidget<QSpinBox>(window, ZStudio::kMipMapTexturePriorityKey, "number");
    ASSERT_TRUE(first && largest && priority);
    EXPECT_EQ(first->value(), 0);
    EXPECT_EQ(first->maximum(), 32);
    EXPECT_EQ(largest->value(), 0);
    EXPECT_EQ(priority->value(), 7);
    auto stone = objectNamed<ZRender::MipMapTexture>("stone");
    ASSERT_TRUE(stone);

    typeInto(first, "2");
    EXPECT_EQ(stone->getFirstLoadLevel(), 2u);
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(stone->getFirstLoadLevel(), 0u);
    EXPECT_EQ(first->value(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(stone->getFirstLoadLevel(), 2u);
    // Level 11 has no image, level 20 does not exist.
    for (const char* wrong : {"11", "20"}) {
        typeRefused(first, wrong);
        EXPECT_EQ(stone->getFirstLoadLevel(), 2u) << wrong;
        EXPECT_EQ(first->value(), 2) << wrong;
    }

    typeInto(largest, "5");
    EXPECT_EQ(stone->getMinLevel(), 5u);
    typeInto(priority, "900");
    EXPECT_EQ(stone->getPriority(), 900u);
    EXPECT_EQ(steps(), 3u);
    stone = nullptr;
    save();
    ShaderPages::readStored<ZRender::MipMapTexture>(path, "stone", [&](ZRender::MipMapTexture* read) {
        EXPECT_EQ(read->getFirstLoadLevel(), 2u);
        EXPECT_EQ(read->getMinLevel(), 5u);
        EXPECT_EQ(read->getPriority(), 900u);
    });
}

TEST_F(TexturePages, TheRenderTexturePageEditsExtentChoicesLevelsAndBuffering)
{
    select("mirror");
    auto* width = valueWidget<QDoubleSpinBox>(window, ZStudio::kRenderTextureExtentKey, "component0");
    auto* height = valueWidget<QDoubleSpinBox>(window, ZStudio::kRenderTextureExtentKey, "component1");
    auto* scale = valueWidget<QDoubleSpinBox>(window, ZStudio::kRenderTextureExtentScaledKey, "number");
    auto* rounding = valueWidget<QComboBox>(window, ZStudio::kRenderTextureScaleRoundingKey);
    auto* squaring = valueWidget<QComboBox>(window, ZStudio::kRenderTextureScaleSquaringKey);
    auto* levels = valueWidget<QSpinBox>(window, ZStudio::kRenderTextureLevelsKey, "number");
    auto* doubled = valueWidget<QCheckBox>(window, ZStudio::kRenderTextureDoubleBufferedKey);
    ASSERT_TRUE(width && height && scale && rounding && squaring && levels && doubled);
    EXPECT_DOUBLE_EQ(width->value(), 256.0);
    EXPECT_DOUBLE_EQ(height->value(), 128.0);
    EXPECT_DOUBLE_EQ(scale->value(), 0.0);
    // Both rounding bits: the first one wins.
    EXPECT_EQ(rounding->currentText(), "round the scaled value up to the next power of 2");
    EXPECT_EQ(squaring->currentIndex(), 0);
    EXPECT_EQ(levels->value(), 2);
    EXPECT_FALSE(doubled->isChecked());
    auto mirror = objectNamed<ZRender::RenderTexture>("mirror");
    ASSERT_TRUE(mirror);

    EXPECT_EQ(mirror->getScaleOptions(), 0x3u);
    choose(squaring, 2);
    EXPECT_EQ(mirror->getScaleOptions(), 0xBu);
    choose(rounding, 0);
    EXPECT_EQ(mirror->getScaleOptions(), 0x8u);
    EXPECT_EQ(steps(), 2u);
    // Undo restores the choice shown before, "up" (bit 0 alone).
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(mirror->getScaleOptions(), 0x9u);
    EXPECT_EQ(rounding->currentIndex(), 1);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(mirror->getScaleOptions(), 0x8u);

    typeInto(scale, "2");
    EXPECT_EQ(mirror->getExtentScale(), 2.0f);
    // An extent typed ends the scale; the choices keep their bits.
    typeInto(width, "512");
    int32_t w = 0, h = 0;
    mirror->getExtent(w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(512, 128));
    EXPECT_EQ(mirror->getExtentScale(), 0.0f);
    EXPECT_EQ(mirror->getScaleOptions(), 0x8u);
    // Sides the engine cannot keep in 16 bits, or no whole numbers, are refused.
    for (const char* wrong : {"70000", "-4", "12.5"}) {
        typeRefused(width, wrong);
        mirror->getExtent(w, h);
        EXPECT_EQ(w, 512) << wrong;
        EXPECT_DOUBLE_EQ(width->value(), 512.0) << wrong;
    }

    // New levels are new level buffers.
    typeInto(levels, "3");
    EXPECT_EQ(mirror->getLevels(), 3u);
    Ptr<ZRender::RenderBuffer> buffer;
    EXPECT_EQ(mirror->getBuffer(2, buffer.put()), ZUtils::kSuccess);
    EXPECT_TRUE(buffer);
    buffer = nullptr;
    QTest::mouseClick(doubled, Qt::LeftButton, {}, QPoint(8, doubled->height() / 2));
    EXPECT_TRUE(mirror->isDoubleBuffered());
    const uint32_t done = steps();
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_FALSE(mirror->isDoubleBuffered());
    EXPECT_FALSE(doubled->isChecked());
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(steps(), done);

    mirror = nullptr;
    save();
    ShaderPages::readStored<ZRender::RenderTexture>(path, "mirror", [&](ZRender::RenderTexture* read) {
        read->getExtent(w, h);
        EXPECT_EQ(std::pair(w, h), std::pair(512, 128));
        EXPECT_EQ(read->getScaleOptions(), 0x8u);
        EXPECT_EQ(read->getLevels(), 3u);
        EXPECT_TRUE(read->isDoubleBuffered());
    });
}

// Each word as the two choices show it, on every texture kind whose page edits the
// word: the rounding's lower bit and the squaring's lower bit win.
TEST_F(TexturePages, EveryScaledTextureShowsItsWordAsTwoChoices)
{
    auto mirror = objectNamed<ZRender::RenderTexture>("mirror");
    auto badge = objectNamed<ZRender::SimpleRenderTexture>("badge");
    ASSERT_TRUE(mirror && badge);
    const struct {
        uint32_t word;
        int rounding, squaring;
    } shown[] = {{0x0, 0, 0}, {0x1, 1, 0}, {0x2, 2, 0},  {0x3, 1, 0}, {0x4, 0, 1},
                 {0x8, 0, 2}, {0xC, 0, 1}, {0x1F, 1, 1}, {0x1A, 2, 2}};
    for (const auto& c : shown) {
        mirror->setScaleOptions(c.word);
        badge->setExtentScale(0.5f, c.word);
        for (const auto& [name, rounding, squaring] :
             {std::tuple{"mirror", ZStudio::kRenderTextureScaleRoundingKey, ZStudio::kRenderTextureScaleSquaringKey},
              std::tuple{"badge", ZStudio::kSimpleRenderTextureScaleRoundingKey,
                         ZStudio::kSimpleRenderTextureScaleSquaringKey}}) {
            select("ball");
            select(name);
            EXPECT_EQ(valueWidget<QComboBox>(window, rounding)->currentIndex(), c.rounding) << name << " " << c.word;
            EXPECT_EQ(valueWidget<QComboBox>(window, squaring)->currentIndex(), c.squaring) << name << " " << c.word;
        }
    }
}

TEST_F(TexturePages, TheCubeRenderTexturePageEditsItsEdgeAndTheLevelsOfAllFaces)
{
    select("sky");
    auto* edge = valueWidget<QSpinBox>(window, ZStudio::kRenderCubeTextureEdgeLengthKey, "number");
    auto* levels = valueWidget<QSpinBox>(window, ZStudio::kRenderCubeTextureLevelsKey, "number");
    auto* doubled = valueWidget<QCheckBox>(window, ZStudio::kRenderCubeTextureDoubleBufferedKey);
    ASSERT_TRUE(edge && levels && doubled);
    EXPECT_EQ(edge->value(), 64);
    EXPECT_EQ(levels->value(), 1);
    auto sky = objectNamed<ZRender::RenderCubeTexture>("sky");
    ASSERT_TRUE(sky);
    typeInto(edge, "128");
    EXPECT_EQ(sky->getEdge(), 128u);
    typeRefused(edge, "70000");
    EXPECT_EQ(sky->getEdge(), 128u);
    // Three levels for each of the six faces.
    typeInto(levels, "3");
    EXPECT_EQ(sky->getLevels(), 3u);
    for (uint32_t face = 0; face < 6; ++face) {
        Ptr<ZRender::RenderBuffer> buffer;
        EXPECT_EQ(sky->getBuffer(2, face, buffer.put()), ZUtils::kSuccess) << face;
        EXPECT_TRUE(buffer) << face;
    }
    EXPECT_EQ(steps(), 2u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(sky->getLevels(), 1u);
    EXPECT_EQ(levels->value(), 1);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    sky = nullptr;
    save();
    ShaderPages::readStored<ZRender::RenderCubeTexture>(path, "sky", [&](ZRender::RenderCubeTexture* read) {
        EXPECT_EQ(read->getEdge(), 128u);
        EXPECT_EQ(read->getLevels(), 3u);
    });
}

TEST_F(TexturePages, TheSimpleRenderTextureIsDrawnWithWhatItsPageSets)
{
    select("badge");
    auto* width = valueWidget<QDoubleSpinBox>(window, ZStudio::kSimpleRenderTextureExtentKey, "component0");
    auto* height = valueWidget<QDoubleSpinBox>(window, ZStudio::kSimpleRenderTextureExtentKey, "component1");
    auto* scale = valueWidget<QDoubleSpinBox>(window, ZStudio::kSimpleRenderTextureExtentScaledKey, "number");
    auto* rounding = valueWidget<QComboBox>(window, ZStudio::kSimpleRenderTextureScaleRoundingKey);
    auto* squaring = valueWidget<QComboBox>(window, ZStudio::kSimpleRenderTextureScaleSquaringKey);
    auto* update = valueWidget<QCheckBox>(window, ZStudio::kSimpleRenderTextureAutomaticUpdateKey);
    auto* background = valueWidget<QLineEdit>(window, ZStudio::kSimpleRenderTextureBackgroundColorKey, "colour");
    auto* node = valueWidget<QComboBox>(window, ZStudio::kSimpleRenderTextureNodeKey);
    ASSERT_TRUE(width && height && scale && rounding && squaring && update && background && node);
    EXPECT_DOUBLE_EQ(scale->value(), 0.5);
    EXPECT_EQ(rounding->currentIndex(), 1);
    EXPECT_EQ(squaring->currentIndex(), 1);
    auto badge = objectNamed<ZRender::SimpleRenderTexture>("badge");
    ASSERT_TRUE(badge);

    // Rounding down keeps the scale and the squaring bit.
    choose(rounding, 2);
    EXPECT_EQ(badge->getExtentScale(), 0.5f);
    EXPECT_EQ(badge->getScaleOptions(), 0x6u);
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(badge->getScaleOptions(), 0x5u);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(badge->getScaleOptions(), 0x6u);
    // A scale typed keeps the word.
    typeInto(scale, "2");
    EXPECT_EQ(badge->getExtentScale(), 2.0f);
    EXPECT_EQ(badge->getScaleOptions(), 0x6u);

    // Only nodes are offered; the renderable one is kept, the other clears the node.
    const int ball = node->findText("ball", Qt::MatchStartsWith);
    const int place = node->findText("place", Qt::MatchStartsWith);
    ASSERT_GT(ball, 0);
    ASSERT_GT(place, 0);
    EXPECT_EQ(node->findText("mirror", Qt::MatchStartsWith), -1);
    choose(node, ball);
    Ptr<ZRender::Renderable> drawn;
    badge->getNode(drawn.put());
    EXPECT_EQ(drawn.get(), objectNamed<ZRender::Renderable>("ball").get());
    drawn = nullptr;
    choose(node, place);
    badge->getNode(drawn.put());
    EXPECT_FALSE(drawn);
    EXPECT_EQ(node->currentIndex(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    badge->getNode(drawn.put());
    EXPECT_TRUE(drawn);
    drawn = nullptr;
    choose(node, 0);

    QTest::mouseClick(update, Qt::LeftButton, {}, QPoint(8, update->height() / 2));
    EXPECT_EQ(badge->getUpdate(), update->isChecked());
    typeInto(background, "#ff3366cc");
    ZMath::Vec4f colour(0.0f);
    badge->getColor(colour);
    EXPECT_NEAR(colour.x, 0.2f, 1e-3f);
    EXPECT_NEAR(colour.y, 0.4f, 1e-3f);
    EXPECT_NEAR(colour.z, 0.8f, 1e-3f);
    // An extent typed ends the scale.
    typeInto(width, "16");
    typeInto(height, "8");
    uint32_t w = 0, h = 0;
    badge->getExtent(w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(16u, 8u));
    EXPECT_EQ(badge->getExtentScale(), 0.0f);
    typeRefused(height, "65536");
    choose(node, ball);

    // The engine draws the node picked on the page over the background colour typed there.
    Ptr<ZScene::SceneContext> scene(ZScene::CSceneContext::kCLSID);
    ASSERT_TRUE(scene);
    ASSERT_EQ(ZStudio::renderPreview(scene.get(), badge.get()), ZUtils::kSuccess);
    Ptr<ZImageTools::Image> image;
    ASSERT_EQ(badge->readPixels(image.put()), ZUtils::kSuccess);
    QPixmap pixmap;
    ASSERT_EQ(ZStudio::imageToPixmap(image.get(), pixmap), ZUtils::kSuccess);
    const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(16, 8));
    ASSERT_TRUE(picture.scaled(160, 80).save(QString::fromStdString(pictureFolder(folder) + "badge.png")));
    // The ball sits at the origin of the texture's layer space, its bottom left corner
    // (the picture's row 0 is at the bottom): that pixel is the ball's, the others the
    // background's.
    EXPECT_NE(QColor(picture.pixel(0, 7)), QColor(0x33, 0x66, 0xCC));
    for (const QPoint& at : {QPoint(0, 0), QPoint(15, 7), QPoint(15, 0), QPoint(8, 4)}) {
        const QColor pixel(picture.pixel(at));
        EXPECT_NEAR(pixel.red(), 0x33, 2) << at.x() << "," << at.y();
        EXPECT_NEAR(pixel.green(), 0x66, 2) << at.x() << "," << at.y();
        EXPECT_NEAR(pixel.blue(), 0xCC, 2) << at.x() << "," << at.y();
    }

    // Saved without the node: a database read back with a texture that names a sphere
    // keeps the sphere alive after its database is closed.
    choose(node, 0);
    badge = nullptr;
    save();
    ShaderPages::readStored<ZRender::SimpleRenderTexture>(path, "badge", [&](ZRender::SimpleRenderTexture* read) {
        read->getExtent(w, h);
        EXPECT_EQ(std::pair(w, h), std::pair(16u, 8u));
        EXPECT_EQ(read->getScaleOptions(), 0x6u);
    });
}

} // namespace
