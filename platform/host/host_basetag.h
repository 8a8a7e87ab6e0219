// The host's tags: elements that an object carries. Variable tags hold the object's
// per-element data (points, polygons, segments); selection tags hold a
// selection; other tags hold only their parameter container.
#pragma once

#include "c4d_basetag.h"
#include "host_baselist.h"
#include "host_baseselect.h"

namespace host {

class BaseObject;

class BaseTag : public BaseList2D {
 public:
  // A new tag of `type` that carries no data (for the selection types a
  // SelectionTag, for the variable types a VariableTag without elements),
  // or null when memory runs out. A new compositing tag has its six
  // COMPOSITINGTAG_SEEN_BY_* switches on.
  static BaseTag* Alloc(LONG type);
  // Takes the tag off its object, destroys it and clears the pointer.
  static void Free(BaseTag*& tag);

  ~BaseTag() override;

  // Every tag is an instance of TAG_BASE.
  Bool IsInstanceOf(LONG type) const override { return type == GetType() || type == TAG_BASE; }
  BaseTag* AsTag() override { return this; }
  BaseList2D* GetMain() const override;

  // The object that carries the tag, or null.
  BaseObject* GetObject() const { return object_; }
  BaseTag* GetNext() const { return next_; }
  // Takes the tag off its object; the caller owns it afterwards.
  void Remove();

 protected:
  explicit BaseTag(LONG type);

 private:
  friend class BaseObject;
  BaseObject* object_ = nullptr;
  BaseTag* next_ = nullptr;
  BaseTag* pred_ = nullptr;
};

// A tag holding `count` fixed-size records in host memory. Its records start
// cleared to zero.
class VariableTag : public BaseTag {
 public:
  // The record size of a variable tag type, or 0 when the type holds none.
  static Int64 RecordSize(LONG type);
  // A new tag of a variable type with `count` cleared records, or null when
  // the type is not variable, the count is negative or memory runs out.
  static VariableTag* Alloc(LONG type, LONG count);

  ~VariableTag() override;

  LONG GetDataCount() const { return count_; }
  // The records; null when the tag holds none.
  const void* GetDataAddressR() const { return data_; }
  void* GetDataAddressW() { return data_; }

 private:
  VariableTag(LONG type, LONG count, void* data) : BaseTag(type), count_(count), data_(data) {}
  LONG count_;
  void* data_;
};

// A point or polygon selection tag.
class SelectionTag : public BaseTag {
 public:
  // The tag's selection, which the tag owns; null while the host withholds it.
  BaseSelect* GetBaseSelect() { return withheld_ ? nullptr : &select_; }

  // Host side: makes GetBaseSelect answer null (tests).
  void WithholdSelection(bool on) { withheld_ = on; }

 private:
  friend class BaseTag;
  explicit SelectionTag(LONG type) : BaseTag(type) {}
  BaseSelect select_;
  bool withheld_ = false;
};

inline ::BaseTag* Interface(const BaseTag* tag) { return ToInterface<::BaseTag>(tag); }

}  // namespace host
