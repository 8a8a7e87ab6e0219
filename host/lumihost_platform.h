// What lumihost uses of the platform: the interface's constants and plain
// records, and the host's own implementation behind the table. Inside
// namespace lumihost the host's classes go by the interface's names; where
// lumihost hands one of them to the plug-in, host::ToInterface gives the
// interface's view of it.
#pragma once

#include "c4d.h"
#include "host_atomarray.h"
#include "host_basecontainer.h"
#include "host_basedocument.h"
#include "host_baselist.h"
#include "host_baseobject.h"
#include "host_baseselect.h"
#include "host_basetag.h"
#include "host_customdata.h"
#include "host_description.h"
#include "host_dialog.h"
#include "host_faults.h"
#include "host_handles.h"
#include "host_library.h"
#include "host_memory.h"
#include "host_particles.h"
#include "host_registry.h"
#include "host_table.h"
#include "host_videopost.h"

namespace lumihost {

using host::AtomArray;
using host::BaseContainer;
using host::BaseCustomGui;
using host::BaseDocument;
using host::BaseList2D;
using host::BaseObject;
using host::BaseSceneHook;
using host::BaseSelect;
using host::BaseTag;
using host::BaseThread;
using host::BaseVideoPost;
using host::CustomDataType;
using host::DescChoice;
using host::DescElement;
using host::Description;
using host::GeData;
using host::GeDialog;
using host::GeListNode;
using host::Gradient;
using host::HtmlViewerCustomGui;
using host::InExcludeData;
using host::ParticleGroup;
using host::ParticleMasterSystem;
using host::ParticleState;
using host::PointObject;
using host::PolygonObject;
using host::SelectionTag;
using host::SplineData;
using host::SplineObject;
using host::VariableTag;

}  // namespace lumihost
