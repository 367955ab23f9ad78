// The factories of the I/O library's alias schemes, persistence codecs, streams,
// media classes and log output, installed when the library is loaded and removed
// when it is unloaded, in the order of the library's class table. (The URI manager,
// the MIME table, the read cache, the cached read stream and the file scheme are
// installed in Registration.cpp.)
#include "BinaryCodecImpl.h"
#include "EncodedMedia.h"
#include "FilterStreamsImpl.h"
#include "GzipStreamImpl.h"
#include "IniStringTable.h"
#include "LocalDataProtocol.h"
#include "MemoryStreamImpl.h"
#include "PersisterImpl.h"
#include "RedirectorImpl.h"
#include "RootProtocol.h"
#include "SearchPathImpl.h"
#include "StdProtocol.h"
#include "URILoggerImpl.h"
#include "XMLCodecImpl.h"
#include "ZsdkProtocol.h"
#include "zio/BinaryCodec.h"
#include "zio/FilterStreams.h"
#include "zio/IniStringTable.h"
#include "zio/MemoryStream.h"
#include "zio/Persister.h"
#include "zio/Redirector.h"
#include "zio/SearchPath.h"
#include "zio/URILogger.h"
#include "zio/XMLCodec.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZIO {

namespace {

constexpr const char* kLibrary = "zio";

template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<RootProtocolImpl> sRootProtocol(RootProtocol::kCLSID, "ZIO::CRootProtocol", "The root URI scheme",
                                                kLibrary);
const NonAggregatable<CodecImpl> sBinaryCodec(CBinaryCodec::kCLSID, "ZIO::CBinaryCodec",
                                              "Encode and decode objects to a binary stream", kLibrary);
const NonAggregatable<XMLCodecImpl> sXMLCodec(CXMLCodec::kCLSID, "ZIO::CXMLCodec",
                                              "Encode and decode objects to an XML stream", kLibrary);
const NonAggregatable<DataStreamImpl> sDataStream(
    CDataStream::kCLSID, "ZIO::CDataStream",
    "An object which supports reading and writing to a variable-sized memory buffer", kLibrary);
const NonAggregatable<EncodingHandlerImpl> sEncodingHandler(
    EncodingHandlerImpl::kCLSID, "ZIO::CEncodingHandler",
    "Handle accessing the contents of encoded (e.g. compressed) objects", kLibrary);
const NonAggregatable<GZippedStreamImpl> sGZippedStream(kGZippedStreamClass, "ZIO::CGZippedStream",
                                                        "An object which supports gzip compressed streams", kLibrary);
const NonAggregatable<ZippedStreamImpl> sZippedStream(kZippedStreamClass, "ZIO::CZippedStream",
                                                      "An object which supports compressed streams", kLibrary);
const NonAggregatable<BufferStream> sBufferStream(kBufferStreamClass, "ZIO::CBufferStream",
                                                  "An object which adds buffering to a ReadStream", kLibrary);
const NonAggregatable<MediaRedirectorImpl> sMediaRedirector(
    MediaRedirector::kCLSID, "ZIO::CMediaRedirector", "An object which redirects MediaObject calls to another URI",
    kLibrary);
const NonAggregatable<SearchPathHandlerImpl> sSearchPathHandler(SearchPathHandler::kCLSID, "ZIO::CSearchPathHandler",
                                                                "Search for the uri in a list of paths", kLibrary);
const Singleton<ZSDKProtocolImpl> sZSDKProtocol(ZSDKProtocol::kCLSID, "ZIO::CZSDKProtocol", "The ZSDK URI scheme",
                                                kLibrary);
const Singleton<LocalDataProtocolImpl> sLocalDataProtocol(LocalDataProtocol::kCLSID, "ZIO::CLocalDataProtocol",
                                                          "The LocalData URI scheme", kLibrary);
const NonAggregatable<URILoggerImpl> sURILogger(CURILogger::kCLSID, "ZIO::CURILogger", "write log entries to a URI",
                                                kLibrary);
const NonAggregatable<IniFileStringLoader> sIniStringLoader(URIStringLoader::kIniLoaderClass,
                                                            "ZIO::CURIStringLoaderFromIniFile",
                                                            "Load strings into the StringTable from an INI file",
                                                            kLibrary);
const NonAggregatable<ObjectPersisterImpl> sObjectPersister(ObjectPersister::kCLSID, "ZIO::ObjectPersisterImpl",
                                                            "Object persister", kLibrary);
const Singleton<StdStreamProtocol> sStdStreamProtocol(StdStreamProtocol::kCLSID, "ZIO::StdStreamProtocol",
                                                      "The std URI scheme", kLibrary);

} // namespace

} // namespace ZIO
