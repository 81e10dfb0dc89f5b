// Bodies of the profile LISP functions. Those that work on the current profile alert "\nPas de
// profil en cours" when the current drawing has none and do nothing else. Each returns RTNORM
// when it ran, RTERROR when it refused.
#pragma once

#include <cstdint>

class profilTravail;

// The current profile of the current drawing; null, silently, when there is none.
profilTravail* profilEnCours();
// The current profile of the current drawing; "\nPas de profil en cours" in an alert and null
// when there is none.
profilTravail* profilCourantOuAlerte();

// The entities a drawing command adds: the drawing's last entity is noted when it is made, and
// `nombre` counts the entities (not their vertices or attributes) that follow it.
class entitesAjoutees {
 public:
  entitesAjoutees();
  int nombre() const;

 private:
  int64_t dernier_[2] = {0, 0};
};

int lspCreerProfil();      // C:CREERPROFIL
int lspChoisirProfil();    // C:CHOISIRPROFIL
int lspDlgProfils();       // C:DLGPROFILS
int lspDefProfil();        // C:DefProfil
int lspPrelevAltis();      // C:PrelevAltis
int lspDessinerAxe();      // c:DessinerAxe
int lspLocaliserProfil();  // c:LocaliserProfil
int lspFindPtrav();        // C:FindPtrav
int lspPlanVRep();         // C:PlanVRep
int lspRenumPtrav();       // C:RenumPtrav
int lspEditNumerot();      // C:EDITNUMEROT
int lspMdlNumerot();       // C:MDLNUMEROT
int lspChecklist();        // C:CHECKLIST
int lspVoirPlong();        // C:VoirPlong
int lspRepOnPlong();       // C:RepOnPlong
int lspGPrvPlong();        // C:GPrvPlong
int lspPlanGrep();         // C:PlanGrep
int lspGetProjet();        // C:GetProjet
int lspRepPtravType();     // C:REPPTRAVTYPE
int lspExportToPl();       // C:EXPORTTOPL
int lspExportToPtrav();    // C:EXPORTTOPTRAV
int lspVoirCoupesTn();     // C:VOIRCOUPESTN
int lspOutAxePlan();       // C:OUTAXEPLAN
int lspInverserAxe();      // C:INVERSERAXE
int lspAxeDeporte();       // C:AXEDEPORTE
int lspAffPtravType();     // C:AffPtravType
int lspSurfaces();         // C:Surfaces
int lspTracePlan();        // C:TRACEPLAN
// C:AXEMNTSUPP: the supplementary terrain models of the current profile, each ticked model
// sampled along it at once; without a current profile it says so and ends.
int lspAxeMntSupp();
