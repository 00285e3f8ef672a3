// The engine's ordered map: a red-black tree ordered by the key's less-than.
#pragma once

#include "BaseTypes.h"
#include "MemHint.h"

namespace irr
{
namespace core
{
//! A node of the map's red-black tree: key, value, links and colour.
template <class KeyType, class ValueType> class RBTree
{
public:
    // New nodes start red with no links; the map links them in and then recolours, so a red node
    // under a red parent exists only until that fix-up ends.
    RBTree(const KeyType& k, const ValueType& v)
        : m_left(nullptr), m_right(nullptr), m_parent(nullptr), m_key(k), m_value(v), m_isRed(true)
    {
    }

    const KeyType& getKey() const { return m_key; }
    ValueType& getValue() { return m_value; }
    const ValueType& getValue() const { return m_value; }
    void setValue(const ValueType& v) { m_value = v; }

    RBTree* getLeftChild() const { return m_left; }
    RBTree* getRightChild() const { return m_right; }
    RBTree* getParent() const { return m_parent; }
    bool isRed() const { return m_isRed; }

private:
    // Only the map changes links and colour; outside code gets the getters and can change only the
    // value.
    template <class K, class V> friend class map;

    RBTree* m_left;
    RBTree* m_right;
    RBTree* m_parent;
    KeyType m_key;
    ValueType m_value;
    bool m_isRed;
};

template <class KeyType, class ValueType> class map
{
public:
    typedef RBTree<KeyType, ValueType> Node;

    //! In-order (ascending key) walk over the nodes.
    template <class NodeT> class IteratorT
    {
    public:
        IteratorT() : m_current(nullptr) {}
        // Starts at the smallest key; a null root makes the iterator at its end straight away.
        explicit IteratorT(NodeT* root) : m_current(leftmost(root)) {}

        bool atEnd() const { return m_current == nullptr; }
        NodeT* getNode() const { return m_current; }
        NodeT& operator*() const { return *m_current; }
        NodeT* operator->() const { return m_current; }

        // The next node is the leftmost node of the right subtree. Without a right subtree, climb
        // while coming up from a right child. For root 2 with children 1 and 3: from 1, climb to
        // 2; from 3, climb past the root to null, which is the end.
        IteratorT& operator++()
        {
            if (!m_current)
                return *this;
            if (m_current->getRightChild())
            {
                m_current = leftmost(m_current->getRightChild());
                return *this;
            }
            NodeT* child = m_current;
            m_current = m_current->getParent();
            while (m_current && child == m_current->getRightChild())
            {
                child = m_current;
                m_current = m_current->getParent();
            }
            return *this;
        }

    private:
        static NodeT* leftmost(NodeT* n)
        {
            while (n && n->getLeftChild())
                n = n->getLeftChild();
            return n;
        }

        NodeT* m_current;
    };

    typedef IteratorT<Node> Iterator;
    typedef IteratorT<const Node> ConstIterator;

    map() : m_root(nullptr), m_size(0) {}

    map(const map& other) : map() { *this = other; }

    ~map() { clear(); }

    map& operator=(const map& other)
    {
        if (this == &other)
            return *this;
        clear();
        // Nodes are re-inserted in ascending key order, so the copy is rebalanced on its own and
        // may differ in shape from other.
        for (ConstIterator it = other.getConstIterator(); !it.atEnd(); ++it)
            insert(it->getKey(), it->getValue());
        return *this;
    }

    //! Adds the pair; false (and nothing changed) when the key is already present.
    bool insert(const KeyType& key, const ValueType& value) { return insertNode(key, value, false) != nullptr; }

    //! Adds the pair or replaces the value of the key.
    void set(const KeyType& key, const ValueType& value) { insertNode(key, value, true); }

    //! The node of the key, or null.
    Node* find(const KeyType& key) const
    {
        // Uses only less-than: a key equals a node's key when neither is less than the other.
        Node* n = m_root;
        while (n)
        {
            if (key < n->m_key)
                n = n->m_left;
            else if (n->m_key < key)
                n = n->m_right;
            else
                return n;
        }
        return nullptr;
    }

    //! The value of the key, added with a value-initialised value when missing.
    ValueType& operator[](const KeyType& key)
    {
        // A missing key costs two descents; insertNode cannot return null here because find has
        // just shown the key is absent.
        Node* n = find(key);
        if (!n)
            n = insertNode(key, ValueType(), false);
        return n->m_value;
    }

    //! Removes the key's node; false when the key is not present.
    bool remove(const KeyType& key)
    {
        // removeNode only relinks and recolours; the node's memory is freed here afterwards.
        Node* z = find(key);
        if (!z)
            return false;
        removeNode(z);
        delete z;
        --m_size;
        return true;
    }

    //! Frees every node.
    void clear()
    {
        freeSubtree(m_root);
        m_root = nullptr;
        m_size = 0;
    }

    u32 size() const { return m_size; }
    bool empty() const { return m_root == nullptr; }
    Node* getRoot() const { return m_root; }

    Iterator getIterator() { return Iterator(m_root); }
    ConstIterator getConstIterator() const { return ConstIterator(m_root); }

private:
    // Null children count as black, so the fix-ups treat a missing uncle or nephew like a black
    // one.
    static bool red(const Node* n) { return n && n->m_isRed; }

    // Recurses only into left subtrees and loops down right ones; the tree's balance keeps the
    // recursion depth logarithmic.
    static void freeSubtree(Node* n)
    {
        while (n)
        {
            freeSubtree(n->m_left);
            Node* right = n->m_right;
            delete n;
            n = right;
        }
    }

    // Inserts a new node for key; an existing key's node is returned after an optional overwrite,
    // or null when overwriting is not wanted.
    Node* insertNode(const KeyType& key, const ValueType& value, bool overwrite)
    {
        // parent ends as the last node visited, which is the node the new one hangs from.
        Node* parent = nullptr;
        Node* n = m_root;
        while (n)
        {
            parent = n;
            if (key < n->m_key)
                n = n->m_left;
            else if (n->m_key < key)
                n = n->m_right;
            else
            {
                if (!overwrite)
                    return nullptr;
                n->m_value = value;
                return n;
            }
        }
        Node* x = new (irr::MemHint(0)) Node(key, value);
        x->m_parent = parent;
        if (!parent)
            m_root = x;
        else if (key < parent->m_key)
            parent->m_left = x;
        else
            parent->m_right = x;
        ++m_size;
        fixAfterInsert(x);
        return x;
    }

    void fixAfterInsert(Node* x)
    {
        // Repairs a red node with a red parent. A red parent is never the root, because the root
        // is kept black, so g always exists. A red uncle means recolouring and moving the check
        // two levels up.
        while (x != m_root && red(x->m_parent))
        {
            Node* p = x->m_parent;
            Node* g = p->m_parent;
            const bool leftSide = p == g->m_left;
            Node* uncle = leftSide ? g->m_right : g->m_left;
            if (red(uncle))
            {
                p->m_isRed = false;
                uncle->m_isRed = false;
                g->m_isRed = true;
                x = g;
                continue;
            }
            // An inner child is rotated outward first, which turns it into the outer case handled
            // below.
            if (x == (leftSide ? p->m_right : p->m_left))
            {
                x = p;
                rotate(x, leftSide);
                p = x->m_parent;
            }
            p->m_isRed = false;
            g->m_isRed = true;
            // After this rotation p is black and takes g's place, so x's parent is black and the
            // loop ends.
            rotate(g, !leftSide);
        }
        // Recolouring may have made the root red; the root is always painted black.
        m_root->m_isRed = false;
    }

    // Rotates x down to the left (toLeft) or to the right.
    void rotate(Node* x, bool toLeft)
    {
        // y is the child that moves up and must exist. Example: rotate(x, true) with x->right = y
        // and y->left = B gives x->right = B, y in x's old place, and y->left = x.
        Node* y = toLeft ? x->m_right : x->m_left;
        Node* inner = toLeft ? y->m_left : y->m_right;
        if (toLeft)
            x->m_right = inner;
        else
            x->m_left = inner;
        if (inner)
            inner->m_parent = x;
        replaceChild(x, y);
        if (toLeft)
            y->m_left = x;
        else
            y->m_right = x;
        x->m_parent = y;
    }

    // Puts n (may be null) where old hangs in the tree.
    void replaceChild(Node* old, Node* n)
    {
        Node* parent = old->m_parent;
        if (!parent)
            m_root = n;
        else if (old == parent->m_left)
            parent->m_left = n;
        else
            parent->m_right = n;
        if (n)
            n->m_parent = parent;
    }

    // Unlinks z, keeping the other nodes (and the caller's pointers to them) in place.
    void removeNode(Node* z)
    {
        // x is whatever fills the vacated slot and may be null, so its parent is kept separately
        // for the fix-up.
        Node* x;
        Node* xParent;
        bool removedRed = z->m_isRed;
        if (!z->m_left || !z->m_right)
        {
            x = z->m_left ? z->m_left : z->m_right;
            xParent = z->m_parent;
            replaceChild(z, x);
        }
        else
        {
            // With two children, the successor y (leftmost in the right subtree, which has no left
            // child) takes z's place and colour. The colour actually lost from the tree is y's.
            Node* y = z->m_right;
            while (y->m_left)
                y = y->m_left;
            removedRed = y->m_isRed;
            x = y->m_right;
            // When y is z's own right child, y keeps its right subtree, and x stays under y.
            if (y->m_parent == z)
            {
                xParent = y;
            }
            else
            {
                xParent = y->m_parent;
                replaceChild(y, x);
                y->m_right = z->m_right;
                y->m_right->m_parent = y;
            }
            replaceChild(z, y);
            y->m_left = z->m_left;
            y->m_left->m_parent = y;
            y->m_isRed = z->m_isRed;
        }
        // Removing a red node leaves every black count unchanged, so only a lost black needs
        // repair.
        if (!removedRed)
            fixAfterRemove(x, xParent);
    }

    void fixAfterRemove(Node* x, Node* parent)
    {
        // x carries an extra black. The loop ends when x is red (it is painted black below) or
        // when x reaches the root.
        while (x != m_root && !red(x))
        {
            const bool leftSide = x == parent->m_left;
            Node* w = leftSide ? parent->m_right : parent->m_left;
            // A red sibling is rotated above the parent, so the new sibling is black.
            if (red(w))
            {
                w->m_isRed = false;
                parent->m_isRed = true;
                rotate(parent, leftSide);
                w = leftSide ? parent->m_right : parent->m_left;
            }
            Node* nearChild = leftSide ? w->m_left : w->m_right;
            Node* farChild = leftSide ? w->m_right : w->m_left;
            // With both nephews black, the sibling turns red, and the extra black moves up to the
            // parent.
            if (!red(nearChild) && !red(farChild))
            {
                w->m_isRed = true;
                x = parent;
                parent = x->m_parent;
                continue;
            }
            // With the near nephew red and the far one black, rotating the sibling makes the far
            // nephew red.
            if (!red(farChild))
            {
                nearChild->m_isRed = false;
                w->m_isRed = true;
                rotate(w, !leftSide);
                w = leftSide ? parent->m_right : parent->m_left;
                farChild = leftSide ? w->m_right : w->m_left;
            }
            // The final rotation gives the sibling the parent's colour and absorbs the extra
            // black; setting x to the root ends the loop.
            w->m_isRed = parent->m_isRed;
            parent->m_isRed = false;
            if (farChild)
                farChild->m_isRed = false;
            rotate(parent, leftSide);
            x = m_root;
        }
        // x is null when the removed node had no child in its place.
        if (x)
            x->m_isRed = false;
    }

    Node* m_root;
    u32 m_size;
};
} // namespace core
} // namespace irr
