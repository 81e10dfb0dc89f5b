// The HTML listing of a horizontal alignment: one table, a row per element with its stations,
// end points and characteristics.
#include <cmath>

#include "CHtmlDocument.h"
#include "axeEnPlan.h"
#include "gisement.h"

namespace {

// The page's style rules: one style object to which each rule only adds properties, so every
// rule keeps those of the rules before it.
void ajouterStyles(CHtmlDocument& document) {
  // Rules are added from one style object, so each rule keeps every property set before it unless
  // that property is set again.
  CCssStyle style;
  style.setFontFamily("Arial", "serif");
  style.setFontSize(CCssLength(10, 1));
  document.addStyle(".petit", style.getCss());
  style.setFontSize(CCssLength(18, 1));
  document.addStyle(".grand", style.getCss());
  // The size goes back to 10 after .grand, so .titre and the cell rules keep the small size.
  style.setFontSize(CCssLength(10, 1));
  style.setTextDecoration(1);
  document.addStyle(".titre", style.getCss());
  // The decoration is reset so the cell rules do not take on the title's.
  style.setTextDecoration(0);
  style.setBorderStyles(4);
  style.setBorderColors(CCssColor());
  style.setBorderWidths(CCssLength(1, 6));
  style.setPaddings(CCssLength(1, 6));
  style.setMargins(CCssLength(4, 6));
  document.addStyle(".celnorm", style.getCss());
  CCssColor gris;
  gris.setRgb(239, 239, 239);
  // .celgris is .celnorm with a light grey background; the header cells use it.
  style.setBackgroundColor(gris);
  document.addStyle(".celgris", style.getCss());
}

// A clothoid's radius at an abscissa: "INFINI" where it is infinite (0 from the radius function).
CString rayonTexte(const clothoide& c, double s) {
  const double r = c.rayonA(s);
  // The radius function gives 0 where the radius is infinite, so any value below 1e-30 in size is
  // shown as infinite.
  if (std::fabs(r) < 1e-30) return "INFINI";
  CString texte;
  texte.Format("%.4f", r);
  return texte;
}

// The characteristics of an element as list items; the text closes and reopens the items itself.
CString caracteristiques(const elementAxePlan& e) {
  CString texte;
  AcGePoint2d debut, fin;
  e.getPointDebut(debut);
  e.getPointFin(fin);
  switch (e.getType()) {
    case ELEM_ARC: {
      AcGePoint2d centre;
      double rayon = 0.0, a1 = 0.0, a2 = 0.0;
      e.calculerArc(centre, rayon, a1, a2);
      texte.Format("Xc=%.4f</LI><LI> Yc=%.4f</LI><LI> R=%.4f</LI><LI> Longueur=%.4f", centre.x, centre.y, rayon,
                   e.longueur());
      return texte;
    }
    case ELEM_CLOTHOIDE: {
      const clothoide& c = e.getClothoide();
      double s1 = c.getAbscisseDebut(), s2 = c.getAbscisseFin();
      // A sens 0 element runs from sFin back to sDebut, so the abscissas are exchanged to make R1
      // and S1 its start: sDebut 0, sFin 200 and sens 0 give S1 200 and S2 0.
      if (!e.getSens()) std::swap(s1, s2);
      CString partie;
      texte.Format("Longueur=%.4f", e.longueur());
      partie.Format("</LI><LI> param A=%.4f", c.getParametre());
      texte += partie;
      partie.Format("</LI><LI> R1=%s </LI><LI> S1=%.4f", rayonTexte(c, s1).GetString(), s1);
      texte += partie;
      partie.Format("</LI><LI> R2=%s </LI><LI> S2=%.4f", rayonTexte(c, s2).GetString(), s2);
      texte += partie;
      return texte;
    }
    // Lines and any unknown kind show their length and the bearing from start to end, clockwise
    // from north in grads: a line heading east gives 100.
    default:
      texte.Format("Longueur = %.4f </LI><LI> Gis=%.4f gr", e.longueur(),
                   gisement(fin.x - debut.x, fin.y - debut.y, kUniteGrades));
      return texte;
  }
}

const char* nomType(int type) {
  switch (type) {
    case ELEM_ARC: return "Courbe";
    case ELEM_CLOTHOIDE: return "Cloth";
    default: return "A.Droit";
  }
}

}  // namespace

int axeEnPlan::ecrireListingHtml(CHtmlDocument& document, const char* nom, double pkDebut, int premier) const {
  // With premier the styles and the page heading come first; later calls for other alignments on
  // the same page add only their title and table.
  if (premier) {
    ajouterStyles(document);
    document.addBodyLine(CHtmlElement("Listing des axes en plans", "CLASS=grand").getHtml());
  }
  CString titre;
  // A null name is printed as an empty one.
  titre.Format("Axe %s ( longueur=%.3f )", nom != nullptr ? nom : "", longueur());
  document.addBodyLine(CHtmlElement(titre, "class=titre").getHtml());

  CHtmlTable table;
  table.setBorder(0, 0);
  table.setCellSpacing(0);
  table.addRow("valign='middle'");
  for (const char* entete : {"Elem", "Type", "PK-Deb", "PK-Fin", "X1", "Y1", "X2", "Y2", "Caractéristiques"})
    table.addCell(entete, "class=celgris align=center");
  table.endRow();
  // Stations add up the geometric element lengths from pkDebut: with pkDebut 100 and lengths 50
  // and 30, the rows run 100 to 150 and 150 to 180.
  double pk = pkDebut;
  for (int i = 0; i < nbElements(); ++i) {
    // i stays within [0, nbElements()), so getElement does not return null here.
    const elementAxePlan& e = *getElement(i);
    const double longueurElement = e.longueur();
    AcGePoint2d debut, fin;
    // For a clothoid the ends are computed from the clothoid, not read from the stored points.
    e.getPointDebut(debut);
    e.getPointFin(fin);
    table.addRow("valign='middle'");
    // Elements are numbered from 1; stations are shown with two decimals, coordinates with four.
    table.addCellInt(i + 1, "class=celnorm align='center'");
    table.addCell(nomType(e.getType()), "class=celnorm align='center'");
    table.addCellReal(pk, 2, "class=celnorm align=right");
    table.addCellReal(pk + longueurElement, 2, "class=celnorm align=right");
    for (double v : {debut.x, debut.y, fin.x, fin.y}) table.addCellReal(v, 4, "class=celnorm align=right");
    CHtmlElement item;
    item.setHtml(0, caracteristiques(e), "");
    table.addCellHtml(item.getHtml(), "class=celnorm");
    table.endRow();
    pk += longueurElement;
  }
  document.addBodyLine(table.getHtml());
  return 1;
}
