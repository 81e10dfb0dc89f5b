// The HTML reports of the traverses: each writer takes a computed traverse and adds its report
// (styles and body) to a document, whose page is then the report's text. And what the reports
// share: their five styles, their paragraphs, and the cells of their tables.
#pragma once

#include <string>

#include "CHtmlDocument.h"
#include "Polygonales/calcul/controlePolygonale.h"
#include "Polygonales/calcul/polygonale.h"

// What a report says of where it comes from: the page's title, and, when given, the date of the
// computation and the file of its observations.
struct contexteRapport {
  std::string titre;
  std::string date;    // empty: not said
  std::string source;  // empty: not said (observations typed in the dialog)
};

// The report of a closed traverse: the data (and a last row that does not name the start
// station), the observations, the angular misclosure against its tolerance, the compass rule and
// the linear misclosure against its own, each beyond its tolerance with the likely blunder, the
// levelling (or a line saying there is none) and the final coordinates. Misclosures are measured
// less theoretical, and every correction column holds what is added.
void rapportPolygonaleFermee(const polygonaleFermee& polygonale, const tolerancesPolygonale& tolerances,
                             const contexteRapport& contexte, CHtmlDocument& document);
// The report of an open traverse: the known stations and their references, the angular
// misclosure and the compass rule with the linear misclosure, each against its tolerance as in
// the closed report, the levelling (or a line saying there is none) and the final results, with
// the closed report's signs.
void rapportPolygonaleOuverte(const polygonaleOuverte& polygonale, const tolerancesPolygonale& tolerances,
                              const contexteRapport& contexte, CHtmlDocument& document);

// The styles ".petit", ".grand", ".titre", ".celnorm" and ".celgris" (Arial, sizes in points,
// the cells framed in black and padded), in that order.
void ajouterStylesPolygonale(CHtmlDocument& document);
// A paragraph of text (escaped) with its attributes, as one body line.
void ajouterParagraphe(CHtmlDocument& document, const char* texte, const char* attributs);
// The table as one body line, then emptied (its attributes stay set).
void ajouterTable(CHtmlDocument& document, CHtmlTable& table);
// A cell with a number of four decimals.
void celluleReelle(CHtmlTable& table, double valeur, const char* attributs);
// A cell holding a no-break space (a blank that keeps the cell's frame), written as the
// complete entity "&nbsp;" so that the page stays valid.
void celluleVide(CHtmlTable& table, const char* attributs);
// The paragraph of the linear misclosure spread by the compass rule: its length, the traverse's
// length and their ratio "(1:N)" (none when the traverse closes exactly), then the tolerance
// 1:`limite`, or, beyond it, that it is exceeded.
void ajouterFermetureLineaire(CHtmlDocument& document, const compensationJambes& jambes, double limite);
// The page's title and, after the report's heading, the date and the observations' file.
void ajouterContexteRapport(CHtmlDocument& document, const contexteRapport& contexte);
// The head of a misclosure row: measured (or carried) less theoretical.
inline constexpr const char* kLibelleErreur = "Erreur (mesuré - théorique)";
// The paragraphs of the angular misclosure, in the traverse's angle unit: "Erreur angulaire=E
// unit (tolérance T unit : t × √n angles)", or beyond it "Erreur angulaire=E unit, au-delà de la
// tolérance de T unit (t × √n angles) : vérifiez les angles", t the tolerance per angle
// `parAngle`; then "Correction angulaire=+C unit ajoutés à chaque <angles>", C being what each of
// those angles receives.
void ajouterErreurAngulaire(CHtmlDocument& document, const fermetureAngulaire& fermeture, double parAngle,
                            double ajoutee, const char* angles);
// A paragraph of a sentence of the checks (controlePolygonale.h) with its full stop; none when it
// is empty.
void ajouterPhraseControle(CHtmlDocument& document, const std::string& phrase);
// The title of a levelling mode's correction (simple, distances, square roots of distances).
const char* titreNivellement(int mode);

// The attributes the reports give their cells.
inline constexpr const char* kAttrNormCentre = "class=celnorm align='center'";
inline constexpr const char* kAttrNormGauche = "class=celnorm align='left'";
inline constexpr const char* kAttrNormDroite = "class=celnorm align=right";
inline constexpr const char* kAttrGrisCentre = "class=celgris align=center";
inline constexpr const char* kAttrNorm = "class=celnorm";
