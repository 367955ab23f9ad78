// The pages of the placeholder, the cylinder, the environment-map renderer, the
// level, the level-of-detail holder, the mesh and the reflection in the editor host,
// used as a person would: a database made here is opened, each object selected, its
// rows read, values picked and typed (each one undo step), undone and redone, refused
// input changes nothing, and the saved database holds the changes; the region create
// tool clicked into the viewport. The level's zone list offers a zone's own commands.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zreflection/ReflectionManager.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zscene/LODHolder.h"
#include "zscene/Level.h"
#include "zscene/Placeholder.h"
#include "zscene/Region.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Primitives.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EntryListHandler.h"
#include "zsscene/CreateTools.h"
#include "zsscene/CylinderEditor.h"
#include "zsscene/EnvMapRendererEditor.h"
#include "zsscene/LODHolderEditor.h"
#include "zsscene/LevelEditor.h"
#include "zsscene/MeshEditor.h"
#include "zsscene/PlaceholderEditor.h"
#include "zsscene/ReflectionEditor.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/CameraPlacement.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::choose;
using ShaderPages::namesOf;
using ShaderPages::objectNamed;
using ShaderPages::textsOf;
using ShaderPages::typeInto;
using ShaderPages::valueWidget;

// A dummy "marker", a placeholder "proxy" with no original, a cylinder "pipe" of
// radius 0.5 in 4 rings of 8 sections, a simple shader "paint", an environment-map
// renderer "mirror" (clips 1 and 500, the box from -1 to 1) and a cube texture "cube",
// a reflection "reflection", a level "level" of loading radius 250 with the member zones "west" and "east" (in
// that order) and a second level "empty" without zones; a mesh "mesh" holding the
// mesh data "body", a second mesh data "spare" and a state block "block"; a
// level-of-detail holder "holder" (transition time 0.5, one resident level) whose
// levels 0 and 1 are the dummies "fine" (distance 10) and "coarse" (distance 100), and
// a dummy "loose" in no container.
void writeGraphScene(const std::string& path)
{
    // The objects are left unconnected where a test makes the connection itself: "proxy" has no
    // original, "pipe" no shader, "mirror" no target and "mesh" no state block.
    ZStudioHostTest::DatabaseWriter writer(path);
    auto marker = writer.create<ZScene::Node>("marker", ZScene::CDummy::kCLSID);
    auto proxy = writer.create<ZScene::Placeholder>("proxy", ZScene::CPlaceholder::kCLSID);
    auto pipe = writer.create<ZScene::Cylinder>("pipe", ZScene::CCylinder::kCLSID);
    auto paint = writer.create<ZRender::SimpleShader>("paint", ZRender::CSimpleShader::kCLSID);
    auto mirror = writer.create<ZScene::EnvMapRenderer>("mirror", ZScene::CEnvMapRenderer::kCLSID);
    auto cube = writer.create<ZRender::RenderCubeTexture>("cube", ZRender::CRenderCubeTexture::kCLSID);
    auto reflection = writer.create<ZReflection::Reflection>("reflection", ZReflection::CReflection::kCLSID);
    auto level = writer.create<ZScene::Level>("level", ZScene::CLevel::kCLSID);
    auto empty = writer.create<ZScene::Level>("empty", ZScene::CLevel::kCLSID);
    auto west = writer.create<ZScene::Zone>("west", ZScene::CZone::kCLSID);
    auto east = writer.create<ZScene::Zone>("east", ZScene::CZone::kCLSID);
    // The pointers are checked in groups, each group before its first use, since a failed create
    // would otherwise be dereferenced below.
    ASSERT_TRUE(marker && proxy && pipe && paint && mirror && cube && reflection);
    ASSERT_TRUE(level && empty && west && east);
    auto mesh = writer.create<ZScene::Mesh>("mesh", ZScene::CMesh::kCLSID);
    auto body = writer.create<ZScene::MeshData>("body", ZScene::CMeshData::kCLSID);
    auto spare = writer.create<ZScene::MeshData>("spare", ZScene::CMeshData::kCLSID);
    auto block = writer.create<ZRender::StateBlock>("block", ZRender::CStateBlock::kCLSID);
    ASSERT_TRUE(mesh && body && spare && block);
    // "spare" stays out of the mesh, so that the add button has a candidate to offer.
    ASSERT_EQ(mesh->addMeshData(body.get()), ZUtils::kSuccess);
    auto holder = writer.create<ZScene::LODHolder>("holder", ZScene::CLODHolder::kCLSID);
    auto fine = writer.create<ZScene::Node>("fine", ZScene::CDummy::kCLSID);
    auto coarse = writer.create<ZScene::Node>("coarse", ZScene::CDummy::kCLSID);
    auto loose = writer.create<ZScene::Node>("loose", ZScene::CDummy::kCLSID);
    ASSERT_TRUE(holder && fine && coarse && loose);
    ASSERT_EQ(holder->setLevelNode(0, fine.get()), ZUtils::kSuccess);
    ASSERT_EQ(holder->setLevelNode(1, coarse.get()), ZUtils::kSuccess);
    // The container is set apart from the level's node. The level-of-detail test relies on it:
    // "fine" is refused as a second level's node because it is in a container, while "loose" is
    // accepted.
    fine->setContainer(holder.get());
    coarse->setContainer(holder.get());
    holder->setLevelDistance(0, 10.0f);
    holder->setLevelDistance(1, 100.0f);
    holder->setTransitionTime(0.5f);
    // One less than the number of levels, so that a typed 5 visibly ends at 2 and not at the value
    // that was there before.
    holder->setResidentLevelCount(1);
    level->setLoadingRadius(250.0f);
    // The order of these two calls is the order of the rows that the level's page is expected to
    // show.
    ASSERT_EQ(level->addNode(west.get()), ZUtils::kSuccess);
    ASSERT_EQ(level->addNode(east.get()), ZUtils::kSuccess);
    pipe->setRadius(0.5f);
    pipe->setRings(4);
    pipe->setSections(8);
    mirror->setFrontClip(1.0f);
    mirror->setBackClip(500.0f);
    mirror->setBox(ZMath::Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
}

// A failed call counts as 0, like an empty mesh. The tests expect 1 or 2, so a failure can't pass
// for a right answer.
uint32_t meshDataCount(ZScene::Mesh* mesh)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> datas;
    if (ZUtils::failed(mesh->getMeshDatas(datas.put())) || !datas)
        return 0;
    // Reset comes before the count so that it is taken from the start of the collection.
    datas->reset();
    return datas->remaining();
}

// The names offered by an object box after "<none>".
QStringList offered(QComboBox* box)
{
    QStringList names;
    for (int i = 1; i < box->count(); ++i)
        names << box->itemText(i).section(' ', 0, 0);
    return names;
}

// SetUp() runs for each test, so each one begins with a newly written scene. Nothing here empties
// the action list; the tests take a step count before their edits and compare with that.
class GraphPages : public ShaderPages::PagesTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("graph.zml2", writeGraphScene)); }
};

TEST_F(GraphPages, ThePlaceholderPicksItsOriginalNode)
{
    select("proxy");
    auto* original = valueWidget<QComboBox>(window, ZStudio::kPlaceholderOriginalKey);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->currentIndex(), 0);
    // Only nodes are offered: not the shader, the texture, the reflection or mesh data.
    const QStringList names = offered(original);
    EXPECT_TRUE(names.contains("marker")) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains("pipe"));
    for (const char* other : {"paint", "cube", "reflection", "body"})
        EXPECT_FALSE(names.contains(other)) << other;
    auto proxy = objectNamed<ZScene::Placeholder>("proxy");
    auto marker = objectNamed<ZScene::Node>("marker");
    ASSERT_TRUE(proxy && marker);

    const uint32_t before = steps();
    // Matched by the start of the text because an entry may carry more than the object's name,
    // which is also why offered() keeps the first word.
    choose(original, original->findText("marker", Qt::MatchStartsWith));
    ZUtils::Ptr<ZScene::Node> held;
    proxy->getOriginal(held.put());
    EXPECT_EQ(held.get(), marker.get());
    EXPECT_EQ(steps(), before + 1);
    // The node already referenced again: no step.
    choose(original, original->findText("marker", Qt::MatchStartsWith));
    EXPECT_EQ(steps(), before + 1);
    // Emptied before the undo, so that the null expected below comes from the placeholder and not
    // from an untouched or leftover pointer.
    held = nullptr;
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    proxy->getOriginal(held.put());
    EXPECT_FALSE(held);
    EXPECT_EQ(original->currentIndex(), 0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    proxy->getOriginal(held.put());
    EXPECT_EQ(held.get(), marker.get());
    EXPECT_TRUE(original->currentText().startsWith("marker"));
    held = nullptr;
    proxy = nullptr;
    marker = nullptr;
    save();
    // The pointers are compared within the reopened database: the stored placeholder has to refer
    // to the very object stored as "marker", not to a copy of it.
    ShaderPages::readStored<ZScene::Placeholder>(
        path, "proxy", [&](ZScene::Placeholder* storedProxy, ZStudioHostTest::DatabaseReader& stored) {
            ZUtils::Ptr<ZScene::Node> storedOriginal;
            storedProxy->getOriginal(storedOriginal.put());
            EXPECT_EQ(storedOriginal.get(), stored.object<ZScene::Node>("marker").get());
        });
}

TEST_F(GraphPages, TheCylinderTypesItsSizeAndPicksItsShader)
{
    select("pipe");
    // "number" is the object name of the spin box inside the row; the shader row below is itself
    // the combo box and needs no child name.
    auto* radius = valueWidget<QDoubleSpinBox>(window, ZStudio::kCylinderRadiusKey, "number");
    auto* rings = valueWidget<QSpinBox>(window, ZStudio::kCylinderRingsKey, "number");
    auto* sections = valueWidget<QSpinBox>(window, ZStudio::kCylinderSectionsKey, "number");
    auto* shader = valueWidget<QComboBox>(window, ZStudio::kCylinderShaderKey);
    ASSERT_TRUE(radius && rings && sections && shader);
    EXPECT_DOUBLE_EQ(radius->value(), 0.5);
    EXPECT_EQ(rings->value(), 4);
    EXPECT_EQ(sections->value(), 8);
    EXPECT_EQ(sections->maximum(), 1000);
    // The step applies to the arrows, not to typed values: 1000 is no multiple of 16 and is
    // accepted below, being exactly the maximum.
    EXPECT_EQ(sections->singleStep(), 16);
    EXPECT_EQ(offered(shader), QStringList{"paint"});
    auto pipe = objectNamed<ZScene::Cylinder>("pipe");
    ASSERT_TRUE(pipe);

    const uint32_t before = steps();
    typeInto(radius, "0.75");
    typeInto(rings, "20");
    typeInto(sections, "1000");
    // 0.75 is exact as a float, so plain equality holds.
    EXPECT_EQ(pipe->getRadius(), 0.75f);
    EXPECT_EQ(pipe->getRings(), 20u);
    EXPECT_EQ(pipe->getSections(), 1000u);
    EXPECT_EQ(steps(), before + 3);
    // Below the minimum and letters: refused, nothing changes.
    for (const char* wrong : {"-5", "thick"}) {
        // Refused input leaves the last good value in place. "-5" is not pulled up to the minimum,
        // so the radius stays 0.75.
        typeInto(radius, wrong);
        EXPECT_EQ(pipe->getRadius(), 0.75f) << wrong;
    }
    EXPECT_EQ(steps(), before + 3);
    // The sections were typed last, so one undo brings back 8 and leaves the radius and the rings
    // as typed.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(pipe->getSections(), 8u);
    EXPECT_EQ(sections->value(), 8);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(sections->value(), 1000);

    choose(shader, 1);
    ZUtils::Ptr<ZRender::Shader> drawn;
    pipe->getShader(drawn.put());
    EXPECT_EQ(drawn.get(), objectNamed<ZRender::Shader>("paint").get());
    EXPECT_EQ(steps(), before + 4);
    drawn = nullptr;
    pipe = nullptr;
    save();
    ShaderPages::readStored<ZScene::Cylinder>(
        path, "pipe", [&](ZScene::Cylinder* storedPipe, ZStudioHostTest::DatabaseReader& stored) {
            EXPECT_EQ(storedPipe->getRadius(), 0.75f);
            EXPECT_EQ(storedPipe->getRings(), 20u);
            EXPECT_EQ(storedPipe->getSections(), 1000u);
            ZUtils::Ptr<ZRender::Shader> storedShader;
            storedPipe->getShader(storedShader.put());
            EXPECT_EQ(storedShader.get(), stored.object<ZRender::Shader>("paint").get());
        });
}

TEST_F(GraphPages, TheEnvironmentMapRendererTypesItsClipsAndPicksItsTarget)
{
    select("mirror");
    auto* target = valueWidget<QComboBox>(window, ZStudio::kEnvMapRendererTargetKey);
    // The box row is a compound widget: its six spin boxes are named by corner and axis, from
    // "minimum0" to "maximum2".
    auto* box = valueWidget<QWidget>(window, ZStudio::kEnvMapRendererBoxKey);
    auto* front = valueWidget<QDoubleSpinBox>(window, ZStudio::kEnvMapRendererFrontClipKey, "number");
    auto* back = valueWidget<QDoubleSpinBox>(window, ZStudio::kEnvMapRendererBackClipKey, "number");
    ASSERT_TRUE(target && box && front && back);
    // Only the cube texture is offered.
    EXPECT_EQ(offered(target), QStringList{"cube"});
    // The box, corner by corner.
    for (const char* corner : {"minimum0", "minimum1", "minimum2"}) {
        auto* spin = box->findChild<QDoubleSpinBox*>(corner);
        ASSERT_NE(spin, nullptr) << corner;
        EXPECT_DOUBLE_EQ(spin->value(), -1.0) << corner;
    }
    for (const char* corner : {"maximum0", "maximum1", "maximum2"}) {
        auto* spin = box->findChild<QDoubleSpinBox*>(corner);
        ASSERT_NE(spin, nullptr) << corner;
        EXPECT_DOUBLE_EQ(spin->value(), 1.0) << corner;
    }
    EXPECT_DOUBLE_EQ(front->value(), 1.0);
    EXPECT_DOUBLE_EQ(back->value(), 500.0);
    auto mirror = objectNamed<ZScene::EnvMapRenderer>("mirror");
    ASSERT_TRUE(mirror);

    const uint32_t before = steps();
    typeInto(front, "2.5");
    typeInto(back, "800");
    EXPECT_EQ(mirror->getFrontClip(), 2.5f);
    EXPECT_EQ(mirror->getBackClip(), 800.0f);
    // A negative back clip is refused outright, so 800 stays and the count below is two steps, not
    // three.
    typeInto(back, "-1");
    EXPECT_EQ(mirror->getBackClip(), 800.0f);
    EXPECT_EQ(steps(), before + 2);
    choose(target, 1);
    ZUtils::Ptr<ZRender::RenderCubeTexture> drawnInto;
    mirror->getTarget(drawnInto.put());
    EXPECT_EQ(drawnInto.get(), objectNamed<ZRender::RenderCubeTexture>("cube").get());
    EXPECT_EQ(steps(), before + 3);
    // The steps so far are front clip, back clip and target. The first undo clears the target and
    // the second returns the back clip to 500; the front clip stays at 2.5.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    drawnInto = nullptr;
    mirror->getTarget(drawnInto.put());
    EXPECT_FALSE(drawnInto);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(mirror->getBackClip(), 500.0f);
    EXPECT_DOUBLE_EQ(back->value(), 500.0);
    // Both undone steps are redone, since the saved file is expected to hold 800 and the cube
    // texture.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    mirror = nullptr;
    save();
    ShaderPages::readStored<ZScene::EnvMapRenderer>(
        path, "mirror", [&](ZScene::EnvMapRenderer* storedMirror, ZStudioHostTest::DatabaseReader& stored) {
            EXPECT_EQ(storedMirror->getFrontClip(), 2.5f);
            EXPECT_EQ(storedMirror->getBackClip(), 800.0f);
            ZUtils::Ptr<ZRender::RenderCubeTexture> storedTarget;
            storedMirror->getTarget(storedTarget.put());
            EXPECT_EQ(storedTarget.get(), stored.object<ZRender::RenderCubeTexture>("cube").get());
        });
}

TEST_F(GraphPages, TheReflectionShowsItsRootReadOnly)
{
    select("reflection");
    auto* root = valueWidget<QWidget>(window, ZStudio::kReflectionRootKey);
    ASSERT_NE(root, nullptr);
    // The row is there but disabled as a whole, so the root can be seen and not changed.
    EXPECT_FALSE(root->isEnabled());
}

// The texts of the menu a right click on the list's row opens (closed again at once).
QStringList rowMenuOf(QTreeWidget* list, QTreeWidgetItem* row)
{
    QStringList texts;
    // Queued before the event is sent, because a menu that runs its own event loop would keep
    // sendEvent() from returning. In that case the timer fires inside that loop; otherwise
    // processEvents() below runs it. It has to fire before the return, as it writes to the local
    // list by reference.
    QTimer::singleShot(0, [&] {
        // With no menu open the cast gives null and the list stays empty, which the caller sees as
        // a mismatch.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text();
            menu->close();
        }
    });
    // visualItemRect() is in viewport coordinates, so the event goes to the viewport and not to
    // the list around it.
    const QPoint at = list->visualItemRect(row).center();
    // The event may live on the stack, since sendEvent() delivers it at once and doesn't take
    // ownership.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    QCoreApplication::processEvents();
    return texts;
}

// A right click on a zone of the level's list offers the zone's own commands (those of
// its menu in the object tree but the tree's Delete), and nothing to take it out.
TEST_F(GraphPages, TheZoneListsMenuOffersTheZonesOwnCommands)
{
    select("level");
    auto* zones = valueWidget<QWidget>(window, ZStudio::kLevelZonesRow);
    ASSERT_NE(zones, nullptr);
    auto* list = zones->findChild<QTreeWidget*>(ZStudio::EntryListHandlerBase::kListName);
    // The count is checked with an ASSERT because row 0 is used below without a further check.
    ASSERT_TRUE(list && list->topLevelItemCount() == 2);
    // Handed to contextActions() and kept alive until the texts of the actions have been read.
    QMenu treeMenu;
    QStringList expected;
    for (QAction* action : window.contextActions(ZStudioHostTest::itemOf(window, "west"), &treeMenu))
        if (!action->isSeparator() && action->text() != "Delete")
            expected << action->text();
    // Without this check two empty lists would compare equal, and a menu that never opened would
    // pass.
    ASSERT_FALSE(expected.isEmpty());
    // Row 0 is "west", the zone whose tree menu was read above; separators are left out on both
    // sides.
    EXPECT_EQ(rowMenuOf(list, list->topLevelItem(0)), expected);
}

TEST_F(GraphPages, TheLevelTypesItsLoadingRadiusAndListsItsZones)
{
    select("level");
    auto* radius = valueWidget<QDoubleSpinBox>(window, ZStudio::kLevelLoadingRadiusKey, "number");
    auto* zones = valueWidget<QWidget>(window, ZStudio::kLevelZonesRow);
    ASSERT_TRUE(radius && zones);
    EXPECT_DOUBLE_EQ(radius->value(), 250.0);
    auto* list = zones->findChild<QTreeWidget*>(ZStudio::EntryListHandlerBase::kListName);
    auto* add = zones->findChild<QPushButton*>(ZStudio::EntryListHandlerBase::kAddName);
    ASSERT_TRUE(list && add);
    // The zones in level order; nothing to add.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "west");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "east");
    EXPECT_FALSE(add->isVisible());
    auto level = objectNamed<ZScene::Level>("level");
    ASSERT_TRUE(level);

    const uint32_t before = steps();
    typeInto(radius, "1200");
    EXPECT_EQ(level->getLoadingRadius(), 1200.0f);
    // Letters are refused: the radius stays at 1200 and no second step is added.
    typeInto(radius, "near");
    EXPECT_EQ(level->getLoadingRadius(), 1200.0f);
    EXPECT_EQ(steps(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(level->getLoadingRadius(), 250.0f);
    EXPECT_DOUBLE_EQ(radius->value(), 250.0);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    // Undoing and redoing the radius must leave the list of zones as it was.
    EXPECT_EQ(list->topLevelItemCount(), 2);

    // A level without zones shows no rows.
    select("empty");
    // Another object is selected now, so the row and its list are looked up again instead of using
    // the pointers from the page of "level".
    zones = valueWidget<QWidget>(window, ZStudio::kLevelZonesRow);
    ASSERT_NE(zones, nullptr);
    list = zones->findChild<QTreeWidget*>(ZStudio::EntryListHandlerBase::kListName);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->topLevelItemCount(), 0);

    level = nullptr;
    save();
    ShaderPages::readStored<ZScene::Level>(path, "level", [&](ZScene::Level* storedLevel) {
        EXPECT_EQ(storedLevel->getLoadingRadius(), 1200.0f);
        // The radius edit and the save must not lose the level's zones.
        EXPECT_EQ(storedLevel->getZoneCount(), 2u);
    });
}

TEST_F(GraphPages, TheMeshAddsMeshDataAndPicksItsStateBlock)
{
    select("mesh");
    auto* datas = valueWidget<QWidget>(window, ZStudio::kMeshDataRow);
    auto* block = valueWidget<QComboBox>(window, ZStudio::kMeshStateBlockKey);
    ASSERT_TRUE(datas && block);
    auto* list = datas->findChild<QTreeWidget*>(ZStudio::EntryListHandlerBase::kListName);
    auto* add = datas->findChild<QPushButton*>(ZStudio::EntryListHandlerBase::kAddName);
    auto* choices = datas->findChild<QComboBox*>(ZStudio::EntryListHandlerBase::kChoiceName);
    ASSERT_TRUE(list && add && choices);
    EXPECT_EQ(namesOf(list), QStringList{"body"});
    // The database's state block, then the creation of a new one.
    EXPECT_EQ(offered(block), (QStringList{"block", "Create"}));
    // The creating entry comes last, after the existing state blocks, so index 1 used below is
    // "block".
    EXPECT_EQ(block->itemText(block->count() - 1), "Create a new State block");
    auto mesh = objectNamed<ZScene::Mesh>("mesh");
    ASSERT_TRUE(mesh);

    // The listed mesh data is no candidate.
    choices->showPopup();
    choices->hidePopup();
    // An exact match here, as the choices are plain names. Index 0 would not do either: the test
    // needs a real candidate behind it.
    const int spare = choices->findText("spare");
    ASSERT_GT(spare, 0);
    EXPECT_EQ(choices->findText("body"), -1);
    choices->setCurrentIndex(spare);
    // Counted after the choice was made, so the one step expected below comes from the button.
    const uint32_t before = steps();
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(namesOf(list), (QStringList{"body", "spare"}));
    // The list and the mesh are both checked, here and after the undo and the redo, since one
    // could change without the other.
    EXPECT_EQ(meshDataCount(mesh.get()), 2u);
    EXPECT_EQ(steps(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(list), QStringList{"body"});
    EXPECT_EQ(meshDataCount(mesh.get()), 1u);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(list), (QStringList{"body", "spare"}));

    choose(block, 1);
    ZUtils::Ptr<ZRender::StateBlock> overrides;
    mesh->getOverrides(overrides.put());
    EXPECT_EQ(overrides.get(), objectNamed<ZRender::StateBlock>("block").get());
    EXPECT_EQ(steps(), before + 2);
    overrides = nullptr;
    mesh = nullptr;
    save();
    // The undone and redone addition and the picked state block both have to reach the file.
    ShaderPages::readStored<ZScene::Mesh>(
        path, "mesh", [&](ZScene::Mesh* storedMesh, ZStudioHostTest::DatabaseReader& stored) {
            EXPECT_EQ(meshDataCount(storedMesh), 2u);
            ZUtils::Ptr<ZRender::StateBlock> storedBlock;
            storedMesh->getOverrides(storedBlock.put());
            EXPECT_EQ(storedBlock.get(), stored.object<ZRender::StateBlock>("block").get());
        });
}

// Returns an owning pointer that starts out null. Callers that write levelNode(...).get() just
// compare the address, since the temporary is gone after the statement.
ZUtils::Ptr<ZScene::Node> levelNode(ZScene::LODHolder* holder, uint32_t level)
{
    ZUtils::Ptr<ZScene::Node> node;
    holder->getLevelNode(level, node.put());
    return node;
}

TEST_F(GraphPages, TheLevelOfDetailHolderEditsItsLevels)
{
    select("holder");
    auto* time = valueWidget<QDoubleSpinBox>(window, ZStudio::kLODHolderTransitionTimeKey, "number");
    auto* resident = valueWidget<QSpinBox>(window, ZStudio::kLODHolderResidentLevelCountKey, "number");
    auto* row = valueWidget<QWidget>(window, ZStudio::kLODHolderLevelRow);
    auto* node = valueWidget<QComboBox>(window, ZStudio::kLODHolderLevelNodeKey);
    auto* distance = valueWidget<QDoubleSpinBox>(window, ZStudio::kLODHolderLevelTransitionDistanceKey, "number");
    ASSERT_TRUE(time && resident && row && node && distance);
    // The level box and its two buttons share one row and are told apart by their object names.
    auto* levels = row->findChild<QComboBox*>("levels");
    auto* add = row->findChild<QPushButton*>("add");
    auto* remove = row->findChild<QPushButton*>("remove");
    ASSERT_TRUE(levels && add && remove);
    EXPECT_DOUBLE_EQ(time->value(), 0.5);
    EXPECT_EQ(resident->value(), 1);
    // Levels are counted from 0, so the last of two reads "level 1 out of 2".
    EXPECT_EQ(textsOf(levels), (QStringList{"level 0 out of 2", "level 1 out of 2"}));
    EXPECT_TRUE(node->currentText().startsWith("fine")) << node->currentText().toStdString();
    EXPECT_DOUBLE_EQ(distance->value(), 10.0);
    auto holder = objectNamed<ZScene::LODHolder>("holder");
    ASSERT_TRUE(holder);

    // The second level's rows; its distance typed, a negative one refused.
    choose(levels, 1);
    EXPECT_TRUE(node->currentText().startsWith("coarse")) << node->currentText().toStdString();
    EXPECT_DOUBLE_EQ(distance->value(), 100.0);
    // Taken after the level was chosen, so the count covers the typed distance alone.
    const uint32_t before = steps();
    typeInto(distance, "250");
    EXPECT_EQ(holder->getLevelDistance(1), 250.0f);
    // The edit goes to the chosen level; level 0 keeps its 10.
    EXPECT_EQ(holder->getLevelDistance(0), 10.0f);
    typeInto(distance, "-1");
    EXPECT_EQ(holder->getLevelDistance(1), 250.0f);
    EXPECT_EQ(steps(), before + 1);
    // More resident levels than levels keeps the number of levels.
    typeInto(resident, "5");
    // Unlike the negative distance, which is refused, a count that is too high is lowered to the 2
    // levels there are, and the spin box then shows 2 as well.
    EXPECT_EQ(holder->getResidentLevelCount(), 2u);
    EXPECT_EQ(resident->value(), 2);

    // "+" adds a level holding a new dummy; undone and redone.
    const uint32_t added = steps();
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(holder->getLevelCount(), 3u);
    EXPECT_EQ(steps(), added + 1);
    EXPECT_EQ(textsOf(levels).size(), 3);
    // The new level also becomes the chosen one: index 2 of now three levels.
    EXPECT_EQ(levels->currentText(), "level 2 out of 3");
    // Kept through the undo and redo below, to show that redo brings back this same node and
    // doesn't make another dummy.
    ZUtils::Ptr<ZScene::Node> made = levelNode(holder.get(), 2);
    ASSERT_TRUE(made);
    ZUtils::Ptr<ZScene::Container> container;
    made->getContainer(container.put());
    // Both sides are turned into the same base type before they are compared. The holder first
    // goes to its Container part, so that the two addresses are reached by the same path.
    EXPECT_EQ(static_cast<ZUtils::Unknown*>(container.get()),
              static_cast<ZUtils::Unknown*>(static_cast<ZScene::Container*>(holder.get())));
    // Emptied because the same pointer is used again below, where null is the expected answer.
    container = nullptr;
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(holder->getLevelCount(), 2u);
    EXPECT_EQ(textsOf(levels), (QStringList{"level 0 out of 2", "level 1 out of 2"}));
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    ASSERT_EQ(holder->getLevelCount(), 3u);
    // Identity is checked, not just the number of levels.
    EXPECT_EQ(levelNode(holder.get(), 2).get(), made.get());

    // The remove button takes the last level out; its undo puts the same node back.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(holder->getLevelCount(), 2u);
    // Adding counts as one step, undone and redone without a change to the count, and removing is
    // the second.
    EXPECT_EQ(steps(), added + 2);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(holder->getLevelCount(), 3u);
    EXPECT_EQ(levelNode(holder.get(), 2).get(), made.get());
    // Removed once more after the undo, so that the test goes on with the two levels of the
    // fixture.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(holder->getLevelCount(), 2u);

    // The loose dummy made the second level's node; the former one leaves the holder.
    choose(levels, 1);
    const int loose = node->findText("loose", Qt::MatchStartsWith);
    ASSERT_GT(loose, 0);
    choose(node, loose);
    auto looseNode = objectNamed<ZScene::Node>("loose");
    auto coarseNode = objectNamed<ZScene::Node>("coarse");
    EXPECT_EQ(levelNode(holder.get(), 1).get(), looseNode.get());
    EXPECT_EQ(levelNode(holder.get(), 0).get(), objectNamed<ZScene::Node>("fine").get());
    // Picking another node also takes the old one out of its container; the level's reference
    // alone would not show this.
    coarseNode->getContainer(container.put());
    EXPECT_FALSE(container);
    // A node inside a container already is refused.
    const uint32_t picked = steps();
    choose(node, node->findText("fine", Qt::MatchStartsWith));
    EXPECT_EQ(levelNode(holder.get(), 1).get(), looseNode.get());
    EXPECT_EQ(steps(), picked);
    // The refused pick left no step behind, so this undoes the pick of "loose" and brings "coarse"
    // back.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(levelNode(holder.get(), 1).get(), coarseNode.get());
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(levelNode(holder.get(), 1).get(), looseNode.get());

    made = nullptr;
    looseNode = coarseNode = nullptr;
    holder = nullptr;
    save();
    ShaderPages::readStored<ZScene::LODHolder>(
        path, "holder", [&](ZScene::LODHolder* storedHolder, ZStudioHostTest::DatabaseReader& stored) {
            // What remains of the edits: the third level is gone, the distance is the typed 250,
            // the resident count the lowered 2, and level 1 holds "loose" after the redo.
            EXPECT_EQ(storedHolder->getLevelCount(), 2u);
            EXPECT_EQ(storedHolder->getLevelDistance(1), 250.0f);
            EXPECT_EQ(storedHolder->getResidentLevelCount(), 2u);
            EXPECT_EQ(levelNode(storedHolder, 1).get(), stored.object<ZScene::Node>("loose").get());
        });
}

// A zone "stage" seen by the camera "lens" from (0, 5, -10) toward its origin.
void writeStage(const std::string& path)
{
    // The camera is aimed through the transform "eye", so both nodes are put into the zone.
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    auto eye = writer.create<ZScene::Transform>("eye", ZScene::CTransform::kCLSID);
    auto lens = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
    ASSERT_TRUE(stage && eye && lens);
    ZStudioHostTest::aimAtOrigin(eye.get(), lens.get(), ZMath::Vec3<float>(0.0f, 5.0f, -10.0f));
    ASSERT_EQ(stage->addNode(eye.get()), ZUtils::kSuccess);
    ASSERT_EQ(stage->addNode(lens.get()), ZUtils::kSuccess);
}

// Asks anew at each call. The result holds references to the regions, so a caller that keeps it
// keeps the regions too.
std::vector<ZUtils::Ptr<ZScene::Region>> regions()
{
    return ZStudioHostTest::objectsWith<ZScene::Region>();
}

// The region create tool chosen and the viewport clicked: a region on the ground as
// one undo step, a unit cube about its own origin.
TEST(RegionTool, AClickIntoTheViewportMakesAUnitRegion)
{
    // Declared before the window and therefore destroyed after it: the folder outlives the window
    // that has a file of it open.
    ZTest::TempFolder folder;
    writeStage(folder / "stage.zml2");
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(folder / "stage.zml2", &problem)) << problem;
    // Emptied after opening, so that the step count of 1 below belongs to the click alone.
    ZStudioHost::hostActions()->clear();
    window.show();
    // The click position is computed from the viewport's size, so the window has to be on screen
    // and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ZStudioHost::SceneViewport* viewport = window.viewport();
    ASSERT_TRUE(viewport->camera());
    // Drawn once with the scene's camera before the click, with the reason shown if drawing fails.
    ASSERT_TRUE(viewport->redraw(&problem)) << problem;
    ZUtils::Ptr<ZStudio::Tool> tool(ZStudio::kCreateRegionToolClass);
    ZUtils::Ptr<ZStudio::Command> command;
    // The tool is tested first, so that nothing is asked of a null pointer; its command interface
    // is what the executor runs.
    ASSERT_TRUE(tool && ZUtils::succeeded(command.query(tool.get())));
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ASSERT_TRUE(executor);
    EXPECT_TRUE(regions().empty());

    // Executing the command makes no region yet; it puts the tool to work, and the click that
    // follows makes one.
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    // Three quarters down lies below the centre of the view. The camera looks down from height 5
    // at a point 10 away, about 27 degrees, and a ray below the centre is steeper, so it meets the
    // ground nearer than the origin.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, viewport->height() * 3 / 4));
    std::vector<ZUtils::Ptr<ZScene::Region>> made = regions();
    ASSERT_EQ(made.size(), 1u);
    ZMath::Box3f box;
    made[0]->getBox(box);
    // The box is measured about the region's own origin, so it is the same wherever the click
    // landed.
    EXPECT_EQ(box.min, ZMath::Vec3<float>(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(box.max, ZMath::Vec3<float>(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
    // These references go before the undo, so that nothing in the test holds the region when
    // regions() is asked again.
    made.clear();
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(regions().empty());
    tool = nullptr;
    // The action list is reached through a free function and not through this window, so it is
    // emptied while the window still exists; the undone step could otherwise be kept for a redo
    // after the test.
    ZStudioHost::hostActions()->clear();
}

} // namespace
