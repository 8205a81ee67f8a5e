// Realistic random formulas for benchmarks: element symbols with counts and groups nested up
// to two deep with group counts, 5 to 40 characters. The same seed always gives the same
// formulas (our own draws on top of the fixed mt19937_64 sequence, no library distributions).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> MakeCorpus(uint64_t seed, size_t count);
