// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// A dates file read again: through the descriptor first opened, to the
// bytes first read, and a change to it seen.
#include "input.h"

#include <cstdio>
#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <istream>
#include <iterator>
#include <string>

namespace tarvello {
namespace {

namespace fs = std::filesystem;

struct TemporaryFile {
    // Named after the process and a count, so that runs side by side differ.
    explicit TemporaryFile(const std::string& text)
        : path((fs::temp_directory_path() /
                ("tarvello-input-" + std::to_string(::getpid()) + "-" + std::to_string(++count)))
                   .string()) {
        Write(path, text);
    }
    ~TemporaryFile() {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    static void Write(const std::string& at, const std::string& text, bool append = false) {
        std::ofstream out(at, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
        out << text;
    }
    static inline int count = 0;
    std::string path;
};

std::string ReadAll(InputFile& file) {
    std::istream in(&file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(InputFile, ReadsAgainOnlyTheBytesFirstRead) {
    const TemporaryFile dates("2024-06-21\n2024-06-22\n");
    InputFile file(dates.path);
    ASSERT_TRUE(file.Regular());
    const InputFile::Stamp before = file.Now();
    EXPECT_EQ(ReadAll(file), "2024-06-21\n2024-06-22\n");
    const long long read = file.Consumed();
    EXPECT_EQ(read, 22);
    // A line added after the first reading: the file is not what it was,
    // and the second reading stops where the first did.
    TemporaryFile::Write(dates.path, "2024-02-30\n", true);
    EXPECT_NE(file.Now(), before);
    ASSERT_TRUE(file.Rewind(read));
    EXPECT_EQ(ReadAll(file), "2024-06-21\n2024-06-22\n");
}

#ifndef _WIN32
TEST(InputFile, ReadsAgainTheFileOpenedNotTheName) {
    // Another file put in its place by name: the one opened is read again.
    const TemporaryFile dates("2024-06-21\n");
    const TemporaryFile other("1999-01-01\n");
    InputFile file(dates.path);
    EXPECT_EQ(ReadAll(file), "2024-06-21\n");
    ASSERT_EQ(std::rename(other.path.c_str(), dates.path.c_str()), 0);
    ASSERT_TRUE(file.Rewind(file.Consumed()));
    EXPECT_EQ(ReadAll(file), "2024-06-21\n");
}
#endif

} // namespace
} // namespace tarvello
