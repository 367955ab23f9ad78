// A state block's page in the editor host: a database made here holds a block with
// states of every value type; the page shows one row per held state in id and index
// order, each with the editor of its type and the value read from the block; a
// choice picked and a number typed are one undo step each, a derived state cannot be
// edited, and the saved database holds the changes. A colour state edited on the block
// of a raw shader changes what the shader's preview draws.
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zdrawstates/States.h"
#include "zrender/Shader.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zsscene/ShaderEditor.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zstore/DatabaseManager.h"

namespace {

using ZRender::StateBlock;

void writeBlock(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ZUtils::Ptr<StateBlock> block = writer.create<StateBlock>("block", ZRender::CStateBlock::kCLSID);
    ASSERT_TRUE(block);
    // Added out of order: the page orders them.
    block->setState(ZDraw::StateDiffuseColor, 0xFFFFFFFFu, ZDraw::Vec4f(1.0f, 0.5f, 0.25f, 1.0f));
    block->setState(ZDraw::StateStencilFunction, 1, 3);
    block->setState(ZDraw::StateStencilFunction, 0, 1);
    block->setState(ZDraw::StateDepthTest, 0xFFFFFFFFu, 1);
    block->setState(ZDraw::StateAlphaReference, 0xFFFFFFFFu, 0.5f);
    block->setState(ZDraw::StateWorldViewMatrix, 0xFFFFFFFFu, ZDraw::Matrix4f());
    block->setState(ZDraw::StateWorldMatrix, 0xFFFFFFFFu, ZDraw::Matrix4f());
    block->setState(ZDraw::StateSourceBlendFactor, 0xFFFFFFFFu, 6);
}

ZUtils::Ptr<StateBlock> openBlock()
{
    return ShaderPages::objectNamed<StateBlock>("block");
}

// The main window on a database of blocks the test writes.
class StateBlockPage : public ShaderPages::PagesTest {};

std::vector<std::string> rowLabels(QWidget* box)
{
    std::vector<std::string> labels;
    for (QLabel* label : box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        labels.push_back(label->text().toStdString());
    return labels;
}

TEST_F(StateBlockPage, ShowsEachHeldStateWithTheEditorOfItsType)
{
    ASSERT_NO_FATAL_FAILURE(open("blocks.zml2", writeBlock));
    ASSERT_NO_FATAL_FAILURE(ShaderPages::selectEntry(window, "block", "Rendering state"));
    auto* box = window.findChild<QWidget*>(ZStudio::kStateBlockBoxName);
    ASSERT_NE(box, nullptr);

    // Id order, then index; a state held twice carries its index.
    EXPECT_EQ(rowLabels(box), (std::vector<std::string>{"WorldMatrix", "WorldViewMatrix", "DepthTest", "AlphaReference",
                                                        "Stencil function [0]", "Stencil function [1]",
                                                        "Source blend factor", "Diffuse color"}));

    // Each value type with its editor and the block's value.
    const struct {
        const char* name;
        const char* widgetClass;
        bool editable;
    } editors[] = {
        {"ZDraw::StateWorldMatrix", "QTableWidget", true},     {"ZDraw::StateWorldViewMatrix", "QTableWidget", false},
        {"ZDraw::StateDiffuseColor", "QWidget", true},         {"ZDraw::StateDepthTest", "QCheckBox", true},
        {"ZDraw::StateAlphaReference", "QWidget", true},       {"ZDraw::StateStencilFunction[0]", "QComboBox", true},
        {"ZDraw::StateStencilFunction[1]", "QComboBox", true}, {"ZDraw::StateSourceBlendFactor", "QComboBox", true},
    };
    for (const auto& editor : editors) {
        auto* widget = box->findChild<QWidget*>(editor.name);
        ASSERT_NE(widget, nullptr) << editor.name;
        EXPECT_STREQ(widget->metaObject()->className(), editor.widgetClass) << editor.name;
        EXPECT_EQ(widget->isEnabled(), editor.editable) << editor.name;
    }
    EXPECT_TRUE(box->findChild<QCheckBox*>("ZDraw::StateDepthTest")->isChecked());
    EXPECT_EQ(box->findChild<QComboBox*>("ZDraw::StateStencilFunction[0]")->currentText(), "less than");
    EXPECT_EQ(box->findChild<QComboBox*>("ZDraw::StateStencilFunction[1]")->currentText(), "less than or equal to");
    EXPECT_EQ(box->findChild<QComboBox*>("ZDraw::StateSourceBlendFactor")->currentText(), "source alpha");
    EXPECT_EQ(box->findChild<QComboBox*>("ZDraw::StateSourceBlendFactor")->count(), 10);
    EXPECT_EQ(box->findChild<QWidget*>("ZDraw::StateDiffuseColor")->findChild<QLineEdit*>("colour")->text(),
              "#ffff8040");
    EXPECT_DOUBLE_EQ(
        box->findChild<QWidget*>("ZDraw::StateAlphaReference")->findChild<QDoubleSpinBox*>("number")->value(), 0.5);

    // Tooltips: the state's help and, for flags and numbers, its default.
    std::map<std::string, QString> tips;
    for (QLabel* label : box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        tips[label->text().toStdString()] = label->toolTip();
    EXPECT_TRUE(tips["DepthTest"].endsWith(" (default: true)")) << tips["DepthTest"].toStdString();
    EXPECT_TRUE(tips["Stencil function [0]"].endsWith(" (default: 7)")) << tips["Stencil function [0]"].toStdString();
    EXPECT_FALSE(tips["Diffuse color"].contains("default:")) << tips["Diffuse color"].toStdString();
    EXPECT_FALSE(tips["WorldMatrix"].contains("default:")) << tips["WorldMatrix"].toStdString();
}

TEST_F(StateBlockPage, EditsAreUndoStepsAndAreSaved)
{
    ASSERT_NO_FATAL_FAILURE(open("blocks.zml2", writeBlock));
    int32_t stored = 0;
    float reference = 0.0f;
    {
        window.selectItem(ShaderPages::itemOf(window, "block"));
        auto* box = window.findChild<QWidget*>(ZStudio::kStateBlockBoxName);
        ASSERT_NE(box, nullptr);
        ZUtils::Ptr<StateBlock> block = openBlock();
        ASSERT_TRUE(block);

        // "greater than or equal to" stores 6, as one step.
        auto* function = box->findChild<QComboBox*>("ZDraw::StateStencilFunction[1]");
        ASSERT_NE(function, nullptr);
        ShaderPages::stepTo(function, 6);
        block->getState(ZDraw::StateStencilFunction, 1, stored);
        EXPECT_EQ(stored, 6);
        block->getState(ZDraw::StateStencilFunction, 0, stored);
        EXPECT_EQ(stored, 1);
        const uint32_t steps = ZStudioHost::hostActions()->stepCount();
        EXPECT_GE(steps, 1u);

        ShaderPages::typeInto(
            box->findChild<QWidget*>("ZDraw::StateAlphaReference")->findChild<QDoubleSpinBox*>("number"), "0.75");
        block->getState(ZDraw::StateAlphaReference, 0xFFFFFFFFu, reference);
        EXPECT_FLOAT_EQ(reference, 0.75f);
        EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps + 1);

        auto* depthTest = box->findChild<QCheckBox*>("ZDraw::StateDepthTest");
        // On the box itself (the check box has no text).
        QTest::mouseClick(depthTest, Qt::LeftButton, {}, QPoint(6, depthTest->height() / 2));
        EXPECT_FALSE(block->isStateEnabled(ZDraw::StateDepthTest, 0xFFFFFFFFu));
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
        EXPECT_TRUE(block->isStateEnabled(ZDraw::StateDepthTest, 0xFFFFFFFFu));
        EXPECT_TRUE(box->findChild<QCheckBox*>("ZDraw::StateDepthTest")->isChecked());
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
        block->getState(ZDraw::StateAlphaReference, 0xFFFFFFFFu, reference);
        EXPECT_FLOAT_EQ(reference, 0.5f);
        ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
        block->getState(ZDraw::StateAlphaReference, 0xFFFFFFFFu, reference);
        EXPECT_FLOAT_EQ(reference, 0.75f);

        // A matrix cell that holds no number changes nothing; a number is an undo step.
        auto* matrix = box->findChild<QTableWidget*>("ZDraw::StateWorldMatrix");
        ASSERT_NE(matrix, nullptr);
        const uint32_t before = ZStudioHost::hostActions()->stepCount();
        matrix->item(0, 3)->setText("abc");
        ZDraw::Matrix4f world;
        block->getState(ZDraw::StateWorldMatrix, 0xFFFFFFFFu, world);
        EXPECT_EQ(world[0].w, 0.0f);
        EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before);
        EXPECT_EQ(matrix->item(0, 3)->text(), "0");
        matrix->item(0, 3)->setText("2.5");
        block->getState(ZDraw::StateWorldMatrix, 0xFFFFFFFFu, world);
        EXPECT_EQ(world[0].w, 2.5f);
        EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Change WorldMatrix");
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
        block->getState(ZDraw::StateWorldMatrix, 0xFFFFFFFFu, world);
        EXPECT_EQ(world[0].w, 0.0f);
        ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);

        block = nullptr;
        ASSERT_NO_FATAL_FAILURE(saveAndLeave());
    }
    ZStudioHostTest::DatabaseReader reader(path);
    ZUtils::Ptr<StateBlock> saved = reader.object<StateBlock>("block");
    ASSERT_TRUE(saved);
    saved->getState(ZDraw::StateStencilFunction, 1, stored);
    EXPECT_EQ(stored, 6);
    saved->getState(ZDraw::StateAlphaReference, 0xFFFFFFFFu, reference);
    EXPECT_FLOAT_EQ(reference, 0.75f);
    EXPECT_TRUE(saved->isStateEnabled(ZDraw::StateDepthTest, 0xFFFFFFFFu));
}

// A raw shader "raw" of the fixed-function class with the block "block": lit, its
// diffuse colour red.
void writeRawShader(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto fixed = writer.create<ZRender::ShaderClass>("fixed", ZRender::CFixedFunctionClass::kCLSID);
    auto raw = writer.create<ZRender::RawShader>("raw", ZRender::CRawShader::kCLSID);
    auto block = writer.create<StateBlock>("block", ZRender::CStateBlock::kCLSID);
    ASSERT_TRUE(fixed && raw && block);
    raw->setShaderClass(fixed.get());
    block->setState(ZDraw::StateLighting, 0, int32_t{1});
    block->setState(ZDraw::StateDiffuseColor, 0, ZDraw::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    raw->setStateBlock(block.get());
}

// The raw shader's preview, drawn again by selecting the shader: the largest excess
// of red over green and of green over red among its pixels.
struct Tint {
    int red = -1;
    int green = -1;
};

Tint previewTint(ZStudioHost::MainWindow& window, const char* name)
{
    window.selectItem(ShaderPages::itemOf(window, "raw"));
    auto* preview = window.findChild<QLabel*>(ZStudio::kShaderRenderName);
    if (!preview || preview->pixmap().isNull())
        return {};
    const QImage picture = preview->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* keep = std::getenv("Z_SHADER_PREVIEW_PNG"))
        picture.save(QString::fromStdString(std::string(keep) + "/" + name + ".png"));
    Tint tint{0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            tint.red = std::max(tint.red, qRed(pixel) - qGreen(pixel));
            tint.green = std::max(tint.green, qGreen(pixel) - qRed(pixel));
        }
    }
    return tint;
}

// The diffuse colour typed on the block's page, as one step, turns the ball of the
// raw shader's preview from red to green; undone, it is red again.
TEST_F(StateBlockPage, AStateEditChangesTheDrawnPreview)
{
    ASSERT_NO_FATAL_FAILURE(open("raw.zml2", writeRawShader));
    Tint tint = previewTint(window, "red");
    EXPECT_GT(tint.red, 100);
    EXPECT_LT(tint.green, 10);

    window.selectItem(ShaderPages::itemOf(window, "block"));
    auto* box = window.findChild<QWidget*>(ZStudio::kStateBlockBoxName);
    ASSERT_NE(box, nullptr);
    auto* diffuse = box->findChild<QWidget*>("ZDraw::StateDiffuseColor[0]");
    ASSERT_NE(diffuse, nullptr);
    auto* colour = diffuse->findChild<QLineEdit*>("colour");
    ASSERT_NE(colour, nullptr);
    const uint32_t before = ZStudioHost::hostActions()->stepCount();
    ShaderPages::typeInto(colour, "#ff00ff00");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), before + 1);
    tint = previewTint(window, "green");
    EXPECT_GT(tint.green, 100);
    EXPECT_LT(tint.red, 10);

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    tint = previewTint(window, "undone-red");
    EXPECT_GT(tint.red, 100);
    EXPECT_LT(tint.green, 10);
}

} // namespace

namespace {

// With View > Expanded Rows the page is built again with a row per component of a
// vector state, each edited alone as one step; the other states keep their one row.
TEST_F(StateBlockPage, ExpandedRowsEditAColoursComponentsOneByOne)
{
    ASSERT_NO_FATAL_FAILURE(open("blocks.zml2", writeBlock));
    window.selectItem(ShaderPages::itemOf(window, "block"));
    auto* expanded = window.findChild<QAction*>("expandedRows");
    ASSERT_NE(expanded, nullptr);
    expanded->trigger();
    auto* box = window.findChild<QWidget*>(ZStudio::kStateBlockBoxName);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(rowLabels(box),
              (std::vector<std::string>{"WorldMatrix", "WorldViewMatrix", "DepthTest", "AlphaReference",
                                        "Stencil function [0]", "Stencil function [1]", "Source blend factor",
                                        "Diffuse color x", "Diffuse color y", "Diffuse color z", "Diffuse color w"}));
    const double read[] = {1.0, 0.5, 0.25, 1.0};
    for (int i = 0; i < 4; ++i) {
        auto* part = box->findChild<QDoubleSpinBox*>(QStringLiteral("ZDraw::StateDiffuseColor.%1").arg(i));
        ASSERT_NE(part, nullptr) << i;
        EXPECT_DOUBLE_EQ(part->value(), read[i]) << i;
    }
    ZUtils::Ptr<StateBlock> block = openBlock();
    ASSERT_TRUE(block);
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();
    ShaderPages::typeInto(box->findChild<QDoubleSpinBox*>("ZDraw::StateDiffuseColor.1"), "0.75");
    ZDraw::Vec4f colour;
    block->getState(ZDraw::StateDiffuseColor, 0xFFFFFFFFu, colour);
    EXPECT_FLOAT_EQ(colour.x, 1.0f);
    EXPECT_FLOAT_EQ(colour.y, 0.75f);
    EXPECT_FLOAT_EQ(colour.z, 0.25f);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps + 1);
    // Back to one row per state.
    expanded->trigger();
    box = window.findChild<QWidget*>(ZStudio::kStateBlockBoxName);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(rowLabels(box).back(), "Diffuse color");
}

} // namespace
