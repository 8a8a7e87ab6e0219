/*
 * Defines the library pointer TPOS, null at the start.
 */
#include "c4d_particles.h"

C4DLibrary* TPOS = nullptr;
