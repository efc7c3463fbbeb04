// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The ring that makes numbered pieces on several threads and hands them on
// in order: every piece once and in order, whatever the threads' speeds; an
// error in a piece or in handing one on ends it without a hang; a slow piece
// holds the others to the ring's bound.
#include "orderedring.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace tarvello {
namespace {

using namespace std::chrono_literals;

// Pieces whose slot holds their number; each piece may be slowed, made to
// fail, or held until it is let go.
struct Numbers {
    long long count = 1000;
    long long failing = -1;     // Make throws for this piece
    long long failWritten = -1; // Written throws for this piece
    long long held = -1;        // Make waits for letGo for this piece
    std::atomic<bool>* letGo = nullptr;
    mutable std::atomic<long long> made{0};
    mutable std::atomic<long long> expected{0}; // the next piece Written should see
    mutable bool inOrder = true;

    long long Count() const { return count; }
    void Make(long long piece, std::string& slot) const {
        if (piece == held) {
            while (!letGo->load()) {
                std::this_thread::sleep_for(1ms);
            }
        }
        if (piece == failing) {
            throw std::runtime_error("piece " + std::to_string(piece));
        }
        if (piece % 7 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(piece % 13 * 50));
        }
        slot = std::to_string(piece);
        ++made;
    }
    void Written(long long piece, std::string& slot) const {
        if (piece == failWritten) {
            throw std::runtime_error("written " + std::to_string(piece));
        }
        inOrder = inOrder && piece == expected && slot == std::to_string(piece);
        ++expected;
    }
};

// Runs the ring on four threads, within a few seconds: an error it ends
// with, or "" when it ends well; "hang" when it does not end in time.
std::string RunRing(const Numbers& numbers) {
    auto done = std::async(std::launch::async, [&numbers]() -> std::string {
        OrderedRing<Numbers, std::string> ring(numbers, 4);
        const std::vector<std::jthread> workers = ring.StartWorkers(4, {});
        if (workers.empty()) {
            return "no threads";
        }
        try {
            ring.HandOnInOrder();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    });
    if (done.wait_for(10s) != std::future_status::ready) {
        std::abort(); // a hang: the test program ends here, loudly
    }
    return done.get();
}

TEST(OrderedRing, HandsOnEveryPieceOnceAndInOrder) {
    Numbers numbers;
    EXPECT_EQ(RunRing(numbers), "");
    EXPECT_TRUE(numbers.inOrder);
    EXPECT_EQ(numbers.expected.load(), numbers.count);
}

TEST(OrderedRing, APieceThatFailsEndsItWithThatError) {
    Numbers numbers;
    numbers.failing = 37;
    EXPECT_EQ(RunRing(numbers), "piece 37");
    EXPECT_TRUE(numbers.inOrder);
    EXPECT_EQ(numbers.expected.load(), 37); // the pieces before it were handed on
}

TEST(OrderedRing, AFailureToHandOnEndsTheThreads) {
    Numbers numbers;
    numbers.failWritten = 3;
    EXPECT_EQ(RunRing(numbers), "written 3");
    // The threads stopped: they made no more than the ring holds past it.
    EXPECT_LE(numbers.made.load(), 3 + 1 + 2 * 4);
}

TEST(OrderedRing, ASlowPieceHoldsTheOthersToTheRingsBound) {
    std::atomic<bool> letGo{false};
    Numbers numbers;
    numbers.held = 5;
    numbers.letGo = &letGo;
    auto result = std::async(std::launch::async, [&numbers] { return RunRing(numbers); });
    std::this_thread::sleep_for(300ms);
    // Pieces 0-4 handed on; beyond the held one, at most a ring of 8 slots.
    EXPECT_EQ(numbers.expected.load(), 5);
    EXPECT_LE(numbers.made.load(), 5 + 2 * 4);
    letGo = true;
    EXPECT_EQ(result.get(), "");
    EXPECT_TRUE(numbers.inOrder);
    EXPECT_EQ(numbers.expected.load(), numbers.count);
}

TEST(OrderedRing, NoThreadWhenTheSystemGivesNone) {
    Numbers numbers;
    OrderedRing<Numbers, std::string> ring(numbers, 4);
    const auto refuse = [](std::function<void()>) -> std::jthread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    EXPECT_TRUE(ring.StartWorkers(4, refuse).empty());
}

} // namespace
} // namespace tarvello
