// CArray: the dialog library's growable array template, on the same base as CStringArray.
#pragma once

#include "compat/cstring.h"

template <typename T, typename ARG = const T&>
class CArray : public ZrSimpleArray<T> {};
