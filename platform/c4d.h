// The plug-in interface: everything a plug-in includes.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_baselist.h"
#include "c4d_customdata.h"
#include "c4d_dialog.h"
#include "c4d_general.h"
#include "c4d_memory.h"
#include "c4d_noise.h"
#include "c4d_nodedata.h"
#include "c4d_plugin.h"
#include "c4d_polygon.h"
#include "c4d_scene.h"
#include "c4d_spline.h"
#include "c4d_splinehelp.h"
#include "c4d_string.h"
#include "c4d_types.h"
#include "c4d_videopost.h"
