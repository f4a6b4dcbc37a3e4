#pragma once
#include <cstdint>

// The FNV-1a hash of a run of bytes, taken as they pass: a file is known
// again by its bytes without a second read.
class ByteHash {
public:
    void add(const void* bytes, uint32_t count)
    {
        const auto* byte = static_cast<const unsigned char*>(bytes);
        for (uint32_t i = 0; i < count; ++i)
            hash = (hash ^ byte[i]) * 1099511628211ull;
    }
    // Never 0, which stands for no hash.
    uint64_t value() const { return hash | 1; }

private:
    uint64_t hash = 14695981039346656037ull;
};
