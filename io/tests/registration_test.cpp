// Every class of the I/O library is created by its class id, as its registration
// describes it (the table in the library's order).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EncodedMedia.h"
#include "IOTestSupport.h"
#include "StdProtocol.h"
#include "zio/AliasProtocol.h"
#include "zio/BinaryCodec.h"
#include "zio/FilterStreams.h"
#include "zio/IOClasses.h"
#include "zio/IniStringTable.h"
#include "zio/MemoryStream.h"
#include "zio/Persister.h"
#include "zio/ReadCache.h"
#include "zio/Redirector.h"
#include "zio/SearchPath.h"
#include "zio/URILogger.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"

namespace {

using ZUtils::Ptr;

// What the registration of one class has to say. The name, the singleton flag and the interfaces
// are each compared with the factory or with objects it makes.
struct Row {
    ZUtils::UUID clsid;
    const char* name;
    bool singleton;
    // Each of these has to be found, but the class may report others too without failing.
    std::vector<ZUtils::UUID> interfaces; // besides Unknown
};

// The test walks these rows, so a class is checked only once it has a row here. A changed class
// name, interface list or singleton flag has to be changed here as well.
std::vector<Row> table()
{
    using namespace ZIO;
    return {
        {CCacheReadStream::kCLSID,
         "ZIO::CCacheReadStream",
         false,
         {ReadStream::kIID, CacheReadStream::kIID, CacheReader::kIID}},
        {CURIManager::kCLSID, "ZIO::CURIManager", true, {URIManager::kIID}},
        {kStdMimeProviderClass, "ZIO::StdMimeProviderImpl", true, {FileMimeProvider::kIID}},
        {RootProtocol::kCLSID, "ZIO::CRootProtocol", true, {URIHandler::kIID, AliasProtocol::kIID, RootProtocol::kIID}},
        {CReadCache::kCLSID,
         "ZIO::CReadCache",
         true,
         {ReadCache::kIID, ZUtils::UUID::literal("{A7427346-28A3-11DC-9900-0019D1030FFD}")}},
        {CBinaryCodec::kCLSID, "ZIO::CBinaryCodec", false, {Codec::kIID}},
        {CXMLCodec::kCLSID, "ZIO::CXMLCodec", false, {Codec::kIID}},
        {CDataStream::kCLSID, "ZIO::CDataStream", false, {DataStream::kIID, ReadStream::kIID, WriteStream::kIID}},
        {EncodingHandlerImpl::kCLSID, "ZIO::CEncodingHandler", false, {URIHandler::kIID}},
        {kGZippedStreamClass, "ZIO::CGZippedStream", false, {ReadStream::kIID, LayeredReadStream::kIID}},
        {kZippedStreamClass, "ZIO::CZippedStream", false, {ReadStream::kIID, LayeredReadStream::kIID}},
        {kBufferStreamClass, "ZIO::CBufferStream", false, {ReadStream::kIID, LayeredReadStream::kIID}},
        {MediaRedirector::kCLSID,
         "ZIO::CMediaRedirector",
         false,
         {MediaObject::kIID, MediaRedirector::kIID, Persistent::kIID}},
        {SearchPathHandler::kCLSID, "ZIO::CSearchPathHandler", false, {URIHandler::kIID, SearchPathHandler::kIID}},
        {ZSDKProtocol::kCLSID, "ZIO::CZSDKProtocol", true, {URIHandler::kIID, AliasProtocol::kIID, ZSDKProtocol::kIID}},
        {LocalDataProtocol::kCLSID,
         "ZIO::CLocalDataProtocol",
         true,
         {URIHandler::kIID, AliasProtocol::kIID, LocalDataProtocol::kIID}},
        {CURILogger::kCLSID, "ZIO::CURILogger", false, {ZUtils::Logger::kIID, URILogger::kIID}},
        {URIStringLoader::kIniLoaderClass, "ZIO::CURIStringLoaderFromIniFile", false, {URIStringLoader::kIID}},
        {ObjectPersister::kCLSID,
         "ZIO::ObjectPersisterImpl",
         false,
         {MediaHandlerRegistrar::kIID, MediaHandler::kIID, ObjectPersister::kIID}},
        {kFileProtocolClass, "ZIO::FileProtocol", true, {URIHandler::kIID}},
        {StdStreamProtocol::kCLSID, "ZIO::StdStreamProtocol", true, {URIHandler::kIID}},
    };
}

TEST(IORegistration, EveryClassIsMadeByItsClassIdAndDescribedAsRegistered)
{
    ZUtils::CFactoryManager manager;
    for (const Row& row : table()) {
        SCOPED_TRACE(row.name);
        Ptr<ZUtils::ClassFactoryExt> factory;
        // The factory describes the class without making an object, so the description is checked
        // first and the objects after it.
        ASSERT_EQ(manager->getFactoryExt(row.clsid, factory.put()), ZUtils::kSuccess);
        EXPECT_STREQ(factory->className(), row.name);
        EXPECT_STREQ(factory->libraryName(), "zio");
        EXPECT_EQ(factory->priority(), 0u);
        std::vector<ZUtils::UUID> reported;
        for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
            ZUtils::UUID id{};
            factory->getInterface(i, id);
            reported.push_back(id);
        }
        // Unknown is left out of the rows because every class has to report it.
        EXPECT_NE(std::find(reported.begin(), reported.end(), ZUtils::Unknown::kIID), reported.end());
        for (const ZUtils::UUID& id : row.interfaces)
            EXPECT_NE(std::find(reported.begin(), reported.end(), id), reported.end()) << id.toString().utf8();

        // Both objects are held at the same time. If the first were let go before the second was
        // made, its address could be used again, and two objects could pass for a singleton.
        Ptr<ZUtils::Unknown> first, second;
        ASSERT_EQ(ZUtils::PtrBase::createInstance(row.clsid, nullptr, ZUtils::Unknown::kIID, first.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_EQ(ZUtils::PtrBase::createInstance(row.clsid, nullptr, ZUtils::Unknown::kIID, second.putVoid()),
                  ZUtils::kSuccess);
        // The same pointer twice for a singleton, two different ones for all other classes.
        EXPECT_EQ(first.get() == second.get(), row.singleton);
        // The factory's list is only a claim; here the object itself has to answer for each
        // interface in the row.
        for (const ZUtils::UUID& id : row.interfaces) {
            Ptr<ZUtils::Unknown> face;
            EXPECT_EQ(first->queryInterface(id, face.putVoid()), ZUtils::kSuccess) << id.toString().utf8();
        }

        // An outer object asks for the new one to be made as a part of it. These classes do not
        // support that, so creation has to fail with its own result and leave the pointer null.
        Ptr<ZUtils::Unknown> outer = first;
        void* aggregated = nullptr;
        ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
        EXPECT_EQ(ZUtils::PtrBase::createInstance(row.clsid, outer.get(), ZUtils::Unknown::kIID, &aggregated),
                  ZUtils::kNoAggregation);
        EXPECT_EQ(aggregated, nullptr);
    }
}

// Looks from the other side: it starts from the interface and asks which classes offer it, without
// naming them first.
TEST(IORegistration, SchemeHandlersAreTheClassesThatReportURIHandler)
{
    ZUtils::CFactoryManager manager;
    Ptr<ZUtils::EnumUnknown> classes;
    ASSERT_EQ(manager->enumClasses(ZIO::URIHandler::kIID, classes.put()), ZUtils::kSuccess);
    std::vector<ZUtils::UUID> found;
    ZUtils::forEachOffering<ZUtils::ClassFactoryExt>(classes.get(), [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::UUID id{};
        // A factory that cannot give its class id is passed over, so it can only show up as an id
        // missing below.
        if (ZUtils::succeeded(factory->getCLSID(id)))
            found.push_back(id);
    });
    // These are the rows of table() that list URIHandler, so a new scheme handler belongs in both
    // places. Handlers found beyond these do no harm, since each id is only searched for.
    for (const ZUtils::UUID& id :
         {ZIO::RootProtocol::kCLSID, ZIO::EncodingHandlerImpl::kCLSID, ZIO::SearchPathHandler::kCLSID,
          ZIO::ZSDKProtocol::kCLSID, ZIO::LocalDataProtocol::kCLSID, ZIO::kFileProtocolClass,
          ZIO::StdStreamProtocol::kCLSID})
        EXPECT_NE(std::find(found.begin(), found.end(), id), found.end()) << id.toString().utf8();
}

} // namespace
