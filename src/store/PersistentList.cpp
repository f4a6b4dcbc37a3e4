/*
 * Keeps the elements of a linked list together with its nodes: PtrList links and unlinks the
 * nodes, while this layer deletes the elements and sets the modified flag. An element belongs to
 * the list only once the call that takes it succeeds. Stored form is a count followed by the
 * elements, each reading and writing itself, so nested lists are stored through the same calls.
 */
#include "store/PersistentList.h"

#include "store/Stream.h"

PersistentList::~PersistentList()
{
    removeAll();
}

int PersistentList::setAt(Node* node, Persistent* element)
{
    setModified(1, 0);
    if (!node)
        return 0;
    Persistent* replaced = elementAt(node);
    PtrList::setAt(node, element);
    // Putting the same pointer back must not delete it, as the node still holds it.
    if (replaced != element)
        delete replaced;
    return 1;
}

int PersistentList::insertFirst(Persistent* element)
{
    Node* node = addHead();
    if (!node)
        return 0;
    PtrList::setAt(node, element);
    setModified(1, 0);
    return 1;
}

PtrList::Node* PersistentList::insertAfter(Node* after, Persistent* element)
{
    Node* node = PtrList::insertAfter(after);
    if (!node)
        return nullptr;
    PtrList::setAt(node, element);
    setModified(1, 0);
    return node;
}

int PersistentList::removeAt(Node* node)
{
    if (node)
        delete elementAt(node);
    setModified(1, 0);
    return PtrList::removeAt(node);
}

void PersistentList::removeAll()
{
    // Takes the head afresh each time, since the node just removed can't be stepped from.
    while (first())
        removeAt(first());
}

PtrList::Node* PersistentList::findNode(const Persistent* element) const
{
    for (Node* node = first(); node; next(node))
        if (getAt(node) == element)
            return node;
    return nullptr;
}

int PersistentList::remove(const Persistent* element)
{
    return removeAt(findNode(element));
}

int PersistentList::isModified(int deep) const
{
    // The list's own flag covers added and removed elements; an edit inside an element shows only
    // in the deep walk.
    if (modified)
        return 1;
    if (!deep)
        return 0;
    for (Node* node = first(); node; next(node)) {
        const Persistent* element = elementAt(node);
        if (element && element->isModified(1))
            return 1;
    }
    return 0;
}

void PersistentList::setModified(int value, int deep)
{
    markModified(value);
    if (!deep)
        return;
    for (Node* node = first(); node; next(node))
        if (Persistent* element = elementAt(node))
            element->setModified(value, 1);
}

int PersistentList::readElements(Stream& stream, const ElementMaker& maker)
{
    int32_t count = 0;
    if (!stream.readInt32(count))
        return 0;
    // A negative count reads as an empty list: the loop below does not run and the read succeeds.
    if (count < 0)
        stream.noteChangedForm();
    for (int32_t i = 0; i < count; ++i) {
        Persistent* element = maker.make();
        if (!element)
            return 0;
        if (!element->read(stream)) {
            // Elements appended before the failure stay in the list.
            delete element;
            return 0;
        }
        Node* node = addTail();
        if (!node) {
            delete element;
            return 0;
        }
        PtrList::setAt(node, element);
        // Reading marks the list too; loadFromFile clears the flags afterwards.
        setModified(1, 0);
    }
    return 1;
}

// A node without an element is skipped, and not counted.
int PersistentList::writeElements(Stream& stream) const
{
    // The count must match the records that follow: three nodes, one of them empty, store 2 and
    // two elements.
    int32_t elements = 0;
    for (Node* node = first(); node; next(node))
        if (getAt(node))
            ++elements;
    if (!stream.writeInt32(elements))
        return 0;
    for (Node* node = first(); node; next(node)) {
        const Persistent* element = elementAt(node);
        if (element && !element->write(stream))
            return 0;
    }
    return 1;
}
