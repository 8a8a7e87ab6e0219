// Depth-first walks over object trees and their caches that keep their
// pending work in memory of their own instead of on the call stack, so that
// a scene nested a hundred thousand levels deep walks like a flat one.
#pragma once

#include "c4d.h"

// What a visitor decides for one object that it handles itself (one that
// has no cache tree to walk first): whose children follow it, and in which
// context.
struct TreeWalkStep {
  BaseObject* children_of = nullptr;
  Int32 child_context = -1;
};

// Visits a tree in the order of a recursive walk that handles each object
// before its children: for every object O, either the tree of the cache
// that the visitor names for O comes first (`CacheToWalk`, which must not
// change anything), or O is handled (`Handle`); then the children of O (or
// of the object `Handle` names instead) follow, first child first. Every
// object carries a context value that its children and cache tree inherit
// unless `Handle` gives its children another.
//
// Pending work is stacked only where a subtree leaves something behind it
// (siblings still to visit, or an object's children after its cache tree),
// so a chain of only children or of caches needs no stack at all. When the
// stack cannot grow, the one object at hand is visited by a nested call,
// which gives the same order; only then does depth cost call stack.
template <typename Visitor>
class TreeWalk {
 public:
  explicit TreeWalk(Visitor& visitor) : visitor_(visitor) {}
  ~TreeWalk() { GeFree(items_); }
  TreeWalk(const TreeWalk&) = delete;
  TreeWalk& operator=(const TreeWalk&) = delete;

  // Visits `root` and everything below it; root's own siblings are not
  // visited.
  void Walk(BaseObject* root, Int32 context) { Run(Item{root, context, false}); }

 private:
  // An object to visit and, when `siblings` is set, its next siblings after
  // it, all in one context.
  struct Item {
    BaseObject* op;
    Int32 context;
    bool siblings;
  };

  void Run(Item current) {
    const Int64 base = count_;
    for (;;) {
      if (!current.op) {
        if (count_ == base) return;
        current = items_[--count_];
        continue;
      }
      BaseObject* op = current.op;
      const Item rest{current.siblings ? op->GetNext() : nullptr, current.context, true};
      BaseObject* cache = visitor_.CacheToWalk(op);
      const Item children{cache ? op->GetDown() : nullptr, current.context, true};
      const Int64 needed = (rest.op ? 1 : 0) + (children.op ? 1 : 0);
      if (needed > 0 && !Reserve(count_ + needed)) {
        VisitNested(op, cache, current.context);
        current = rest;
        continue;
      }
      if (rest.op) items_[count_++] = rest;
      if (cache) {
        if (children.op) items_[count_++] = children;
        current = Item{cache, current.context, false};
      } else {
        const TreeWalkStep step = visitor_.Handle(op, current.context);
        current = Item{step.children_of ? step.children_of->GetDown() : nullptr, step.child_context, true};
      }
    }
  }

  // One object with everything below it, for when nothing can be stacked.
  void VisitNested(BaseObject* op, BaseObject* cache, Int32 context) {
    if (cache) {
      Run(Item{cache, context, false});
      Run(Item{op->GetDown(), context, true});
    } else {
      const TreeWalkStep step = visitor_.Handle(op, context);
      if (step.children_of) Run(Item{step.children_of->GetDown(), step.child_context, true});
    }
  }

  bool Reserve(Int64 count) {
    if (count <= capacity_) return true;
    const Int64 grown = capacity_ > 0 ? capacity_ * 2 : 64;
    void* p = GeReallocNC(items_, grown * Int64(sizeof(Item)), __LINE__, __FILE__);
    if (!p) return false;
    items_ = static_cast<Item*>(p);
    capacity_ = grown;
    return true;
  }

  Visitor& visitor_;
  Item* items_ = nullptr;
  Int64 count_ = 0;
  Int64 capacity_ = 0;
};
