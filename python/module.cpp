// quorvane._quorvane: the engine's calls for the package quorvane (quorvane/__init__.py), which
// gives them their signatures and documentation. Arguments come positionally; the results'
// classes and FormulaError are the package's own (quorvane/_results.py).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/extended_reader.h"
#include "python/batch.h"
#include "python/formulas.h"
#include "python/inputs.h"
#include "resources/resources.h"
#include "resources/version.h"

namespace py = pybind11;

namespace {

// The module the error text "Error" loads from, as in quorvane-calc.
HINSTANCE Instance() {
    // The module is registered once, on the first call, by the static local's initialisation;
    // later calls return the same handle.
    static const HINSTANCE instance = RegisterModule(QuorvaneResources);
    return instance;
}

// Each call imports the results module by name; once it is loaded, the import returns it from
// sys.modules.
py::object Result(const char *name) {
    return py::module_::import("quorvane._results").attr(name);
}

// The FormulaError instance is set as Python's pending exception. error_already_set hands it
// through pybind11 unchanged, so Python sees this class with its message, column and the formula
// as given.
[[noreturn]] void RaiseFormulaError(const Diagnostic &error, py::handle formula) {
    const py::object type = Result("FormulaError");
    const py::object instance = type(error.message, error.column, formula);
    PyErr_SetObject(type.ptr(), instance.ptr());
    throw py::error_already_set();
}

// Checks run in order: data set name, then syntax, then the pairing of case_sensitive with syntax.
// The letter-case option is the inverse of case_sensitive.
FormulaOptions OptionsOf(const std::string &data, const std::string &syntax, bool caseSensitive) {
    FormulaOptions options;
    options.data = FindDataSet(data);
    if (options.data == nullptr)
        throw py::value_error("unknown data set '" + data + "' (classic or 2021)");
    if (syntax != "classic" && syntax != "extended")
        throw py::value_error("unknown syntax '" + syntax + "' (classic or extended)");
    options.extended = syntax == "extended";
    if (options.extended && caseSensitive)
        throw py::value_error("case_sensitive=True goes with the classic syntax only: the "
                              "extended syntax never translates letter case");
    options.translate = !caseSensitive;
    return options;
}

// The bytes of one formula argument; TypeError for anything but str and bytes.
std::string_view FormulaArgument(py::handle formula, std::string &scratch) {
    std::string_view bytes;
    // The message names the type, e.g. "a formula is a str or bytes, not int".
    if (!FormulaBytes(formula, scratch, bytes))
        throw py::type_error("a formula is a str or bytes, not " +
                             std::string(py::str(py::type::handle_of(formula).attr("__name__"))));
    return bytes;
}

double Mass(py::handle formula, bool exact, const std::string &data, const std::string &syntax,
            bool caseSensitive) {
    // Options are checked before the formula, so a bad data or syntax name raises ValueError even
    // when the formula is not a str.
    const FormulaOptions options = OptionsOf(data, syntax, caseSensitive);
    std::string scratch;
    const std::string_view bytes = FormulaArgument(formula, scratch);
    double mass;
    if (!FormulaMass(bytes, options, exact, mass))
        RaiseFormulaError(ErrorOf(bytes, options), formula);
    return mass;
}

std::string Text(py::handle formula, bool exact, bool percent, const std::string &data,
                 const std::string &syntax, bool caseSensitive) {
    const FormulaOptions options = OptionsOf(data, syntax, caseSensitive);
    std::string scratch;
    const std::string_view bytes = FormulaArgument(formula, scratch);
    CalculationOptions calculation;
    calculation.translate = options.translate;
    calculation.exact = exact;
    calculation.percent = percent;
    calculation.data = options.data;
    char text[RESULT_TEXT_SIZE];
    // The engine writes at most RESULT_TEXT_SIZE bytes and returns the length used. Both syntaxes
    // take the error text from the registered module.
    const int length = options.extended
                           ? CalculateExtendedResultText(bytes, calculation, Instance(), text)
                           : CalculateResultText(bytes, calculation, Instance(), text);
    return std::string(text, size_t(length));
}

py::list DiagnosticList(const std::vector<Diagnostic> &diagnostics) {
    py::list list;
    // Each diagnostic becomes a (column, message) tuple.
    for (const Diagnostic &d : diagnostics) list.append(py::make_tuple(d.column, d.message));
    return list;
}

py::object CompositionOf(py::handle formula, const std::string &data, const std::string &syntax,
                         bool caseSensitive) {
    const FormulaOptions options = OptionsOf(data, syntax, caseSensitive);
    std::string scratch;
    const std::string_view bytes = FormulaArgument(formula, scratch);
    Composition c;
    if (!ComposeFormula(bytes, options, c)) RaiseFormulaError(c.reading.error, formula);
    py::dict counts, mass, exactMass, percent, exactPercent;
    // counts follows the reading's Hill order; the mass and percent dicts follow the elements'
    // atomic-number order, which Python dicts keep as inserted.
    for (const AtomCount &count : c.reading.counts) counts[py::str(count.symbol)] = count.atoms;
    for (const ElementShare &share : c.elements) {
        const py::str symbol(share.symbol);
        mass[symbol] = share.mass;
        exactMass[symbol] = share.exactMass;
        percent[symbol] = share.percent;
        exactPercent[symbol] = share.exactPercent;
    }
    // Composition takes these ten values positionally, so their order must match the class's
    // parameters.
    return Result("Composition")(c.reading.hill, counts, c.mass, c.exactMass, mass, exactMass,
                                 percent, exactPercent, DiagnosticList(c.reading.warnings),
                                 DiagnosticList(c.reading.notes));
}

// The ion asked for by exactly one of a charge and an adduct (`needed`), or by at most one.
IonRequest IonOf(const std::optional<int> &charge, const std::optional<std::string> &adduct,
                 bool needed) {
    // With needed false and neither given, the request stays default-constructed, as the pattern
    // of the neutral molecule asks.
    if (charge && adduct)
        throw py::value_error("charge and adduct do not go together: an adduct has its own charge");
    if (needed && !charge && !adduct) throw py::value_error("m/z needs a charge or an adduct");
    IonRequest request;
    if (charge) {
        if (*charge == 0)
            throw py::value_error("charge needs a charge other than 0 (without one, masses are "
                                  "of the neutral molecule)");
        // Both ends are allowed: with kMaxCharge 3, charges -3 to 3 other than 0 pass.
        if (*charge < -kMaxCharge || *charge > kMaxCharge)
            throw py::value_error("charge goes from -" + std::to_string(kMaxCharge) + " to " +
                                  std::to_string(kMaxCharge));
        request.charge = *charge;
    }
    if (adduct) {
        request.adduct = FindAdduct(*adduct);
        if (request.adduct == nullptr) {
            std::string names;
            // The error lists every known adduct name, comma-separated, in table order.
            for (const Adduct &known : kAdducts)
                names += (names.empty() ? "" : ", ") + std::string(known.name);
            throw py::value_error("unknown adduct '" + *adduct + "' (" + names + ")");
        }
    }
    return request;
}

py::object MassToChargeOf(py::handle formula, const std::optional<int> &charge,
                          const std::optional<std::string> &adduct, const std::string &data,
                          const std::string &syntax, bool caseSensitive) {
    const FormulaOptions options = OptionsOf(data, syntax, caseSensitive);
    const IonRequest request = IonOf(charge, adduct, true);
    std::string scratch;
    const std::string_view bytes = FormulaArgument(formula, scratch);
    // A null pattern asks for the ion's m/z only.
    const MassSpectrumResult result = FormulaSpectrum(bytes, options, request, nullptr);
    if (!result.ok) RaiseFormulaError(result.error, formula);
    return Result("Ion")(result.ion.mz, result.ion.exactMz, result.ion.charge);
}

PatternOptions PatternOptionsOf(double resolution, double threshold) {
    // isfinite is needed because NaN fails every comparison and would pass the test resolution <
    // 0.0.
    if (!std::isfinite(resolution) || resolution < 0.0)
        throw py::value_error("resolution needs a number from 0 (in u, or m/z for an ion)");
    if (!std::isfinite(threshold) || threshold < 0.0 || threshold > 100.0)
        throw py::value_error("threshold needs a number from 0 to 100 (percent of the largest "
                              "peak)");
    PatternOptions pattern;
    pattern.resolution = resolution;
    pattern.threshold = threshold;
    return pattern;
}

py::array_t<double> PatternOf(py::handle formula, const std::optional<int> &charge,
                              const std::optional<std::string> &adduct, const std::string &data,
                              double resolution, double threshold, const std::string &syntax,
                              bool caseSensitive) {
    const FormulaOptions options = OptionsOf(data, syntax, caseSensitive);
    // Checked before the ion and pattern arguments, so the classic table is refused even when they
    // are valid.
    if (!options.data->HasCompositions())
        throw py::value_error("pattern needs data=\"2021\" (the classic table has no isotopic "
                              "compositions)");
    const IonRequest request = IonOf(charge, adduct, false);
    const PatternOptions pattern = PatternOptionsOf(resolution, threshold);
    std::string scratch;
    // Copied into a string of its own before the lock is released, so the long computation reads
    // no memory held by a Python object.
    const std::string bytes(FormulaArgument(formula, scratch));
    MassSpectrumResult result;
    {
        py::gil_scoped_release unlocked; // a large molecule's pattern takes a while
        result = FormulaSpectrum(bytes, options, request, &pattern);
    }
    if (!result.ok) RaiseFormulaError(result.error, formula);
    const std::vector<IsotopePeak> &peaks = result.pattern.peaks;
    // One row per peak, m/z in column 0 and intensity in column 1; with no peaks the array is 0 x
    // 2.
    py::array_t<double> table({py::ssize_t(peaks.size()), py::ssize_t(2)});
    auto cells = table.mutable_unchecked<2>();
    for (size_t i = 0; i < peaks.size(); ++i) {
        cells(py::ssize_t(i), 0) = peaks[i].mz;
        cells(py::ssize_t(i), 1) = peaks[i].intensity;
    }
    return table;
}

py::object Masses(py::handle formulas, bool exact, const std::string &data,
                  const std::string &syntax, bool caseSensitive, bool errors) {
    const FormulaOptions options = OptionsOf(data, syntax, caseSensitive);
    FormulaBatch batch;
    std::vector<py::ssize_t> shape;
    CollectFormulas(formulas, batch, shape);
    // The output array is allocated in the collection's shape and filled in place while the lock
    // is released.
    py::array_t<double> masses(shape);
    double *out = masses.mutable_data();
    std::vector<std::string> messages;
    {
        py::gil_scoped_release unlocked;
        ComputeMasses(batch, options, exact, out, errors ? &messages : nullptr);
    }
    // Without errors only the array is returned. With errors, a tuple of the array and a list with
    // None for each empty message and the message text otherwise.
    if (!errors) return masses;
    py::list texts(messages.size());
    for (size_t i = 0; i < messages.size(); ++i)
        texts[i] = messages[i].empty() ? py::object(py::none()) : py::object(py::str(messages[i]));
    return py::make_tuple(masses, texts);
}

py::tuple AdductNames() {
    py::tuple names(kAdductCount);
    // Names follow the order of kAdducts, the same order the unknown-adduct error lists them in.
    for (int i = 0; i < kAdductCount; ++i) names[size_t(i)] = kAdducts[i].name;
    return names;
}

py::tuple DataSetNames() {
    py::tuple names(kDataSetCount);
    for (int i = 0; i < kDataSetCount; ++i) names[size_t(i)] = kDataSets[i]->name;
    return names;
}

} // namespace

// No argument names are declared, so each function takes its arguments positionally; the package
// supplies the keywords, defaults and documentation.
PYBIND11_MODULE(_quorvane, m) {
    m.doc() = "The Quorvane engine for the package quorvane, which documents each call.";
    m.attr("__version__") = kQuorvaneVersion;
    m.attr("ADDUCTS") = AdductNames();
    m.attr("DATA_SETS") = DataSetNames();
    m.def("mass", &Mass, "One mass of one formula; FormulaError for an error.");
    m.def("text", &Text, "The calculator's result text of one formula.");
    m.def("composition", &CompositionOf, "The composition of one formula.");
    m.def("mz", &MassToChargeOf, "m/z of one formula's ion.");
    m.def("pattern", &PatternOf, "The isotope pattern of one formula as an n x 2 array.");
    m.def("masses", &Masses, "One mass of each of many formulas, NaN for errors.");
}
