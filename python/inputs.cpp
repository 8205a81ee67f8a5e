/*
 * Turns Python objects into the byte strings a FormulaBatch holds: one entry per formula, with
 * AddNothing for an entry that yields no bytes. CollectFormulas sends NumPy arrays, and anything
 * whose to_numpy() returns one, to CollectArray, which reads str, bytes and object arrays straight
 * from their buffer in row-major order and keeps the array's shape. Lists, tuples and other
 * iterables go item by item through CollectObject and FormulaBytes, and their shape is the entry
 * count. One scratch string is shared by all of a call's entries, so a formula that points into it
 * holds only until the next entry is read.
 */
#include "python/inputs.h"

#include <pybind11/numpy.h>

#include <cstdint>
#include <cstring>

namespace py = pybind11;

namespace {

// Appends the UTF-8 of code point `c`; false for a surrogate that stands for no byte (only
// U+DC80 to U+DCFF do, as "surrogateescape" writes them) or a value beyond Unicode.
bool AppendCodePoint(uint32_t c, std::string &out) {
    // ASCII is one byte as it stands.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
        // An escaped byte comes back as itself, e.g. U+DCE9 gives the byte 0xE9. This test comes
        // before the general surrogate check below, which would otherwise refuse this range.
        out += char(c - 0xDC00); // an escaped byte
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        // Every other surrogate (U+D800 to U+DC7F, U+DD00 to U+DFFF) has no UTF-8 and no escaped
        // byte.
        return false;
    } else if (c < 0x10000) {
        // Three bytes up to U+FFFF, e.g. U+20AC gives E2 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return true;
}

// The entries of a NumPy array of str ("U"): fixed-width UCS-4, padded with NULs, which NumPy
// itself drops when it gives an entry back.
void CollectUnicode(const py::array &array, bool swapped, FormulaBatch &batch) {
    // Each code point takes four bytes, so an array of dtype "<U5" has itemsize 20 and width 5.
    const size_t width = size_t(array.itemsize()) / 4;
    const char *data = static_cast<const char *>(array.data());
    std::string text;
    for (py::ssize_t i = 0; i < array.size(); ++i) {
        // Entries lie itemsize bytes apart because CollectArray has made the array C-contiguous.
        const char *entry = data + size_t(i) * size_t(array.itemsize());
        size_t length = width;
        uint32_t c;
        while (length > 0 && (std::memcpy(&c, entry + 4 * (length - 1), 4), c == 0)) --length;
        text.clear();
        // One code point that cannot be written makes the whole entry AddNothing rather than a
        // partial formula.
        bool ok = true;
        for (size_t k = 0; k < length && ok; ++k) {
            std::memcpy(&c, entry + 4 * k, 4);
            // A swapped array holds its code points in the byte order opposite to this machine's.
            ok = AppendCodePoint(swapped ? __builtin_bswap32(c) : c, text);
        }
        if (ok)
            batch.Add(text);
        else
            batch.AddNothing();
    }
}

// The entries of a NumPy array of bytes ("S"): fixed-width, padded with NULs.
void CollectBytes(const py::array &array, FormulaBatch &batch) {
    const size_t width = size_t(array.itemsize());
    const char *data = static_cast<const char *>(array.data());
    for (py::ssize_t i = 0; i < array.size(); ++i) {
        const char *entry = data + size_t(i) * width;
        size_t length = width;
        while (length > 0 && entry[length - 1] == '\0') --length;
        batch.Add(std::string_view(entry, length));
    }
}

// Anything but str or bytes, such as None, NaN or a number, becomes AddNothing, so the batch keeps
// one entry per input.
void CollectObject(py::handle object, std::string &scratch, FormulaBatch &batch) {
    std::string_view formula;
    if (FormulaBytes(object, scratch, formula))
        batch.Add(formula);
    else
        batch.AddNothing();
}

void CollectArray(py::array array, FormulaBatch &batch, std::vector<py::ssize_t> &shape) {
    // ensure may copy the array into C order. The shape is read after it, so entry i matches
    // position i of the output array.
    array = py::array::ensure(array, py::array::c_style);
    if (!array) throw py::type_error("masses() could not read the array as one block");
    shape.assign(array.shape(), array.shape() + array.ndim());
    batch.Reserve(size_t(array.size()));
    const char kind = array.dtype().kind();
    if (kind == 'U') {
        // NumPy's byteorder is '<', '>', '=' (native) or '|'. Only the letter naming the opposite
        // of this machine's order means swapping.
        const char order = py::str(array.dtype().attr("byteorder")).cast<std::string>()[0];
        const bool littleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
        return CollectUnicode(array, order == (littleEndian ? '>' : '<'), batch);
    }
    if (kind == 'S') return CollectBytes(array, batch);
    // Every entry of a numeric array is added as nothing, so the output still has the array's
    // shape (all NaN).
    if (kind != 'O') { // numbers: no formulas at all
        for (py::ssize_t i = 0; i < array.size(); ++i) batch.AddNothing();
        return;
    }
    // An object array's buffer is a row of PyObject pointers.
    PyObject *const *objects = static_cast<PyObject *const *>(array.data());
    std::string scratch;
    for (py::ssize_t i = 0; i < array.size(); ++i) {
        // An object array made with np.empty holds NULL pointers until filled.
        if (objects[i] == nullptr)
            batch.AddNothing();
        else
            CollectObject(objects[i], scratch, batch);
    }
}

} // namespace

bool FormulaBytes(py::handle object, std::string &scratch, std::string_view &formula) {
    PyObject *o = object.ptr();
    // bytes are viewed in place, without a copy.
    if (PyBytes_Check(o)) {
        formula = std::string_view(PyBytes_AS_STRING(o), size_t(PyBytes_GET_SIZE(o)));
        return true;
    }
    if (!PyUnicode_Check(o)) return false;
    Py_ssize_t size = 0;
    // The UTF-8 buffer belongs to the str object and lasts as long as it does.
    if (const char *utf8 = PyUnicode_AsUTF8AndSize(o, &size)) {
        formula = std::string_view(utf8, size_t(size));
        return true;
    }
    // The failed conversion left a Python exception pending; it is cleared so it does not surface
    // later.
    PyErr_Clear(); // lone surrogates: no UTF-8 of its own
    // surrogateescape encodes only U+DC80 to U+DCFF; a str holding any other lone surrogate still
    // fails and gives false.
    PyObject *escaped = PyUnicode_AsEncodedString(o, "utf-8", "surrogateescape");
    if (escaped == nullptr) {
        PyErr_Clear();
        return false;
    }
    // Copied before the temporary bytes object is released, because the view must outlive it.
    scratch.assign(PyBytes_AS_STRING(escaped), size_t(PyBytes_GET_SIZE(escaped)));
    Py_DECREF(escaped);
    formula = scratch;
    return true;
}

void CollectFormulas(py::handle formulas, FormulaBatch &batch, std::vector<py::ssize_t> &shape) {
    PyObject *o = formulas.ptr();
    // str and bytes are themselves iterable. They are refused first so that a single formula is
    // not split into characters.
    if (PyUnicode_Check(o) || PyBytes_Check(o))
        throw py::type_error("masses() takes a collection of formulas (a list, an array, a "
                             "Series); for one formula, mass()");
    if (py::isinstance<py::array>(formulas))
        return CollectArray(formulas.cast<py::array>(), batch, shape);
    // A to_numpy() that gives no NumPy array falls through to plain iteration.
    if (py::hasattr(formulas, "to_numpy")) { // pandas: its values as NumPy holds them, uncopied
        py::object values = formulas.attr("to_numpy")();
        if (py::isinstance<py::array>(values))
            return CollectArray(values.cast<py::array>(), batch, shape);
    }
    std::string scratch;
    // Lists and tuples are read through their item arrays; any other iterable goes through
    // Python's iterator, whose errors surface as exceptions.
    if (PyList_Check(o) || PyTuple_Check(o)) {
        const py::ssize_t count = PySequence_Fast_GET_SIZE(o);
        PyObject **items = PySequence_Fast_ITEMS(o);
        batch.Reserve(size_t(count));
        for (py::ssize_t i = 0; i < count; ++i) CollectObject(items[i], scratch, batch);
    } else {
        for (py::handle item : formulas) CollectObject(item, scratch, batch);
    }
    shape.assign(1, py::ssize_t(batch.Size()));
}
