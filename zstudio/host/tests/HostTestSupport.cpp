#include "HostTestSupport.h"

#include <stdlib.h>

#include <QCoreApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"

namespace HostTest {

namespace {

ZUtils::Ptr<ZStudioHostTest::Sample> createSample(ZStore::Database* database, const char* name)
{
    ZUtils::Ptr<ZStudioHostTest::Sample> sample;
    EXPECT_TRUE(ZUtils::succeeded(database->createObject(0, name, ZStudioHostTest::kSampleClass,
                                                         ZStudioHostTest::Sample::kIID, sample.putVoid())));
    return sample;
}

} // namespace

std::string binFolder()
{
    // The tests' folder lies beside the programs' one.
    const char* folder = getenv("Z_TEST_BIN_DIR");
    return folder ? folder : (QCoreApplication::applicationDirPath() + "/../bin").toStdString();
}

void writeSamples(const std::string& path)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(manager && database);
    ZUtils::Ptr<ZStudioHostTest::Sample> first = createSample(database.get(), "first");
    ZUtils::Ptr<ZStudioHostTest::Sample> second = createSample(database.get(), "second");
    ASSERT_TRUE(first && second);
    first->setLevel(2.0f);
    first->setCount(3);
    first->setTitle("One");
    second->setTitle("Two");
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    manager->disconnect(database.get());
}

StoredSample readSample(const std::string& path, const char* name)
{
    StoredSample read;
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZStudioHostTest::Sample> sample;
    if (!manager || !database || ZUtils::failed(database->getNameIndex(names.put())) ||
        ZUtils::failed(names->getObject(name, ZStudioHostTest::Sample::kIID, sample.putVoid())) || !sample) {
        ADD_FAILURE() << "no sample " << name << " in " << path;
        return read;
    }
    read.level = sample->getLevel();
    read.count = sample->getCount();
    read.title = sample->getTitle();
    read.shown = sample->getShown();
    ZUtils::Ptr<ZStudioHostTest::Sample> partner;
    sample->getPartner(partner.put());
    ZUtils::Ptr<ZStore::Storable> stored;
    if (partner && ZUtils::succeeded(stored.query(partner.get())))
        read.partner = names->getName(stored->getOid());
    ZMath::Matrix4f placement;
    sample->getPlacement(placement);
    read.placement30 = placement[3].x;
    sample.reset();
    partner.reset();
    stored.reset();
    manager->disconnect(database.get());
    return read;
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

ZUtils::Ptr<ZStudioHostTest::Sample> sampleNamed(const char* name)
{
    ZUtils::Ptr<ZStudioHostTest::Sample> sample;
    if (ZStudioHost::EntryImpl* entry = entryNamed(name))
        entry->getObject(ZStudioHostTest::Sample::kIID, sample.putVoid());
    return sample;
}

} // namespace HostTest
