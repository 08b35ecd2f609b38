#pragma once
// The 6-byte real nearest a value, so that tests can write R6(0.25) where a
// stored real is wanted.

#include "core/real6.h"

inline Real6 R6(long double v)
{
    return *Real6::FromValue(v);
}
