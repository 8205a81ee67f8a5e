// Formulas out of Python objects, as the bytes the engine reads: a str as UTF-8, bytes as they
// are. Called with Python's lock held.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>
#include <vector>

#include "python/batch.h"

// The bytes of one formula given as str or bytes; false for any other object. The lone
// surrogates of a str decoded with "surrogateescape" (a file's bytes that are not UTF-8) are
// the bytes they stand for, so such a line reads as quorvane-calc reads it. `formula` may point
// into the object or into `scratch`.
bool FormulaBytes(pybind11::handle object, std::string &scratch, std::string_view &formula);

// Every formula of a collection: a list or tuple, a NumPy array (of objects, str or bytes), a
// pandas Series or Index (anything with to_numpy()), or any other iterable. An entry that is
// neither str nor bytes (None, NaN, a number) is no formula. `shape` is the array's shape, or
// the number of entries. A single str or bytes is refused (TypeError): it is one formula.
void CollectFormulas(pybind11::handle formulas, FormulaBatch &batch,
                     std::vector<pybind11::ssize_t> &shape);
