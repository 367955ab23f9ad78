// A float as the editors' tables and lists show it: at most six significant digits,
// in the C locale ("0.5", "1e+06").
//
//     cell->setText(ZStudio::numberText(value));
#pragma once

#include <QString>

namespace ZStudio {

inline QString numberText(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

} // namespace ZStudio
