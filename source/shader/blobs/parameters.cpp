#include "shader/blobs/parameters.h"

#include <algorithm>
#include <cmath>

#include "shader/blobs/solid_spline_data.h"

namespace {

// The double nearest -1 / ln 2: ln(v) times it is -log2(v).
constexpr Real kMinusInvLn2 = -1.4426950408889634;
// Serves as the upper bound where only the lower limit of a Clamp matters.
constexpr Real kHuge = 1e308;

Real Clamp(Real v, Real lo, Real hi) { return std::max(std::min(v, hi), lo); }

// The parameter container of a scene element; null for a node that has none.
// Every node the host hands to a node's hooks is a scene element.
BaseContainer* ContainerOf(GeListNode* node) {
  BaseList2D* element = static_cast<BaseList2D*>(node);
  return element ? element->GetDataInstance() : nullptr;
}

// Two white knots at 0 and 1. When no gradient can be made the id stays
// without an entry.
void StoreDefaultGradient(BaseContainer& data, LONG id) {
  Gradient* gradient = Gradient::Alloc();
  if (!gradient) return;
  GradientKnot knot;
  knot.col = LVector(1.0, 1.0, 1.0);
  knot.brightness = 1.0;
  knot.pos = 0.0;
  knot.bias = 0.5;
  knot.index = 0;
  gradient->InsertKnot(knot);
  // Only the position changes, so both knots share colour, brightness and bias and the gradient is
  // white throughout.
  knot.pos = 1.0;
  gradient->InsertKnot(knot);
  data.SetData(id, GeData(CUSTOMDATATYPE_GRADIENT, *gradient));
  Gradient::Free(gradient);
}

// A profile of value 1 from place 0 to place 1. The value is stored even
// when the host could not make its curve.
void StoreDefaultThickness(BaseContainer& data) {
  GeData value(CUSTOMDATATYPE_SPLINE, DEFAULTVALUE);
  if (SplineData* spline = static_cast<SplineData*>(value.GetCustomDataType(CUSTOMDATATYPE_SPLINE))) {
    spline->MakeLinearSpline(2);
    spline->SetRound(0.0);
    if (CustomSplineKnot* knot = spline->GetKnot(0)) knot->pos = LVector(0.0, 1.0, 0.0);
    if (CustomSplineKnot* knot = spline->GetKnot(1)) knot->pos = LVector(1.0, 1.0, 0.0);
  }
  data.SetData(VPSPLINES_THICKNESS, value);
}

// Prepares the container's own gradient for sampling and returns a borrowed pointer, which must
// not be freed here. It is null when the id holds no gradient; EntryGradientColor then uses its
// fallback colour.
Gradient* PreparedGradient(const BaseContainer& data, LONG id, const InitRenderStruct& irs) {
  Gradient* gradient = static_cast<Gradient*>(data.GetCustomDataType(id, CUSTOMDATATYPE_GRADIENT));
  if (gradient) gradient->InitRender(irs);
  return gradient;
}

}  // namespace

// Fails before storing anything when the node has no container. A gradient that cannot be
// allocated does not make it fail.
Bool SolidSplineData::Init(GeListNode* node) {
  BaseContainer* data = ContainerOf(node);
  if (!data) return false;

  StoreDefaultGradient(*data, VPSPLINES_COLOR_GRADIENT);
  StoreDefaultGradient(*data, VPSPLINES_INTENSITY_GRADIENT);

  data->SetReal(VPSPLINES_FALLOFF, 0.25);
  data->SetReal(VPSPLINES_SPACING, 1.0);
  data->SetLong(VPSPLINES_STRIDE, 1);
  // With this default, GetDEnabling keeps the noise controls disabled until a noise type is
  // chosen.
  data->SetLong(VPSPLINES_NOISE_TYPE, VPSPLINES_NOISE_TYPE_NONE);
  data->SetReal(VPSPLINES_NOISE_SCALE, 1.0);
  data->SetReal(VPSPLINES_NOISE_SPEED, 1.0);
  data->SetReal(VPSPLINES_NOISE_OCTAVES, 4.0);
  data->SetVector(VPSPLINES_NOISE_AXIS_SCALE, LVector(1.0, 1.0, 1.0));
  data->SetReal(VPSPLINES_NOISE_DETAIL, 0.0);
  data->SetReal(VPSPLINES_NOISE_SPARE, 1.0);
  data->SetReal(VPSPLINES_NOISE_RADIUS, 1000.0);
  data->SetBool(VPSPLINES_SPARE_SWITCH_A, true);
  data->SetReal(VPSPLINES_BRIGHTNESS, 1.0);
  data->SetReal(VPSPLINES_SPARE_VALUE_A, 1.0);
  data->SetReal(VPSPLINES_STRENGTH, 1.0);
  data->SetReal(VPSPLINES_SPARE_VALUE_B, 1.0);
  data->SetReal(VPSPLINES_GRADIENT_MIX, 0.0);
  data->SetReal(VPSPLINES_SIZE, 7.0);
  data->SetBool(VPSPLINES_SPARE_SWITCH_B, true);
  data->SetBool(VPSPLINES_SPARE_SWITCH_C, false);
  data->SetReal(VPSPLINES_MIN_THICKNESS, 0.05);
  data->SetReal(VPSPLINES_RANGE_START, 0.0);
  data->SetReal(VPSPLINES_RANGE_END, 1.0);

  StoreDefaultThickness(*data);
  data->SetData(VPSPLINES_OBJECTS, GeData(CUSTOMDATATYPE_INEXCLUDE_LIST, DEFAULTVALUE));
  return true;
}

Bool SolidSplineData::GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags) {
  if (!node || !description) return NodeData::GetDDescription(node, description, flags);
  const LONG type = node->GetType();
  // The flag records a successful load, so a description that is already loaded is not loaded
  // again.
  if (!(flags & DESCFLAGS_DESC_LOADED)) {
    if (description->LoadDescription(type)) flags |= DESCFLAGS_DESC_LOADED;
  }
  // Hidden whether this call loaded the description or an earlier one did.
  const DescID hidden(DescLevel(VPSPLINES_HIDDEN, 0, 0));
  if (BaseContainer* settings = description->GetParameterI(hidden, nullptr)) settings->SetBool(DESC_HIDE, true);
  return NodeData::GetDDescription(node, description, flags);
}

Bool SolidSplineData::GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                                   const BaseContainer* itemdesc) {
  const LONG element = id[0].id;
  // The test covers a numeric range of ids, so a parameter numbered between these two follows the
  // noise type as well.
  if (element >= VPSPLINES_NOISE_SCALE && element <= VPSPLINES_NOISE_RADIUS) {
    const BaseContainer* data = ContainerOf(node);
    const LONG noise_type = data ? data->GetLong(VPSPLINES_NOISE_TYPE, 0) : 0;
    if (noise_type == VPSPLINES_NOISE_TYPE_NONE) return false;
  }
  return NodeData::GetDEnabling(node, id, t_data, flags, itemdesc);
}

// The second argument of each getter applies only when the container lacks the id, and it can
// differ from the default in Init: strength falls back to 0 rather than 1, size to 1 rather than
// 7. InitRender passes an empty container when it has no node.
Real TakeParameterSnapshot(SolidSplineData& node, const BaseContainer& data, const VideoPostStruct& vps) {
  node.stride = data.GetLong(VPSPLINES_STRIDE, 1);
  if (node.stride < 1) node.stride = 1;

  const Real denominator = vps.time.GetDenominator();
  // A time with denominator 0 counts as second 0, which avoids a division by zero.
  const Real seconds = denominator != 0.0 ? vps.time.GetNumerator() / denominator : 0.0;
  node.noise_time = seconds * data.GetReal(VPSPLINES_NOISE_SPEED, 0.0);

  // Falloff v gives 25 - 24.99 * 0.93^(-log2 v): 25 at v = 0, falling through
  // 0.01 at v = 1. Unclamped, and computed exactly in this form so that the
  // exponent comes out the same on every build.
  const Real falloff = data.GetReal(VPSPLINES_FALLOFF, 0.1);
  const Real e = std::log(falloff) * kMinusInvLn2;
  // For the default falloff 0.25, e is 2 and 0.93^2 is 0.8649, so the power is 25 - 21.613851,
  // about 3.386.
  node.power = 25.0 + (-24.99) * std::pow(0.93, e);

  node.brightness = data.GetReal(VPSPLINES_BRIGHTNESS, 1.0);
  node.strength = data.GetReal(VPSPLINES_STRENGTH, 0.0);
  node.spacing = Clamp(data.GetReal(VPSPLINES_SPACING, 1.0), 0.01, kHuge);

  // The per-axis frequencies scale the scalar one, so it comes first.
  const Real f = 1.0 / Clamp(100.0 * data.GetReal(VPSPLINES_NOISE_SCALE, 0.0), 0.001, kHuge);
  node.noise_frequency = f;
  const LVector axis = data.GetVector(VPSPLINES_NOISE_AXIS_SCALE, LVector(1.0, 1.0, 1.0));
  node.noise_axis_frequency = LVector(axis.x * f, axis.y * f, axis.z * f);

  const Real k0 = Clamp(data.GetReal(VPSPLINES_SIZE, 1.0), 0.01, kHuge);
  node.gradient_mix = data.GetReal(VPSPLINES_GRADIENT_MIX, 1.0);

  // The curves belong to the container; the node only borrows them.
  node.function_data.color_gradient = PreparedGradient(data, VPSPLINES_COLOR_GRADIENT, node.init_render_struct);
  node.function_data.intensity_gradient = PreparedGradient(data, VPSPLINES_INTENSITY_GRADIENT, node.init_render_struct);
  node.function_data.thickness_spline =
      static_cast<SplineData*>(data.GetCustomDataType(VPSPLINES_THICKNESS, CUSTOMDATATYPE_SPLINE));

  // InitRender overwrites this member when the noise generator cannot be set up; reading it afresh
  // restores the user's choice for the next render.
  node.noise_type = data.GetLong(VPSPLINES_NOISE_TYPE, 0);
  node.noise_octaves = data.GetReal(VPSPLINES_NOISE_OCTAVES, 4.0);
  node.noise_detail = data.GetReal(VPSPLINES_NOISE_DETAIL, 0.0);
  // The radius is raised to at least 1 before squaring, so a zero or negative setting gives 1 and
  // the default 1000 gives 1000000.
  const Real radius = std::max(data.GetReal(VPSPLINES_NOISE_RADIUS, 1000.0), 1.0);
  node.noise_radius_sq = radius * radius;
  node.range_start = data.GetReal(VPSPLINES_RANGE_START, 0.0);
  node.range_end = data.GetReal(VPSPLINES_RANGE_END, 1.0);
  node.min_thickness = Clamp(data.GetReal(VPSPLINES_MIN_THICKNESS, 0.05), 0.001, 1.0);
  return k0;
}
