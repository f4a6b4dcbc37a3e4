#pragma once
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
