/*
 * Counts allocations and makes chosen ones fail, so that tests can reach the paths taken when
 * memory runs out. The linker sends malloc, calloc, realloc and strdup to the __wrap_ functions,
 * which ask failsNow before they call the __real_ ones. The operators new draw on malloc and so
 * share the count. The plan's state is global, so only one AllocationFailure can be in force at a
 * time.
 */
#include "support/CountingAllocator.h"

#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
char* __real_strdup(const char* text);
}

namespace {
bool armed = false;
long seen = 0;
long target = 0;
bool failRest = false;
bool hit = false;

// Whether the allocation being made now is to fail.
bool failsNow()
{
    if (!armed)
        return false;
    ++seen;
    // With a target of 3 the third allocation fails, and the fourth passes unless failRest is set.
    if (target == 0 || seen < target || (seen > target && !failRest))
        return false;
    hit = true;
    return true;
}
}

AllocationFailure::AllocationFailure(long failAt, bool andAllAfter)
{
    seen = 0;
    target = failAt;
    failRest = andAllAfter;
    hit = false;
    // Armed last, when the counters already belong to the new plan.
    armed = true;
}

AllocationFailure::~AllocationFailure()
{
    armed = false;
}

long AllocationFailure::count() const
{
    return seen;
}

bool AllocationFailure::struck() const
{
    return hit;
}

extern "C" {
void* __wrap_malloc(size_t size)
{
    return failsNow() ? nullptr : __real_malloc(size);
}

void* __wrap_calloc(size_t count, size_t size)
{
    return failsNow() ? nullptr : __real_calloc(count, size);
}

void* __wrap_realloc(void* block, size_t size)
{
    // A refused call leaves the old block untouched, so the caller still owns it.
    return failsNow() ? nullptr : __real_realloc(block, size);
}

char* __wrap_strdup(const char* text)
{
    return failsNow() ? nullptr : __real_strdup(text);
}
}

// Every operator new goes through malloc above; the matching deletes free.
void* operator new(size_t size)
{
    // malloc may return null for a size of 0, which would pass for a failure.
    void* block = malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return malloc(size ? size : 1);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return malloc(size ? size : 1);
}

void operator delete(void* block) noexcept
{
    free(block);
}

void operator delete[](void* block) noexcept
{
    free(block);
}

void operator delete(void* block, size_t) noexcept
{
    free(block);
}

void operator delete[](void* block, size_t) noexcept
{
    free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    free(block);
}
