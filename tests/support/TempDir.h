#pragma once
#include <string>
#include <vector>

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const;

private:
    std::string dir;
};

std::string readFileBytes(const std::string& path);
bool writeFileBytes(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> filesIn(const std::string& folder);
// A file named name below folders made in dir so that its full path is
// exactly length characters long.
std::string fileAtPathLength(const TempDir& dir, size_t length, const std::string& name);
