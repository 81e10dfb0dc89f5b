// The cross-section functions of a work profile that ask the person: its plan alignment built
// from picked entities (which resets the study along it), the assignment of types and its plan
// drawing, the surfaces and the title-block lines edited in their dialogs, the lists of the
// computed set chosen in a dialog and made into terrain models. The profile and its study
// (`Ptrav/calcul/etudePtrav.h`) hold the data; these functions open dialogs and draw.
#pragma once

class listeModelesTerrain;
class profilTravail;

// Plan alignment (traceInteractif.cpp) -------------------------------------------------------------
// The interactive builder on the plan alignment; once the person finishes it, what stood on
// the former alignment goes (the ground lines' pieces, the stations, the assignment, the
// project line's pieces, the road sets). 1 when the alignment then has an element. `refus`
// (when given) receives the number of picked entities the builder refused whole or in part.
int definirTrace(profilTravail& profil, int* refus = nullptr);
// C:DefProfil: the interactive builder on the profile's alignment, what was measured along the
// former one carried over by chainage (nouveauTrace.h) and said: an alignment unchanged keeps
// everything ("Tracé en plan inchangé ..."); a new one keeps the stations (their key points with
// their elements), typed labels, design line, assignment and road sets at their chainages,
// names what lay beyond a shorter one's end, empties the ground lines for the caller to sample
// again, numbers the stations again and leaves the computed sections out of date. Stopped before
// Quitter, or left empty (refused: a script stops there), the alignment stays as it was.
// 1 when the alignment changed, 0 when it is the same, -1 when it stayed as it was.
int redefinirTrace(profilTravail& profil);

// Assignment of types and road sets (affectationTypesCommande.cpp, tracePlanDessin.cpp) --------
// C:AffPtravType: the interactive loop that assigns cross-section types (a standard profile)
// or road sets (a road profile) from picked points or typed distances on, and deletes or
// changes them from their picked markers; each change redraws the plan drawing.
void affecterTypes(profilTravail& profil);
// The plan drawing of the assigned sections along the alignment, in the group
// "ZUREREV-GROUP-TPLAN-<identifier>", which it replaces (a profile of another type draws
// nothing). The assignment is left as it was.
void dessinerTracePlan(profilTravail& profil);
void dessinerTracePlanStandard(profilTravail& profil);
void dessinerTracePlanVoirie(profilTravail& profil);

// Surfaces and title lines ----------------------------------------------------------------------
// C:Surfaces (CDlgSurfacesACalculer.cpp): dialog 152 on the profile, after the warning "Mettez
// d'abord en placee les profils en travers type !" when it has neither a type model nor two
// ground lines (0 then). 1 when the dialog ended with OK.
int editerSurfaces(profilTravail& profil);
// C:Cotations (editionCotations.cpp): the title-block lines edited in their dialog, on the current
// drawing's type table. Refused with a warning box "Mettez d'abord en placee les profils en
// travers type !" while the assignment names no model and the profile has fewer than two ground
// lines (0). 1 when the dialog was confirmed, 0 otherwise.
int editerCotations(profilTravail& profil);

// C:PTRAVTO3DFACES and C:PTRAVTOMNT (ptravVersMnt.cpp): the lists of the computed set ticked in
// the choice dialog, each made into a terrain model named after its label ("Profil <profile>
// (<list>)"), drawn as 3D faces gathered in a new anonymous group, or appended to `modeles`. A
// list that gives no point is passed over after its line "\nGenere Mnt pour ptrav [%s]". 0 without
// computed list (nothing shown) or when the dialog is cancelled, 1 otherwise.
int ptravVers3dFaces(const profilTravail& profil, listeModelesTerrain& modeles);
int ptravVersMnt(const profilTravail& profil, listeModelesTerrain& modeles);
