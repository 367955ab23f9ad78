// The common shader page in the editor: a database made here holds two simple shaders
// and the fixed-function shader class they are drawn with. A simple shader's page shows its identifier, read-only, and a
// preview drawn by the engine on OpenGL offscreen: a lit sphere in the shader's colour
// on black, drawn again when the host says the shader's entry changed (and only then).
// A shader class shows the identifier without a preview; an entry without a class
// description gets no preview either. A viewport drawing on the same device between
// two previews leaves them alone. Set Z_SHADER_PREVIEW_PNG to a folder to keep the
// pictures.
#include <cstdlib>
#include <string>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostGroups.h"
#include "HostTestSupport.h"
#include "zrender/Shader.h"
#include "zrender/ShaderInstances.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/SceneDescBases.h"
#include "zsscene/ShaderEditor.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zstudiohosttest/WindowOnDatabase.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

// Class descriptions of the two shader classes the database holds, as the render
// editors give them.
class SimpleShaderClassDesc final : public ZStudio::SceneClassDescBase {
public:
    SimpleShaderClassDesc() { setClassId(ZRender::CSimpleShader::kCLSID); }
    const char* getName() override { return "SimpleShader"; }
};
class FixedFunctionClassDesc final : public ZStudio::SceneClassDescBase {
public:
    FixedFunctionClassDesc() { setClassId(ZRender::CFixedFunctionClass::kCLSID); }
    const char* getName() override { return "FixedFunctionClass"; }
};

template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
const Singleton<SimpleShaderClassDesc> sSimpleDesc(ZUtils::UUID::literal("{6C0E2B1A-7F4D-4E8B-9A3C-51D2E7F80A11}"),
                                                   "HostTest::SimpleShaderClassDesc", "Simple shader class");
const Singleton<FixedFunctionClassDesc> sFixedDesc(ZUtils::UUID::literal("{6C0E2B1A-7F4D-4E8B-9A3C-51D2E7F80A12}"),
                                                   "HostTest::FixedFunctionClassDesc", "Fixed-function class");

void writeShaders(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto red = writer.create<ZRender::SimpleShader>("red", ZRender::CSimpleShader::kCLSID);
    auto green = writer.create<ZRender::SimpleShader>("green", ZRender::CSimpleShader::kCLSID);
    auto shaderClass = writer.create<ZRender::ShaderClass>("fixed", ZRender::CFixedFunctionClass::kCLSID);
    ASSERT_TRUE(red && green && shaderClass);
    red->setShaderClass(shaderClass.get());
    green->setShaderClass(shaderClass.get());
    red->setDiffuseColor({1.0f, 0.0f, 0.0f, 1.0f});
    green->setDiffuseColor({0.0f, 1.0f, 0.0f, 1.0f});
}

QImage previewOf(QLabel* label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Keeps the picture when the run asks for it.
void keep(const QImage& picture, const char* name)
{
    if (const char* folder = std::getenv("Z_SHADER_PREVIEW_PNG"))
        picture.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The brightest pixel's colour along the middle row, and how many pixels of the row
// are not black.
struct Row {
    QRgb brightest = 0;
    int lit = 0;
};
Row middleRow(const QImage& picture)
{
    Row row;
    const int y = picture.height() / 2;
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 24)
            ++row.lit;
        if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) >
            qRed(row.brightest) + qGreen(row.brightest) + qBlue(row.brightest))
            row.brightest = pixel;
    }
    return row;
}

// The window on the database of writeShaders.
class HostShaderPageOnWindow : public ZStudioHostTest::WindowOnDatabaseTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("shaders.zml2", writeShaders)); }
};

TEST_F(HostShaderPageOnWindow, ShowsTheIdentifierAndAPreviewThatFollowsTheShader)
{
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "red"));
    ZUtils::Ptr<ZRender::SimpleShader> red = HostTest::objectNamed<ZRender::SimpleShader>("red");
    ASSERT_TRUE(red);

    // The identifier is the one the engine sorts the shader's draws by; it cannot be
    // typed.
    auto* identifier = HostTest::valueWidget<QSpinBox>(window, ZStudio::kShaderIdentifierKey, "number");
    ASSERT_NE(identifier, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(identifier->value()), red->getSortKey());
    EXPECT_FALSE(identifier->isEnabled());
    auto* label = window.findChild<QLabel*>(ZStudio::kShaderRenderName);
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->pixmap().isNull());
    QImage picture = previewOf(label);
    keep(picture, "red");
    keep(window.grab().toImage(), "page");
    ASSERT_EQ(picture.size(), QSize(100, 100));

    // A red ball in the middle, shaded (the lit side brighter than the rim), on black.
    EXPECT_EQ(picture.pixel(2, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(picture.pixel(97, 97) & 0xFFFFFF, 0u);
    Row row = middleRow(picture);
    EXPECT_GT(row.lit, 20);
    EXPECT_LT(row.lit, 100);
    EXPECT_GT(qRed(row.brightest), 100);
    EXPECT_LT(qGreen(row.brightest), qRed(row.brightest) / 2);
    EXPECT_LT(qBlue(row.brightest), qRed(row.brightest) / 2);

    // A change of another shader's entry leaves the picture as it is.
    const qint64 drawn = label->pixmap().cacheKey();
    ZStudioHost::hostEntries()->notifyChanged(HostTest::entryNamed("green"));
    EXPECT_EQ(label->pixmap().cacheKey(), drawn);

    // The shader turns blue: the entry's change draws it again.
    red->setDiffuseColor({0.0f, 0.0f, 1.0f, 1.0f});
    ZStudioHost::hostEntries()->notifyChanged(HostTest::entryNamed("red"));
    EXPECT_NE(label->pixmap().cacheKey(), drawn);
    picture = previewOf(label);
    keep(picture, "blue");
    row = middleRow(picture);
    EXPECT_GT(row.lit, 20);
    EXPECT_GT(qBlue(row.brightest), 100);
    EXPECT_LT(qRed(row.brightest), qBlue(row.brightest) / 2);

    // A viewport draws on the same device meanwhile; the preview still draws after it.
    {
        ZStudioHost::SceneViewport viewport;
        viewport.resize(64, 48);
        ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
        ZUtils::Ptr<ZScene::Camera> camera(ZScene::CCamera::kCLSID);
        ASSERT_TRUE(zone && camera);
        zone->addNode(camera.get());
        viewport.setCamera(camera.get());
        std::string why;
        EXPECT_TRUE(viewport.redraw(&why)) << why;
        red->setDiffuseColor({1.0f, 0.0f, 0.0f, 1.0f});
        ZStudioHost::hostEntries()->notifyChanged(HostTest::entryNamed("red"));
        EXPECT_TRUE(viewport.redraw(&why)) << why;
    }
    row = middleRow(previewOf(label));
    EXPECT_GT(qRed(row.brightest), 100);
    EXPECT_LT(qBlue(row.brightest), qRed(row.brightest) / 2);

    // Qt takes the label away; the page that goes next does not delete it again.
    delete label;
    window.selectItem(HostTest::itemOf(window, "green"));
    label = window.findChild<QLabel*>(ZStudio::kShaderRenderName);
    ASSERT_NE(label, nullptr);
    row = middleRow(previewOf(label));
    EXPECT_GT(qGreen(row.brightest), 100);
    EXPECT_LT(qRed(row.brightest), qGreen(row.brightest) / 2);
}

TEST_F(HostShaderPageOnWindow, AShaderClassShowsItsIdentifierWithoutAPreview)
{
    ASSERT_NO_FATAL_FAILURE(HostTest::selectEntry(window, "fixed"));
    EXPECT_NE(HostTest::valueWidget<QWidget>(window, ZStudio::kShaderIdentifierKey), nullptr);
    EXPECT_EQ(window.findChild<QLabel*>(ZStudio::kShaderRenderName), nullptr);
}

// An entry of a shader whose class the host does not describe.
class UndescribedEntry final : public ZUtils::Implement<ZStudio::Entry> {
public:
    ZUtils::Result getObjectId(ZStudio::ObjectId*) override { return ZUtils::kFailure; }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    const char* getName() override { return "loose"; }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase**) override { return ZUtils::kFailure; }
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override { return shader->queryInterface(iid, out); }
    ZRender::CSimpleShader shader;
};

TEST(HostShaderPage, TheHandlerBuildsTheShaderGroupOnlyAndNoPreviewWithoutClassDescription)
{
    ZUtils::Ptr<ZStudio::SceneHandler> handler(ZStudio::kShaderHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_STREQ(handler->getName(), "Shader");
    EXPECT_STREQ(handler->getDescription(), "Common shading properties.");
    auto entry = ZUtils::make<UndescribedEntry>();
    ASSERT_TRUE(entry->shader);
    auto page = ZUtils::make<ZStudioHost::ControlGroupImpl>();
    ZUtils::Unknown* pageObject = static_cast<ZStudio::ControlGroup*>(page.get());
    EXPECT_EQ(handler->createControls(ZRender::ShaderClass::kIID, entry.get(), pageObject), ZUtils::kSuccess);
    EXPECT_EQ(page->controlCount(), 0u);
    ASSERT_EQ(handler->createControls(ZRender::Shader::kIID, entry.get(), pageObject), ZUtils::kSuccess);
    ASSERT_EQ(page->controlCount(), 1u);
    auto* group = dynamic_cast<ZStudioHost::ControlGroupImpl*>(page->control(0).get());
    ASSERT_NE(group, nullptr);
    // The identifier alone, read-only.
    ASSERT_EQ(group->controlCount(), 1u);
    ZUtils::Ptr<ZStudio::Value> identifier;
    ASSERT_TRUE(ZUtils::succeeded(identifier.query(group->control(0).get())));
    EXPECT_TRUE(identifier->isReadOnly());
}

} // namespace
