#include "cli/batch.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace {

struct Chunk {
    Chunk(const CalculationOptions &options, OutputFormat format, HINSTANCE instance)
        : answers(options, format, instance) {}
    BlockReader::Block input;
    unsigned long firstLine = 0; // number of the first line
    Answers answers;
};

// Takes the next block of lines. Returns false when there was nothing left to take.
bool Fill(BlockReader &reader, Chunk &chunk, unsigned long &nextLine) {
    chunk.answers.Clear();
    chunk.firstLine = nextLine;
    if (!reader.Next(chunk.input)) return false;
    nextLine += chunk.input.lines;
    return true;
}

void Calculate(Chunk &chunk) {
    unsigned long number = chunk.firstLine;
    ForEachLine(chunk.input, [&](std::string_view line, bool tooLong) {
        chunk.answers.Answer(line, tooLong, "line", number++);
    });
}

int Write(const Chunk &chunk, int outFd, int errFd) {
    const std::string &messages = chunk.answers.Messages();
    if (!messages.empty()) WriteAll(errFd, messages.data(), messages.size());
    return WriteAll(outFd, chunk.answers.Data(), chunk.answers.Size());
}

class Pipeline {
public:
    Pipeline(BlockReader &reader, int outFd, int errFd, const CalculationOptions &options,
             OutputFormat format, HINSTANCE instance, unsigned workers)
        : reader_(reader), outFd_(outFd), errFd_(errFd) {
        for (unsigned i = 0; i < 2 * workers + 2; ++i)
            chunks_.push_back(std::make_unique<Chunk>(options, format, instance));
        free_.assign(chunks_.size(), true);
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
    }

    BatchOutcome Run() {
        unsigned long nextLine = 1;
        for (size_t sequence = 0;; ++sequence) {
            const size_t slot = sequence % chunks_.size();
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return free_[slot] || outcome_.writeError != 0; });
                if (outcome_.writeError != 0) break;
                free_[slot] = false;
            }
            const bool more = Fill(reader_, *chunks_[slot], nextLine);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                free_[slot] = !more;
                if (more) queue_.push_back(sequence);
            }
            if (!more) break;
            changed_.notify_all();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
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
                if (queue_.empty()) return;
                sequence = queue_.front();
                queue_.pop_front();
            }
            Chunk &chunk = *chunks_[sequence % chunks_.size()];
            Calculate(chunk);
            // Answers leave in input order: wait for the chunk before this one.
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return written_ == sequence; });
            if (outcome_.writeError == 0) {
                lock.unlock(); // only this thread writes now
                const int error = Write(chunk, outFd_, errFd_);
                lock.lock();
                if (error != 0) outcome_.writeError = error;
                outcome_.tooLongSeen |= chunk.answers.TooLongSeen();
            }
            written_ = sequence + 1;
            free_[sequence % chunks_.size()] = true;
            changed_.notify_all();
        }
    }

    BlockReader &reader_;
    int outFd_, errFd_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::thread> threads_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> free_;   // a chunk slot may be filled
    std::deque<size_t> queue_; // filled chunks waiting for a worker, by sequence number
    size_t written_ = 0;       // chunks written so far
    bool finished_ = false;    // no more chunks will come
    BatchOutcome outcome_;
};

} // namespace

BatchOutcome RunBatch(BlockReader &reader, int outFd, int errFd, const CalculationOptions &options,
                      OutputFormat format, HINSTANCE instance, unsigned workers) {
    if (workers > 1)
        return Pipeline(reader, outFd, errFd, options, format, instance, workers).Run();
    BatchOutcome outcome;
    Chunk chunk(options, format, instance);
    unsigned long nextLine = 1;
    while (outcome.writeError == 0 && Fill(reader, chunk, nextLine)) {
        Calculate(chunk);
        outcome.writeError = Write(chunk, outFd, errFd);
        outcome.tooLongSeen |= chunk.answers.TooLongSeen();
    }
    return outcome;
}

unsigned AvailableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}
