// What the traverse reports share.
#include "Polygonales/calcul/rapportPolygonale.h"

#include "CCssStyle.h"

namespace {
// Codes handed unchanged to CCssLength and setBorderStyles below, where the style library reads
// them as the units and the border kind their names give.
constexpr int kPoints = 1;
constexpr int kPixels = 6;
constexpr int kBordureSolide = 4;
}  // namespace

void ajouterStylesPolygonale(CHtmlDocument& document) {
  // One style built up step by step: each selector gets what was set so far.
  CCssStyle style;
  // The family is set once and stays in every selector, because each addStyle takes the whole
  // style as built so far.
  style.setFontFamily("Arial", "serif");
  style.setFontSize(CCssLength(10, kPoints));
  document.addStyle(".petit", style.getCss());
  // ".grand" changes only the size, so it keeps the family set for ".petit".
  style.setFontSize(CCssLength(18, kPoints));
  document.addStyle(".grand", style.getCss());
  // The size goes back to 10 after ".grand" left it at 18; without this ".titre" and the cells
  // would be large.
  style.setFontSize(CCssLength(10, kPoints));
  style.setTextDecoration(1);
  document.addStyle(".titre", style.getCss());
  style.setFontSize(CCssLength(10, kPoints));
  // The decoration turned on for ".titre" is turned off again so the cells do not inherit it.
  style.setTextDecoration(0);
  style.setBorderStyles(kBordureSolide);
  CCssColor noir;
  noir.setRgb(0, 0, 0);
  style.setBorderColors(noir);
  style.setBorderWidths(CCssLength(1, kPixels));
  style.setPaddings(CCssLength(4, kPixels));
  style.setMargins(CCssLength(4, kPixels));
  document.addStyle(".celnorm", style.getCss());
  CCssColor gris;
  gris.setRgb(239, 239, 239);
  // ".celgris" is ".celnorm" plus a grey background, which is why it comes last: set earlier, the
  // grey would reach every cell.
  style.setBackgroundColor(gris);
  document.addStyle(".celgris", style.getCss());
}

void ajouterParagraphe(CHtmlDocument& document, const char* texte, const char* attributs) {
  document.addBodyLine(CHtmlElement(texte, attributs).getHtml());
}

void ajouterTable(CHtmlDocument& document, CHtmlTable& table) {
  document.addBodyLine(table.getHtml());
  // Clearing lets one table object serve each section of a report in turn; without it the next
  // section would repeat the rows already written.
  table.clear();
}

// Four decimals fits the 0.5e-4 threshold the reports use for a value that shows as nothing.
void celluleReelle(CHtmlTable& table, double valeur, const char* attributs) { table.addCellReal(valeur, 4, attributs); }

void celluleVide(CHtmlTable& table, const char* attributs) { table.addCellHtml("&nbsp;", attributs); }

void ajouterFermetureLineaire(CHtmlDocument& document, const compensationJambes& jambes, double limite) {
  CString texte;
  // Example: fx = 0.03, fy = 0.04 gives 0.05 m over 500 m of legs, ratio 1:10000; with the limit
  // 5000 the tolerance is 500 / 5000 = 0.1 m, so the paragraph ends "tolérance 1:5000".
  texte.Format("\r\nFermeture linéaire=%.4f m sur %.4f m", jambes.fermetureLineaire(), jambes.sommeDistances);
  // A misclosure the report shows as nothing has no ratio worth saying.
  if (jambes.fermetureLineaire() >= 0.5e-4) texte.AppendFormat(" (1:%.0f)", jambes.rapportFermeture());
  if (jambes.fermetureDepassee(limite))
    texte.AppendFormat(", au-delà de la tolérance 1:%.0f : vérifiez les distances et les angles", limite);
  else
    texte.AppendFormat(", tolérance 1:%.0f", limite);
  ajouterParagraphe(document, texte, "class=petit");
}

void ajouterContexteRapport(CHtmlDocument& document, const contexteRapport& contexte) {
  CString titre = contexte.titre.c_str();
  // The title is escaped before it goes into the head, since it is written there as raw markup.
  document.headLines.Add("<title>" + htmlEscape(titre) + "</title>\n");
  CString texte;
  // The separator depends on what is already written: date only gives "Calcul du D", source only
  // "Données : S", both "Calcul du D, données : S".
  if (!contexte.date.empty()) texte.AppendFormat("Calcul du %s", contexte.date.c_str());
  if (!contexte.source.empty())
    texte.AppendFormat("%s%s", texte.IsEmpty() ? "Données : " : ", données : ", contexte.source.c_str());
  // With neither date nor source, no paragraph at all.
  if (!texte.IsEmpty()) ajouterParagraphe(document, "\r\n" + texte, "class=petit");
}

void ajouterErreurAngulaire(CHtmlDocument& document, const fermetureAngulaire& f, double parAngle, double ajoutee,
                            const char* angles) {
  const char* const nom = nomUniteAngle(f.unite);
  CString texte;
  // depassee chooses the wording; both print the per-angle value and the number of angles beside
  // the tolerance so a reader can check it.
  if (f.depassee(parAngle)) {
    texte.Format("\r\nErreur angulaire=%.5f %s, au-delà de la tolérance de %.5f %s (%.5g × √%d angles) : vérifiez les "
                 "angles",
                 f.erreur, nom, f.tolerance(parAngle), nom, parAngle, f.angles);
  } else {
    texte.Format("\r\nErreur angulaire=%.5f %s (tolérance %.5f %s : %.5g × √%d angles)", f.erreur, nom,
                 f.tolerance(parAngle), nom, parAngle, f.angles);
  }
  ajouterParagraphe(document, texte, "CLASS=petit");
  // + 0.0: no "-0" for a traverse that closes.
  texte.Format("\r\nCorrection angulaire=%+.5f %s ajoutés à chaque %s", ajoutee + 0.0, nom, angles);
  ajouterParagraphe(document, texte, "CLASS=petit");
}

void ajouterPhraseControle(CHtmlDocument& document, const std::string& phrase) {
  if (!phrase.empty()) ajouterParagraphe(document, ("\r\n" + phrase + ".").c_str(), "class=petit");
}

const char* titreNivellement(int mode) {
  // Any mode other than simple or distances gets the square-roots title; the reports call this
  // only when levelling was applied.
  switch (mode) {
    case kNivellementSimple: return "Correction simple, erreur de fermeture répartie uniformément";
    case kNivellementDistances: return "Correction proportionnelle aux distances";
    default: return "Correction proportionnelle aux racines distances";
  }
}
