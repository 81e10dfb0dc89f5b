// Dialog 129 "Implantation automatique": the candidate stations with their references and point
// counts, the points of the selected stations, the choice of references and of the station of
// each point, and the outputs written on OK (text or HTML report, table and schematic in the
// drawing).
#pragma once

#include <vector>

#include "Implantation/calcul/implantationAuto.h"
#include "miseEnPageImplantation.h"
#include "ui/dialog.h"

class CDlgImplantationAuto : public CDialog {
 public:
  enum { IDD = 129 };
  CDlgImplantationAuto(implantationAuto& moteur, CWnd* parent = nullptr) : CDialog(IDD, parent), moteur(moteur) {}
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  parametresDessinImplantation parametresDessin;
  implantationAuto& moteur;
  double distanceMax = 400.0;
  double distanceMin = 2.0;
  CString texteReferences;
  int exporterResultats = 1;
  int placerResultats = 1;
  int schematiser = 1;

  // The stations (table positions) in the order list 1160 shows them.
  std::vector<int> listeStationsAffichees();

 protected:
  void OnClicStations(NMHDR* notification, LRESULT* resultat);
  void OnColonneStations(NMHDR* notification, LRESULT* resultat);
  void OnColonnePoints(NMHDR* notification, LRESULT* resultat);
  void OnMenuPoints(NMHDR* notification, LRESULT* resultat);
  void OnPlusProche();
  void OnModeGroupe();
  void OnModeListe();
  void OnModeEcran();
  void OnChoisir();
  void OnMinimiserDistances();
  void OnMinimiserStations();
  void OnParamsGraphiques();
  void OnApercu();

 private:
  // The minimum and maximum read, exchanged when the minimum exceeds the maximum. False when a
  // field is refused.
  bool lireDistances();
  // The candidate positions of the stations selected in list 1160.
  std::vector<int> stationsChoisies();
  void remplirStations();
  // The texts of every row of list 1160 brought up to date, rows and selection kept.
  void actualiserStations();
  // List 1018 and edit 1162 for the selected stations.
  void actualiserPoints();
  void afficherPlusProche();
  // Every point from its nearest station within the distances shown, said on the command line
  // (`quoi` naming what asked for it) with the points that have none in that range.
  void affecterPlusProches(const char* quoi);

  CListCtrl stations_;
  CListCtrl points_;
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modeleImplantationAuto();

// The sorts of the two lists, kept from one run to the next, back to none (ascending).
void reinitialiserTriImplantation();
