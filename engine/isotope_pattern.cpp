#include "engine/isotope_pattern.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ions.h"

namespace {

struct Peak {
    double mass;
    double probability;
};
using Distribution = std::vector<Peak>; // ascending mass

// Combines distributions, merging the peaks that fall into one bin of width `fine_` and
// dropping those below `prune_` times the largest, within a budget of peak pairs.
class Combiner {
public:
    Combiner(double fine, double prune) : fine_(fine), prune_(prune) {}

    bool TooLarge() const { return tooLarge_; }
    int64_t Work() const { return kMaxPatternWork - budget_; }

    // The distribution of the sum of a and b (both ascending): false when over the budget.
    // Each pair is added into its bin of width `fine_` (of the mass itself when that is 0),
    // kept in a hash table: one step for each pair, however many peaks there are; only the
    // bins, far fewer, are sorted.
    bool Combine(const Distribution &a, const Distribution &b, Distribution &out) {
        const int64_t pairs = int64_t(a.size()) * int64_t(b.size());
        if (pairs > budget_) {
            tooLarge_ = true;
            return false;
        }
        budget_ -= pairs;
        Reset(a.size() + b.size());
        const double inverse = fine_ > 0.0 ? 1.0 / fine_ : 0.0;
        for (const Peak &x : a) {
            for (const Peak &y : b) {
                const double mass = x.mass + y.mass, probability = x.probability * y.probability;
                const int64_t key = fine_ > 0.0 ? int64_t(std::floor(mass * inverse))
                                                : std::bit_cast<int64_t>(mass);
                Bin &bin = Find(key);
                bin.probability += probability;
                bin.weighted += mass * probability;
            }
        }
        merged_.clear();
        for (const Bin &bin : bins_)
            if (bin.probability > 0.0)
                merged_.push_back({bin.weighted / bin.probability, bin.probability});
        std::sort(merged_.begin(), merged_.end(),
                  [](const Peak &p, const Peak &q) { return p.mass < q.mass; });
        Prune(merged_, prune_, out);
        return true;
    }

    // n atoms of an element whose one atom has the distribution `atom`: by squaring.
    bool Power(const Distribution &atom, int64_t n, Distribution &out) {
        out.assign(1, {0.0, 1.0});
        Distribution base = atom, next;
        while (n > 0) {
            if (n & 1) {
                if (!Combine(out, base, next)) return false;
                out.swap(next);
            }
            n >>= 1;
            if (n > 0) {
                if (!Combine(base, base, next)) return false;
                base.swap(next);
            }
        }
        return true;
    }

    // Groups of peaks (ascending) at most `within` above their first peak become one, at the
    // probability-weighted mean.
    static void Merge(const Distribution &peaks, double within, Distribution &out) {
        out.clear();
        for (size_t i = 0; i < peaks.size();) {
            const double first = peaks[i].mass;
            double weighted = 0.0, total = 0.0;
            for (; i < peaks.size() && peaks[i].mass - first <= within; ++i) {
                weighted += peaks[i].mass * peaks[i].probability;
                total += peaks[i].probability;
            }
            if (total > 0.0) out.push_back({weighted / total, total});
        }
    }

private:
    struct Bin {
        int64_t key;
        double probability, weighted; // summed: probability, and mass x probability
    };

    // An empty table with room for about `expected` bins.
    void Reset(size_t expected) {
        size_t capacity = 64;
        while (capacity < 2 * expected) capacity *= 2;
        bins_.assign(capacity, Bin{0, 0.0, 0.0});
        used_ = 0;
    }

    // The bin of `key`, made when there is none (a bin with probability 0 is free: every
    // probability added is above 0). The table doubles when half full.
    Bin &Find(int64_t key) {
        if (2 * (used_ + 1) > bins_.size()) Grow();
        const size_t mask = bins_.size() - 1;
        for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
            Bin &bin = bins_[at];
            if (bin.probability == 0.0) {
                bin.key = key;
                ++used_;
                return bin;
            }
            if (bin.key == key) return bin;
        }
    }

    void Grow() {
        std::vector<Bin> old(bins_.size() * 2, Bin{0, 0.0, 0.0});
        old.swap(bins_);
        const size_t mask = bins_.size() - 1;
        for (const Bin &bin : old) {
            if (bin.probability == 0.0) continue;
            size_t at = Hash(bin.key) & mask;
            while (bins_[at].probability != 0.0) at = (at + 1) & mask;
            bins_[at] = bin;
        }
    }

    static size_t Hash(int64_t key) {
        return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 20);
    }

    // Only the peaks of at least `prune` times the largest.
    static void Prune(const Distribution &peaks, double prune, Distribution &out) {
        double largest = 0.0;
        for (const Peak &p : peaks) largest = std::max(largest, p.probability);
        out.clear();
        for (const Peak &p : peaks)
            if (p.probability >= prune * largest) out.push_back(p);
    }

    double fine_, prune_;
    int64_t budget_ = kMaxPatternWork;
    bool tooLarge_ = false;
    std::vector<Bin> bins_;
    size_t used_ = 0;
    Distribution merged_;
};

// The pieces one after another (GCC 12 warns wrongly about chains of + on strings).
std::string Cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces) out.append(piece);
    return out;
}

IsotopePattern Fail(std::string message) {
    IsotopePattern pattern;
    pattern.error = {1, std::move(message)};
    return pattern;
}

double MeanMass(const Distribution &d) {
    double weighted = 0.0, total = 0.0;
    for (const Peak &p : d) {
        weighted += p.mass * p.probability;
        total += p.probability;
    }
    return weighted / total;
}

} // namespace

IsotopePattern ComputeIsotopePattern(const std::vector<AtomCount> &atoms, int charge,
                                     const DataSet &set, const PatternOptions &options) {
    if (!set.HasCompositions())
        return Fail(Cat({"the ", set.name,
                         " data have no isotopic compositions: an isotope pattern needs the 2021 "
                         "data"}));
    if (!(options.resolution >= 0.0) || !std::isfinite(options.resolution))
        return Fail("the resolution of an isotope pattern is 0 u or more");
    if (!(options.threshold >= 0.0 && options.threshold <= 100.0))
        return Fail("the threshold of an isotope pattern is 0 % to 100 %");

    // The atoms by element: natural counts, and a fixed mass for isotopes and for elements
    // without a natural composition.
    std::vector<int64_t> natural(size_t(set.elementCount), 0);
    double fixedMass = 0.0;
    int64_t atomCount = 0;
    for (const AtomCount &count : atoms) {
        if (count.atoms <= 0) continue;
        atomCount += count.atoms;
        const int e = count.element;
        if (count.massNumber > 0) {
            const int row = set.FindIsotope(e, count.massNumber);
            if (row < 0)
                return Fail(Cat({"no isotope ", std::to_string(count.massNumber), " of ",
                                 set.elementSymbols[e], " in the ", set.name, " data"}));
            fixedMass += set.isotopeMass[row] * double(count.atoms);
        } else {
            natural[size_t(e)] += count.atoms;
        }
    }
    if (atomCount == 0) return Fail("the formula has no atoms: there is no isotope pattern");

    // Peaks in one bin of a tenth of the resolution are merged as they are made, and those
    // below a ten-thousandth of the threshold (1e-8 of the largest at most) dropped: the
    // pattern stays small, and what is merged and dropped moves no figure the result shows.
    const double scale = charge == 0 ? 1.0 : std::abs(charge);
    Combiner combiner(options.resolution * scale / 10.0,
                      std::min(options.threshold / 100.0 * 1e-4, 1e-8));
    std::vector<Distribution> elements;
    double expectedAverage = fixedMass;
    for (int e = 0; e < set.elementCount; ++e) {
        const int64_t n = natural[size_t(e)];
        if (n == 0) continue;
        Distribution atom;
        double weighted = 0.0, total = 0.0;
        for (int row = set.firstIsotopeRow[e]; row < set.firstIsotopeRow[e + 1]; ++row) {
            const double abundance = set.isotopeAbundance[row];
            if (abundance <= 0.0) continue;
            atom.push_back({set.isotopeMass[row], abundance});
            weighted += set.isotopeMass[row] * abundance;
            total += abundance;
        }
        if (atom.size() <= 1) { // one isotope, in nature or for want of a composition
            const double mass = atom.empty() ? set.exactMass[e] : atom[0].mass;
            fixedMass += mass * double(n);
            expectedAverage += mass * double(n);
            continue;
        }
        for (Peak &p : atom) p.probability /= total;
        expectedAverage += weighted / total * double(n);
        Distribution power;
        if (!combiner.Power(atom, n, power)) break;
        elements.push_back(std::move(power));
    }
    // The small ones first: every step then combines a large distribution with a small one.
    std::sort(elements.begin(), elements.end(),
              [](const Distribution &a, const Distribution &b) { return a.size() < b.size(); });
    Distribution molecule(1, {0.0, 1.0}), next;
    for (const Distribution &element : elements) {
        if (combiner.TooLarge() || !combiner.Combine(molecule, element, next)) break;
        molecule.swap(next);
    }
    if (combiner.TooLarge())
        return Fail(Cat({"the isotope pattern is too large to compute (more than ",
                         std::to_string(kMaxPatternWork),
                         " peak pairs): a coarser resolution or a higher threshold makes it "
                         "smaller"}));

    IsotopePattern pattern;
    pattern.ok = true;
    Distribution mz;
    mz.reserve(molecule.size());
    for (const Peak &p : molecule) {
        const double mass = p.mass + fixedMass;
        mz.push_back({charge == 0 ? mass : MassToCharge(mass, charge), p.probability});
    }
    pattern.averageMz = MeanMass(mz);
    pattern.expectedAverageMz =
        charge == 0 ? expectedAverage : MassToCharge(expectedAverage, charge);
    pattern.consistent = std::fabs(pattern.averageMz - pattern.expectedAverageMz) <=
                         1e-6 * std::fabs(pattern.expectedAverageMz);

    Distribution merged;
    Combiner::Merge(mz, options.resolution, merged);
    double largest = 0.0;
    for (const Peak &p : merged) {
        if (p.probability > largest) {
            largest = p.probability;
            pattern.mostAbundantMz = p.mass;
        }
    }
    for (const Peak &p : merged) {
        const double intensity = p.probability / largest * 100.0;
        if (intensity >= options.threshold) pattern.peaks.push_back({p.mass, intensity});
    }
    return pattern;
}
