/*
 * Drives the editor host's pages for the tests: Writer and Reader open a database by its path, and
 * the functions find tree items and entries by name, send keys and clicks to widgets and read back
 * the texts shown. Looking up a name that nothing has gives null.
 */
#include "ShaderPagesSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "EntryManagerImpl.h"

namespace ShaderPages {

Writer::Writer(const std::string& path) : mDatabase(("file://" + path).c_str(), ZStore::ReadWrite) {}

Writer::~Writer()
{
    if (!mManager || !mDatabase)
        return;
    // The flush needs the connection, so it comes before the disconnect.
    mDatabase->flush();
    mManager->disconnect(mDatabase.get());
}

Reader::Reader(const std::string& path) : mDatabase(("file://" + path).c_str(), ZStore::ReadOnly)
{
    if (mManager && mDatabase)
        mDatabase->getNameIndex(mNames.put());
}

Reader::~Reader()
{
    // The index came from the database, so its reference is let go before the disconnect.
    mNames = nullptr;
    if (mManager && mDatabase)
        mManager->disconnect(mDatabase.get());
}

QTreeWidgetItem* itemOf(ZStudioHost::MainWindow& window, const char* name)
{
    const QList<QTreeWidgetItem*> found =
        window.objectTree()->findItems(QString::fromUtf8(name), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

ZStudioHost::EntryImpl* entryNamed(const char* name)
{
    for (const auto& entry : ZStudioHost::hostEntries()->entries()) {
        if (std::string(entry->getName()) == name)
            return entry.get();
    }
    return nullptr;
}

void typeInto(QWidget* widget, const char* text)
{
    widget->setFocus();
    // Selects the old text so that the keys typed next replace it.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Return);
}

void choose(QComboBox* box, int choice)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    // The row's rectangle is in viewport coordinates, so the click goes to the viewport and not to
    // the view.
    const QRect item = view->visualRect(view->model()->index(choice, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

QStringList textsOf(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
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

} // namespace ShaderPages
