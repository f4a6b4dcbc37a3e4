#pragma once
// A small hierarchy of stored classes that follows the program's read and
// write pattern, for testing the machinery without the note store.
#include "store/Persistent.h"
#include "store/PtrList.h"
#include "store/String.h"

// Version 2 stores x and y; version 1 stored x only.
class TestPoint : public Persistent {
public:
    int32_t x = 7;
    int32_t y = 9;
    // Makes write fail after the header, like a disk that fills up.
    bool failWrite = false;

    void setX(int32_t value);
    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 100; }
};

// A name, an embedded point and an owned list of points.
class TestBag : public Persistent {
public:
    TestBag() = default;
    TestBag(const TestBag&) = delete;
    TestBag& operator=(const TestBag&) = delete;
    ~TestBag() override;

    String name;
    TestPoint origin;
    PtrList points;

    TestPoint* addPoint(int32_t x, int32_t y);
    TestPoint* pointAt(int index) const;
    void clearPoints();

    int isModified(int deep) const override;
    void setModified(int value, int deep) override;
    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 101; }
};
