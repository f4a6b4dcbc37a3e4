/*
 * Gives a test a directory of its own and small helpers to read, write and list files. TempDir
 * claims a new directory on construction and removes the tree on destruction, so paths from file()
 * and fileAtPathLength() are good only while it lives.
 */
#include "support/TempDir.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    static std::atomic<int> serial{0};
    std::error_code ec;
    for (;;) {
        std::ostringstream name;
        name << "pwtest-" << std::rand() << "-" << serial++;
        const fs::path candidate = fs::temp_directory_path(ec) / name.str();
        // For a directory that already exists this returns false, so a name in use leads to
        // another try with the next serial, not to a shared directory.
        if (fs::create_directory(candidate, ec)) {
            dir = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(dir, ec);
}

std::string TempDir::file(const std::string& name) const
{
    return (fs::path(dir) / name).string();
}

std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool writeFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty range, and so an empty list.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string fileAtPathLength(const TempDir& dir, size_t length, const std::string& name)
{
    const char separator = char(fs::path::preferred_separator);
    // The 1 is the separator before the name: length 260 and a name of 8 characters need a folder
    // path of 251.
    const size_t folderLength = length - name.size() - 1;
    std::string folder = dir.path();
    // Each round adds a separator and at most 51 letters. With 53 left, it adds 51 characters in
    // all and leaves 2, room for one more separator and letter.
    while (folder.size() < folderLength) {
        const size_t left = folderLength - folder.size();
        folder += separator + std::string(left > 52 ? 50 : left - 1, 'd');
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder + separator + name;
}
