// Ids of the plug-in's strings.
enum
{
  IDS_LUMIVANE_EFFECT = 10000,

  _DUMMY_ELEMENT_
};
