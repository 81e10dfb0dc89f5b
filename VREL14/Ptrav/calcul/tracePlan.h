// The plan drawing ("tracé en plan") of a work profile's assigned cross sections, computed
// without the drawing: the polylines that trace, along the plan alignment, every point of every
// layer of the assigned types (a standard profile) or the edges of the road sets (a road
// profile). Between two assignment chainages the offsets go linearly from one item's to the
// next's, so that a change of type or of road set shows as a transition.
//
// Offsets are measured across the direction of travel: a type's x is positive to the right; the
// road edges 0 to 4 lie to the left, 5 to 9 to the right:
//
//        4  3  2  1  0  axis  5  6  7  8  9
//        |  |  |  |  |   |    |  |  |  |  |     (looking along the direction of travel)
//   shoulder widening carriageway reserve culvert ... and the same on the right
#pragma once

#include <string>
#include <vector>

#include "compat/afxtempl.h"
#include "ge/gepnt2d.h"

class affectationsPtrav;
class axeEnPlan;
class modelePtravType;
struct paramsPtravRoute;

// One polyline of the drawing, on layer `calque` of the drawing's layers.
struct polylignePlan {
  int calque = 0;
  std::vector<AcGePoint2d> sommets;
};

struct calquePlan {
  std::string nom;
  int couleur = 7;
};

struct tracePlanCalcule {
  std::vector<calquePlan> calques;
  std::vector<polylignePlan> polylignes;  // each with at least two vertices
};

// Name and colour of the road drawing's layer.
constexpr const char* kCalqueTracePlanVoirie = "Trace_En_Plan_Voirie";
constexpr const char* kPrefixeCalqueTracePlan = "Trace_En_Plan_";

// Chord error of the alignment's sample stations.
constexpr double kErreurCordeTracePlan = 0.01;

// The standard drawing: per layer h of the model, a layer "Trace_En_Plan_<layer name>" of colour
// (h mod 255) + 1, and along each stretch between two items as many polylines as the type with
// more points in layer h has points (a type missing from the model, or without a shape for the
// layer, takes the other item's; a stretch where both lack it draws nothing). Where the number of
// points changes, the polylines end and new ones start. A vertex closer than 0.01 to its
// polyline's last one is left out.
//
// Before the first item and after the last one the end items' types apply from the alignment's
// start and up to its end; the assignment itself is left as it is. An empty assignment or
// alignment gives no polyline.
tracePlanCalcule calculerTracePlanStandard(const axeEnPlan& trace, const affectationsPtrav& affectations,
                                           const modelePtravType& modele);

// The road drawing: the layer "Trace_En_Plan_Voirie" (colour 7) and one polyline per edge whose
// width is positive in at least one of the sets (the culvert's radius, the reserve, carriageway,
// widening and shoulder widths cumulated from the axis), at each station at the offsets of the
// set interpolated between the items' sets. A stretch whose item names no set draws nothing.
tracePlanCalcule calculerTracePlanVoirie(const axeEnPlan& trace, const affectationsPtrav& affectations,
                                         const CArray<paramsPtravRoute>& sets);

// The ten edge offsets of a road set, from the axis (all positive; 0 to 4 left, 5 to 9 right).
void decalagesBordsVoirie(const paramsPtravRoute& set, double decalages[10]);
