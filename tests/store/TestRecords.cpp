/*
 * Implements a stored point and a bag that owns a list of such points, with their change flags and
 * versioned storage. Writing puts down the base part, a version number and then the fields;
 * reading takes them back in that order and may stop early for lower versions. The bag passes
 * reads, writes and deep flag calls on to its name, its embedded point and each listed point.
 */
#include "TestRecords.h"

#include "store/Stream.h"

void TestPoint::setX(int32_t value)
{
    setModified(1, 0);
    x = value;
}

int TestPoint::read(Stream& stream)
{
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, 2, stored))
        return 0;
    // Version 0 carries no fields: the read succeeds and x and y keep their values.
    if (stored == 0)
        return 1;
    if (!stream.readInt32(x))
        return 0;
    // A version 1 record ends after x, so y keeps its earlier value, 9 in a fresh point.
    return stored < 2 || stream.readInt32(y);
}

int TestPoint::write(Stream& stream) const
{
    if (!Persistent::write(stream) || !writeVersion(stream, 2) || failWrite)
        return 0;
    return stream.writeInt32(x) && stream.writeInt32(y);
}

TestBag::~TestBag()
{
    clearPoints();
}

TestPoint* TestBag::addPoint(int32_t x, int32_t y)
{
    TestPoint* p = new TestPoint;
    // Set directly, not through setX: the change is flagged on the bag, which also keeps ownership
    // of the returned point.
    p->x = x;
    p->y = y;
    points.setAt(points.addTail(), p);
    setModified(1, 0);
    return p;
}

TestPoint* TestBag::pointAt(int index) const
{
    PtrList::Node* node = points.first();
    for (int i = 0; node && i < index; ++i)
        points.next(node);
    return static_cast<TestPoint*>(points.getAt(node));
}

void TestBag::clearPoints()
{
    while (PtrList::Node* node = points.first()) {
        delete static_cast<TestPoint*>(points.getAt(node));
        points.removeAt(node);
    }
}

int TestBag::isModified(int deep) const
{
    if (modified)
        return 1;
    if (!deep)
        return 0;
    if (origin.isModified(1) || name.isModified(1))
        return 1;
    for (PtrList::Node* n = points.first(); n; points.next(n))
        if (static_cast<TestPoint*>(points.getAt(n))->isModified(1))
            return 1;
    return 0;
}

void TestBag::setModified(int value, int deep)
{
    modified = value;
    if (!deep)
        return;
    origin.setModified(value, 1);
    name.setModified(value, 1);
    for (PtrList::Node* n = points.first(); n; points.next(n))
        static_cast<TestPoint*>(points.getAt(n))->setModified(value, 1);
}

int TestBag::read(Stream& stream)
{
    // Reading replaces the list; without this, the stored points would be added behind the old
    // ones.
    clearPoints();
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, 1, stored))
        return 0;
    if (stored == 0)
        return 1;
    if (!name.read(stream) || !origin.read(stream))
        return 0;
    int32_t count = 0;
    if (!stream.readInt32(count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        TestPoint* p = new TestPoint;
        // A point joins the list only once read whole; after a failure the bag keeps those read
        // before it.
        if (!p->read(stream)) {
            delete p;
            return 0;
        }
        points.setAt(points.addTail(), p);
    }
    return 1;
}

int TestBag::write(Stream& stream) const
{
    if (!Persistent::write(stream) || !writeVersion(stream, 1) || !name.write(stream) || !origin.write(stream))
        return 0;
    if (!stream.writeInt32(points.count()))
        return 0;
    for (PtrList::Node* n = points.first(); n; points.next(n))
        if (!static_cast<TestPoint*>(points.getAt(n))->write(stream))
            return 0;
    return 1;
}
