// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// Numbered pieces of work made on several threads and handed on in their
// order: each thread takes the next piece as soon as it is free, and a ring
// of twice as many slots as threads bounds the memory, a piece waiting for
// its slot until the one before it there is handed on.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvello {

// Starts a thread that runs work; throws std::system_error when the system
// gives no more threads.
using ThreadStarter = std::function<std::jthread(std::function<void()> work)>;

// Work gives:
//   long long Count() const;                 the pieces, numbered from 0
//   void Make(long long piece, Slot&) const; on any thread, may throw
//   void Written(long long piece, Slot&) const; on the calling thread, in order
// and Slot, what a piece is made into, is default-constructible; prepare, when
// given, readies each slot once (room reserved).
template <class Work, class Slot> class OrderedRing {
public:
    OrderedRing(const Work& work, unsigned threads, const std::function<void(Slot&)>& prepare = {})
        : work_(work), slots_(2 * static_cast<std::size_t>(threads)),
          ring_(static_cast<long long>(slots_.size())) {
        if (prepare) {
            for (Entry& entry : slots_) {
                prepare(entry.slot);
            }
        }
    }
    OrderedRing(const OrderedRing&) = delete;
    OrderedRing& operator=(const OrderedRing&) = delete;

    // As many threads as the system gives, up to those asked for; none when
    // it gives none. The threads are to be joined before the ring goes.
    std::vector<std::jthread> StartWorkers(unsigned threads, const ThreadStarter& startThread) {
        std::vector<std::jthread> workers;
        const auto run = [this] { Run(); };
        for (unsigned i = 0; i < threads; ++i) {
            try {
                workers.push_back(startThread ? startThread(run) : std::jthread(run));
            } catch (const std::system_error&) {
                break;
            }
        }
        return workers;
    }

    // The pieces, in order, as the threads finish them; on an error, made
    // by a piece or by Written, the threads are told to end, and the error
    // goes on.
    void HandOnInOrder() {
        try {
            for (long long piece = 0; piece < work_.Count(); ++piece) {
                Entry& entry = EntryOf(piece);
                {
                    std::unique_lock lock(mutex_);
                    ready_.wait(lock, [&] { return entry.ready; });
                }
                if (entry.error) {
                    std::rethrow_exception(entry.error);
                }
                work_.Written(piece, entry.slot);
                {
                    const std::lock_guard lock(mutex_);
                    entry.ready = false;
                    ++written_;
                }
                room_.notify_all();
            }
        } catch (...) {
            Stop();
            throw;
        }
    }

    // The threads end after the piece they are making.
    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        room_.notify_all();
    }

private:
    struct Entry {
        Slot slot;
        std::exception_ptr error;
        bool ready = false;
    };

    Entry& EntryOf(long long piece) { return slots_[static_cast<std::size_t>(piece % ring_)]; }

    // The next piece not taken, once its slot is free; -1 when there is none
    // or the ring stops.
    long long Take() {
        std::unique_lock lock(mutex_);
        if (stop_ || next_ == work_.Count()) {
            return -1;
        }
        const long long piece = next_++;
        room_.wait(lock, [&] { return stop_ || piece - written_ < ring_; });
        return stop_ ? -1 : piece;
    }

    // A thread's work: pieces made into their slots until none is left.
    void Run() {
        for (long long piece; (piece = Take()) >= 0;) {
            Entry& entry = EntryOf(piece);
            try {
                work_.Make(piece, entry.slot);
            } catch (...) {
                entry.error = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                entry.ready = true;
            }
            ready_.notify_one(); // the caller alone waits on it
        }
    }

    const Work& work_;
    std::vector<Entry> slots_;
    const long long ring_;
    std::mutex mutex_;
    std::condition_variable room_;  // a slot was handed on: a waiting thread may go on
    std::condition_variable ready_; // a piece is done: the caller may hand it on
    long long next_ = 0;            // the next piece a thread takes
    long long written_ = 0;         // pieces handed on so far
    bool stop_ = false;             // an error: the threads end
};

} // namespace tarvello
