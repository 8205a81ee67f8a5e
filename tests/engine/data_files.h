// The 2021 data set's files read directly, for tests that reckon masses independently of the
// engine's tables: by element symbol, the standard atomic weight, the natural isotopes and the
// monoisotopic mass.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct FileIsotope {
    int massNumber;
    double mass;
    double abundance; // 0 for a nuclide with no natural abundance
};

struct DataFiles {
    std::map<std::string, double> weight;
    std::map<std::string, int> atomicNumber;
    std::map<std::string, std::vector<FileIsotope>> isotopes; // every nuclide, by mass number
    // The mass of the most abundant isotope, or for an element without a natural composition
    // the isotope whose mass number the weights file gives.
    double Monoisotopic(const std::string &symbol) const {
        double best = -1.0, mass = 0.0;
        for (const FileIsotope &i : isotopes.at(symbol)) {
            if (i.abundance > best) {
                best = i.abundance;
                mass = i.mass;
            }
        }
        if (best > 0.0) return mass;
        for (const FileIsotope &i : isotopes.at(symbol))
            if (i.massNumber == int(weight.at(symbol))) return i.mass;
        return 0.0;
    }
    double NuclideMass(const std::string &symbol, int massNumber) const {
        for (const FileIsotope &i : isotopes.at(symbol))
            if (i.massNumber == massNumber) return i.mass;
        return 0.0;
    }
    // The natural isotopes, abundances scaled to a sum of 1.
    std::vector<FileIsotope> Natural(const std::string &symbol) const {
        std::vector<FileIsotope> natural;
        double total = 0.0;
        for (const FileIsotope &i : isotopes.at(symbol)) {
            if (i.abundance > 0.0) {
                natural.push_back(i);
                total += i.abundance;
            }
        }
        for (FileIsotope &i : natural) i.abundance /= total;
        return natural;
    }
};

inline std::vector<std::vector<std::string>> ReadDataTsv(const std::string &name) {
    std::ifstream in(std::string(QUORVANE_DATA_2021_DIR) + "/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '\t')) fields.push_back(field);
        if (line.back() == '\t') fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

inline const DataFiles &TheDataFiles() {
    static const DataFiles files = [] {
        DataFiles f;
        for (const auto &row : ReadDataTsv("standard-weights-2021.tsv")) {
            f.weight[row.at(1)] = std::strtod(row.at(3).c_str(), nullptr);
            f.atomicNumber[row.at(1)] = std::atoi(row.at(0).c_str());
        }
        for (const auto &row : ReadDataTsv("isotopes.tsv"))
            f.isotopes[row.at(1)].push_back(
                {std::atoi(row.at(3).c_str()), std::strtod(row.at(4).c_str(), nullptr),
                 row.at(5).empty() ? 0.0 : std::strtod(row.at(5).c_str(), nullptr)});
        return f;
    }();
    return files;
}

// A composition written out in a test: symbol and count, in any order.
using Atoms = std::vector<std::pair<std::string, int>>;

inline double AverageMassOf(const Atoms &atoms) {
    double mass = 0.0;
    for (const auto &[symbol, count] : atoms) mass += TheDataFiles().weight.at(symbol) * count;
    return mass;
}

inline double MonoisotopicMassOf(const Atoms &atoms) {
    double mass = 0.0;
    for (const auto &[symbol, count] : atoms) mass += TheDataFiles().Monoisotopic(symbol) * count;
    return mass;
}
