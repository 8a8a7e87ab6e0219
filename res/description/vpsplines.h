// Ids of the elements of the effect's description "vpsplines": the stored
// parameters, the help buttons, the groups that lay them out and the noise
// kinds offered by VPSPLINES_NOISE_TYPE.
#pragma once

enum
{
  // Strands
  VPSPLINES_FALLOFF             = 1000,
  VPSPLINES_SPACING             = 1001,
  VPSPLINES_STRIDE              = 1002,

  // Noise
  VPSPLINES_NOISE_TYPE          = 1021,
  VPSPLINES_NOISE_SCALE         = 1022,
  VPSPLINES_NOISE_SPEED         = 1023,
  VPSPLINES_NOISE_OCTAVES       = 1024,
  VPSPLINES_NOISE_AXIS_SCALE    = 1025,
  VPSPLINES_NOISE_DETAIL        = 1026,
  VPSPLINES_NOISE_SPARE         = 1027,
  VPSPLINES_NOISE_RADIUS        = 1028,

  VPSPLINES_OBJECTS             = 1041,

  // Colour and intensity
  VPSPLINES_COLOR_GRADIENT      = 1061,
  VPSPLINES_SPARE_SWITCH_A      = 1062,
  VPSPLINES_BRIGHTNESS          = 1063,
  VPSPLINES_SPARE_VALUE_A       = 1064,
  VPSPLINES_STRENGTH            = 1065,
  VPSPLINES_SPARE_VALUE_B       = 1066,
  VPSPLINES_GRADIENT_MIX        = 1070,
  VPSPLINES_INTENSITY_GRADIENT  = 1071,

  // Size and thickness
  VPSPLINES_SIZE                = 1081,
  VPSPLINES_THICKNESS           = 1082,
  VPSPLINES_SPARE_SWITCH_B      = 1083,
  VPSPLINES_SPARE_SWITCH_C      = 1084,
  VPSPLINES_MIN_THICKNESS       = 1085,

  // Drawn range along splines
  VPSPLINES_RANGE_START         = 1101,
  VPSPLINES_RANGE_END           = 1102,

  // Help
  VPSPLINES_HIDDEN              = 1200,
  VPSPLINES_HELP_LINK           = 1201,
  VPSPLINES_HELP_PAGE           = 1203,
  VPSPLINES_HELP_VIEWER         = 1204,

  // Groups of the layout
  VPSPLINES_GROUP_STRANDS       = 1300,
  VPSPLINES_GROUP_THICKNESS     = 1301,
  VPSPLINES_GROUP_COLOR         = 1302,
  VPSPLINES_GROUP_NOISE         = 1303,
  VPSPLINES_GROUP_HELP          = 1304,

  // Noise kinds, handed to the noise generator as its noise type
  VPSPLINES_NOISE_TYPE_NONE       = 0,
  VPSPLINES_NOISE_TYPE_GRADIENT   = 1,
  VPSPLINES_NOISE_TYPE_FBM        = 2,
  VPSPLINES_NOISE_TYPE_TURBULENCE = 3,
};
