/*
 * Checks a linked list of untyped pointers: order after adding at either end, walking, unlinking
 * and emptying. An element is put in by setAt on the node that an add returned, and the elements
 * here are plain local ints that the list does not own. A subclass takes ownership by overriding
 * removeAt, which removeAll has to go through for each node.
 */
#include <gtest/gtest.h>

#include <vector>

#include "store/PtrList.h"

namespace {

std::vector<int> contents(const PtrList& list)
{
    std::vector<int> out;
    // next moves n itself on and sets it to null after the last node, which ends the loop.
    for (PtrList::Node* n = list.first(); n; list.next(n))
        out.push_back(*static_cast<int*>(list.getAt(n)));
    return out;
}

// Counts the elements it destroys, as an owning list would.
class OwningList : public PtrList {
public:
    int destroyed = 0;
    // Called here because a virtual call from the base destructor would no longer reach this
    // class's removeAt.
    ~OwningList() override { removeAll(); }
    int removeAt(Node* node) override
    {
        if (node && getAt(node))
            ++destroyed;
        return PtrList::removeAt(node);
    }
};

TEST(PtrListTest, AddHeadAndTailKeepOrder)
{
    int a = 1, b = 2, c = 3;
    PtrList list;
    list.setAt(list.addTail(), &b);
    list.setAt(list.addHead(), &a);
    list.setAt(list.addTail(), &c);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.getAt(list.last()), &c);
}

TEST(PtrListTest, NextAtTheEndAndOnNone)
{
    int a = 1;
    PtrList list;
    list.setAt(list.addTail(), &a);
    PtrList::Node* n = list.first();
    EXPECT_EQ(list.next(n), 0);
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(list.next(n), 0);
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(list.getAt(nullptr), nullptr);
    EXPECT_EQ(list.setAt(nullptr, &a), 0);
}

TEST(PtrListTest, RemoveRelinksNeighbours)
{
    int v[3] = {1, 2, 3};
    PtrList list;
    PtrList::Node* nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i] = list.addTail();
        list.setAt(nodes[i], &v[i]);
    }
    EXPECT_EQ(list.removeAt(nodes[1]), 1);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.removeAt(nodes[0]), 1);
    EXPECT_EQ(list.first(), nodes[2]);
    EXPECT_EQ(list.removeAt(nodes[2]), 1);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.removeAt(nullptr), 0);
    EXPECT_EQ(list.count(), 0);
}

TEST(PtrListTest, RemoveAllDispatchesToTheOwningList)
{
    int v[2] = {1, 2};
    OwningList list;
    list.setAt(list.addTail(), &v[0]);
    list.setAt(list.addTail(), &v[1]);
    // A node with no element yet: removed like the others but not counted, hence 2 and not 3.
    list.addTail();
    list.removeAll();
    EXPECT_EQ(list.destroyed, 2);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
