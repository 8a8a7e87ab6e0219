// Plug-in base classes: the host creates plug-in objects through registered
// allocators and calls their virtual operations.
#pragma once

#include "c4d_memory.h"
#include "c4d_types.h"

class BaseContainer;
class BaseDocument;
class BaseVideoPost;
class Description;
class DescID;
class GeData;
class GeListNode;
class Render;
struct VolumeData;
struct VideoPostStruct;

// Description flags handed to GetDDescription; the loaded bit says that the
// description already holds the node's elements.
enum DESCFLAGS_DESC : LONG { DESCFLAGS_DESC_0 = 0, DESCFLAGS_DESC_LOADED = 2 };
inline DESCFLAGS_DESC operator|(DESCFLAGS_DESC a, DESCFLAGS_DESC b) { return DESCFLAGS_DESC(LONG(a) | LONG(b)); }
inline DESCFLAGS_DESC operator&(DESCFLAGS_DESC a, DESCFLAGS_DESC b) { return DESCFLAGS_DESC(LONG(a) & LONG(b)); }
inline DESCFLAGS_DESC& operator|=(DESCFLAGS_DESC& a, DESCFLAGS_DESC b) { return a = a | b; }
enum DESCFLAGS_ENABLE : LONG { DESCFLAGS_ENABLE_0 = 0 };

// Message types the host sends to nodes.
constexpr LONG MSG_UPDATE = 5;
constexpr LONG MSG_DESCRIPTION_COMMAND = 18;

// Root of all plug-in data classes. Memory comes from the host (gNew) and
// goes back to it when the host destroys the object through its virtual
// destructor.
class BaseData {
 public:
  BaseData() = default;
  BaseData(const BaseData&) = delete;
  BaseData& operator=(const BaseData&) = delete;
  virtual ~BaseData();
  static void operator delete(void* p);
};

class NodeData : public BaseData {
 public:
  virtual Bool Init(GeListNode* node);
  // The base answers true.
  virtual Bool Message(GeListNode* node, LONG type, void* data);
  // The base answers false.
  virtual Bool GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags);
  // The base answers true.
  virtual Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                            const BaseContainer* itemdesc);
};

// Allocator that a plug-in registers for its nodes.
using DataAllocator = NodeData*();

// Render call types and the render-info flag of video posts.
constexpr LONG VIDEOPOSTCALL_RENDER = 4;
constexpr LONG VIDEOPOSTINFO_CALCVOLUMETRIC = 256;
// Results of render calls.
constexpr LONG RAY_OK = 0;
constexpr LONG RAY_NOMEM = 1;
constexpr LONG RAY_USERBREAK = 6;

class VideoPostData : public NodeData {
 public:
  virtual void AllocateBuffers(BaseVideoPost* node, Render* render, BaseDocument* doc);
  virtual LONG GetRenderInfo(BaseVideoPost* node);
  virtual LONG Execute(BaseVideoPost* node, VideoPostStruct* vps);
  virtual void CalcVolumetric(BaseVideoPost* node, VolumeData* vd);
  virtual void CalcShadow(BaseVideoPost* node, VolumeData* vd);
};

class CommandData : public BaseData {
 public:
  // Runs the command; the base does nothing and answers false.
  virtual Bool Execute(BaseDocument* doc);
};
