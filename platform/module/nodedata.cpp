/*
 * Default bodies for the plug-in data classes: initialisation, messages and enabling answer true,
 * description and command execution answer false, and the video post calls do nothing.
 */
#include "c4d_nodedata.h"

BaseData::~BaseData() = default;
// Deleting ends in _GeFree, so the object's memory must come from the same allocator.
void BaseData::operator delete(void* p) { _GeFree(&p); }

Bool NodeData::Init(GeListNode*) { return true; }
Bool NodeData::Message(GeListNode*, LONG, void*) { return true; }
Bool NodeData::GetDDescription(GeListNode*, Description*, DESCFLAGS_DESC&) { return false; }
Bool NodeData::GetDEnabling(GeListNode*, const DescID&, const GeData&, DESCFLAGS_ENABLE, const BaseContainer*) {
  return true;
}

void VideoPostData::AllocateBuffers(BaseVideoPost*, Render*, BaseDocument*) {}
LONG VideoPostData::GetRenderInfo(BaseVideoPost*) { return 0; }
LONG VideoPostData::Execute(BaseVideoPost*, VideoPostStruct*) { return RAY_OK; }
void VideoPostData::CalcVolumetric(BaseVideoPost*, VolumeData*) {}
void VideoPostData::CalcShadow(BaseVideoPost*, VolumeData*) {}

Bool CommandData::Execute(BaseDocument*) { return false; }
