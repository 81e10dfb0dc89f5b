// The stake-out reports.
#include "rapportImplantation.h"

#include <algorithm>

#include "Polygonales/calcul/rapportPolygonale.h"

// A set-up can have no reference, a picked position (kReferenceGraphique), or a named point. Only
// the named point's wording carries a name.
CString ligneReference(const miseEnStation& m) {
  CString ligne;
  if (!m.avecReference()) {
    ligne = "Station de référence : aucune";
  } else if (m.reference == kReferenceGraphique) {
    ligne.Format("Station de référence en (X=%.4f Y=%.4f ) Gis=%.4fgr", m.xReference, m.yReference, m.gisement);
  } else {
    ligne.Format("Station de référence %s (X=%.4f Y=%.4f ) Gis=%.4fgr", m.nomReference.GetString(), m.xReference,
                 m.yReference, m.gisement);
  }
  return ligne;
}

CString marqueHorsLimites(const miseEnStation& m) {
  CString marque;
  marque.Format("hors limites (%.2f à %.2f m)", m.distanceMinimum, m.distanceMaximum);
  return marque;
}

// This counts the flagged points of every set-up. The limits quoted are those of the last set-up
// holding a flagged point, and exemple is read only when the count is positive.
CString bilanHorsLimites(const std::vector<miseEnStation>& mises) {
  int nombre = 0;
  const miseEnStation* exemple = nullptr;
  for (const miseEnStation& m : mises) {
    for (const viseeImplantation& v : m.visees) {
      if (!v.horsLimites) continue;
      ++nombre;
      exemple = &m;
    }
  }
  CString bilan;
  // With no flagged point the result stays empty, and callers test IsEmpty to leave the summary
  // out.
  if (nombre > 0) {
    bilan.Format("%d point(s) hors des distances d'implantation (%.2f à %.2f m), marqué(s) « hors limites ».", nombre,
                 exemple->distanceMinimum, exemple->distanceMaximum);
  }
  return bilan;
}

CString texteRapportImplantation(const std::vector<miseEnStation>& mises) {
  // Sentences with blanks, the table of the points with tabs, and every line ended.
  CString texte;
  for (const miseEnStation& m : mises) {
    texte.AppendFormat("Implantation à partir de %s (%d points visés)\n", m.nom.GetString(),
                       static_cast<int>(m.visees.size()));
    texte.AppendFormat("Station : %s (X=%.4f Y=%.4f)\n", m.nom.GetString(), m.x, m.y);
    if (!m.avecReference()) {
      texte += "Station de référence : aucune\n";
    } else if (m.reference == kReferenceGraphique) {
      texte.AppendFormat("Station de référence en (X=%.4f Y=%.4f) Gis=%.4f gr\n", m.xReference, m.yReference,
                         m.gisement);
    } else {
      texte.AppendFormat("Station de référence %s (X=%.4f Y=%.4f) Gis=%.4f gr\n", m.nomReference.GetString(),
                         m.xReference, m.yReference, m.gisement);
    }
    texte += "Numéro\tAngle (gr)\tDistance (m)\tX (m)\tY (m)\n";
    for (const viseeImplantation& v : m.visees) {
      if (m.avecReference()) {
        // Without a reference, the angle field is left empty between two tabs, so the distance, X
        // and Y still fall under their titles.
        texte.AppendFormat("%s\t%.4f\t%.4f\t%.4f\t%.4f", v.nom.GetString(), v.angle, v.distance, v.x, v.y);
      } else {
        texte.AppendFormat("%s\t\t%.4f\t%.4f\t%.4f", v.nom.GetString(), v.distance, v.x, v.y);
      }
      // The mark becomes a sixth tab-separated field, and only on the rows of flagged points.
      if (v.horsLimites) texte += "\t" + marqueHorsLimites(m);
      texte += "\n";
    }
    texte += "\n";  // a blank line after each set-up
  }
  // The summary goes after all the set-ups, once for the whole report.
  const CString bilan = bilanHorsLimites(mises);
  if (!bilan.IsEmpty()) texte += bilan + "\n";
  return texte;
}

void rapportHtmlImplantation(CHtmlDocument& page, const std::vector<miseEnStation>& mises,
                             const contexteRapport& contexte) {
  ajouterStylesPolygonale(page);
  ajouterParagraphe(page, "Implantations", "class=grand");
  ajouterContexteRapport(page, contexte);
  // One table object is set up once, with no border, padding or spacing, and then filled for each
  // set-up.
  CHtmlTable table;
  table.setAlign(2);
  table.setBorder(0, 0);
  table.setCellPadding(0);
  table.setCellSpacing(0);
  for (const miseEnStation& m : mises) {
    const CString station = htmlEscape(m.nom);
    CString html;
    html.Format("Implantation à partir de <b>%s</b> (%d points visés)", station.GetString(),
                static_cast<int>(m.visees.size()));
    CHtmlElement paragraphe;
    paragraphe.setHtml(1, html, "class=titre");
    page.addBodyLine(paragraphe.getHtml());
    html.Format("Station: <b>%s</b>  (X=%.4f Y=%.4f)", station.GetString(), m.x, m.y);
    paragraphe.setHtml(1, html, "class=petit");
    page.addBodyLine(paragraphe.getHtml());
    // With a reference index of at least 0, the reference line is built with its name escaped in
    // bold. Otherwise ligneReference's wording is escaped as a whole.
    if (m.reference >= 0) {
      html.Format("Station de référence <b>%s</b> (X=%.4f Y=%.4f ) Gis=%.4fgr", htmlEscape(m.nomReference).GetString(),
                  m.xReference, m.yReference, m.gisement);
    } else {
      html = htmlEscape(ligneReference(m));
    }
    paragraphe.setHtml(1, html, "class=petit");
    page.addBodyLine(paragraphe.getHtml());

    // The "Remarque" column appears only for set-ups that have a flagged point. Then every row
    // fills it, with an empty cell for points within limits, so the rows keep as many cells as the
    // header.
    const bool remarques = std::any_of(m.visees.begin(), m.visees.end(), [](const viseeImplantation& v) { return v.horsLimites; });
    table.addRow("");
    for (const char* titre : {"N°", "Angle (gr)", "Distance", "X", "Y"}) table.addCell(titre, kAttrGrisCentre);
    if (remarques) table.addCell("Remarque", kAttrGrisCentre);
    for (const viseeImplantation& v : m.visees) {
      table.addRow("");
      table.addCell(v.nom, kAttrNormCentre);
      // An empty angle cell holds the column's place when the set-up has no reference.
      if (m.avecReference()) celluleReelle(table, v.angle, kAttrNormDroite);
      else celluleVide(table, kAttrNormDroite);
      for (double valeur : {v.distance, v.x, v.y}) celluleReelle(table, valeur, kAttrNormDroite);
      if (!remarques) continue;
      if (v.horsLimites) table.addCell(marqueHorsLimites(m), kAttrNormGauche);
      else celluleVide(table, kAttrNormGauche);
    }
    ajouterTable(page, table);
    // The empty paragraph spaces each set-up's table from the next heading.
    ajouterParagraphe(page, "", "class=petit");
  }
  const CString bilan = bilanHorsLimites(mises);
  if (!bilan.IsEmpty()) ajouterParagraphe(page, bilan, "class=titre");
}
