#include "python/batch.h"

#include <algorithm>
#include <limits>
#include <sched.h>
#include <system_error>
#include <thread>

namespace {

// Below this many formulas a thread costs more to start than it saves (about 1 ms of work).
constexpr size_t kFormulasPerThread = 8192;
// As quorvane-calc: past a few threads the copying of the input is the limit.
constexpr unsigned kMostThreads = 8;

unsigned AvailableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

void ComputeRange(const FormulaBatch &batch, const FormulaOptions &options, bool exact,
                  size_t begin, size_t end, double *masses, std::vector<std::string> *messages) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (size_t i = begin; i < end; ++i) {
        if (!batch.IsText(i)) {
            masses[i] = kNaN;
            if (messages != nullptr) (*messages)[i] = kNotAFormula;
            continue;
        }
        const std::string_view formula = batch.Formula(i);
        if (FormulaMass(formula, options, exact, masses[i])) continue;
        masses[i] = kNaN;
        // The reasons only when asked: a full reading is several times the one pass.
        if (messages != nullptr) (*messages)[i] = ErrorText(ErrorOf(formula, options));
    }
}

} // namespace

void ComputeMasses(const FormulaBatch &batch, const FormulaOptions &options, bool exact,
                   double *masses, std::vector<std::string> *messages) {
    const size_t count = batch.Size();
    if (messages != nullptr) messages->assign(count, std::string());
    const size_t threads = std::min<size_t>(
        {size_t(std::min(AvailableProcessors(), kMostThreads)), count / kFormulasPerThread});
    if (threads <= 1) return ComputeRange(batch, options, exact, 0, count, masses, messages);
    // Contiguous ranges: each thread writes its own part of the answers, in input order.
    std::vector<std::thread> workers;
    const size_t share = (count + threads - 1) / threads;
    size_t begin = share;
    for (; begin < count; begin += share) {
        try {
            workers.emplace_back(ComputeRange, std::cref(batch), std::cref(options), exact, begin,
                                 std::min(count, begin + share), masses, messages);
        } catch (const std::system_error &) {
            break; // no more threads to be had: this one does the rest
        }
    }
    ComputeRange(batch, options, exact, 0, share, masses, messages);
    ComputeRange(batch, options, exact, begin, count, masses, messages);
    for (std::thread &worker : workers) worker.join();
}
