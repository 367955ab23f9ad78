// The plan pages' icons: a 16 by 16 picture of one character per pixel and its colours
// ("c colour" lines of an XPM text), registered with the host's icon registry under a
// key, small as drawn and large with every pixel doubled.
#pragma once

#include <string>
#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

// The XPM text of the picture, each pixel drawn `scale` times in both directions.
std::string xpmOf(const std::vector<const char*>& rows, const std::vector<std::string>& colours, int scale);

ZUtils::Ptr<ZStudio::Icon> pictureIcon(const char* key, const std::vector<const char*>& rows,
                                       const std::vector<std::string>& colours);

} // namespace ZShowPlan
