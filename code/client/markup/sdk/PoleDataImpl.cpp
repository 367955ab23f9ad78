#include "PoleDataImpl.h"

namespace HV {} // namespace HV
