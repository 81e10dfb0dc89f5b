// Text and HTML exports of the points of a table.
#include "exportPoints.h"

#include "CCssStyle.h"
#include "CDlgProgression.h"
#include "CHtmlDocumentFichier.h"
#include "blocInfo.h"
#include "compat/stdiofile.h"
#include "ed/output.h"
#include "listePointsDuDessin.h"
#include "Topo/Codes/tableCodification.h"
#include "Topo/Outils/calcul/texteAligne.h"
#include "ui/commdlg.h"

namespace {

// The position is one of the table's: the list of the dialog never outlives a change of the table.
bool positionValide(listePointsDuDessin& table, int i) { return i >= 0 && i < table.nbPoint(); }

// The remark of a point: the "OBS" text of its block; none without a block.
CString remarque(const pointDuDessin& p) {
  CString texte;
  const AcDbObjectId bloc(p.block);
  if (bloc.isNull() || !getAttributeValueById(bloc, "OBS", texte)) texte.Empty();
  return texte;
}

void avancer(CDlgProgression* progression) {
  if (progression != nullptr) progression->stepIt();
}

// The five style rules of the page; each rule adds its properties to those of the rules before.
void ajouterStyles(CHtmlDocument& page) {
  CCssStyle style;
  style.setFontFamily("Arial", "serif");
  style.setFontSize(CCssLength(10, 1));
  page.addStyle(".petit", style.getCss());
  style.setFontSize(CCssLength(18, 1));
  page.addStyle(".grand", style.getCss());
  style.setFontSize(CCssLength(10, 1));
  style.setTextDecoration(1);
  page.addStyle(".titre", style.getCss());
  style.setFontSize(CCssLength(10, 1));
  style.setTextDecoration(0);
  style.setBorderStyles(4);
  CCssColor noir;
  noir.setRgb(0, 0, 0);
  style.setBorderColors(noir);
  style.setBorderWidths(CCssLength(1, 6));
  style.setPaddings(CCssLength(4, 6));
  style.setMargins(CCssLength(4, 6));
  page.addStyle(".celnorm", style.getCss());
  CCssColor gris;
  gris.setRgb(239, 239, 239);
  style.setBackgroundColor(gris);
  page.addStyle(".celgris", style.getCss());
}

}  // namespace

int exporterPointsTexte(const char* path, listePointsDuDessin& table, const std::vector<int>& positions,
                        tableCodification& codes, CDlgProgression* progression) {
  CStdioFile fichier;
  CFileException erreur;
  bool ok = fichier.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur) != FALSE;
  for (size_t k = 0; ok && k < positions.size(); ++k) {
    if (!positionValide(table, positions[k])) continue;
    pointDuDessin& p = table.points[positions[k]];
    CString ligne = p.name;
    ligne.AppendFormat("\t%15.4f\t%15.4f\t", p.X, p.Y);
    if (p.Z != kSansAltitude) ligne.AppendFormat("%15.4f", p.Z);
    else ligne += alignerADroite(".", 15);
    ligne.AppendFormat("\t%5d\t%s", p.code, codes.libelleDuCode(p.code).GetString());
    // The remark after the label, in a column of its own: COORDSXYZ knows this layout and gives
    // the remark back to the point it places.
    const CString obs = remarque(p);
    if (!obs.IsEmpty()) ligne += "\t" + obs;
    ligne += "\n";
    ok = fichier.WriteString(ligne) != FALSE;
    avancer(progression);
  }
  // Close() replaces the file only when every line was written.
  if (!fichier.Close(&erreur) || !ok) {
    acutPrintf("\nExport non enregistré : %s", erreur.m_strMessage.GetString());
    MessageBox(nullptr, "Erreur ouverture de fichier", "erreur", MB_ICONWARNING);
    return 0;
  }
  return 1;
}

int exporterPointsHtml(const char* path, listePointsDuDessin& table, const std::vector<int>& positions,
                       tableCodification& codes, CDlgProgression* progression) {
  CHtmlDocument page;
  ajouterStyles(page);
  CHtmlTable tableau;
  tableau.reserve(table.nbPoint(), 100);
  tableau.setAlign(2);
  tableau.setBorder(0, 1);
  tableau.setCellPadding(0);
  tableau.setCellSpacing(0);
  tableau.addRow("");
  for (const char* titre : {"N°", "X", "Y", "Z", "Code", "Signification", "Remarque"})
    tableau.addCell(titre, "CLASS=celgris");
  constexpr const char* kGauche = "class=celnorm align='left'";
  constexpr const char* kDroite = "class=celnorm align=right";
  // The remark shown as typed, its runs of blanks and its tabs kept.
  constexpr const char* kRemarque = "class=celnorm align='left' style='white-space:pre-wrap'";
  for (int i : positions) {
    if (!positionValide(table, i)) continue;
    pointDuDessin& p = table.points[i];
    tableau.addRow("");
    tableau.addCell(p.name, kGauche);
    tableau.addCellReal(p.X, 4, kDroite);
    tableau.addCellReal(p.Y, 4, kDroite);
    if (p.Z != kSansAltitude) tableau.addCellReal(p.Z, 4, kDroite);
    else tableau.addCellHtml("&nbsp;", kDroite);
    tableau.addCellInt(p.code, kDroite);
    tableau.addCell(codes.libelleDuCode(p.code), kGauche);
    const CString obs = remarque(p);
    if (!obs.IsEmpty()) tableau.addCell(obs, kRemarque);
    else tableau.addCellHtml("&nbsp;", kGauche);
    avancer(progression);
  }
  page.headLines.Add("<title>" + htmlEscape("Points de la table « " + table.nomTable + " »") + "</title>\n");
  page.addBodyLine(tableau.getHtml());
  tableau.clear();
  page.setFileName(path);
  return ecrirePageHtml(page);
}
