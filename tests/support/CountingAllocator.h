#pragma once
// In a test binary linked with the allocator wrapped (see
// tests/store/CMakeLists.txt, and tests/tools/CMakeLists.txt for the
// printing tests under Wine): counts every allocation made while a plan is
// armed (malloc, calloc, realloc, strdup and operator new) and fails the
// chosen one, or every one from it on.
class AllocationFailure {
public:
    // failAt counts from 1; 0 only counts.
    explicit AllocationFailure(long failAt, bool andAllAfter = false);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    long count() const;
    bool struck() const;
};
