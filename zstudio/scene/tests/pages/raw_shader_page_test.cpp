// A raw shader's page in the editor host: its state block value and its texture
// table. A structure change of the shader fills it from its shader class (every state
// and texture the class uses); a texture picked in the table is an undo step that the
// project archive keeps; removing a texture keeps its entry; a typed name adds an entry
// once; a double-clicked symbol opens its texture's entry through the host's command.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zdrawstates/States.h"
#include "zmessage/Message.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandBases.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

void writeShader(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ZUtils::Ptr<ZRender::RawShader> raw = writer.create<ZRender::RawShader>("raw", ZRender::CRawShader::kCLSID);
    ZUtils::Ptr<ZRender::ProfileShaderClass> lit =
        writer.create<ZRender::ProfileShaderClass>("lit", ZRender::CProfileShaderClass::kCLSID);
    ZUtils::Ptr<ZRender::Texture> stone = writer.create<ZRender::Texture>("stone", ZRender::CMipMapTexture::kCLSID);
    ZUtils::Ptr<ZRender::Texture> grass = writer.create<ZRender::Texture>("grass", ZRender::CMipMapTexture::kCLSID);
    ASSERT_TRUE(raw && lit && stone && grass);
    ZUtils::CSymbolManager symbols;
    lit->addTexture(symbols->intern("diffuseMap"), "Diffuse Map");
    lit->addTexture(symbols->intern("specularMap"), "Specular Map");
    lit->addState(ZDraw::StateDepthTest, 0, false, "");
    lit->addState(ZDraw::StateAlphaReference, 0, false, "");
    lit->addState(ZDraw::StateDiffuseColor, 0, true, "");
    lit->addState(ZDraw::StateWorldMatrix, 0, false, "");
    raw->setShaderClass(lit.get());
}

// The shader "raw" with the texture "stone" on its diffuse map, in a file no one may
// write.
void writeReadOnlyShader(const std::string& path)
{
    {
        ZStudioHostTest::DatabaseWriter writer(path);
        ZUtils::Ptr<ZRender::RawShader> raw = writer.create<ZRender::RawShader>("raw", ZRender::CRawShader::kCLSID);
        ZUtils::Ptr<ZRender::Texture> stone = writer.create<ZRender::Texture>("stone", ZRender::CMipMapTexture::kCLSID);
        ASSERT_TRUE(raw && stone);
        ZUtils::CSymbolManager symbols;
        ASSERT_EQ(raw->setTexture(symbols->intern("diffuseMap"), stone.get()), ZUtils::kSuccess);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
}

// The main window on a database with a raw shader the test writes.
class RawShaderPage : public ShaderPages::PagesTest {};

// What the host sends when the shader's make-up changed.
void sendStructureChanged(ZStudio::Entry* entry)
{
    ZMessage::CMessage message;
    ZUtils::Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
    message->setType(ZStudio::kEntryChangedMessage);
    message->addObjectField(ZStudio::kEntryField, entry);
    message->addUIntField(0x6001A, 0x20);
    ZStudio::getMessageService()->send(manager.get(), nullptr, message.get());
}

std::vector<std::string> tableRows(QTableWidget* table)
{
    std::vector<std::string> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        std::string text = table->item(row, 0) ? table->item(row, 0)->text().toStdString() : "";
        if (auto* choice = qobject_cast<QComboBox*>(table->cellWidget(row, 1)))
            text += "|" + choice->currentText().toStdString();
        rows.push_back(text);
    }
    return rows;
}

// The table's choice of the sampler entry (the table makes its choices anew after
// each change, and the old ones go once the events are handled).
QComboBox* choiceOf(QTableWidget* table, const char* entry)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return table->findChild<QComboBox*>(entry);
}

// Opens the choice's list and picks the text in it.
void pick(QComboBox* box, const char* text)
{
    ASSERT_NE(box, nullptr);
    const int wanted = box->findText(text);
    ASSERT_GE(wanted, 0) << text;
    box->showPopup();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(list->model()->index(wanted, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

ZUtils::Ptr<ZRender::RawShader> rawShader()
{
    ZUtils::Ptr<ZRender::RawShader> raw = ShaderPages::objectNamed<ZRender::RawShader>("raw");
    return raw;
}

std::string textureName(uint32_t symbol)
{
    ZUtils::Ptr<ZRender::Texture> texture;
    if (ZUtils::failed(rawShader()->getTexture(symbol, texture.put())) || !texture)
        return "<none>";
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZStudioHost::hostEntries()->findEntry(texture.get(), entry.put());
    return entry ? entry->getName() : "<no entry>";
}

TEST_F(RawShaderPage, FillsFromItsClassAndPicksTexturesAsUndoSteps)
{
    ASSERT_NO_FATAL_FAILURE(open("raw.zml2", writeShader));
    ZUtils::CSymbolManager symbols;
    const uint32_t diffuse = symbols->intern("diffuseMap");
    {
        window.selectItem(ShaderPages::itemOf(window, "raw"));
        auto* table = window.findChild<QTableWidget*>(ZStudio::kTextureTableName);
        ASSERT_NE(table, nullptr);
        EXPECT_NE(window.findChild<QComboBox*>(ZStudio::kRawShaderStateBlockKey), nullptr);
        EXPECT_EQ(tableRows(table), (std::vector<std::string>{"<new entry>"}));

        // The class's two textures, each without one; its states in the new block.
        sendStructureChanged(ShaderPages::entryNamed("raw"));
        EXPECT_EQ(tableRows(table),
                  (std::vector<std::string>{"Diffuse Map|<null>", "Specular Map|<null>", "<new entry>"}));
        ZUtils::Ptr<ZRender::StateBlock> block;
        ASSERT_EQ(rawShader()->getStateBlock(block.put()), ZUtils::kSuccess);
        ASSERT_TRUE(block);
        ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
        rawShader()->getShaderClass(shaderClass.put());
        for (uint32_t i = 0; i < shaderClass->getStateCount(); ++i) {
            uint32_t id = 0, index = 0;
            bool optional = false;
            const char* description = nullptr;
            shaderClass->getState(i, id, index, optional, description);
            ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> held;
            block->getStates(held.put());
            bool found = false;
            ZUtils::forEachItem(held.get(), [&](const ZUtils::SymbolPlusSlot& state) {
                found = state.symbol == id && state.slot == index;
                return !found;
            });
            EXPECT_TRUE(found) << symbols->name(id);
        }
        // The describer's defaults.
        EXPECT_TRUE(block->isStateEnabled(ZDraw::StateDepthTest, 0));
        ZDraw::Vec4f colour(0.0f);
        EXPECT_EQ(block->getState(ZDraw::StateDiffuseColor, 0, colour), ZUtils::kSuccess);
        ZDraw::Matrix4f world;
        EXPECT_EQ(block->getState(ZDraw::StateWorldMatrix, 0, world), ZUtils::kSuccess);
        EXPECT_EQ(world[0], ZDraw::Vec4f(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(world[3], ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));

        // The choices: none, embedded, then the textures by name.
        auto* choice = choiceOf(table, "diffuseMap");
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(ShaderPages::textsOf(choice), (QStringList{"<null>", "<embedded>", "grass", "stone"}));

        pick(choice, "stone");
        EXPECT_EQ(textureName(diffuse), "stone");
        EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Set raw diffuseMap to stone");
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
        EXPECT_EQ(textureName(diffuse), "<none>");
        EXPECT_EQ(tableRows(table)[0], "Diffuse Map|<null>");
        ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
        EXPECT_EQ(textureName(diffuse), "stone");
        EXPECT_EQ(tableRows(table)[0], "Diffuse Map|stone");

        // Removing keeps the entry, without a texture.
        table->selectRow(1);
        pick(choiceOf(table, "specularMap"), "grass");
        table->selectRow(1);
        auto* remove = table->findChild<QAction*>("removeTexture");
        ASSERT_NE(remove, nullptr);
        EXPECT_TRUE(remove->isEnabled());
        remove->trigger();
        EXPECT_EQ(tableRows(table)[1], "Specular Map|<null>");
        EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove specularMap from raw ");

        // A typed name adds its entry once; an empty one nothing.
        for (const char* typed : {"detailMap", "detailMap", ""}) {
            const int last = table->rowCount() - 1;
            table->setCurrentCell(last, 0);
            table->editItem(table->item(last, 0));
            auto* editor = table->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr) << typed;
            EXPECT_EQ(editor->text(), "") << typed;
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits the edit once the events are handled.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(tableRows(table), (std::vector<std::string>{"Diffuse Map|stone", "Specular Map|<null>",
                                                              "detailMap|<null>", "<new entry>"}));
        ASSERT_NO_FATAL_FAILURE(save());
    }

    // Opened again: the texture is saved and its step can still be undone.
    ASSERT_NO_FATAL_FAILURE(openWritten());
    EXPECT_EQ(textureName(diffuse), "stone");
    ASSERT_TRUE(ZStudioHost::hostActions()->canUndo());
    // Remove, then the pick of the specular map, then the pick of the diffuse map.
    for (int step = 0; step < 3; ++step)
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess) << step;
    EXPECT_EQ(textureName(diffuse), "<none>");
}

// Double-clicking a symbol's name opens its texture's entry (the host's open command
// selects it); a symbol without a texture, and the "<new entry>" row, open nothing.
TEST_F(RawShaderPage, ADoubleClickedSymbolOpensItsTexture)
{
    ASSERT_NO_FATAL_FAILURE(open("raw.zml2", writeShader));
    window.selectItem(ShaderPages::itemOf(window, "raw"));
    auto* table = window.findChild<QTableWidget*>(ZStudio::kTextureTableName);
    ASSERT_NE(table, nullptr);
    sendStructureChanged(ShaderPages::entryNamed("raw"));
    pick(choiceOf(table, "diffuseMap"), "stone");
    ASSERT_EQ(tableRows(table), (std::vector<std::string>{"Diffuse Map|stone", "Specular Map|<null>", "<new entry>"}));
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ASSERT_TRUE(selection);
    const auto selected = [&] {
        ZUtils::Ptr<ZStudio::Entry> entry;
        return selection->getCount() == 1 && ZUtils::succeeded(selection->getEntry(0, entry.put())) ? entry : nullptr;
    };

    // A person's double click: a click, then the second press.
    auto doubleClick = [table](int row) {
        const QPoint cell = table->visualItemRect(table->item(row, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
    };
    doubleClick(1);
    doubleClick(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(selected().get(), static_cast<ZStudio::Entry*>(ShaderPages::entryNamed("raw")));
    doubleClick(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return selected().get() == ShaderPages::entryNamed("stone"); }, 2000))
        << "the texture's entry was not opened";
}

// The shader of a database file that cannot be written lists its symbols with their
// textures but offers no "<new entry>" row, no choice and no "Remove from textures".
TEST_F(RawShaderPage, AReadOnlyEntryOffersNoChange)
{
    ASSERT_NO_FATAL_FAILURE(open("raw.zml2", writeReadOnlyShader));
    window.selectItem(ShaderPages::itemOf(window, "raw"));
    auto* table = window.findChild<QTableWidget*>(ZStudio::kTextureTableName);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(tableRows(table), (std::vector<std::string>{"diffuseMap|stone"}));
    EXPECT_FALSE(choiceOf(table, "diffuseMap")->isEnabled());
    auto* remove = table->findChild<QAction*>("removeTexture");
    ASSERT_NE(remove, nullptr);
    table->selectRow(0);
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(remove->isEnabled());
    ::chmod(path.c_str(), 0644);
}

} // namespace
