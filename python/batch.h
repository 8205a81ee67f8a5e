// Many formulas at once, for masses(): collected as bytes while Python's lock is held, then
// computed without it, over several threads for large batches, answers in input order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "python/formulas.h"

// The message of an entry that is no text at all (None, NaN, a number).
inline constexpr char kNotAFormula[] = "not a formula";

// The formulas one after the other in one block: one allocation however many there are.
class FormulaBatch {
public:
    void Reserve(size_t count) {
        ends_.reserve(count);
        texts_.reserve(count);
    }
    void Add(std::string_view formula) {
        bytes_.append(formula);
        ends_.push_back(bytes_.size());
        texts_.push_back(1);
    }
    void AddNothing() {
        ends_.push_back(bytes_.size());
        texts_.push_back(0);
    }
    size_t Size() const { return ends_.size(); }
    bool IsText(size_t i) const { return texts_[i] != 0; }
    std::string_view Formula(size_t i) const {
        const size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }

private:
    std::string bytes_;
    std::vector<size_t> ends_;
    std::vector<uint8_t> texts_; // 0 for an entry that is no formula
};

// The masses of every formula into masses[i] (Size() of them): NaN for an error and for an
// entry that is no text. With `messages`, also each one's error as ErrorText gives it (and
// kNotAFormula), empty where the mass is fine. Safe without Python's lock.
void ComputeMasses(const FormulaBatch &batch, const FormulaOptions &options, bool exact,
                   double *masses, std::vector<std::string> *messages);
