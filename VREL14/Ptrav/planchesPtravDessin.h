// The cross-section sheets of a work profile's computed set drawn in model space.
#pragma once

#include <vector>

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

class CString;
class elementPtrav;
class listePointsCotes;
class profilTravail;

// Asks the layout ("Position du premier profil", and for a series the sheets per row and both
// gaps, then the text height) and draws the sheets of stations premier .. dernier (0-based; -1
// for the first or the last), each sheet a group "ZUREREV-GROUP-PLANCHES-<profile>-<n>", the
// sheets of one drawing numbered in a run and a number left out before the next. The sheets of
// the profile drawn before that the new ones lie over, and the rest of their run (the former
// drawing they belong to), are erased with their groups, in the same step of UNDO, and counted;
// with `toutes` (the sheets of every station, DessTous) every former run goes too, wherever it
// is, counted with where it was; otherwise those left are said with where they are.
// 0 when nothing was computed or a prompt was cancelled.
int dessinerPlanchesPtrav(profilTravail& profil, int premier, int dernier, bool toutes = false);

// After a command that moved the profile's stations (INVERSERAXE, DEFPROFIL with a new alignment,
// FINDPTRAV), the sheets of the profile drawn before, which show the former stations, are kept
// and said: how many and where they lie, and that DessTous replaces them. Nothing without sheets.
void direPlanchesAnterieures(const profilTravail& profil);
// The same after a command that may add, remove or relabel stations (PLANGREP, GPRVPLONG,
// RENUMPTRAV, EDITNUMEROT, LOADPRJ): said only when a header of the sheets (number, chainage, label) would
// differ from what the stations `avant` gave.
void direPlanchesAnterieures(const profilTravail& profil, const listePointsCotes& avant);

// The element's shape as a lightweight polyline in model space, a section point (x, y) at
// (origine.x + x, origine.y + y - reference), on layer `calque` (created in colour `couleur` when
// missing), colour ByLayer. Nothing without segment.
void dessinerElementPtrav(const elementPtrav& element, const AcGePoint3d& origine, double reference,
                          const CString& calque, int couleur);

// A polyline of these vertices in model space on layer `calque` (created in colour `couleur` when
// missing, "0" for an empty name), colour ByLayer. Nothing with fewer than two vertices.
void tracerSectionPtrav(const std::vector<AcGePoint2d>& sommets, const char* calque, int couleur);
