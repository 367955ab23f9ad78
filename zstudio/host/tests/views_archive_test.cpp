// The views kept in the project archive: the camera the viewport looks through is
// shown again when the saved database opens (not the database's first camera), the
// docked panels come back where they were (a pane floated stays floating) and a pane
// that can be stored gets its state back; a pane of another class or a newer stored
// version keeps its own. An arrangement this program did not seal (the fuzz corpus's
// Qt state announcing 2^31-1 tool bar lines) is left out: the database opens at once,
// the panels as they are.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QDockWidget>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "LayoutSeal.h"
#include "ProjectArchive.h"
#include "ProjectArchiveViews.h"
#include "zio/Persistent.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

// A pane whose state is one number, stored with the class and version it is given.
class CountingPane final : public HostTest::LabelPane {
public:
    static constexpr ZUtils::UUID kClass = ZUtils::UUID::literal("{A3280649-A04D-444C-82A8-C55A5BAE3ABF}");

    explicit CountingPane(const char* name) : LabelPane(name, "counts") {}

    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override
    {
        *classId = storedClass;
        *version = storedVersion;
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t) override { return archive->codeUInt32("count", &count); }
    const char* getTitle() override { return "Counts"; }
    ZUtils::Result setTitle(const char*) override { return ZUtils::kSuccess; }

    uint32_t count = 0;
    ZUtils::UUID storedClass = kClass;
    uint32_t storedVersion = 1;
};

// The zone "stage" with the cameras "front" (placed by "frontEye") and "side" (placed
// by "sideEye").
void writeTwoViewCameras(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    ASSERT_TRUE(stage);
    for (const char* name : {"front", "side"}) {
        auto eye = writer.create<ZScene::Transform>((std::string(name) + "Eye").c_str(), ZScene::CTransform::kCLSID);
        auto lens = writer.create<ZScene::Camera>(name, ZScene::CCamera::kCLSID);
        ASSERT_TRUE(eye && lens);
        eye->setPosition(Vec3(0.0f, 0.0f, -10.0f));
        lens->setFrontClip(0.1f);
        lens->setBackClip(100.0f);
        lens->setInput(ZScene::kAttrWorldMatrix, 0, eye.get(), ZScene::kAttrWorldMatrix, 0);
        ASSERT_EQ(stage->addNode(eye.get()), ZUtils::kSuccess);
        ASSERT_EQ(stage->addNode(lens.get()), ZUtils::kSuccess);
    }
}

class ViewsArchive : public testing::Test {
protected:
    void SetUp() override
    {
        path = folder / "cameras.zml2";
        ASSERT_NO_FATAL_FAILURE(writeTwoViewCameras(path));
        ASSERT_NO_FATAL_FAILURE(HostTest::showOpened(window, path));
    }
    void TearDown() override
    {
        if (ZStudioHost::DockAreaImpl* docks = ZStudioHost::hostDockArea())
            docks->removePane(pane.get());
    }

    ZUtils::Ptr<ZScene::Camera> cameraNamed(const char* name) { return HostTest::objectNamed<ZScene::Camera>(name); }

    ZTest::TempFolder folder;
    std::string path;
    std::string problem;
    ZStudioHost::MainWindow window;
    ZUtils::Ptr<CountingPane> pane = ZUtils::make<CountingPane>("counts");
};

TEST_F(ViewsArchive, TheViewportsCameraIsShownAgain)
{
    ZStudioHost::SceneViewport* viewport = window.viewport();
    ASSERT_EQ(viewport->camera().get(), cameraNamed("front").get()) << "the first camera at first";
    window.selectItem(HostTest::itemOf(window, "side"));
    ASSERT_EQ(viewport->camera().get(), cameraNamed("side").get());
    ASSERT_TRUE(window.save(&problem)) << problem;

    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_EQ(viewport->camera().get(), cameraNamed("side").get());
}

TEST_F(ViewsArchive, ThePanelsArrangementAndThePanesStateComeBack)
{
    ZStudioHost::DockAreaImpl* docks = ZStudioHost::hostDockArea();
    ASSERT_NE(docks, nullptr);
    ASSERT_EQ(docks->addPane(pane.get()), ZUtils::kSuccess);
    auto* dock = window.findChild<QDockWidget*>("counts");
    ASSERT_NE(dock, nullptr);
    dock->setFloating(true);
    pane->count = 7;
    ASSERT_TRUE(window.save(&problem)) << problem;

    dock->setFloating(false);
    pane->count = 0;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_TRUE(dock->isFloating());
    EXPECT_EQ(pane->count, 7u);

    // Stored by a newer build, or by a pane of another class: the pane keeps its state.
    struct Case {
        const char* name;
        uint32_t readVersion;
        ZUtils::UUID readClass;
    };
    const Case cases[] = {{"newer version", 0, CountingPane::kClass},
                          {"another class", 1, ZUtils::UUID::literal("{5AC935A8-468E-4F41-B759-33F930A46090}")}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        pane->storedClass = CountingPane::kClass;
        pane->storedVersion = 1;
        pane->count = 7;
        ASSERT_TRUE(window.save(&problem)) << problem;
        pane->storedClass = one.readClass;
        pane->storedVersion = one.readVersion;
        pane->count = 3;
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        EXPECT_EQ(pane->count, 3u);
    }
}

// The fuzz corpus's reproducer (an archive whose layout is Qt's state with a huge tool
// bar line count, not sealed) beside the database: it opens without handing the layout
// to Qt, which would read for about 100 s; a floating pane stays floating. A layout
// sealed here comes back; the same bytes with one changed do not.
TEST_F(ViewsArchive, ALayoutThisProgramDidNotSealIsLeftOut)
{
    std::ifstream corpus("../fuzz/corpus/unsealed-layout.zsproject", std::ios::binary);
    ASSERT_TRUE(corpus) << "the reproducer is missing";
    const std::vector<char> reproducer((std::istreambuf_iterator<char>(corpus)), std::istreambuf_iterator<char>());
    ZStudioHost::ProjectContents read;
    ASSERT_TRUE(ZStudioHost::readProjectArchive(reproducer, &read));
    QByteArray state;
    EXPECT_FALSE(ZStudioHost::unsealLayout(read.views.layout, &state));
    ASSERT_FALSE(read.views.layout.empty());

    ZStudioHost::DockAreaImpl* docks = ZStudioHost::hostDockArea();
    ASSERT_NE(docks, nullptr);
    ASSERT_EQ(docks->addPane(pane.get()), ZUtils::kSuccess);
    auto* dock = window.findChild<QDockWidget*>("counts");
    ASSERT_NE(dock, nullptr);
    dock->setFloating(true);
    {
        std::ofstream beside(path + ".zsproject", std::ios::binary | std::ios::trunc);
        beside.write(reproducer.data(), static_cast<std::streamsize>(reproducer.size()));
    }
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_TRUE(dock->isFloating()) << "the layout was applied";

    const std::vector<char> sealed = ZStudioHost::sealLayout(window.saveState());
    ASSERT_TRUE(ZStudioHost::unsealLayout(sealed, &state));
    EXPECT_EQ(state, window.saveState());
    for (size_t at : {size_t(0), size_t(10), sealed.size() - 1}) {
        std::vector<char> changed = sealed;
        changed[at] ^= 1;
        EXPECT_FALSE(ZStudioHost::unsealLayout(changed, &state)) << "byte " << at;
    }
    EXPECT_FALSE(ZStudioHost::unsealLayout(std::vector<char>(sealed.begin(), sealed.begin() + 20), &state));
}

} // namespace
