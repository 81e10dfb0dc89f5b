// The stake-out reports as a text and as an HTML page: for each set-up its station, its reference
// with its bearing, and every point with its angle from the reference and its distance.
#pragma once

#include <vector>

#include "CHtmlDocument.h"
#include "Implantation/calcul/implantationAuto.h"
#include "Polygonales/calcul/rapportPolygonale.h"

// The text report: per set-up, tab-separated lines (each starting with "\n") of the station,
// its reference ("Station de référence : aucune" without one, its points' angles then empty),
// the column titles and one line per point, then an empty line. A point beyond the distances
// allowed ends its line with "hors limites (MIN à MAX m)"; a last line counts them.
CString texteRapportImplantation(const std::vector<miseEnStation>& mises);

// The HTML page: its styles (".petit", ".grand", ".titre", ".celnorm", ".celgris"), the title
// "Implantations" with the page's title and the date of the computation (`contexte`), then per
// set-up its paragraphs and a centred table of its points (a column "Remarque" marking the points
// beyond the distances allowed, when it has any), and a last paragraph counting those points.
// Names are escaped.
void rapportHtmlImplantation(CHtmlDocument& page, const std::vector<miseEnStation>& mises,
                             const contexteRapport& contexte);

// The reference of a set-up as the reports word it (without the leading "\n" or tabs):
// "Station de référence en (X=... Y=... ) Gis=...gr" for a picked position, "Station de
// référence NAME (...)" for a point, "Station de référence : aucune" without reference.
CString ligneReference(const miseEnStation& m);
// "hors limites (MIN à MAX m)", the mark of a point beyond the distances allowed of its set-up.
CString marqueHorsLimites(const miseEnStation& m);
// The count of the points beyond the distances allowed: "N point(s) hors des distances
// d'implantation (MIN à MAX m), marqué(s) « hors limites »."; empty when there is none.
CString bilanHorsLimites(const std::vector<miseEnStation>& mises);
