// The pages of the scene configuration, the zone, the sphere and the skin in the editor
// host, used as a person would: a database made here is opened, each object selected,
// its rows read, values picked, typed and ticked (each one undo step), undone and
// redone, refused input changes nothing, and the saved database holds the changes.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zscene/RenderStates.h"
#include "zscene/SceneConfiguration.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Primitives.h"
#include "zscenerenderables/Skin.h"
#include "zsscene/RenderStatesEditor.h"
#include "zsscene/SceneConfigurationEditor.h"
#include "zsscene/SceneContextEditor.h"
#include "zsscene/SkinEditor.h"
#include "zsscene/SphereEditor.h"
#include "zsscene/ZoneEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"

namespace {

using ShaderPages::choose;
using ShaderPages::entryNamed;
using ShaderPages::namesOf;
using ShaderPages::objectNamed;
using ShaderPages::readStored;
using ShaderPages::typeInto;
using ShaderPages::valueWidget;

// A configuration "config" holding the context "main" (clear mask 5, a dark blue),
// a second context "spare", a zone "zone" of radius 250, a sphere "ball" of radius 2
// in 8 rings of 12 sections, a skin "skin", a state block "block", render states
// "states" from the background phase to the foreground phase and a simple shader
// "paint".
void writeScenePages(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter database(path);
    auto config = database.create<ZScene::SceneConfiguration>("config", ZScene::CSceneConfiguration::kCLSID);
    auto main = database.create<ZScene::SceneContext>("main", ZScene::CSceneContext::kCLSID);
    auto spare = database.create<ZScene::SceneContext>("spare", ZScene::CSceneContext::kCLSID);
    auto zone = database.create<ZScene::Zone>("zone", ZScene::CZone::kCLSID);
    auto ball = database.create<ZScene::Sphere>("ball", ZScene::CSphere::kCLSID);
    auto skin = database.create<ZScene::Skin>("skin", ZScene::CSkin::kCLSID);
    auto block = database.create<ZRender::StateBlock>("block", ZRender::CStateBlock::kCLSID);
    auto states = database.create<ZScene::RenderStates>("states", ZScene::CRenderStates::kCLSID);
    auto paint = database.create<ZRender::SimpleShader>("paint", ZRender::CSimpleShader::kCLSID);
    // A fatal assertion leaves just this function. The fixture notices it through
    // ASSERT_NO_FATAL_FAILURE around open, so an object that could not be made stops the test
    // early.
    ASSERT_TRUE(config && main && spare && zone && ball && skin && block && states && paint);
    // Both numbers are exact phase values, so the render states page shows them by their own
    // names. A number between two phases would show as the next higher one.
    states->setStartPhase(0x00030000);
    states->setEndPhase(0x06080000);
    config->setSceneContext(main.get());
    // The mask doubles as the index in the page's mask box: 5 selects entry 5, "Color and
    // Stencil".
    config->setClearFlags(5);
    // The page shows this as "#ff000033", with alpha first: 1.0 gives ff, and 0.2 * 255 = 51 gives
    // 33.
    config->setClearColor(ZMath::Vec4f(0.0f, 0.0f, 0.2f, 1.0f));
    zone->setSimulationRadius(250.0f);
    ball->setRadius(2.0f);
    // Rings and sections differ, so a page that mixed up the two rows would fail the first checks
    // on the sphere.
    ball->setRings(8);
    ball->setSections(12);
}

// Each test gets its own fixture and so opens a database freshly written by writeScenePages. The
// window, the path and the helpers for selecting, counting steps and saving are inherited from
// PagesTest.
class ScenePages : public ShaderPages::PagesTest {
protected:
    // When SetUp fails fatally, gtest skips the test body, so no test goes on to look for rows in
    // a window without its database.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("scene.zml2", writeScenePages)); }
};

// Picks are made in the boxes and checked on the live object, on the undo step count and on the
// boxes after undo and redo. The last pick of each row is what the saved database must hold.
TEST_F(ScenePages, TheConfigurationPicksItsContextMaskAndColour)
{
    select("config");
    auto* context = valueWidget<QComboBox>(window, ZStudio::kSceneConfigurationSceneContextKey);
    auto* mask = valueWidget<QComboBox>(window, ZStudio::kSceneConfigurationClearMaskKey);
    // The key names the row and the last argument one widget inside it.
    auto* colour = valueWidget<QLineEdit>(window, ZStudio::kSceneConfigurationClearColorKey, "colour");
    // The pointers are dereferenced from here on, so a row that was not found has to end the test
    // here.
    ASSERT_TRUE(context && mask && colour);
    // Only the contexts are offered, after "<none>".
    ASSERT_EQ(context->count(), 3);
    EXPECT_EQ(context->itemText(0), "<none>");
    EXPECT_TRUE(context->currentText().startsWith("main")) << context->currentText().toStdString();
    // Eight entries match the values 0 to 7 of a three-bit mask, one for each combination.
    ASSERT_EQ(mask->count(), 8);
    EXPECT_EQ(mask->currentText(), "Color and Stencil");
    EXPECT_EQ(colour->text(), "#ff000033");
    auto config = objectNamed<ZScene::SceneConfiguration>("config");
    ASSERT_TRUE(config);

    // The choice index is the mask.
    const uint32_t before = steps();
    // Every pick differs from the value held before it (5 to 6, 6 to 7, 7 to 0), so three picks
    // must add exactly three undo steps.
    choose(mask, 6);
    EXPECT_EQ(config->getClearFlags(), 6u);
    EXPECT_EQ(steps(), before + 1);
    choose(mask, 7);
    EXPECT_EQ(config->getClearFlags(), 7u);
    choose(mask, 0);
    EXPECT_EQ(config->getClearFlags(), 0u);
    EXPECT_EQ(steps(), before + 3);
    // Undo takes back the last pick alone, 7 to 0. Both the object and the box have to return to
    // 7, which shows that the page follows a change it did not make itself.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(config->getClearFlags(), 7u);
    EXPECT_EQ(mask->currentText(), "All");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(mask->currentText(), "None");
    // The mask is left at 6, a value other than the 5 it was written with, so the check after
    // saving can't pass on the old file content.
    choose(mask, 6);

    // Picking the other context, then none.
    const int spare = context->findText("spare", Qt::MatchStartsWith);
    ASSERT_GT(spare, 0);
    choose(context, spare);
    ZUtils::Ptr<ZScene::SceneContext> held;
    config->getSceneContext(held.put());
    // The pointers are compared, so it must be the very object of the database and not an equal
    // copy.
    EXPECT_EQ(held.get(), objectNamed<ZScene::SceneContext>("spare").get());
    choose(context, 0);
    // The pointer is emptied before it is used again. Otherwise the context from the previous call
    // could still be in it and hide what this call delivers.
    held = nullptr;
    // A configuration without a context answers with kFailure and leaves the pointer empty; that
    // is the expected answer here.
    EXPECT_EQ(config->getSceneContext(held.put()), ZUtils::kFailure);
    EXPECT_FALSE(held);
    EXPECT_EQ(context->currentIndex(), 0);
    // Undoing the clearing has to bring back "spare", the context held just before it, and not
    // "main" from the start.
    ZStudioHost::hostActions()->undo();
    config->getSceneContext(held.put());
    EXPECT_EQ(held.get(), objectNamed<ZScene::SceneContext>("spare").get());
    held = nullptr;
    ZStudioHost::hostActions()->redo();
    EXPECT_EQ(config->getSceneContext(held.put()), ZUtils::kFailure);
    // After the redo no context is held, so "main" is picked again to give the saved database one
    // to find.
    choose(context, context->findText("main", Qt::MatchStartsWith));
    config->getSceneContext(held.put());
    EXPECT_EQ(held.get(), objectNamed<ZScene::SceneContext>("main").get());
    held = nullptr;

    // A colour typed reads back in all four components; a word that is no colour
    // changes nothing.
    const uint32_t typed = steps();
    // With eight digits Qt reads the alpha first: 80 is alpha, 33 red, 66 green and 99 blue, so
    // about 0.5, 0.2, 0.4 and 0.6.
    typeInto(colour, "#80336699");
    ZMath::Vec4f shown(0.0f);
    config->getClearColor(shown);
    // The expected components come from QColor too, so they carry the same rounding and can be
    // compared exactly. Literals such as 0.2f might differ in the last digits.
    const QColor expected("#80336699");
    EXPECT_EQ(shown, ZMath::Vec4f(static_cast<float>(expected.redF()), static_cast<float>(expected.greenF()),
                                  static_cast<float>(expected.blueF()), static_cast<float>(expected.alphaF())));
    EXPECT_EQ(steps(), typed + 1);
    typeInto(colour, "greenish");
    ZMath::Vec4f after(0.0f);
    config->getClearColor(after);
    EXPECT_EQ(after, shown);
    // The refused word doesn't stay in the field either: the text goes back to the colour that is
    // held.
    EXPECT_EQ(colour->text(), "#80336699");
    EXPECT_EQ(steps(), typed + 1);

    // The live object is let go before saving; the checks that follow look at the stored
    // configuration.
    config = nullptr;
    save();
    readStored<ZScene::SceneConfiguration>(path, "config", [&](ZScene::SceneConfiguration* stored, ZStore::Index*) {
        // The value 6 comes from the last pick, after the undo and redo above.
        EXPECT_EQ(stored->getClearFlags(), 6u);
        ZMath::Vec4f colourRead(0.0f);
        stored->getClearColor(colourRead);
        EXPECT_EQ(colourRead, shown);
        ZUtils::Ptr<ZScene::SceneContext> storedContext;
        EXPECT_EQ(stored->getSceneContext(storedContext.put()), ZUtils::kSuccess);
        // This checks that a context was stored, not which one.
        EXPECT_TRUE(storedContext);
    });
}

// One accepted number, two refused ones, then undo and redo. The step count is compared with the
// one taken before typing, so a refused input that left a step would show.
TEST_F(ScenePages, TheZoneTypesItsSimulationRadius)
{
    select("zone");
    auto* radius = valueWidget<QDoubleSpinBox>(window, ZStudio::kZoneSimRadiusKey, "number");
    ASSERT_NE(radius, nullptr);
    EXPECT_DOUBLE_EQ(radius->value(), 250.0);
    auto zone = objectNamed<ZScene::Zone>("zone");
    ASSERT_TRUE(zone);
    const uint32_t before = steps();
    // Four digits are typed, yet one step is expected: the number is taken as a whole and not key
    // by key.
    typeInto(radius, "1500");
    EXPECT_EQ(zone->getSimulationRadius(), 1500.0f);
    EXPECT_EQ(steps(), before + 1);
    // Below the minimum and letters: the box refuses them, nothing changes.
    for (const char* wrong : {"-5", "far"}) {
        // Had the box merely dropped the minus sign, "-5" would have stored 5. Expecting 1500
        // rules that out as well.
        typeInto(radius, wrong);
        EXPECT_EQ(zone->getSimulationRadius(), 1500.0f) << wrong;
    }
    EXPECT_EQ(steps(), before + 1);
    // One undo goes straight from 1500 to 250, so the refused inputs put nothing in between.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(zone->getSimulationRadius(), 250.0f);
    EXPECT_DOUBLE_EQ(radius->value(), 250.0);
    // The redo restores 1500, the value expected in the saved database.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    zone = nullptr;
    save();
    readStored<ZScene::Zone>(
        path, "zone", [](ZScene::Zone* stored, ZStore::Index*) { EXPECT_EQ(stored->getSimulationRadius(), 1500.0f); });
}

// The three numbers are typed in a fixed order, with the radius last, so the single undo further
// down takes back the radius and leaves the tessellation.
TEST_F(ScenePages, TheSphereTypesItsSizeAndTessellation)
{
    select("ball");
    auto* radius = valueWidget<QDoubleSpinBox>(window, ZStudio::kSphereRadiusKey, "number");
    auto* rings = valueWidget<QSpinBox>(window, ZStudio::kSphereRingsKey, "number");
    auto* sections = valueWidget<QSpinBox>(window, ZStudio::kSphereSectionsKey, "number");
    auto* shader = valueWidget<QComboBox>(window, ZStudio::kSphereShaderKey);
    ASSERT_TRUE(radius && rings && sections && shader);
    EXPECT_DOUBLE_EQ(radius->value(), 2.0);
    EXPECT_EQ(rings->value(), 8);
    EXPECT_EQ(sections->value(), 12);
    EXPECT_EQ(rings->minimum(), 0);
    EXPECT_EQ(rings->maximum(), 1000);
    // The step size matters for the arrows of the box alone; typed numbers need not be multiples
    // of 16, as 24 shows.
    EXPECT_EQ(rings->singleStep(), 16);
    // Only the shader instance is offered after "<none>".
    ASSERT_EQ(shader->count(), 2);
    EXPECT_TRUE(shader->itemText(1).startsWith("paint"));
    EXPECT_EQ(shader->currentIndex(), 0);
    auto ball = objectNamed<ZScene::Sphere>("ball");
    ASSERT_TRUE(ball);

    const uint32_t before = steps();
    typeInto(rings, "24");
    // 1000 equals the maximum checked on the rings box, so this tries a number at the limit rather
    // than inside it.
    typeInto(sections, "1000");
    typeInto(radius, "3.5");
    EXPECT_EQ(ball->getRings(), 24u);
    EXPECT_EQ(ball->getSections(), 1000u);
    // 3.5 has an exact float value, so comparing without a tolerance works.
    EXPECT_EQ(ball->getRadius(), 3.5f);
    EXPECT_EQ(steps(), before + 3);
    // The last step was the radius: it returns to 2 while the sections stay at 1000.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(ball->getRadius(), 2.0f);
    EXPECT_EQ(ball->getSections(), 1000u);

    // A shader chosen, then none: clearing sets no shader.
    choose(shader, 1);
    ZUtils::Ptr<ZRender::Shader> drawn;
    ball->getShader(drawn.put());
    EXPECT_EQ(drawn.get(), objectNamed<ZRender::Shader>("paint").get());
    // Emptied so that the check after clearing can't see the shader fetched before.
    drawn = nullptr;
    choose(shader, 0);
    ball->getShader(drawn.put());
    EXPECT_FALSE(drawn);
    ball = nullptr;
    save();
    readStored<ZScene::Sphere>(path, "ball", [](ZScene::Sphere* stored, ZStore::Index*) {
        // The radius was undone and not redone, so the file must hold 2, next to the typed 24 and
        // 1000.
        EXPECT_EQ(stored->getRadius(), 2.0f);
        EXPECT_EQ(stored->getRings(), 24u);
        EXPECT_EQ(stored->getSections(), 1000u);
    });
}

// The flag starts ticked, is unticked by a click, and is undone and redone. It ends unticked, the
// opposite of a new skin's value, so a flag that was not stored would be noticed.
TEST_F(ScenePages, TheSkinTicksItsIgnoreInputFlag)
{
    select("skin");
    auto* ignore = valueWidget<QCheckBox>(window, ZStudio::kSkinIgnoreInputKey);
    ASSERT_NE(ignore, nullptr);
    // A new skin ignores the input.
    EXPECT_TRUE(ignore->isChecked());
    auto skin = objectNamed<ZScene::Skin>("skin");
    ASSERT_TRUE(skin);
    const uint32_t before = steps();
    // The click goes near the left edge, where the tick box is drawn. QTest would otherwise click
    // the centre, and in a wide check box with a short label that point may not react.
    QTest::mouseClick(ignore, Qt::LeftButton, {}, QPoint(8, ignore->height() / 2));
    EXPECT_FALSE(skin->getIgnoreInput());
    EXPECT_EQ(steps(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(skin->getIgnoreInput());
    EXPECT_TRUE(ignore->isChecked());
    // The redo has to come before the save; without it the stored flag would be true again.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_FALSE(ignore->isChecked());
    skin = nullptr;
    save();
    readStored<ZScene::Skin>(path, "skin",
                             [](ZScene::Skin* stored, ZStore::Index*) { EXPECT_FALSE(stored->getIgnoreInput()); });
}

// Both range numbers share one key and are told apart as component0 and component1. The width
// takes an accepted value and the height the refused ones, so each can be checked against the
// other staying as it was.
TEST_F(ScenePages, TheContextTypesItsRangeAndPicksItsRenderNode)
{
    select("main");
    auto* width = valueWidget<QDoubleSpinBox>(window, ZStudio::kSceneContextCoordinateRangeKey, "component0");
    auto* height = valueWidget<QDoubleSpinBox>(window, ZStudio::kSceneContextCoordinateRangeKey, "component1");
    auto* node = valueWidget<QComboBox>(window, ZStudio::kSceneContextRenderNodeKey);
    auto* profile = valueWidget<QComboBox>(window, ZStudio::kSceneContextShaderProfileKey);
    ASSERT_TRUE(width && height && node && profile);
    // A new context's range.
    EXPECT_DOUBLE_EQ(width->value(), 640.0);
    EXPECT_DOUBLE_EQ(height->value(), 480.0);
    EXPECT_EQ(node->currentIndex(), 0);
    EXPECT_EQ(profile->count(), 1);
    auto context = objectNamed<ZScene::SceneContext>("main");
    ASSERT_TRUE(context);

    const uint32_t before = steps();
    // 10000 is accepted and 10001 refused below, so the upper limit belongs to the range.
    typeInto(width, "10000");
    float w = 0.0f, h = 0.0f;
    context->getExtent(w, h);
    EXPECT_EQ(w, 10000.0f);
    // Typing the width must leave the height alone, although getExtent reads both together.
    EXPECT_EQ(h, 480.0f);
    EXPECT_EQ(steps(), before + 1);
    // Beyond the range: refused with the message, the page shows what holds.
    for (const char* wrong : {"10001", "-1"}) {
        // Each round makes its own recorder, so one message is expected per refused value and the
        // counts don't add up.
        ZTest::LogRecorder log;
        typeInto(height, wrong);
        context->getExtent(w, h);
        EXPECT_EQ(h, 480.0f) << wrong;
        EXPECT_EQ(log.count("Couldn't set value"), 1u) << wrong;
        EXPECT_DOUBLE_EQ(height->value(), 480.0) << wrong;
    }
    EXPECT_EQ(steps(), before + 1);

    // The render node offers nodes only: the zone, the sphere, the skin, the states.
    const int ball = node->findText("ball", Qt::MatchStartsWith);
    ASSERT_GT(ball, 0);
    // A state block and a second context exist in the database but are not nodes, so findText has
    // to answer -1 for both.
    EXPECT_EQ(node->findText("block", Qt::MatchStartsWith), -1);
    EXPECT_EQ(node->findText("spare", Qt::MatchStartsWith), -1);
    choose(node, ball);
    ZUtils::Ptr<ZScene::Node> rendered;
    context->getRenderNode(rendered.put());
    EXPECT_EQ(rendered.get(), objectNamed<ZScene::Node>("ball").get());
    rendered = nullptr;
    // Before the pick there was no render node, so undo has to lead back to none.
    ZStudioHost::hostActions()->undo();
    context->getRenderNode(rendered.put());
    EXPECT_FALSE(rendered);
    // The redo puts "ball" back; the check on the stored context relies on it.
    ZStudioHost::hostActions()->redo();
    context = nullptr;
    save();
    readStored<ZScene::SceneContext>(path, "main", [](ZScene::SceneContext* stored, ZStore::Index*) {
        float storedWidth = 0.0f, storedHeight = 0.0f;
        stored->getExtent(storedWidth, storedHeight);
        EXPECT_EQ(storedWidth, 10000.0f);
        EXPECT_EQ(storedHeight, 480.0f);
        ZUtils::Ptr<ZScene::Node> storedNode;
        stored->getRenderNode(storedNode.put());
        EXPECT_TRUE(storedNode);
    });
}

// Both lists start empty. The update list gets one node and the simulation centres get the same
// node twice, and each change is taken back through the host's undo.
TEST_F(ScenePages, TheContextListsItsNodesWithUndo)
{
    select("main");
    auto* centers = window.findChild<QWidget*>(ZStudio::kSceneContextSimulationCentersRow);
    auto* updates = window.findChild<QWidget*>(ZStudio::kSceneContextUpdateNodesRow);
    ASSERT_TRUE(centers && updates);
    // Both rows use the names "nodes" and "add" for their widgets, so the search starts at the
    // row. Searching the whole window could return the widget of the other list.
    auto* centerList = centers->findChild<QTreeWidget*>("nodes");
    auto* addCenter = centers->findChild<QComboBox*>("add");
    auto* removeCenter = centers->findChild<QPushButton*>("remove");
    auto* updateList = updates->findChild<QTreeWidget*>("nodes");
    auto* addUpdate = updates->findChild<QComboBox*>("add");
    ASSERT_TRUE(centerList && addCenter && removeCenter && updateList && addUpdate);
    EXPECT_TRUE(namesOf(centerList).isEmpty());
    EXPECT_TRUE(namesOf(updateList).isEmpty());
    // Only nodes are offered.
    EXPECT_GT(addCenter->findText("zone", Qt::MatchStartsWith), 0);
    EXPECT_EQ(addCenter->findText("spare", Qt::MatchStartsWith), -1);
    auto context = objectNamed<ZScene::SceneContext>("main");
    ASSERT_TRUE(context);

    // The first update node of a context without render node becomes its render node.
    choose(addUpdate, addUpdate->findText("ball", Qt::MatchStartsWith));
    EXPECT_EQ(namesOf(updateList), QStringList({"ball"}));
    // The step names the node and the context, which tells the user what undo will take back.
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Add ball to main");
    // Nothing was picked in the render node row; adding the update node filled it.
    EXPECT_TRUE(valueWidget<QComboBox>(window, ZStudio::kSceneContextRenderNodeKey)->currentText().startsWith("ball"));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(namesOf(updateList).isEmpty());
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(updateList), QStringList({"ball"}));

    // The simulation centres hold a node given twice twice.
    const int zone = addCenter->findText("zone", Qt::MatchStartsWith);
    choose(addCenter, zone);
    // The index found before the first add is used again, so the box must still offer the zone at
    // the same place after it was added.
    choose(addCenter, zone);
    EXPECT_EQ(namesOf(centerList), QStringList({"zone", "zone"}));
    // The button removes the current row, so the second one is selected first. Both rows read
    // "zone", so the names show how many are left and not which one went.
    centerList->setCurrentItem(centerList->topLevelItem(1));
    QTest::mouseClick(removeCenter, Qt::LeftButton);
    EXPECT_EQ(namesOf(centerList), QStringList({"zone"}));
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove zone from main");
    // The list goes from one zone to two as the removal is undone, then back to one as the second
    // add is undone.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(centerList), QStringList({"zone", "zone"}));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(centerList), QStringList({"zone"}));

    context = nullptr;
    save();
    readStored<ZScene::SceneContext>(path, "main", [](ZScene::SceneContext* stored, ZStore::Index*) {
        ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
        // The ASSERT macros return from the function they stand in, which works here because the
        // lambda returns nothing. They leave the lambda, not the test.
        ASSERT_EQ(stored->getUpdateNodes(nodes.put()), ZUtils::kSuccess);
        // The collector is set back to its start, so that remaining counts all nodes.
        nodes->reset();
        EXPECT_EQ(nodes->remaining(), 1u);
        ZUtils::Ptr<ZUtils::UnknownCollector> centres;
        ASSERT_EQ(stored->getSimulationCenters(centres.put()), ZUtils::kSuccess);
        centres->reset();
        EXPECT_EQ(centres->remaining(), 1u);
    });
}

// The list steps name their entries by key: after the database is saved and opened
// again (every entry new) they are undone and redone on the new entries.
TEST_F(ScenePages, TheContextsListStepsAreUndoneAfterTheDatabaseIsOpenedAgain)
{
    select("main");
    auto* updates = window.findChild<QWidget*>(ZStudio::kSceneContextUpdateNodesRow);
    auto* centers = window.findChild<QWidget*>(ZStudio::kSceneContextSimulationCentersRow);
    ASSERT_TRUE(updates && centers);
    auto* addUpdate = updates->findChild<QComboBox*>("add");
    auto* addCenter = centers->findChild<QComboBox*>("add");
    ASSERT_TRUE(addUpdate && addCenter);
    // The ball is added first and the zone second; the undo checks below expect them back in the
    // opposite order.
    choose(addUpdate, addUpdate->findText("ball", Qt::MatchStartsWith));
    choose(addCenter, addCenter->findText("zone", Qt::MatchStartsWith));
    save();
    std::string problem;
    // The same window opens the same file again, and the undo history has to outlive that.
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;

    // How many nodes the context's list holds; -1 without the context.
    auto listed = [](bool simulationCenters) {
        // The context is looked up by name at each call, so after reopening it is the new object
        // that gets counted and not one kept from before.
        auto context = objectNamed<ZScene::SceneContext>("main");
        ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
        // A failed call or a missing collector also gives -1, which keeps a failure apart from an
        // empty list, counted as 0.
        if (!context ||
            ZUtils::failed(simulationCenters ? context->getSimulationCenters(nodes.put())
                                             : context->getUpdateNodes(nodes.put())) ||
            !nodes)
            return -1;
        nodes->reset();
        return static_cast<int>(nodes->remaining());
    };
    auto centres = [&] { return listed(true); };
    auto updated = [&] { return listed(false); };
    EXPECT_EQ(centres(), 1);
    EXPECT_EQ(updated(), 1);
    // The text is checked before undoing, so the step taken back is known to be the add and not
    // something that reopening put on top.
    ASSERT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Add zone to main");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(centres(), 0);
    ASSERT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Add ball to main");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(updated(), 0);
    // Only one of the two undone steps is redone. The ball was added first, so it returns first
    // and the centres stay empty.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(updated(), 1);
    EXPECT_EQ(centres(), 0);
}

// The two phase rows of the page, start first.
std::vector<QComboBox*> phaseBoxes(ZStudioHost::MainWindow& window)
{
    std::vector<QComboBox*> boxes;
    // The boxes come in the order in which findChildren meets them, so "start first" rests on the
    // page placing the start row before the end row.
    for (QComboBox* box : window.findChildren<QComboBox*>()) {
        // The phase boxes are recognised by their first entry, with the count tested before it is
        // read. The visibility test leaves out boxes that are in the window but not shown.
        if (box->count() > 0 && box->itemText(0) == "PhaseQueue" && box->isVisible())
            boxes.push_back(box);
    }
    return boxes;
}

// The phases are picked with the keyboard and the state blocks through choose; both end up as undo
// steps and in the saved database.
TEST_F(ScenePages, TheRenderStatesPickPhasesAndStateBlocks)
{
    select("states");
    std::vector<QComboBox*> phases = phaseBoxes(window);
    // The boxes are used by index below, so any other number of them has to end the test here.
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0]->count(), 13);
    EXPECT_EQ(phases[0]->currentText(), "PhaseBackground");
    EXPECT_EQ(phases[1]->currentText(), "PhaseForeground");
    auto* block = valueWidget<QComboBox>(window, ZStudio::kRenderStatesStateBlockKey);
    // override is a keyword only in certain places of a declaration, so it is a valid name for a
    // variable.
    auto* override = valueWidget<QComboBox>(window, ZStudio::kRenderStatesOverrideStateBlockKey);
    ASSERT_TRUE(block && override);
    EXPECT_EQ(block->currentIndex(), 0);
    auto states = objectNamed<ZScene::RenderStates>("states");
    ASSERT_TRUE(states);

    // A chosen phase is stored exactly, one undo step each; the start may follow the end.
    const uint32_t before = steps();
    phases[0]->setFocus();
    // End picks the last entry, whose number is 0x06080000. On the other box Home picks the first,
    // 0, and Down the second, 0x00010000.
    QTest::keyClick(phases[0], Qt::Key_End);
    EXPECT_EQ(states->getStartPhase(), 0x06080000u);
    phases[1]->setFocus();
    QTest::keyClick(phases[1], Qt::Key_Home);
    // The start is now at the last phase and the end at the first, and neither is adjusted to the
    // other.
    EXPECT_EQ(states->getEndPhase(), 0x00000000u);
    QTest::keyClick(phases[1], Qt::Key_Down);
    EXPECT_EQ(states->getEndPhase(), 0x00010000u);
    EXPECT_EQ(steps(), before + 3);
    // This takes back the Down key alone, so the end phase returns to what Home had picked.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(states->getEndPhase(), 0x00000000u);
    EXPECT_EQ(phases[1]->currentText(), "PhaseQueue");

    const int stored = block->findText("block", Qt::MatchStartsWith);
    ASSERT_GT(stored, 0);
    choose(block, stored);
    // The index found in the first box is used for the second as well, which works as long as both
    // rows offer the blocks in the same order.
    choose(override, stored);
    ZUtils::Ptr<ZRender::StateBlock> held;
    states->getSetBlock(held.put());
    EXPECT_EQ(held.get(), objectNamed<ZRender::StateBlock>("block").get());
    held = nullptr;
    states->getOverrideBlock(held.put());
    EXPECT_EQ(held.get(), objectNamed<ZRender::StateBlock>("block").get());
    held = nullptr;
    // Clearing the override sets none.
    choose(override, 0);
    states->getOverrideBlock(held.put());
    EXPECT_FALSE(held);
    states = nullptr;
    save();
    readStored<ZScene::RenderStates>(path, "states", [](ZScene::RenderStates* read, ZStore::Index*) {
        // These are the phases left after the one undo: the start from the End key, the end from
        // the Home key.
        EXPECT_EQ(read->getStartPhase(), 0x06080000u);
        EXPECT_EQ(read->getEndPhase(), 0x00000000u);
        ZUtils::Ptr<ZRender::StateBlock> readBlock, readOverride;
        read->getSetBlock(readBlock.put());
        read->getOverrideBlock(readOverride.put());
        EXPECT_TRUE(readBlock);
        EXPECT_FALSE(readOverride);
    });
}

// A stored number between two phases shows the next higher one; above the last, the
// first.
TEST_F(ScenePages, APhaseNumberShowsTheFirstPhaseNotBelowIt)
{
    // The number is set on the object directly and not through the page, since the page offers
    // phases alone and could not produce a number between two of them.
    auto states = objectNamed<ZScene::RenderStates>("states");
    ASSERT_TRUE(states);
    // For example, 0x00050003 is no phase itself, so the next higher one is shown. 0x06080001 lies
    // one above the last phase, 0x06080000, so there is nothing higher and the first one appears.
    const struct {
        uint32_t stored;
        const char* shown;
    } cases[] = {{0x00000000, "PhaseQueue"},
                 {0x00050003, "PhaseShadowCastPrepare"},
                 {0x00080000, "PhaseShadowReceivePrepare"},
                 {0x06080000, "PhaseForeground"},
                 {0x06080001, "PhaseQueue"},
                 {0xFFFFFFFF, "PhaseQueue"}};
    for (const auto& c : cases) {
        states->setStartPhase(c.stored);
        // The page is built anew for the selection.
        select("zone");
        // Coming back from the zone makes the page read the number set above.
        select("states");
        // The boxes are fetched in each round, because those of the previous page must not be used
        // after the selection has changed.
        std::vector<QComboBox*> phases = phaseBoxes(window);
        ASSERT_EQ(phases.size(), 2u);
        // The stored number is printed in hexadecimal on failure, which tells the cases apart.
        EXPECT_EQ(phases[0]->currentText().toStdString(), c.shown) << std::hex << c.stored;
    }
    // Showing a number stores nothing.
    EXPECT_EQ(states->getStartPhase(), 0xFFFFFFFFu);
}

} // namespace
