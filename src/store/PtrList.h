#pragma once

// A doubly linked list of untyped pointers, reached through node handles.
// It never destroys its elements; an owning list overrides removeAt.
class PtrList {
public:
    struct Node {
        void* data = nullptr;
        Node* next = nullptr;
        Node* prev = nullptr;
    };

    PtrList() = default;
    PtrList(const PtrList&) = delete;
    PtrList& operator=(const PtrList&) = delete;
    virtual ~PtrList();

    virtual int removeAt(Node* node);
    virtual void removeAll();

    Node* first() const { return head; }
    Node* last() const { return tail; }
    int next(Node*& node) const;
    void* getAt(const Node* node) const;
    int setAt(Node* node, void* element);
    Node* addHead();
    Node* addTail();
    // A new node behind the given one; in front of all for none.
    Node* insertAfter(Node* node);
    int count() const;

private:
    Node* head = nullptr;
    Node* tail = nullptr;
};
