#pragma once
#include "store/Persistent.h"
#include "store/PtrList.h"

// A stored list that owns its elements: each node holds a Persistent
// created with new, destroyed when its node is removed or the list is
// emptied. Every change marks the list itself modified.
class PersistentList : public PtrList, public Persistent {
public:
    // Makes the empty elements that a read fills.
    class ElementMaker {
    public:
        virtual Persistent* make() const = 0;

    protected:
        ~ElementMaker() = default;
    };

    PersistentList() = default;
    ~PersistentList() override;

    // Destroys the element the node held unless it is the same one; 0 for
    // a missing node, and the element stays the caller's.
    int setAt(Node* node, Persistent* element);
    // Puts the element in front; 0 when no node can be had, and the element
    // stays the caller's.
    int insertFirst(Persistent* element);
    // Puts the element behind the node, in front for none; its node, or
    // null when none can be had, and the element stays the caller's.
    Node* insertAfter(Node* after, Persistent* element);
    int removeAt(Node* node) override;
    void removeAll() override;
    Node* findNode(const Persistent* element) const;
    // Destroys the element; a pointer not in the list only marks the list.
    int remove(const Persistent* element);

    int isModified(int deep) const override;
    void setModified(int value, int deep) override;

protected:
    Persistent* elementAt(const Node* node) const { return static_cast<Persistent*>(getAt(node)); }
    // Reads the stored count and as many elements as it says, each made by
    // the maker and appended; a failing element is destroyed.
    int readElements(Stream& stream, const ElementMaker& maker);
    int writeElements(Stream& stream) const;
};
