#include "LodParameters.h"

namespace HV {

LodParameters& lodParameters()
{
    static LodParameters sParameters;
    return sParameters;
}

} // namespace HV
