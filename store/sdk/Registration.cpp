// The classes of the object store, installed when the library is loaded and removed
// when it is unloaded (library "zstore", priority 0), in the order of the library's
// class table.
#include "ClipImpl.h"
#include "ClipPacket.h"
#include "ClipScheme.h"
#include "ClipSetImpl.h"
#include "CopyContextImpl.h"
#include "DatabaseHeader.h"
#include "DatabaseManagerImpl.h"
#include "FileDatabase.h"
#include "IndexImpl.h"
#include "IndexPages.h"
#include "MemoryDatabase.h"
#include "ObjectCache.h"
#include "QueryImpl.h"
#include "Resolvers.h"
#include "ReverseIndexImpl.h"
#include "SetImpl.h"
#include "SetNode.h"
#include "StoreOptionsImpl.h"
#include "TextImpl.h"
#include "XMLDatabase.h"
#include "zstore/Clip.h"
#include "zstore/CopyContext.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Query.h"
#include "zstore/ReverseIndex.h"
#include "zstore/Set.h"
#include "zstore/StoreOptions.h"
#include "zstore/Text.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZStore {

namespace {

// Passed to every registration below, so that all the classes are filed under one library name.
constexpr const char* kLibrary = "zstore";

// For objects that stand alone, such as databases, queries and resolvers: each creation gives a
// new one, which no stored object's entry can aggregate.
template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// For classes of which all users share one object. Whatever such an object keeps between calls is
// seen by every one of them, so state that belongs to a single caller has no place in it.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
// For objects that can live inside a stored object's entry. Aggregation is what lets a stored clip
// or text answer a query for Storable with the entry that holds it.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// Objects at namespace scope in one source file are constructed in the order written and destroyed
// in reverse, so moving a line changes the order in which classes are installed and removed.
const Singleton<AppOptionImpl> sApplicationOptions(CApplicationOptions::kCLSID, "ZStore::CApplicationOptions",
                                                   "ZStore Application options", kLibrary);
// A clip created by a database finds that database through its entry. One created alone has no
// entry, and keeps all its packets inline.
const Aggregatable<ClipImpl> sClip(CClip::kCLSID, "ZStore::CClip", "Clip", kLibrary);
const Aggregatable<ClipSetImpl> sClipSet(CClipSet::kCLSID, "ZStore::CClipSet", "ClipSet", kLibrary);
// The trailing 10 is given for this class alone; the other registrations leave that argument out.
const Singleton<ClipHandler> sClipHandler(ClipHandler::kCLSID, "ZStore::ClipHandler", "The clip URI scheme", kLibrary,
                                          10);
// Stored packets are created by the database under this class id (see ClipImpl::addPacket). Inline
// packets are made with new and do not pass through this factory.
const Aggregatable<PacketImpl> sPacket(PacketImpl::kCLSID, "ZStore::PacketImpl", "Packet", kLibrary);
const NonAggregatable<CopyContextImpl> sCopyContext(CCopyContext::kCLSID, "ZStore::CCopyContext",
                                                    "A helper object for database copying", kLibrary);
const NonAggregatable<DatabaseHeader> sDatabaseHeader(DatabaseHeader::kCLSID, "ZStore::DatabaseHeader",
                                                      "Database header", kLibrary);
// One shared manager lets a database connected by one library be found by another; separate
// managers would each know only their own.
const Singleton<DatabaseManagerImpl> sDatabaseManager(CDatabaseManager::kCLSID, "ZStore::CDatabaseManager",
                                                      "Manages connected databases", kLibrary);
const Aggregatable<IndexNode> sIndexNode(kIndexNodeClass, "ZStore::IndexNode", "Database index page", kLibrary);
const Aggregatable<IndexImpl> sIndex(CIndex::kCLSID, "ZStore::CIndex", "Database index", kLibrary);
// The registered name has a C that the implementing class lacks, as with the other database
// classes below, so a search for one spelling misses the other.
const NonAggregatable<MemoryDatabase> sMemoryDatabase(MemoryDatabase::kCLSID, "ZStore::CMemoryDatabase",
                                                      "A database of objects in local memory", kLibrary);
const NonAggregatable<NoDbResolver> sNoDbResolver(NoDbResolver::kCLSID, "ZStore::CNoDbResolver", "Non-Resolver",
                                                  kLibrary);
const NonAggregatable<ObjectCacheImpl> sObjectCache(ObjectCacheImpl::kCLSID, "ZStore::CObjectCache", "Object Cache",
                                                    kLibrary);
const NonAggregatable<LoadListener> sLoadListener(LoadListener::kCLSID, "ZStore::CLoadListener", "LoadListener",
                                                  kLibrary);
const NonAggregatable<AndQueryImpl> sAndQuery(CAndQuery::kCLSID, "ZStore::CAndQuery", "AndQuery", kLibrary);
const NonAggregatable<OrQueryImpl> sOrQuery(COrQuery::kCLSID, "ZStore::COrQuery", "OrQuery", kLibrary);
const NonAggregatable<NotQueryImpl> sNotQuery(CNotQuery::kCLSID, "ZStore::CNotQuery", "NotQuery", kLibrary);
const NonAggregatable<ClassQueryImpl> sClassQuery(CClassQuery::kCLSID, "ZStore::CClassQuery", "ClassQuery", kLibrary);
const NonAggregatable<NameQueryImpl> sNameQuery(CNameQuery::kCLSID, "ZStore::CNameQuery", "NameQuery", kLibrary);
const NonAggregatable<InterfaceQueryImpl> sInterfaceQuery(CInterfaceQuery::kCLSID, "ZStore::CInterfaceQuery",
                                                          "InterfaceQuery", kLibrary);
const NonAggregatable<GlobQueryImpl> sGlobQuery(CGlobQuery::kCLSID, "ZStore::CGlobQuery", "GlobQuery", kLibrary);
const Singleton<QueryCompilerImpl> sQueryCompiler(CQueryCompiler::kCLSID, "ZStore::CQueryCompiler", "QueryCompiler",
                                                  kLibrary);
// Shares its description with the page of the plain index; the class id and the name tell the two
// apart.
const Aggregatable<ReverseIndexNode> sReverseIndexNode(kReverseIndexNodeClass, "ZStore::ReverseIndexNode",
                                                       "Database index page", kLibrary);
const Aggregatable<ReverseIndexImpl> sReverseIndex(CReverseIndex::kCLSID, "ZStore::CReverseIndex",
                                                   "Database reverse index", kLibrary);
const Aggregatable<SetImpl> sSet(CSet::kCLSID, "ZStore::CSet", "Set", kLibrary);
const Aggregatable<SetNode> sSetNode(SetNode::kCLSID, "ZStore::SetNode", "SetNode", kLibrary);
// newText depends on this entry: CText asks for the class by id, and without an object newText
// returns kFailure.
const Aggregatable<TextImpl> sText(CText::kCLSID, "ZStore::CText", "Text", kLibrary);
const NonAggregatable<ZFileDatabase> sZFileDatabase(ZFileDatabase::kCLSID, "ZStore::CZFileDatabase",
                                                    "A database using a Z file for storage", kLibrary);
const NonAggregatable<XMLDatabase> sXMLDatabase(XMLDatabase::kCLSID, "ZStore::CXMLDatabase",
                                                "A database of XML encoded objects", kLibrary);

} // namespace

} // namespace ZStore
