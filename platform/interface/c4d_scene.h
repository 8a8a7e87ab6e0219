// The scene as plug-ins see it: documents, objects, tags, selections and
// node arrays.
#pragma once

#include "c4d_atomarray.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_baseselect.h"
#include "c4d_basetag.h"
