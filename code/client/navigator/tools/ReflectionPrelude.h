// Read first when the engine headers are preprocessed for the reflection data builder.
// The standard headers are empty then (only the engine's own declarations remain), so
// the fixed-size integers are declared here; each interface's identifier reaches the
// builder as its declaration of the interface id.
#pragma once

typedef signed char int8_t;
typedef short int16_t;
typedef int int32_t;
typedef long long int64_t;
typedef unsigned char uint8_t;
typedef unsigned short uint16_t;
typedef unsigned int uint32_t;
typedef unsigned long long uint64_t;
typedef unsigned long size_t;

#include "zutils/Unknown.h"

#undef Z_INTERFACE
#define Z_INTERFACE(Self, Base, idText) ZCOM_IID(idText)
