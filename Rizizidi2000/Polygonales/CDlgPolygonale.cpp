// The shared parts of the traverse dialogs.
#include "CDlgPolygonale.h"

#include <charconv>
#include <cmath>

#include "CDlgResultatsCalculs.h"
#include "CHtmlDocumentFichier.h"
#include "dateRapport.h"
#include "dialogueUtil.h"
#include "compat/stdiofile.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "modeleDialogue.h"
#include "ui/commdlg.h"

// Provides the shared parts of the traverse dialogs. The template pieces delegate to
// modeleDialogue. The list control holds the observation rows as text in four columns and is read
// back two ways: lignesListe gives text rows for the ".obs" files, and observations gives numeric
// records for the computation. The angular tolerance is kept together with uniteTolerance_, the
// unit its value and its field are in. Both the data exchange and a new selection in the unit list
// convert it, so it stays the same angle. File reading and writing report failures in message
// boxes, and reading leaves the caller's data untouched unless a station line was found.
const char* const kUnitesPolygonale[3] = {"Grades", "Degrés décimaux", "Radians"};
const char* const kModesPolygonale[4] = {"Pas de nivellement", "Simple", "Prop. distances", "Prop. racine dist."};

namespace {

// The filter pairs of the ".obs" file dialogs, in the form OPENFILENAME takes.
constexpr char kFiltreObs[] = "Observations\0*.obs\0Sans extension\0*.\0Tous\0*.*\0Text\0*.TXT\0";

// Names longer than this are cut when a row is read back.
constexpr int kCaracteresNomLu = 18;

// The number a whole text holds (blanks around it aside); false when it holds none, or more.
bool nombreSeul(const CString& texte, double& valeur) {
  CString t = texte;
  t.Trim(" \t");
  const char* debut = t.GetString();
  // from_chars accepts a '-' but not a '+', so a leading plus is stepped over here.
  if (*debut == '+') ++debut;
  const char* fin = t.GetString() + t.GetLength();
  double v = 0.0;
  const auto r = std::from_chars(debut, fin, v);
  // Requiring the parse to end at the text's end refuses trailing text: "12" gives 12, while
  // "12abc" or "1 2" give false.
  if (r.ec != std::errc() || r.ptr != fin || !std::isfinite(v)) return false;
  valeur = v;
  return true;
}

CString cinqDecimales(double v) {
  CString s;
  // Five decimals: 12.3 becomes "12.30000".
  s.Format("%.5f", v);
  return s;
}

}  // namespace

zr::ui::ControlTemplate libellePolygonale(const char* texte, int x, int y, int largeur) {
  return modeleDialogue::libelle(texte, x, y, largeur);
}

zr::ui::ControlTemplate champPolygonale(int id, int x, int y, int largeur, DWORD style) {
  return modeleDialogue::champ(id, x, y, largeur, style);
}

zr::ui::ControlTemplate boutonPolygonale(int id, const char* texte, int x, int y, int largeur, DWORD style) {
  return modeleDialogue::bouton(id, texte, x, y, largeur, style);
}

void CDlgPolygonale::preparerDialogue(int idUnite, int idNivellement) {
  // Kept so that OnUniteChoisie can find the unit list again.
  idUnite_ = idUnite;
  for (const char* item : kUnitesPolygonale) static_cast<CComboBox*>(GetDlgItem(idUnite))->AddString(item);
  for (const char* item : kModesPolygonale) static_cast<CComboBox*>(GetDlgItem(idNivellement))->AddString(item);
  // The first exchange ran while both lists were still empty, so the selected indices are
  // exchanged again now that the items exist.
  UpdateData(FALSE);
  CRect client;
  liste_.GetClientRect(&client);
  // A list with no width yet gets 200 so that the columns are not created at zero width.
  const int largeur = client.Width() == 0 ? 200 : client.Width();
  // (largeur + 2) / 4: a width of 302 gives four columns of 76.
  const int colonne = (largeur + 2) / 4;
  liste_.InsertColumn(0, "St Observée", LVCFMT_LEFT, colonne);
  liste_.InsertColumn(1, "Angle", LVCFMT_RIGHT, colonne);
  liste_.InsertColumn(2, "Distance", LVCFMT_RIGHT, colonne);
  liste_.InsertColumn(3, "Altitude", LVCFMT_RIGHT, colonne);
}

void CDlgPolygonale::echangerToleranceAngulaire(CDataExchange* dx, int unite) {
  // An exchange that already failed earlier in the same pass is not carried on.
  if (dx == nullptr || dx->failed()) return;
  // When showing, the stored value is converted from uniteTolerance_ to `unite` before it is
  // written to the field.
  if (!dx->m_bSaveAndValidate) toleranceAngulaire = convertirAngle(toleranceAngulaire, uniteTolerance_, unite);
  DDX_Text(dx, kIdToleranceAngulaire, toleranceAngulaire);
  if (dx->failed()) return;
  // Read in the unit its field showed.
  if (dx->m_bSaveAndValidate) toleranceAngulaire = convertirAngle(toleranceAngulaire, uniteTolerance_, unite);
  // After either direction, the member and its field are both in `unite`.
  uniteTolerance_ = unite;
}

void CDlgPolygonale::OnUniteChoisie() {
  const CComboBox* liste = static_cast<CComboBox*>(GetDlgItem(idUnite_));
  const int nouvelle = liste != nullptr ? liste->GetCurSel() : -1;
  // No selection, or the same unit again, leaves the tolerance as it is.
  if (nouvelle < 0 || nouvelle == uniteTolerance_) return;
  // What the field shows now, in the unit chosen before; a text that is no number is left for
  // the exchange to refuse.
  CString texte;
  // The field's text is read rather than the member, because the member may not yet hold what was
  // just typed.
  GetDlgItemText(kIdToleranceAngulaire, texte);
  double valeur = 0.0;
  if (nombreSeul(texte, valeur)) {
    toleranceAngulaire = convertirAngle(valeur, uniteTolerance_, nouvelle);
    // A one-way exchange that writes only this field, so the other fields keep their texts.
    CDataExchange montrer(this, FALSE);
    DDX_Text(&montrer, kIdToleranceAngulaire, toleranceAngulaire);
  }
  uniteTolerance_ = nouvelle;
}

void CDlgPolygonale::ajouterObservation(const CString& nom, double angle, double distance, double denivelee) {
  // Checked before anything is inserted, so a refused name adds no row.
  if (nom.IsEmpty() || nom.Find('"') >= 0) {
    MessageBox(nom.IsEmpty() ? "Donnez un nom à la station observée." : "Le nom d'une station ne peut contenir de guillemet.",
               "Erreur", MB_OK | MB_ICONWARNING);
    return;
  }
  // Inserted at the end: the new row's index is the previous count.
  const int ligne = liste_.InsertItem(liste_.GetItemCount(), nom);
  liste_.SetItemText(ligne, 1, cinqDecimales(angle));
  liste_.SetItemText(ligne, 2, cinqDecimales(distance));
  liste_.SetItemText(ligne, 3, cinqDecimales(denivelee));
}

void CDlgPolygonale::enleverObservation() {
  const int n = liste_.GetItemCount();
  // An empty list: nothing to remove.
  if (n == 0) return;
  POSITION position = liste_.GetFirstSelectedItemPosition();
  const int choisie = position != nullptr ? liste_.GetNextSelectedItem(position) : -1;
  // With no selection, the last row goes.
  liste_.DeleteItem(choisie >= 0 ? choisie : n - 1);
}

std::vector<ligneObs> CDlgPolygonale::lignesListe() {
  std::vector<ligneObs> lignes;
  for (int i = 0; i < liste_.GetItemCount(); ++i) {
    // Only the name is cut, to kCaracteresNomLu characters; the three values stay as the list
    // shows them.
    lignes.push_back({premiersCaracteres(liste_.GetItemText(i, 0).c_str(), kCaracteresNomLu),
                      liste_.GetItemText(i, 1).c_str(), liste_.GetItemText(i, 2).c_str(),
                      liste_.GetItemText(i, 3).c_str()});
  }
  return lignes;
}

void CDlgPolygonale::remplirListe(const std::vector<ligneObs>& lignes) {
  // Cleared first, so the given rows replace all the rows shown.
  liste_.DeleteAllItems();
  for (const ligneObs& l : lignes) {
    const int i = liste_.InsertItem(liste_.GetItemCount(), l.nom);
    liste_.SetItemText(i, 1, l.angle);
    liste_.SetItemText(i, 2, l.distance);
    liste_.SetItemText(i, 3, l.denivelee);
  }
}

observationsPolygonale CDlgPolygonale::observations() {
  observationsPolygonale obs;
  // Goes through lignesListe, so the names are cut to 18 characters here too.
  for (const ligneObs& l : lignesListe()) {
    observationPolygonale o;
    o.setNom(l.nom);
    o.angle = nombreEnTete(l.angle);
    o.distance = nombreEnTete(l.distance);
    o.denivelee = nombreEnTete(l.denivelee);
    obs.Add(o);
  }
  return obs;
}

bool CDlgPolygonale::choisirFichierObs(bool sauver, CString& chemin) {
  // The buffer starts zeroed, so the dialog opens with no name and the chosen path is terminated
  // within MAX_PATH.
  char nom[MAX_PATH] = {};
  OPENFILENAME ofn;
  ofn.hwndOwner = GetSafeHwnd();
  ofn.lpstrFilter = kFiltreObs;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = nom;
  ofn.nMaxFile = MAX_PATH;
  // Saving needs only an existing folder; opening also needs the file to exist.
  ofn.Flags = sauver ? OFN_PATHMUSTEXIST : OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (!(sauver ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn))) return false;
  // nFilterIndex counts from 1, the first pair being "Observations".
  chemin = sauver ? completerNomObs(nom, static_cast<int>(ofn.nFilterIndex)) : CString(nom);
  return true;
}

bool CDlgPolygonale::ecrireFichierObs(const CString& chemin, const CString& texte) {
  // Another file of that name is replaced only on "Oui"; "Non" writes nothing and gives up.
  if (!remplacementAccepte(chemin.GetString(), "Sauvegarder")) return false;
  CStdioFile fichier;
  CFileException erreur;
  bool ok = fichier.Open(chemin, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur) != FALSE;
  ok = ok && fichier.WriteString(texte) != FALSE;
  // Close() replaces the file only when everything was written.
  ok = fichier.Close(&erreur) != FALSE && ok;
  if (!ok) {
    MessageBox("Ouverture impossible du fichier\n" + erreur.m_strMessage, "Erreur", MB_OK | MB_ICONWARNING);
    // Also reports the path and reason through zrGiveUp.
    zrGiveUp("\nObservations non enregistrées dans %s : %s", chemin.GetString(), erreur.m_strMessage.GetString());
  }
  return ok;
}

bool CDlgPolygonale::lireFichierObs(const CString& chemin, sortePolygonale sorte, donneesObs& donnees) {
  // The whole file is read and looked at before anything of the dialog changes.
  CStdioFile fichier;
  CFileException erreur;
  std::vector<CString> lignes;
  bool ok = fichier.Open(chemin, CFile::modeRead | CFile::typeText, &erreur) != FALSE;
  CString ligne;
  while (ok && fichier.ReadString(ligne)) lignes.push_back(ligne);
  // Closed whatever happened, as when writing.
  ok = fichier.Close(&erreur) != FALSE && ok;
  if (!ok) {
    MessageBox("Ouverture impossible du fichier « " + chemin + " »\n" + erreur.m_strMessage, "Erreur",
               MB_OK | MB_ICONWARNING);
    return false;
  }
  CString refus;
  // ligneBinaireObs gives the number of the offending line, or 0 when every line is text.
  if (const int binaire = ligneBinaireObs(lignes)) {
    refus.Format("Le fichier « %s » n'est pas un fichier d'observations : ligne %d, des octets qui ne sont pas du "
                 "texte.\nRien n'est chargé.",
                 static_cast<const char*>(chemin), binaire);
  } else {
    // The lines are read into a copy, so `donnees` changes only on success.
    donneesObs lues = donnees;
    // Prepared before the first line is read.
    preparerLectureObs(sorte, lues);
    for (const CString& l : lignes) lireLigneObs(sorte, l, lues);
    // At least one station line is required; a text file with none is refused like a binary one.
    if (lues.stationsLues > 0) {
      donnees = std::move(lues);
      return true;
    }
    refus.Format("Le fichier « %s » n'a aucune ligne de station (Nom=, Depart= ou Arrivee= suivi de X= Y= Z= Gis=) : "
                 "ce n'est pas un fichier d'observations.\nRien n'est chargé.",
                 static_cast<const char*>(chemin));
  }
  MessageBox(refus, "Erreur", MB_OK | MB_ICONWARNING);
  return false;
}

void CDlgPolygonale::montrerRapport(CHtmlDocument& rapport) {
  // The report window hosts the browser control; its container is enabled once.
  static bool conteneurActive = false;
  if (!conteneurActive) {
    AfxEnableControlContainer();
    conteneurActive = true;
  }
  // When the page cannot be written, no window opens.
  if (!ecrirePageHtml(rapport)) return;
  CDlgResultatsCalculs resultats(this);
  resultats.fichier = rapport.fileName;
  // Tells the results window whether the report's file is temporary.
  resultats.temporaire = rapport.useTempFile != 0;
  resultats.DoModal();
}

void CDlgPolygonale::signalerRefus(const std::vector<std::string>& textes) {
  CString texte;
  for (const std::string& t : textes) {
    CString ligne(t.c_str());
    // Leading newlines are dropped and the texts are joined with single newlines, so the box has
    // no blank lines.
    ligne.TrimLeft('\n');
    if (!texte.IsEmpty()) texte += "\n";
    texte += ligne;
  }
  MessageBox(texte, "Erreur", MB_OK | MB_ICONWARNING);
}

bool CDlgPolygonale::toleranceValide() {
  // Written as a negation so that NaN, for which every comparison is false, is refused too; 0.5
  // and infinity are refused as well.
  if (!(toleranceLineaire >= 1.0 && std::isfinite(toleranceLineaire))) {
    MessageBox("La tolérance linéaire est le N d'une fermeture de 1:N (5000 pour 1:5000) : donnez un nombre d'au moins 1.",
               "Erreur", MB_OK | MB_ICONWARNING);
    return false;
  }
  // Zero, negative values and NaN are all refused.
  if (!(toleranceAngulaire > 0.0 && std::isfinite(toleranceAngulaire))) {
    MessageBox("La tolérance angulaire est l'écart permis par angle, dans l'unité des angles : la polygonale de n angles "
               "tolère cette valeur × √n (0.005 grades pour 5 mgr × √n) : donnez un nombre positif.",
               "Erreur", MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

tolerancesPolygonale CDlgPolygonale::tolerances(int unite) const {
  // Only the angular value is converted, from the field's unit to `unite`; the linear ratio has no
  // unit.
  return {toleranceLineaire, convertirAngle(toleranceAngulaire, uniteTolerance_, unite)};
}

void CDlgPolygonale::prendreToleranceAngulaire(double valeur, int unite) {
  // Taken as it stands, without conversion; the next exchange that shows it converts it from
  // `unite` if the list's unit differs.
  toleranceAngulaire = valeur;
  uniteTolerance_ = unite;
}

contexteRapport CDlgPolygonale::contexte(const char* titre) const {
  contexteRapport c;
  c.titre = titre;
  c.date = dateRapport();
  // Empty when no file was saved or loaded.
  c.source = fichierObs_.GetString();
  return c;
}

void CDlgPolygonale::direControles(const std::string& lignes) const {
  // An empty text prints nothing.
  if (!lignes.empty()) acutPrintf("%s", lignes.c_str());
}

void CDlgPolygonale::OnEndLabelEdit(NMHDR*, LRESULT* resultat) {
  // Rows are never edited in place.
  if (resultat != nullptr) *resultat = FALSE;
}
