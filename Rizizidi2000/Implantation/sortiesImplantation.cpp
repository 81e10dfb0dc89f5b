// Writing and drawing the stake-out outputs.
#include "sortiesImplantation.h"

#include "CHtmlDocumentFichier.h"
#include "Polygonales/dateRapport.h"
#include "compat/stdiofile.h"
#include "ed/userio.h"
#include "implantationDessin.h"
#include "rapportImplantation.h"
#include "ui/commdlg.h"

bool exporterTexte(const implantationAuto& moteur, const std::vector<int>& stations, const char* fichier) {
  const CString texte = texteRapportImplantation(moteur.misesEnStation(stations));
  CStdioFile sortie;
  CFileException erreur;
  // Close is called even when Open or WriteString failed, and it comes before && ok so that
  // short-circuiting never skips it. Any failure of the three steps makes the result false.
  bool ok = sortie.Open(fichier, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur) != FALSE;
  ok = ok && sortie.WriteString(texte) != FALSE;
  ok = sortie.Close(&erreur) != FALSE && ok;
  if (!ok) {
    // The host's reason: read-only, a link leading out of the folder, no room left ...
    CString message;
    message.Format("Le fichier %s n'a pu être créé.", fichier);
    // The host's reason is appended on a second line only when the exception carries one.
    if (!erreur.m_strMessage.IsEmpty()) message += CString("\n") + erreur.m_strMessage;
    MessageBox(nullptr, message, "erreur", MB_ICONWARNING);
  }
  return ok;
}

bool exporterHtml(const implantationAuto& moteur, const std::vector<int>& stations, const char* fichier) {
  CHtmlDocument page;
  page.setFileName(fichier);
  // The context is the title "Implantation", today's report date and an empty third field.
  rapportHtmlImplantation(page, moteur.misesEnStation(stations), {"Implantation", dateRapport(), ""});
  return ecrirePageHtml(page) != 0;
}

int placerTableau(const implantationAuto& moteur, const std::vector<int>& stations, double h) {
  ads_point position;
  // A cancelled or failed pick draws nothing and reports 0 entities.
  if (acedGetPoint(nullptr, "\nPosition des textes :", position) != RTNORM) return 0;
  const std::vector<dessinMiseEnStation> dessins = tableauImplantation(
      moteur.misesEnStation(stations), h, AcGePoint2d(position[X], position[Y]), largeurTexteDessin);
  AcDbObjectIdArray crees;
  // Mode 0 puts the table in no group. The ids made are collected in a local array that is not
  // returned.
  return dessinerImplantation(dessins, /*modeGroupes=*/0, crees);
}

int dessinerSchema(const implantationAuto& moteur, const parametresDessinImplantation& parametres,
                   AcDbObjectIdArray& crees) {
  // The schematic always covers the engine's candidate stations, not a list chosen by the caller.
  const std::vector<dessinMiseEnStation> dessins =
      schemaImplantation(moteur.misesEnStation(moteur.candidates), parametres);
  return dessinerImplantation(dessins, parametres.modeGroupes, crees);
}
