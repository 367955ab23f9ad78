// The classes of the object store, installed when the library is loaded and removed
// when it is unloaded (library "zstore", priority 0), in the order of the library's
// class table.
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zstore/CopyContext.h"
#include "zstore/Index.h"
#include "zstore/ReverseIndex.h"
#include "zstore/Text.h"
#include "CopyContextImpl.h"
#include "DatabaseHeader.h"
#include "IndexImpl.h"
#include "IndexPages.h"
#include "ReverseIndexImpl.h"
#include "TextImpl.h"

namespace ZStore {

namespace {

constexpr const char* kLibrary = "zstore";

template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const NonAggregatable<CopyContextImpl> sCopyContext(CCopyContext::kCLSID, "ZStore::CCopyContext",
                                                    "A helper object for database copying", kLibrary);
const NonAggregatable<DatabaseHeader> sDatabaseHeader(DatabaseHeader::kCLSID, "ZStore::DatabaseHeader",
                                                      "Database header", kLibrary);
const Aggregatable<IndexNode> sIndexNode(kIndexNodeClass, "ZStore::IndexNode", "Database index page", kLibrary);
const Aggregatable<IndexImpl> sIndex(CIndex::kCLSID, "ZStore::CIndex", "Database index", kLibrary);
const Aggregatable<ReverseIndexNode> sReverseIndexNode(kReverseIndexNodeClass, "ZStore::ReverseIndexNode",
                                                       "Database index page", kLibrary);
const Aggregatable<ReverseIndexImpl> sReverseIndex(CReverseIndex::kCLSID, "ZStore::CReverseIndex",
                                                   "Database reverse index", kLibrary);
const Aggregatable<TextImpl> sText(CText::kCLSID, "ZStore::CText", "Text", kLibrary);

} // namespace

} // namespace ZStore
