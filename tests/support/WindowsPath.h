#pragma once
#include <cstddef>
#include <string>

// A path of the build machine as the Windows program under Wine names it:
// an absolute one on drive Z:, with backslashes.
inline std::string windowsPath(std::string path)
{
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// A path of exactly length characters (8 or more) to a file in folders
// below C:\ that do not exist.
inline std::string pathOfLength(size_t length)
{
    const std::string folder = "\\folder";
    std::string path = "C:";
    while (path.size() + folder.size() + 11 <= length)
        path += folder;
    return path + "\\" + std::string(length - path.size() - 5, 'f') + ".txt";
}
