/*
 * Keeps the links of a doubly linked list whole at both ends: a null prev marks the head, a null
 * next the tail, and an empty list has both ends null. The adders hand back a node whose data is
 * still null, or null with the list unchanged when memory runs out. A node handle stays good until
 * removeAt deletes the node.
 */
#include "store/PtrList.h"

#include <new>

PtrList::~PtrList()
{
    // Only the nodes: an owning list has emptied itself in its own destructor.
    PtrList::removeAll();
}

int PtrList::removeAt(Node* node)
{
    if (!node)
        return 0;
    if (node->prev)
        node->prev->next = node->next;
    else
        head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        tail = node->prev;
    delete node;
    return 1;
}

void PtrList::removeAll()
{
    // Each step goes through the virtual removeAt, so an override handles these elements too. It
    // must unlink the node, or the loop never ends.
    while (first())
        removeAt(first());
}

int PtrList::next(Node*& node) const
{
    if (!node)
        return 0;
    // Past the last node the handle itself becomes null and the answer is 0.
    node = node->next;
    return node != nullptr;
}

void* PtrList::getAt(const Node* node) const
{
    return node ? node->data : nullptr;
}

int PtrList::setAt(Node* node, void* element)
{
    if (!node)
        return 0;
    node->data = element;
    return 1;
}

PtrList::Node* PtrList::addHead()
{
    Node* node = new (std::nothrow) Node;
    if (!node)
        return nullptr;
    node->next = head;
    if (head)
        head->prev = node;
    else
        tail = node;
    head = node;
    return node;
}

PtrList::Node* PtrList::insertAfter(Node* after)
{
    if (!after)
        return addHead();
    // With the tail ruled out here, after->next cannot be null below.
    if (after == tail)
        return addTail();
    Node* node = new (std::nothrow) Node;
    if (!node)
        return nullptr;
    node->prev = after;
    node->next = after->next;
    after->next->prev = node;
    after->next = node;
    return node;
}

PtrList::Node* PtrList::addTail()
{
    Node* node = new (std::nothrow) Node;
    if (!node)
        return nullptr;
    node->prev = tail;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    return node;
}

int PtrList::count() const
{
    int n = 0;
    for (const Node* node = head; node; node = node->next)
        ++n;
    return n;
}
