// Visibility of the mathematics library's exported classes, functions and data.
#pragma once

#define ZMATH_API __attribute__((visibility("default")))
