// What the tests of the editors' pages share: nodes placed in a zone of a database the
// test writes, an object of a saved database read back, the tree item, entry, object
// and parent's entry of a name in the editor host's window, a value's widget on the
// page, typing into a widget and choosing from a combo box as a person does, the texts
// a combo box or a list shows, a text's symbol id, and the fixture of a main window on
// a database the test writes.
#pragma once

#include <stdint.h>

#include <string>
#include <type_traits>
#include <vector>

#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohosttest/OpenEntries.h"
#include "zstudiohosttest/PageInput.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "zstudiohosttest/WindowOnDatabase.h"
#include "zutils/Ptr.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ZScene {
class Node;
class Zone;
} // namespace ZScene

namespace ShaderPages {

// The id of the text in the engine's symbol table (0 without the table).
uint32_t symbol(const char* text);
// Adds the node to the zone under `parent` (the zone's root when null): the node's world
// matrix is fed by the parent's.
void place(ZScene::Zone* zone, ZScene::Node* node, ZScene::Node* parent = nullptr);

// Runs `read` on the object named `name` of the database opened again from the file
// (with the database's names, or the reader for its other objects, when `read` takes
// them).
template <class I, class F>
void readStored(const std::string& path, const char* name, F read)
{
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<I> object = database.object<I>(name);
    ASSERT_TRUE(object) << name;
    if constexpr (std::is_invocable_v<F, I*, ZStudioHostTest::DatabaseReader&>)
        read(object.get(), database);
    else if constexpr (std::is_invocable_v<F, I*, ZStore::Index*>)
        read(object.get(), database.names());
    else
        read(object.get());
}

using ZStudioHostTest::entryNamed;
using ZStudioHostTest::itemOf;
using ZStudioHostTest::selectEntry;
using ZStudioHostTest::objectNamed;
// The name of the entry of the node that feeds the parent input of the node named
// `name`: "<none>" without one, "<unlisted>" when no entry holds it.
std::string parentSourceOf(const char* name);

using ZStudioHostTest::stepTo;
using ZStudioHostTest::typeInto;
using ZStudioHostTest::valueWidget;
// Chooses the entry in the box's open list with the mouse (a long list shows it first).
void choose(QComboBox* box, int choice);
// Takes the box's entry of the text as the box takes a choice: made current and
// activated.
void chooseText(QComboBox* box, const QString& text);
// The box's entries, in order (none without a box).
QStringList textsOf(QComboBox* box);
// The first column of the list's top-level items, in order.
QStringList namesOf(QTreeWidget* list);
// Each row of the list named `name` under the parent: its column texts joined by "|",
// a check box's state first ("[x] " or "[ ] ") when the row has one; {"no list"}
// without the list.
std::vector<std::string> rowsOf(QWidget& parent, const char* name);

// A main window on a database the test writes, shown; its changes are counted as the
// host's undo steps.
class PagesTest : public ZStudioHostTest::WindowOnDatabaseTest {
protected:
    // Writes the database to the file of the test's folder and opens it.
    void open(const char* file, Write write);
    // Opens `path`, written already.
    void openWritten();
    // Shows the pages of the tree item of the name.
    void select(const char* name);
    // Shows the object's pages, forgets the steps so far and hands out its engine object.
    template <class I>
    ZUtils::Ptr<I> select(const char* name)
    {
        QTreeWidgetItem* item = itemOf(window, name);
        EXPECT_NE(item, nullptr) << name;
        if (!item)
            return {};
        selectItem(item);
        return objectNamed<I>(name);
    }
    // The widget of kind W in the row of the key: the row's own widget when it is one,
    // else its child named `name` (its first of the kind without a name).
    template <class W>
    W* part(const char* key, const char* name = nullptr)
    {
        auto* row = window.findChild<QWidget*>(key);
        if (!row)
            return nullptr;
        if (auto* own = qobject_cast<W*>(row))
            return own;
        return name ? row->findChild<W*>(name) : row->findChild<W*>();
    }
    // Types into the widget as typeInto does and lets the page take it.
    void type(QWidget* widget, const char* text);

    uint32_t steps() const;
    ZUtils::Result undo();
    ZUtils::Result redo();
    void save();
    // Saves, then opens the saved file again.
    void saveAndReopen();
    // Saves, then opens another database written the same way, so that the saved file
    // is read as written.
    void saveAndLeave();

private:
    // Selects the item and clears the undo steps.
    void selectItem(QTreeWidgetItem* item);

    Write mWrite = nullptr;
};

} // namespace ShaderPages
