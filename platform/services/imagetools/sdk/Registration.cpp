// The classes of the image tools, installed while the library is loaded.
#include <utility>

#include "BC3PixelFormat.h"
#include "CubeSourceImpl.h"
#include "J2kCodec.h"
#include "JpegCodec.h"
#include "MemoryImageImpl.h"
#include "MimeProviderImpl.h"
#include "PixelFormatImpl.h"
#include "PngCodec.h"
#include "zutils/FactoryRegistration.h"

namespace ZImageTools {

namespace {

// Passed with each registration below, so the classes are all entered under one library name.
constexpr const char* kLibrary = "zimagetools";

// For classes with one shared object: asking for the same class id again gives the same pointer,
// which the format tests rely on.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
// For classes that hold the state of one image or one file: a request makes an object of its own.
template <class T>
using Made = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// One singleton a pixel format: equal formats are the very same object.
template <uint32_t Index>
struct PixelFormatRegistration : Singleton<PixelFormatClass<Index>> {
    // Class id and name come from row Index of the format table, the same number that picks
    // PixelFormatClass<Index>, so the table's rows and the classes must keep the same order.
    PixelFormatRegistration()
        : Singleton<PixelFormatClass<Index>>(pixelFormatTable(nullptr)[Index].classId,
                                             pixelFormatTable(nullptr)[Index].className, "A pixel format", kLibrary)
    {}
};

// Declared without a body, because just the specialization below, which can unpack the indices, is
// used.
template <class Sequence>
struct PixelFormatRegistrations;
// Unpacks the sequence into base classes: indices 0, 1, 2 would give the bases
// PixelFormatRegistration<0>, <1> and <2>, constructed in that order.
template <uint32_t... Index>
struct PixelFormatRegistrations<std::integer_sequence<uint32_t, Index...>> : PixelFormatRegistration<Index>... {};

// Constructing this one object runs the constructors of all its bases, and so registers the
// formats 0 to kPixelFormatCount - 1.
const PixelFormatRegistrations<std::make_integer_sequence<uint32_t, kPixelFormatCount>> sPixelFormats;

// The block format has a class of its own rather than a PixelFormatClass<Index>, so it is
// registered by hand, still as a singleton.
const Singleton<BC3PixelFormat> sBC3Format(kFormatDXT5, "ZImageTools::CPixelFormatDXT5", "A pixel format", kLibrary);
const Made<MemoryImageImpl> sImage(kCLSIDImage, "ZImageTools::CImage", "A memory image", kLibrary);
const Singleton<MimeProviderImpl> sMimeProvider(kCLSIDMimeProvider, "ZImageTools::CMimeProvider",
                                                "The image file types", kLibrary);
const Made<PngSource> sPngSource(kCLSIDPngSource, "ZImageTools::CPngSource", "PNG reader", kLibrary);
const Made<PngDestination> sPngDestination(kCLSIDPngDestination, "ZImageTools::CPngDestination", "PNG writer",
                                           kLibrary);
const Made<JpegSource> sJpegSource(kCLSIDJpegSource, "ZImageTools::CJpegSource", "JPEG reader", kLibrary);
const Made<JpegDestination> sJpegDestination(kCLSIDJpegDestination, "ZImageTools::CJpegDestination", "JPEG writer",
                                             kLibrary);
const Made<J2kSource> sJ2kSource(kCLSIDJ2kSource, "ZImageTools::CJ2kSource", "J2K reader", kLibrary);
const Made<J2kDestination> sJ2kDestination(kCLSIDJ2kDestination, "ZImageTools::CJ2kDestination", "J2K writer",
                                           kLibrary);
const Made<CubeSourceImpl> sCubeSource(kCLSIDCubeSource, "ZImageTools::CCubeSource", "Cube map of six faces", kLibrary);

} // namespace

} // namespace ZImageTools
