// The classes of the draw library, installed while the library is loaded (library
// "zdraw").
#include "ShaderStateDescriberImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZDraw {

namespace {

// One describer for every caller, made on the first request.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ShaderStateDescriberImpl>> sDescriber(
    CShaderStateDescriber::kCLSID, "ZDraw::CShaderStateDescriber", "Describer of ShaderStates", "zdraw");

} // namespace

} // namespace ZDraw
