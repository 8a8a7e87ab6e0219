#include <atomic>
#include <mutex>
#include <unordered_map>

#include "host_baselist.h"

namespace host {

namespace {

std::atomic<Int64> next_uid{1};
std::mutex live_mutex;
std::unordered_map<Int64, BaseList2D*>& Live() {
  static std::unordered_map<Int64, BaseList2D*> live;
  return live;
}

}  // namespace

GeListNode::GeListNode(LONG type) : type_(type) {}
GeListNode::~GeListNode() = default;

BaseList2D::BaseList2D(LONG type) : GeListNode(type), uid_(next_uid.fetch_add(1)) {
  std::lock_guard<std::mutex> lock(live_mutex);
  Live()[uid_] = this;
}

BaseList2D::~BaseList2D() {
  std::lock_guard<std::mutex> lock(live_mutex);
  Live().erase(uid_);
}

BaseList2D* ResolveLink(const BaseDocument* doc, Int64 uid) {
  if (!doc || uid == 0) return nullptr;
  std::lock_guard<std::mutex> lock(live_mutex);
  auto it = Live().find(uid);
  if (it == Live().end() || it->second->GetDocument() != doc) return nullptr;
  return it->second;
}

}  // namespace host
