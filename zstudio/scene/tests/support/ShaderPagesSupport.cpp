/*
 * Drives the editor host's window as a person would and turns what it shows into plain texts that
 * tests can compare. The free functions wire nodes into a zone, work combo boxes, and read lists
 * and entries. The fixture's methods act on one window and on the host's shared action manager,
 * whose step count stands for the changes made. A test calls open() first, since that stores the
 * writer that saveAndLeave() needs later.
 */
#include "ShaderPagesSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zscene/Zone.h"
#include "zutils/Symbol.h"

namespace ShaderPages {

uint32_t symbol(const char* text)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(text) : 0;
}

void place(ZScene::Zone* zone, ZScene::Node* node, ZScene::Node* parent)
{
    ASSERT_TRUE(zone && node);
    // Declared outside the branch because parent may point to the root, which this reference has
    // to hold until the input is connected.
    ZUtils::Ptr<ZScene::Node> root;
    if (!parent) {
        ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
        parent = root.get();
    }
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(zone->addNode(node), ZUtils::kSuccess);
}

std::string parentSourceOf(const char* name)
{
    ZUtils::Ptr<ZScene::Node> node = objectNamed<ZScene::Node>(name), source;
    uint32_t id = 0, slot = 0;
    // A name that finds no node, a failed read and an unconnected input all give the same text.
    if (!node || ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)) || !source)
        return "<none>";
    ZUtils::Ptr<ZStudioHost::EntryImpl> holder = ZStudioHost::hostEntries()->entryOf(source.get());
    return holder ? holder->getName() : "<unlisted>";
}

void choose(QComboBox* box, int choice)
{
    // The list has to be open before its rows can be clicked, and the scroll has to come before
    // visualRect, which gives the row's place in the view as it is scrolled now.
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->scrollTo(view->model()->index(choice, 0));
    const QRect item = view->visualRect(view->model()->index(choice, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

void chooseText(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated only for a person's choice, not for setCurrentIndex, so it is emitted
    // here for the handlers that listen to it.
    emit box->activated(index);
    QCoreApplication::processEvents();
}

QStringList textsOf(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; box && i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QStringList namesOf(QTreeWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

std::vector<std::string> rowsOf(QWidget& parent, const char* name)
{
    std::vector<std::string> texts;
    auto* list = parent.findChild<QTreeWidget*>(name);
    if (!list)
        return {"no list"};
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList columns;
        for (int column = 0; column < list->columnCount(); ++column)
            columns << item->text(column);
        std::string row = columns.join("|").toStdString();
        // An item has data for this role only if a check state was set, which tells a row without
        // a check box from an unchecked one. A checked row with columns A and B reads "[x] A|B".
        if (item->data(0, Qt::CheckStateRole).isValid())
            row = (item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") + row;
        texts.push_back(row);
    }
    return texts;
}

void PagesTest::open(const char* file, Write write)
{
    mWrite = write;
    WindowOnDatabaseTest::open(file, write);
}

void PagesTest::openWritten()
{
    std::string problem;
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.show();
}

void PagesTest::select(const char* name)
{
    ASSERT_NO_FATAL_FAILURE(selectEntry(window, name));
}

void PagesTest::selectItem(QTreeWidgetItem* item)
{
    window.selectItem(item);
    // Cleared after the selection, so that steps() counts only what the test does from here on.
    ZStudioHost::hostActions()->clear();
}

void PagesTest::type(QWidget* widget, const char* text)
{
    ASSERT_NE(widget, nullptr);
    typeInto(widget, text);
    QCoreApplication::processEvents();
}

uint32_t PagesTest::steps() const
{
    return ZStudioHost::hostActions()->stepCount();
}

ZUtils::Result PagesTest::undo()
{
    return ZStudioHost::hostActions()->undo();
}

ZUtils::Result PagesTest::redo()
{
    return ZStudioHost::hostActions()->redo();
}

void PagesTest::save()
{
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
}

void PagesTest::saveAndReopen()
{
    ASSERT_NO_FATAL_FAILURE(save());
    ASSERT_NO_FATAL_FAILURE(openWritten());
}

void PagesTest::saveAndLeave()
{
    ASSERT_NO_FATAL_FAILURE(save());
    ASSERT_NE(mWrite, nullptr);
    // The second file has its own name in the same folder, so the file at path stays as save()
    // wrote it while the window moves on to the other database.
    const std::string other = folder / "other.zml2";
    ASSERT_NO_FATAL_FAILURE(mWrite(other));
    std::string problem;
    ASSERT_TRUE(window.openDatabase(other, &problem)) << problem;
}

} // namespace ShaderPages
