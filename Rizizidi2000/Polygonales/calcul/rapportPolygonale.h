// The HTML reports of the traverses: each writer takes a computed traverse and adds its report
// (styles and body) to a document, whose page is then the report's text. And what the reports
// share: their five styles, their paragraphs, and the cells of their tables.
#pragma once

#include "CHtmlDocument.h"
#include "Polygonales/calcul/polygonale.h"

// The report of a closed traverse: the data, the observations, the angular misclosure, the
// compass rule, the levelling (or a line saying there is none) and the final coordinates.
void rapportPolygonaleFermee(const polygonaleFermee& polygonale, CHtmlDocument& document);
// The report of an open traverse: the known stations, the angular misclosure, the compass rule,
// the levelling (or a line saying there is none) and the final results.
void rapportPolygonaleOuverte(const polygonaleOuverte& polygonale, CHtmlDocument& document);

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
// length and their ratio "(1:N)" (none when the traverse closes exactly).
void ajouterFermetureLineaire(CHtmlDocument& document, const compensationJambes& jambes);
// The paragraphs of the angular misclosure, in the traverse's angle unit: "Erreur angulaire=E
// unit (tolérance T unit)" and "Correction angulaire=+C unit ajoutés à chaque <angles>", C being
// what each of those angles receives.
void ajouterErreurAngulaire(CHtmlDocument& document, double erreur, double tolerance, double ajoutee, int unite,
                            const char* angles);
// The title of a levelling mode's correction (simple, distances, square roots of distances).
const char* titreNivellement(int mode);

// The attributes the reports give their cells.
inline constexpr const char* kAttrNormCentre = "class=celnorm align='center'";
inline constexpr const char* kAttrNormGauche = "class=celnorm align='left'";
inline constexpr const char* kAttrNormDroite = "class=celnorm align=right";
inline constexpr const char* kAttrGrisCentre = "class=celgris align=center";
inline constexpr const char* kAttrNorm = "class=celnorm";
