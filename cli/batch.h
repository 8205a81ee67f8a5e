// quorvane-calc over standard input: lines (or the records of a table) are gathered into
// chunks, the chunks answered on worker threads, and their answers written in input order.
// Memory stays bounded: a fixed number of chunks, each of about one read of input.
#pragma once

#include "cli/answers.h"
#include "cli/block_reader.h"
#include "cli/record_reader.h"

struct BatchOutcome {
    // errno of a failed write of the answers, or EPIPE when standard error's reader has gone
    // too; the run stopped there.
    int writeError = 0;
    bool tooLongSeen = false;
};

// Answers every line of `reader` to `outFd` (and messages to `errFd`) with `workers` threads;
// with one worker everything runs on the calling thread.
BatchOutcome RunBatch(BlockReader &reader, int outFd, int errFd, const AnswerSettings &settings,
                      HINSTANCE instance, unsigned workers);
BatchOutcome RunBatch(BlockReader &reader, int outFd, int errFd, const CalculationOptions &options,
                      OutputFormat format, HINSTANCE instance, unsigned workers);

// The same for the records of a table (settings.field set): each record written back with the
// answer to its formula field after it.
BatchOutcome RunBatch(RecordReader &reader, int outFd, int errFd, const AnswerSettings &settings,
                      HINSTANCE instance, unsigned workers);

// The processors this process may run on.
unsigned AvailableProcessors();
