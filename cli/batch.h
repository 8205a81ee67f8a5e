// quorvane-calc over standard input: lines are gathered into chunks, the chunks calculated on
// worker threads, and their answers written in input order. Memory stays bounded: a fixed
// number of chunks, each of about one read of input.
#pragma once

#include "cli/answers.h"
#include "cli/block_reader.h"

struct BatchOutcome {
    int writeError = 0; // errno of a failed write; the run stopped there
    bool tooLongSeen = false;
};

// Answers every line of `reader` to `outFd` (and messages to `errFd`) with `workers` threads;
// with one worker everything runs on the calling thread.
BatchOutcome RunBatch(BlockReader &reader, int outFd, int errFd, const CalculationOptions &options,
                      OutputFormat format, HINSTANCE instance, unsigned workers);

// The processors this process may run on.
unsigned AvailableProcessors();
