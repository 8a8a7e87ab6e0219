// What every interface call of the module needs: the host table that the
// module entry kept, and the conversions between the interface's types and
// the table's plain C types. Module-internal; plug-ins never include it.
#pragma once

#include <cstring>
#include <string>

#include "c4d.h"
#include "c4d_hosttable.h"

namespace c4d_module {

// The table handed to the first initialisation; null before it.
extern const C4D_HostTable* kept_table;
// The module file's path, kept from the first initialisation to the end.
extern std::string module_path;

inline const C4D_HostTable& Host() { return *kept_table; }
// The folder of the module file.
std::string Folder();

// ---- scene elements: an interface pointer is the host's handle

inline C4D_Node* Node(const GeListNode* n) { return reinterpret_cast<C4D_Node*>(const_cast<GeListNode*>(n)); }
template <typename T>
T* As(C4D_Node* n) {
  return reinterpret_cast<T*>(n);
}
inline C4D_CustomData* Custom(const CustomDataType* d) {
  return reinterpret_cast<C4D_CustomData*>(const_cast<CustomDataType*>(d));
}
template <typename T>
T* As(C4D_CustomData* d) {
  return reinterpret_cast<T*>(d);
}

// Containers and selections handed out by address are the host's reference
// records, which have the interface classes' layout.
inline BaseContainer* AsContainer(C4D_ContainerRef* ref) { return reinterpret_cast<BaseContainer*>(ref); }
inline BaseSelect* AsSelect(C4D_SelectRef* ref) { return reinterpret_cast<BaseSelect*>(ref); }
inline const C4D_ContainerRef* ContainerRef(const BaseContainer* c) {
  return reinterpret_cast<const C4D_ContainerRef*>(c);
}
inline const C4D_SelectRef* SelectRef(const BaseSelect* s) { return reinterpret_cast<const C4D_SelectRef*>(s); }

// ---- plain records: the interface's types have the layout of the table's

static_assert(sizeof(LVector) == sizeof(C4D_Vector), "LVector is a C4D_Vector");
static_assert(sizeof(LMatrix) == sizeof(C4D_Matrix), "LMatrix is a C4D_Matrix");
static_assert(sizeof(CPolygon) == sizeof(C4D_Polygon), "CPolygon is a C4D_Polygon");
static_assert(sizeof(PolyInfo) == sizeof(C4D_PolyInfo), "PolyInfo is a C4D_PolyInfo");
static_assert(sizeof(CustomSplineKnot) == sizeof(C4D_SplineKnot), "CustomSplineKnot is a C4D_SplineKnot");
static_assert(sizeof(DescID) == sizeof(C4D_DescID), "DescID is a C4D_DescID");
static_assert(sizeof(BaseContainer) == sizeof(C4D_ContainerRef), "BaseContainer is a C4D_ContainerRef");
static_assert(sizeof(BaseSelect) == sizeof(C4D_SelectRef), "BaseSelect is a C4D_SelectRef");
static_assert(sizeof(GeData) == sizeof(C4D_Data), "GeData is a C4D_Data");

inline C4D_Vector ToC(const LVector& v) { return {v.x, v.y, v.z}; }
inline LVector FromC(const C4D_Vector& v) { return {v.x, v.y, v.z}; }
inline C4D_Matrix ToC(const LMatrix& m) { return {ToC(m.off), ToC(m.v1), ToC(m.v2), ToC(m.v3)}; }
inline LMatrix FromC(const C4D_Matrix& m) { return {FromC(m.off), FromC(m.v1), FromC(m.v2), FromC(m.v3)}; }
inline C4D_Time ToC(const BaseTime& t) { return {t.GetNumerator(), t.GetDenominator()}; }
inline BaseTime FromC(const C4D_Time& t) {
  BaseTime r;
  r.SetNumerator(t.numerator);
  r.SetDenominator(t.denominator);
  return r;
}
// Arrays of vectors cross as they are.
inline const C4D_Vector* ToC(const LVector* points) { return reinterpret_cast<const C4D_Vector*>(points); }

// Text crossing the table.
inline Int64 Length(const String& s) { return Int64(s.str().size()); }

}  // namespace c4d_module
