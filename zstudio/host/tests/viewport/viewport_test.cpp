// The scene viewport: a scene drawn by the engine on OpenGL offscreen and read back
// from the widget, drawn again at the host's periodic refresh and at a new size.
#include <QTest>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "zrender/RenderPhases.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Zone.h"
#include "zscenerenderables/ImageLayer.h"
#include "zstudiohost/SceneViewport.h"
#include "zutils/Result.h"
#include "zutils/Symbol.h"

namespace {

// A zone with one red image layer over the lower-left quarter of a viewport of that
// size (layer space counts up from the bottom).
ZUtils::Ptr<ZScene::Zone> redLowerLeftQuarter(int width, int height)
{
    ZUtils::Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::ImageLayer> layer(ZScene::CImageLayer::kCLSID);
    ZRender::CUIShader shader;
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> fixedFunction(ZRender::CFixedFunctionClass::kCLSID);
    if (!zone || !layer || !shader || !fixedFunction)
        return nullptr;
    // The class draws in the layer's phase only.
    fixedFunction->setPhase(ZRender::kPhaseForeground);
    shader->setShaderClass(fixedFunction.get());
    shader->setMode(0);
    shader->setDepthTest(false);
    layer->setShader(shader.get());
    layer->setColors(ZMath::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    layer->setOrigin(ZMath::Vec2<float>(0.0f, 0.0f));
    layer->setPosition(ZMath::Vec2<float>(0.0f, 0.0f));
    layer->setExtent(ZMath::Vec2<float>(float(width) / 2, float(height) / 2));
    layer->setPhase(ZRender::kPhaseForeground, 0);
    // Layer space follows the zone's root, as every layer of a scene does.
    ZUtils::Ptr<ZScene::Node> root;
    zone->getRoot(root.put());
    layer->setInput(ZScene::kAttrMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(layer.get());
    return zone;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

// A shown viewport and the zone it draws.
class HostViewport : public testing::Test {
protected:
    // Shows the viewport at the size, drawing the red lower-left quarter of a layer space
    // `layerWidth` wide and as high as the viewport.
    void showRedQuarter(int width, int height, int layerWidth)
    {
        viewport.resize(width, height);
        viewport.show();
        zone = redLowerLeftQuarter(layerWidth, height);
        ASSERT_TRUE(zone);
        viewport.setRenderNode(zone.get());
    }

    ZStudioHost::SceneViewport viewport;
    ZUtils::Ptr<ZScene::Zone> zone;
};

TEST_F(HostViewport, DrawsItsSceneAndShowsThePicture)
{
    ASSERT_NO_FATAL_FAILURE(showRedQuarter(96, 64, 96));
    std::string problem;
    ASSERT_TRUE(viewport.redraw(&problem)) << problem;
    const QImage drawn = viewport.picture();
    ASSERT_EQ(drawn.size(), QSize(96, 64));
    HostTest::keepPicture(drawn, "zstudio_viewport.png");
    // The picture's rows run from the top.
    struct Probe {
        int x, y;
        bool red;
    };
    const Probe probes[] = {{1, 62, true}, {46, 33, true}, {10, 10, false}, {50, 50, false}, {46, 30, false}};
    for (const Probe& probe : probes)
        EXPECT_EQ(isRed(drawn.pixel(probe.x, probe.y)), probe.red)
            << probe.x << "," << probe.y << ": " << std::hex << drawn.pixel(probe.x, probe.y);

    // What the widget shows is the picture.
    const QImage shown = viewport.grab().toImage();
    for (const Probe& probe : probes)
        EXPECT_EQ(isRed(shown.pixel(probe.x, probe.y)), probe.red) << probe.x << "," << probe.y;
}

TEST_F(HostViewport, DrawsAgainAtThePeriodicRefreshAndAtItsNewSize)
{
    ASSERT_NO_FATAL_FAILURE(showRedQuarter(64, 48, 128));
    const uint64_t before = viewport.drawnCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport.drawnCount() >= before + 2; }, 5000));
    viewport.resize(128, 48);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport.picture().width() == 128; }, 5000));
    // Layer space grew with the viewport: the layer covers its lower-left quarter.
    EXPECT_TRUE(isRed(viewport.picture().pixel(60, 40)));
    EXPECT_FALSE(isRed(viewport.picture().pixel(70, 40)));
    EXPECT_FALSE(isRed(viewport.picture().pixel(60, 10)));

    viewport.clear();
    const uint64_t cleared = viewport.drawnCount();
    QTest::qWait(300);
    EXPECT_EQ(viewport.drawnCount(), cleared) << "nothing to draw";
    EXPECT_TRUE(viewport.picture().isNull());
}

// The main program's profile keeps the planet's switches after every holder let it go
// (a window closed, another opened): its atmosphere and its sea are still drawn.
TEST(HostProgramProfile, KeepsThePlanetsSwitchesOnceNoViewportHoldsIt)
{
    ASSERT_TRUE(ZStudioHost::SceneViewport::programProfile()) << "no profile-glsl.z2 beside the programs";
    const ZUtils::Ptr<ZRender::ShaderProfile> again = ZStudioHost::SceneViewport::programProfile();
    ASSERT_TRUE(again);
    ZUtils::CSymbolManager symbols;
    ASSERT_TRUE(symbols);
    for (const char* name : {"HV::AtmosphereDrawn", "HV::OceanDrawn", "HV::SceneBuffersNone"}) {
        bool on = false;
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        EXPECT_EQ(again->getVariable(symbols->intern(name), on), ZUtils::kSuccess) << name;
        EXPECT_TRUE(on) << name;
    }
}

} // namespace
