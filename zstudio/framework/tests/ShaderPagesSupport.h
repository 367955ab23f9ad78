// What the tests of the editors' pages share: a database written through the store
// (objects made by class id and named), the objects of a saved database read back,
// the tree item and entry of a name in the editor host's window, typing into a widget
// and choosing from a combo box as a person does, and the texts a combo box or a list
// shows.
#pragma once

#include <string>

#include <QStringList>
#include <QWidget>

#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "zutils/Ptr.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace ZStudioHost {
class EntryImpl;
}

namespace ShaderPages {

// A new database at the path; its objects are stored when the writer goes.
class Writer {
public:
    explicit Writer(const std::string& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // A new object of the class named `name`; null when it cannot be made.
    template <class I>
    ZUtils::Ptr<I> create(const char* name, const ZUtils::UUID& classId)
    {
        ZUtils::Ptr<I> object;
        if (mDatabase)
            mDatabase->createObject(0, name, classId, I::kIID, object.putVoid());
        return object;
    }

private:
    ZStore::CDatabaseManager mManager;
    ZStore::CDatabase mDatabase;
};

// A saved database opened read-only.
class Reader {
public:
    explicit Reader(const std::string& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    ZStore::Index* names() const { return mNames.get(); }
    template <class I>
    ZUtils::Ptr<I> object(const char* name)
    {
        ZUtils::Ptr<I> found;
        if (mNames)
            mNames->getObject(name, I::kIID, found.putVoid());
        return found;
    }

private:
    ZStore::CDatabaseManager mManager;
    ZStore::CDatabase mDatabase;
    ZUtils::Ptr<ZStore::Index> mNames;
};

QTreeWidgetItem* itemOf(ZStudioHost::MainWindow& window, const char* name);
ZStudioHost::EntryImpl* entryNamed(const char* name);
// Selects all, types the text and presses Return.
void typeInto(QWidget* widget, const char* text);
// Chooses the entry in the box's open list with the mouse.
void choose(QComboBox* box, int choice);
// The box's entries, in order.
QStringList textsOf(QComboBox* box);
// The first column of the list's top-level items, in order.
QStringList namesOf(QTreeWidget* list);

} // namespace ShaderPages
