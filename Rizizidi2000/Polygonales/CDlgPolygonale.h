// What the closed and open traverse dialogs share: the observation list with its four columns,
// the rows read back as observation records, the ".obs" file dialogs, and the report window.
#pragma once

#include <vector>

#include "CHtmlDocument.h"
#include "Polygonales/calcul/fichierObs.h"
#include "Polygonales/calcul/observationPolygonale.h"
#include "Polygonales/calcul/polygonale.h"
#include "Polygonales/calcul/rapportPolygonale.h"
#include "ui/dialog.h"

// Items of the two drop-down lists, in index order.
extern const char* const kUnitesPolygonale[3];
extern const char* const kModesPolygonale[4];

// Pieces of the traverse dialogs' templates: a label, a field, a button at (x, y).
zr::ui::ControlTemplate libellePolygonale(const char* texte, int x, int y, int largeur = 45);
zr::ui::ControlTemplate champPolygonale(int id, int x, int y, int largeur = 60, DWORD style = 0);
zr::ui::ControlTemplate boutonPolygonale(int id, const char* texte, int x, int y, int largeur = 55, DWORD style = 0);
// The field of the linear misclosure's tolerance, the N of 1:N, in both dialogs.
inline constexpr int kIdToleranceLineaire = 1039;
// The field of the angular misclosure's tolerance per angle (times the square root of the angles),
// in the unit of the angles, in both dialogs.
inline constexpr int kIdToleranceAngulaire = 1037;

class CDlgPolygonale : public CDialog {
 public:
  CDlgPolygonale(UINT modele, int idListe, CWnd* parent) : CDialog(modele, parent), idListe_(idListe) {}

 protected:
  // The drop-down lists filled, the fields shown, and the list's four columns, each a quarter of
  // its width.
  void preparerDialogue(int idUnite, int idNivellement);
  // Exchanges the angular tolerance with its field, once the unit `unite` is exchanged: the field
  // shows it in that unit.
  void echangerToleranceAngulaire(CDataExchange* dx, int unite);
  // Another angle unit chosen: the angular tolerance shown in it, so that it stays the same angle.
  void OnUniteChoisie();
  // Appends a row of the name and the three values with five decimals. A name that is empty or
  // holds a double quote is refused with a message (the file could not give it back).
  void ajouterObservation(const CString& nom, double angle, double distance, double denivelee);
  // The first selected row, or the last one when none is selected.
  void enleverObservation();
  // The rows as the list shows them, the names cut to 18 characters.
  std::vector<ligneObs> lignesListe();
  void remplirListe(const std::vector<ligneObs>& lignes);
  // The rows as observation records, texts that are not numbers read as 0.
  observationsPolygonale observations();
  // The save or open dialog of ".obs" files; the chosen path completed by the filter chosen
  // when saving. False on cancel.
  bool choisirFichierObs(bool sauver, CString& chemin);
  // Writes the file, replacing it only once whole; false after saying why (the host's reason)
  // when it cannot.
  bool ecrireFichierObs(const CString& chemin, const CString& texte);
  // Reads the whole file, then takes its lines into `donnees` (prepared for reading first).
  // False, after a message naming the file and why, when it cannot be opened or read, holds
  // bytes that are no text or has no station line: `donnees` is then as it was.
  bool lireFichierObs(const CString& chemin, sortePolygonale sorte, donneesObs& donnees);
  // The report written to its file and shown in the results window.
  void montrerRapport(CHtmlDocument& rapport);
  // A refusal of the computation, in a message box.
  void signalerRefus(const std::vector<std::string>& textes);
  // Whether the tolerance fields hold a ratio (1 or more) and a positive angle; a message box says
  // so when not.
  bool toleranceValide();
  // The tolerances of the fields, the angular one in `unite`.
  tolerancesPolygonale tolerances(int unite) const;
  // The angular tolerance of a file read (in its unit `unite`) taken as the field's.
  void prendreToleranceAngulaire(double valeur, int unite);
  // The report's title, the time of the computation and the ".obs" file last saved or loaded.
  contexteRapport contexte(const char* titre) const;
  // What the checks of a computed traverse say, on the command line (its lines as they come).
  void direControles(const std::string& lignes) const;

 public:
  double toleranceLineaire = kToleranceLineaireParDefaut;  // the N of 1:N
  // Per angle, in the unit the field shows (grades at first).
  double toleranceAngulaire = toleranceAngulaireParDefaut(kUniteGrades);

 protected:
  CString fichierObs_;  // the ".obs" file last saved or loaded; empty: none

  CListCtrl liste_;
  void OnEndLabelEdit(NMHDR* notification, LRESULT* resultat);

 private:
  int idListe_;
  int idUnite_ = 0;
  int uniteTolerance_ = kUniteGrades;  // the unit of toleranceAngulaire and of its field's text
};
