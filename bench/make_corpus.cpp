// quorvane-corpus SEED COUNT: writes COUNT benchmark formulas, one a line.
#include <cstdio>
#include <cstdlib>

#include "bench/corpus.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvane-corpus SEED COUNT\n");
        return 2;
    }
    const auto corpus =
        MakeCorpus(std::strtoull(argv[1], nullptr, 10), std::strtoull(argv[2], nullptr, 10));
    for (const std::string &formula : corpus) std::printf("%s\n", formula.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
