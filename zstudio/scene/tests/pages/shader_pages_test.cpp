// The pages of the shaders, shader classes, programs and filters in the editor host: a
// database made here holds one object of each kind; each page holds the rows the type
// shows, with the values read from the object; object choices offer only the objects
// of the kind the value takes; a pick is one undo step; the read-only lists follow
// the object.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostDescriptions.h"
#include "HostGroups.h"
#include "ShaderPagesSupport.h"
#include "zdrawstates/States.h"
#include "zrender/ComplexShader.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderPrograms.h"
#include "zrender/Texture.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ShaderPages::rowsOf;

// The gtest ASSERT macros need a void function and return from this one alone, so a failure here
// has to be caught by the ASSERT_NO_FATAL_FAILURE in SetUp. The names and values set below are
// repeated as literals in the tests; changing one here means changing the expected rows there.
void writeShaders(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ZUtils::CSymbolManager symbols;
    ZUtils::Ptr<ZRender::SimpleShader> rock =
        writer.create<ZRender::SimpleShader>("rock", ZRender::CSimpleShader::kCLSID);
    ZUtils::Ptr<ZRender::UIShader> hud = writer.create<ZRender::UIShader>("hud", ZRender::CUIShader::kCLSID);
    ZUtils::Ptr<ZRender::ProfileShaderClass> profiled =
        writer.create<ZRender::ProfileShaderClass>("profiled", ZRender::CProfileShaderClass::kCLSID);
    ZUtils::Ptr<ZRender::ShaderClass> nothing =
        writer.create<ZRender::ShaderClass>("nothing", ZRender::CNullShaderClass::kCLSID);
    ZUtils::Ptr<ZRender::SinglePhaseShaderClass> fixed =
        writer.create<ZRender::SinglePhaseShaderClass>("fixed", ZRender::CFixedFunctionClass::kCLSID);
    ZUtils::Ptr<ZRender::Texture> stone = writer.create<ZRender::Texture>("stone", ZRender::CMipMapTexture::kCLSID);
    ZUtils::Ptr<ZRender::ShaderProgram> program =
        writer.create<ZRender::ShaderProgram>("program", ZRender::CGLSLShaderProgram::kCLSID);
    ZUtils::Ptr<ZRender::ShaderFilter> filter =
        writer.create<ZRender::ShaderFilter>("filter", ZRender::CShaderFilter::kCLSID);
    // Checked before any setter runs, since the lines below dereference these pointers without
    // further tests.
    ASSERT_TRUE(rock && hud && profiled && nothing && fixed && stone && program && filter);
    // The shader keeps a shininess only with a specular colour.
    rock->setSpecularColor(ZDraw::Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
    rock->setShininess(8.0f);
    rock->setDepthWrite(false);
    rock->setDiffuseColor(ZDraw::Vec4f(0.5f, 0.25f, 0.0f, 1.0f));
    // A fixed-function class rather than a profile one. The reference test expects exactly this
    // object, and the instance test relies on its not being among the classes offered.
    rock->setShaderClass(fixed.get());
    // Modes count from 0, so 1 is the second choice on the page, "Transparent".
    hud->setMode(1);
    profiled->setClassName(symbols->intern("lit"));
    // The arguments come back as the columns of a row: 2, 0, 0, false is shown as
    // "Vec3f|Position|0|", and 1, 9, 1, true as "Vec2f|Texture|1|optional". The second field added
    // is expected as the first row.
    profiled->addField(2, 0, 0, false);
    profiled->addField(1, 9, 1, true);
    profiled->addTexture(symbols->intern("diffuseMap"), "The surface colour");
    fixed->setPhase(3);
    // The order tells three sortings apart: as added it is B, a, C; ignoring case it would be a,
    // B, C; by bytes it is B (66), C (67), a (97), which is what the macro test expects.
    for (const char* name : {"B", "a", "C"}) {
        ZRender::ShaderMacro macro;
        macro.name = name;
        // A value of its own for "a" shows that a value moves together with its name when the rows
        // are sorted.
        macro.value = name[0] == 'a' ? "x" : "1";
        program->addMacro(macro);
    }
    // Added in reverse of the alphabet, so the expected "fog", "shadows" cannot come from
    // insertion order.
    filter->addVariable(symbols->intern("shadows"));
    filter->addVariable(symbols->intern("fog"));
    ZRender::StateComparator depth;
    // Type 1 is shown as "boolean", and the value is then read from boolValue.
    depth.type = 1;
    depth.value.boolValue = true;
    filter->addComparator(ZDraw::StateDepthTest, 0, depth);
    ZRender::StateComparator colour;
    // Type 4 is shown as "vec4f". The four different components make a swapped or dropped one
    // visible in the text "[ 1, 0.5, 0, 2]".
    colour.type = 4;
    colour.value.vec4fValue[0] = 1.0f;
    colour.value.vec4fValue[1] = 0.5f;
    colour.value.vec4fValue[2] = 0.0f;
    colour.value.vec4fValue[3] = 2.0f;
    filter->addComparator(ZDraw::StateFogColor, 0, colour);
    ZRender::StateComparator whole;
    // No value is set for this type: its row reads "unknown" with an empty last column. The index
    // 2 passed below shows that the second column is not a constant 0.
    whole.type = 6;
    filter->addComparator(ZDraw::StateClearStencil, 2, whole);
}

// The group a handler builds for an entry, shown by the host's own handlers (for the
// types whose class the host has no description of: profile shader classes and
// programs are described by other editors).
class HandlerPage {
public:
    // If the entry is not found or the handler cannot be created, the constructor returns early
    // and the page stays empty, with a groupCount() of 0. Otherwise the handler fills mPage with
    // controls, and each control is then asked for the handler that shows it inside mWidget.
    HandlerPage(const ZUtils::UUID& handlerClass, const ZUtils::UUID& interfaceId, const char* entryName)
    {
        ZUtils::Ptr<ZStudio::SceneHandler> handler;
        ZStudioHost::EntryImpl* entry = ShaderPages::entryNamed(entryName);
        if (!entry || ZUtils::failed(handler.create(handlerClass)))
            return;
        handler->createControls(interfaceId, entry, static_cast<ZStudio::InterfaceControlGroup*>(mPage.get()));
        // Wraps mWidget as the parent for what the control handlers make, so that rowsOf can find
        // the lists by name beneath it.
        ZUtils::Ptr<ZStudioHost::WidgetParent> inside = ZStudioHost::widgetParent(&mWidget);
        for (uint32_t i = 0; i < mPage->controlCount(); ++i) {
            ZUtils::Ptr<ZStudio::ControlHandler> shown;
            // A control that yields no handler is skipped and the others are still shown. The
            // handlers are kept in mHandlers because the lists must go on following notifyChanged
            // after the constructor has returned.
            if (ZUtils::succeeded(mPage->control(i)->createHandler(inside.get(), shown.put())) && shown)
                mHandlers.push_back(shown);
        }
    }
    // Counts what the scene handler built, whether or not a control could be shown.
    uint32_t groupCount() { return mPage->controlCount(); }
    QWidget& widget() { return mWidget; }

private:
    // Members are destroyed in reverse order: first the handlers, then the page, and last the
    // widget they were shown in. Keep this order when adding members.
    QWidget mWidget;
    ZUtils::Ptr<ZStudioHost::ControlGroupImpl> mPage = ZUtils::make<ZStudioHost::ControlGroupImpl>();
    std::vector<ZUtils::Ptr<ZStudio::ControlHandler>> mHandlers;
};

class ShaderPagesTest : public ShaderPages::PagesTest {
protected:
    // gtest makes a new fixture for each test, so the changes one test makes to the objects do not
    // reach the next. A fatal failure inside open ends SetUp, and the test body is then not run.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("shaders.zml2", writeShaders)); }
    // Searches the main window, so it needs a select() first; lists shown by a HandlerPage are
    // read with rowsOf on that page's own widget.
    std::vector<std::string> rows(const char* listName) { return rowsOf(window, listName); }
    QStringList choices(const char* key) { return ShaderPages::textsOf(window.findChild<QComboBox*>(key)); }
};

TEST_F(ShaderPagesTest, ASimpleShaderShowsItsFourteenValuesInOrder)
{
    select("rock");
    // The keys double as Qt object names, which is how findChild locates the rows. Their order in
    // this array is the order expected from top to bottom.
    const char* keys[] = {"zstudio:scene:ShaderDepthWrite",          "zstudio:scene:ShaderDepthTest",
                          "zstudio:scene:ShaderVertexAlpha",         "zstudio:scene:ShaderVertexColor",
                          "zstudio:scene:SimpleShaderAdditiveBlend", "zstudio:scene:SimpleShaderAlphaMask",
                          "zstudio:scene:SimpleShaderDiffuseColor",  "zstudio:scene:SimpleShaderDiffuseMap",
                          "zstudio:scene:SimpleShaderSpecularColor", "zstudio:scene:SimpleShaderSpecularMap",
                          "zstudio:scene:SimpleShaderNormalMap",     "zstudio:scene:SimpleShaderShininess",
                          "zstudio:scene:SimpleShaderAmbientColor",  "zstudio:scene:SimpleShaderEmissiveColor"};
    QWidget* previous = nullptr;
    for (const char* key : keys) {
        auto* widget = window.findChild<QWidget*>(key);
        // Fatal, because the widget is dereferenced right below and the shininess lookup after the
        // loop relies on its having been found.
        ASSERT_NE(widget, nullptr) << key;
        EXPECT_TRUE(widget->isEnabled()) << key;
        // Page order: each row below the one before.
        if (previous) {
            // Both positions are mapped to the window, since y values relative to different
            // parents could not be compared.
            EXPECT_GT(widget->mapTo(&window, QPoint()).y(), previous->mapTo(&window, QPoint()).y()) << key;
        }
        previous = widget;
    }
    auto* shininess =
        window.findChild<QWidget*>("zstudio:scene:SimpleShaderShininess")->findChild<QDoubleSpinBox*>("number");
    EXPECT_DOUBLE_EQ(shininess->value(), 8.0);
    EXPECT_DOUBLE_EQ(shininess->minimum(), 0.0);
    // The maps offer textures only.
    EXPECT_EQ(choices("zstudio:scene:SimpleShaderDiffuseMap"), (QStringList{"<none>", "stone (Mipmapped texture)"}));

    ZUtils::Ptr<ZRender::SimpleShader> rock = ShaderPages::objectNamed<ZRender::SimpleShader>("rock");
    auto* map = window.findChild<QComboBox*>("zstudio:scene:SimpleShaderDiffuseMap");
    QTest::keyClick(map, Qt::Key_Down);
    ZUtils::Ptr<ZRender::Texture> picked;
    rock->getDiffuseMap(picked.put());
    EXPECT_TRUE(picked);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    // Cleared first, so that a texture left from the earlier read cannot be taken for the result
    // after the undo.
    picked = nullptr;
    rock->getDiffuseMap(picked.put());
    EXPECT_FALSE(picked);
    // The undo has to reach the combo box as well as the shader.
    EXPECT_EQ(map->currentIndex(), 0);
}

TEST_F(ShaderPagesTest, ASimpleShaderRefersToItsClass)
{
    ZUtils::Ptr<ZStudio::SceneHandler> handler;
    ASSERT_EQ(handler.create(ZStudio::kSimpleShaderHandlerClass), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZStudioHost::EntryImpl* rock = ShaderPages::entryNamed("rock");
    // The handler is called directly, without a page. The result arrives as a plain Unknown and is
    // queried for ObjectSet before its entries can be read.
    ASSERT_EQ(handler->getReferencedObjects(ZRender::SimpleShader::kIID, rock, nullptr, nullptr, found.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ObjectSet> set;
    ASSERT_EQ(set.query(found.get()), ZUtils::kSuccess);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < set->getCount(); ++i) {
        ZUtils::Ptr<ZStudio::Entry> entry;
        set->getEntry(i, entry.put());
        names.push_back(entry->getName());
    }
    EXPECT_EQ(names, std::vector<std::string>{"fixed"});
    // Another id gives nothing.
    ZUtils::Ptr<ZUtils::Unknown> none;
    handler->getReferencedObjects(ZRender::ShaderInstance::kIID, rock, nullptr, nullptr, none.put());
    EXPECT_FALSE(none);
}

TEST_F(ShaderPagesTest, AShaderInstanceOffersOnlyProfileShaderClasses)
{
    select("rock");
    // The database also holds the shader classes "nothing" and "fixed"; both must be missing here.
    EXPECT_EQ(choices(ZStudio::kShaderInstanceClassKey),
              (QStringList{"<none>", "profiled (Shader profile reference)"}));
    // The fixed-function class it has is none of those: "<none>" is shown.
    EXPECT_EQ(window.findChild<QComboBox*>(ZStudio::kShaderInstanceClassKey)->currentIndex(), 0);
}

TEST_F(ShaderPagesTest, AUserInterfaceShaderPicksItsModeByNumber)
{
    select("hud");
    auto* mode = window.findChild<QComboBox*>(ZStudio::kUIShaderModeKey);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(choices(ZStudio::kUIShaderModeKey), (QStringList{"Replace", "Transparent", "Additive", "AlphaMask"}));
    EXPECT_EQ(mode->currentText(), "Transparent");
    ZUtils::Ptr<ZRender::UIShader> hud = ShaderPages::objectNamed<ZRender::UIShader>("hud");
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();
    // End jumps from index 1 to index 3 and passes over "Additive", so a single step is expected,
    // and the index itself is the mode number stored in the shader.
    QTest::keyClick(mode, Qt::Key_End);
    EXPECT_EQ(hud->getMode(), 3u);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(hud->getMode(), 1u);
    EXPECT_EQ(mode->currentText(), "Transparent");
    EXPECT_EQ(choices(ZStudio::kUIShaderTextureKey), (QStringList{"<none>", "stone (Mipmapped texture)"}));
}

TEST_F(ShaderPagesTest, AShaderClassListsItsFieldsAndTextures)
{
    HandlerPage profiled(ZStudio::kShaderClassHandlerClass, ZRender::ShaderClass::kIID, "profiled");
    EXPECT_EQ(rowsOf(profiled.widget(), ZStudio::kFieldListName),
              (std::vector<std::string>{"Vec2f|Texture|1|optional", "Vec3f|Position|0|"}));
    EXPECT_EQ(rowsOf(profiled.widget(), ZStudio::kTextureListName),
              (std::vector<std::string>{"diffuseMap|The surface colour"}));
    // The fields follow a change told about their own entry only.
    ZUtils::Ptr<ZRender::ProfileShaderClass> shaderClass =
        ShaderPages::objectNamed<ZRender::ProfileShaderClass>("profiled");
    // Changes the object directly, so the list is out of date until a notification arrives: a
    // change told about "rock" leaves it at two rows, one about "profiled" brings it to three. The
    // new field, "Color4b", sorts ahead of both "Vec" rows.
    shaderClass->addField(6, 6, 0, false);
    ZStudioHost::hostEntries()->notifyChanged(ShaderPages::entryNamed("rock"));
    EXPECT_EQ(rowsOf(profiled.widget(), ZStudio::kFieldListName).size(), 2u);
    ZStudioHost::hostEntries()->notifyChanged(ShaderPages::entryNamed("profiled"));
    EXPECT_EQ(rowsOf(profiled.widget(), ZStudio::kFieldListName),
              (std::vector<std::string>{"Color4b|Color|0|", "Vec2f|Texture|1|optional", "Vec3f|Position|0|"}));
    // A class with neither gets no group.
    select("nothing");
    // The page in profiled is still alive and has a list of this name, but its widget is not a
    // child of the window, so this search cannot find it.
    EXPECT_EQ(window.findChild<QTreeWidget*>(ZStudio::kFieldListName), nullptr);
    // The fixed-function class has fields and textures, but no profile: no texture rows.
    select("fixed");
    // Checks merely that there are fields, without fixing which ones the fixed-function class
    // reports.
    EXPECT_FALSE(rows(ZStudio::kFieldListName).empty());
    EXPECT_EQ(rows(ZStudio::kTextureListName), std::vector<std::string>{});
    auto* phase = window.findChild<QWidget*>(ZStudio::kSinglePhaseRenderPhaseKey);
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(phase->findChild<QSpinBox*>("number")->value(), 3);
}

TEST_F(ShaderPagesTest, AProgramListsItsMacrosSortedByBytes)
{
    {
        // The block ends this page before the macros of the program are changed below.
        HandlerPage page(ZStudio::kShaderProgramHandlerClass, ZRender::ShaderProgram::kIID, "program");
        // "B" and "C" sort before "a".
        EXPECT_EQ(rowsOf(page.widget(), ZStudio::kMacroListName), (std::vector<std::string>{"B|1", "C|1", "a|x"}));
    }
    // Another id builds nothing.
    EXPECT_EQ(
        HandlerPage(ZStudio::kShaderProgramHandlerClass, ZRender::SinglePhaseShaderClass::kIID, "program").groupCount(),
        0u);
    ZUtils::Ptr<ZRender::ShaderProgram> program = ShaderPages::objectNamed<ZRender::ShaderProgram>("program");
    // No notification is sent after this change; the new page made below reads the macros as it is
    // built.
    program->clearMacros();
    ZRender::ShaderMacro macro;
    macro.name = "ONLY";
    macro.value = "2";
    program->addMacro(macro);
    HandlerPage page(ZStudio::kShaderProgramHandlerClass, ZRender::ShaderProgram::kIID, "program");
    EXPECT_EQ(rowsOf(page.widget(), ZStudio::kMacroListName), (std::vector<std::string>{"ONLY|2"}));
}

TEST_F(ShaderPagesTest, AFilterListsItsVariablesAndComparators)
{
    select("filter");
    EXPECT_EQ(rows(ZStudio::kVariableListName), (std::vector<std::string>{"fog", "shadows"}));
    // Rows are ordered by state name, not as added, which was depth test, fog colour, clear
    // stencil.
    EXPECT_EQ(rows(ZStudio::kStateFilterListName),
              (std::vector<std::string>{"ZDraw::StateClearStencil|2|unknown|", "ZDraw::StateDepthTest|0|boolean|true",
                                        "ZDraw::StateFogColor|0|vec4f|[ 1, 0.5, 0, 2]"}));
    // A change told by the host reaches the lists.
    ZUtils::Ptr<ZRender::ShaderFilter> filter;
    ZStudioHost::EntryImpl* entry = ShaderPages::entryNamed("filter");
    entry->getObject(ZRender::ShaderFilter::kIID, filter.putVoid());
    ZUtils::CSymbolManager symbols;
    // The filter is changed behind the host's back, with no action involved, so the list learns of
    // "water" through the notifyChanged below.
    filter->addVariable(symbols->intern("water"));
    ZStudioHost::hostEntries()->notifyChanged(entry);
    EXPECT_EQ(rows(ZStudio::kVariableListName), (std::vector<std::string>{"fog", "shadows", "water"}));
}

} // namespace
