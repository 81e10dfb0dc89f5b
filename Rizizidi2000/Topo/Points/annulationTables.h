// Inside the survey-points plug-in: the pictures of a set of point tables that go with the
// drawing's undo steps (annulationTablesPoints.h says how). One of these goes with the set in use
// (stockageTopo.h); it is given the set and its drawing at each use and reads nothing else.
#pragma once

#include <string>

class AcDbDatabase;
class projetsTopo;

// The name the pictures of the point tables go under in the drawing's undo log.
constexpr const char* kApplicationAnnulationTables = "ZUREREV4_SPOT_ANNULATION";

class annulationTables {
 public:
  // A call begins (the set in use and its drawing, either null when there is none): what an UNDO
  // took back is put back, and the set pictured when it is not known yet. A call made while
  // another runs does nothing: the outermost call covers it.
  void entrer(AcDbDatabase* database, projetsTopo* ensemble);
  // A call ends: at the end of the outermost one, the picture from before it joins the undo step
  // when the set changed.
  void sortir(AcDbDatabase* database, projetsTopo* ensemble);
  // What an UNDO took back from the drawing of the set, put back into the set now; true when
  // something was. The set stays as it is when the pictures cannot be read whole.
  bool reprendre(AcDbDatabase* database, projetsTopo* ensemble);
  // The set in use was given or read again: outside a call, its picture is taken anew at the next
  // call (a change made inside a call is the call's, and goes into its step).
  void oublier();

 private:
  bool connu(const AcDbDatabase* database, const projetsTopo* ensemble) const {
    return valide_ && database_ == database && ensemble_ == ensemble;
  }

  // The set as last pictured, with the drawing it goes with.
  bool valide_ = false;
  AcDbDatabase* database_ = nullptr;
  const projetsTopo* ensemble_ = nullptr;
  std::string image_;
  int appels_ = 0;  // calls under way
};
