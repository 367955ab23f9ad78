// The classes of the YAML library, installed while the library is loaded.
#include "YAMLAliasImpl.h"
#include "YAMLIteratorImpl.h"
#include "YAMLMappingImpl.h"
#include "YAMLPairImpl.h"
#include "YAMLReadStreamImpl.h"
#include "YAMLScalarImpl.h"
#include "YAMLSequenceImpl.h"
#include "YAMLWriteStreamImpl.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Makes the library's nine classes creatable by class id. Each constant below pairs a kCLSID with
// a factory for the implementation class, and its constructor runs with the library's other static
// initialisers. Code such as createIterator can then make an object from the id alone, without
// naming the Impl class.
constexpr const char* kLibrary = "yaml";

// T is the implementation class; the id and names passed to the constructor say what it is
// registered as.
template <class T>
using Registration = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// Nothing reads these objects: they exist for what their constructors do.
const Registration<YAMLScalarImpl> sScalar(CYAMLScalar::kCLSID, "HV::CYAMLScalar", "YAMLScalar", kLibrary);
const Registration<YAMLSequenceImpl> sSequence(CYAMLSequence::kCLSID, "HV::CYAMLSequence", "YAMLSequence", kLibrary);
const Registration<YAMLMappingImpl> sMapping(CYAMLMapping::kCLSID, "HV::CYAMLMapping", "YAMLMapping", kLibrary);
const Registration<YAMLAliasImpl> sAlias(CYAMLAlias::kCLSID, "HV::CYAMLAlias", "YAMLAlias", kLibrary);
const Registration<YAMLPairImpl> sPair(CYAMLPair::kCLSID, "HV::CYAMLPair", "YAMLPair", kLibrary);
// YAMLMappingImpl::createIterator makes its iterator through this id and returns kFailure when
// that yields nothing.
const Registration<YAMLPairIteratorImpl> sPairIterator(CYAMLPairIterator::kCLSID, "HV::CYAMLPairIterator",
                                                       "YAMLPairIterator", kLibrary);
const Registration<YAMLNodeIteratorImpl> sNodeIterator(CYAMLNodeIterator::kCLSID, "HV::CYAMLNodeIterator",
                                                       "YAMLNodeIterator", kLibrary);
const Registration<YAMLReadStreamImpl> sReadStream(CYAMLReadStream::kCLSID, "HV::CYAMLReadStream", "YAMLYAMLReadStream",
                                                   kLibrary);
const Registration<YAMLWriteStreamImpl> sWriteStream(CYAMLWriteStream::kCLSID, "HV::CYAMLWriteStream",
                                                     "YAMLWriteStream", kLibrary);

} // namespace

} // namespace HV
