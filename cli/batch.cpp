/*
 * Answers line or record input on one thread or on a pipeline of workers. The reading thread fills
 * chunks through Fill, the Lines or Records policy numbers lines or fixes the record width as each
 * chunk is filled, Calculate answers the chunk, and Write sends its messages and answers. In the
 * pipeline, chunk slots are reused as sequence modulo the slot count. Workers take sequences from
 * a queue but write strictly in sequence order. One mutex and condition variable guard the free
 * flags, the queue, the written count, the finished flag and the outcome.
 */
#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

// One slot's input block, where its numbering starts, and the answers buffer that is reused for
// each block the slot holds.
template <typename Reader> struct Chunk {
    Chunk(const AnswerSettings &settings, HINSTANCE instance) : answers(settings, instance) {}
    typename Reader::Block input;
    unsigned long firstLine = 0; // number of the first line
    bool first = false;          // the first chunk of the input
    Answers answers;
};

// Where the input is read and how a chunk of it is answered, for lines and for records.
class Lines {
public:
    using Reader = BlockReader;
    explicit Lines(const AnswerSettings &) {}
    // Line numbers run across chunks: a first block of 3 lines is numbered 1 to 3 and leaves
    // nextLine at 4.
    void Filled(Chunk<Reader> &chunk, unsigned long &nextLine) { nextLine += chunk.input.lines; }
    void Calculate(Chunk<Reader> &chunk) const {
        unsigned long number = chunk.firstLine;
        ForEachLine(chunk.input, [&](std::string_view line, bool tooLong) {
            chunk.answers.Answer(line, tooLong, "line", number++, true);
        });
    }
};

class Records {
public:
    using Reader = RecordReader;
    explicit Records(const AnswerSettings &settings)
        : settings_(settings), width_(settings.field) {}
    void Filled(Chunk<Reader> &chunk, unsigned long &) {
        // The header's fields, known from the first chunk on, set the width of every row.
        if (chunk.first && settings_.header && !chunk.input.records.empty())
            width_ = std::max(width_, chunk.input.records[0].fields);
        // Filled runs on the reading thread before the chunk is queued, so width_ never changes
        // while a worker reads it. Later chunks keep the header's widened width.
        chunk.answers.SetRecordWidth(width_);
    }
    void Calculate(Chunk<Reader> &chunk) const {
        const auto &records = chunk.input.records;
        for (size_t i = 0; i < records.size(); ++i) {
            const TableRecord record{chunk.input.Record(records[i]), records[i].line,
                                     records[i].fields, records[i].unclosedQuote};
            // Only the first record of the first chunk is the header.
            if (chunk.first && i == 0 && settings_.header)
                chunk.answers.AnswerHeader(record);
            else
                chunk.answers.Answer(record);
        }
    }

private:
    const AnswerSettings &settings_;
    int width_;
};

// Takes the next block. Returns false when there was nothing left to take.
template <typename Input>
bool Fill(Input &input, typename Input::Reader &reader, Chunk<typename Input::Reader> &chunk,
          unsigned long &nextLine, bool first) {
    // Clear comes first so a reused slot never carries the answers of its previous chunk.
    chunk.answers.Clear();
    chunk.firstLine = nextLine;
    chunk.first = first;
    if (!reader.Next(chunk.input)) return false;
    input.Filled(chunk, nextLine);
    return true;
}

template <typename Reader> int Write(const Chunk<Reader> &chunk, int outFd, int errFd) {
    const std::string &messages = chunk.answers.Messages();
    // Standard error failing otherwise leaves nobody to tell; a reader that went away ends
    // the run as it does on standard output.
    if (!messages.empty() && WriteAll(errFd, messages.data(), messages.size()) == EPIPE)
        return EPIPE;
    // A failed standard error write other than EPIPE is ignored, and the answers are still
    // written.
    return WriteAll(outFd, chunk.answers.Data(), chunk.answers.Size());
}

template <typename Input> class Pipeline {
    using Reader = typename Input::Reader;

public:
    Pipeline(Input &input, Reader &reader, int outFd, int errFd, const AnswerSettings &settings,
             HINSTANCE instance, unsigned workers)
        : input_(input), reader_(reader), outFd_(outFd), errFd_(errFd) {
        // With 4 workers there are 10 slots, so the reader can fill ahead while chunks wait to be
        // calculated or written. A slot is freed only after its chunk is written, so sequence s
        // and s + 10 never hold the same slot at once.
        for (unsigned i = 0; i < 2 * workers + 2; ++i)
            chunks_.push_back(std::make_unique<Chunk<Reader>>(settings, instance));
        free_.assign(chunks_.size(), true);
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }

    BatchOutcome Run() {
        unsigned long nextLine = 1;
        for (size_t sequence = 0;; ++sequence) {
            const size_t slot = sequence % chunks_.size();
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The reader blocks here until the slot's previous chunk has been written, or
                // until a write has failed.
                changed_.wait(lock, [&] { return free_[slot] || outcome_.writeError != 0; });
                if (outcome_.writeError != 0) break;
                free_[slot] = false;
            }
            const bool more = Fill(input_, reader_, *chunks_[slot], nextLine, sequence == 0);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // At the end of input the slot is handed back unqueued.
                free_[slot] = !more;
                if (more) queue_.push_back(sequence);
            }
            if (!more) break;
            changed_.notify_all();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Workers return once the queue is empty and finished_ is set. Joining them before
            // outcome_ is read makes the outcome final.
            finished_ = true;
        }
        changed_.notify_all();
        for (std::thread &thread : threads_) thread.join();
        return outcome_;
    }

private:
    void Work() {
        for (;;) {
            size_t sequence;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return !queue_.empty() || finished_; });
                // The queue is checked before finished_, so chunks queued before the end are still
                // answered.
                if (queue_.empty()) return;
                sequence = queue_.front();
                queue_.pop_front();
            }
            Chunk<Reader> &chunk = *chunks_[sequence % chunks_.size()];
            input_.Calculate(chunk);
            // Answers leave in input order: wait for the chunk before this one.
            std::unique_lock<std::mutex> lock(mutex_);
            // Ordering is enforced here: chunk s is written only after chunks 0 to s-1.
            changed_.wait(lock, [&] { return written_ == sequence; });
            if (outcome_.writeError == 0) {
                // Other workers may keep calculating and queuing while the lock is released.
                lock.unlock(); // only this thread writes now
                const int error = Write(chunk, outFd_, errFd_);
                lock.lock();
                // Once writeError is set, later chunks skip writing but still advance written_.
                // Otherwise their workers, and the reader waiting on free slots, would never wake.
                if (error != 0) outcome_.writeError = error;
                outcome_.tooLongSeen |= chunk.answers.TooLongSeen();
            }
            written_ = sequence + 1;
            free_[sequence % chunks_.size()] = true;
            changed_.notify_all();
        }
    }

    Input &input_;
    Reader &reader_;
    int outFd_, errFd_;
    std::vector<std::unique_ptr<Chunk<Reader>>> chunks_;
    std::vector<std::thread> threads_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> free_;   // a chunk slot may be filled
    std::deque<size_t> queue_; // filled chunks waiting for a worker, by sequence number
    size_t written_ = 0;       // chunks written so far
    bool finished_ = false;    // no more chunks will come
    BatchOutcome outcome_;
};

template <typename Input>
BatchOutcome Run(typename Input::Reader &reader, int outFd, int errFd,
                 const AnswerSettings &settings, HINSTANCE instance, unsigned workers) {
    Input input(settings);
    // A worker count of 0 or 1 runs the loop below on the calling thread, with a single chunk
    // reused.
    if (workers > 1)
        return Pipeline<Input>(input, reader, outFd, errFd, settings, instance, workers).Run();
    BatchOutcome outcome;
    Chunk<typename Input::Reader> chunk(settings, instance);
    unsigned long nextLine = 1;
    // The loop stops at the end of input or at the first failed write.
    for (bool first = true; outcome.writeError == 0 && Fill(input, reader, chunk, nextLine, first);
         first = false) {
        input.Calculate(chunk);
        outcome.writeError = Write(chunk, outFd, errFd);
        outcome.tooLongSeen |= chunk.answers.TooLongSeen();
    }
    return outcome;
}

} // namespace

BatchOutcome RunBatch(BlockReader &reader, int outFd, int errFd, const AnswerSettings &settings,
                      HINSTANCE instance, unsigned workers) {
    return Run<Lines>(reader, outFd, errFd, settings, instance, workers);
}

BatchOutcome RunBatch(BlockReader &reader, int outFd, int errFd, const CalculationOptions &options,
                      OutputFormat format, HINSTANCE instance, unsigned workers) {
    // The options and format are turned into settings, and the line batch runs as above.
    return RunBatch(reader, outFd, errFd, SettingsOf(options, format), instance, workers);
}

BatchOutcome RunBatch(RecordReader &reader, int outFd, int errFd, const AnswerSettings &settings,
                      HINSTANCE instance, unsigned workers) {
    return Run<Records>(reader, outFd, errFd, settings, instance, workers);
}

unsigned AvailableProcessors() {
    cpu_set_t set;
    // The affinity mask counts only the CPUs this process may use. If it cannot be read,
    // hardware_concurrency is used, and its 0 for "unknown" becomes 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}
