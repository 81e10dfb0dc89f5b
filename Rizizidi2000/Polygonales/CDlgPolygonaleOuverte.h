// Dialog 106 "Correction Polygonale ouverte": an open traverse between two known stations,
// entered row by row, saved and loaded as an ".obs" file, computed with its report, and its
// stations placed as survey points. The "Cal" buttons compute the reference bearings.
#pragma once

#include "CDlgPolygonale.h"
#include "Polygonales/calcul/pointStation.h"
#include "Polygonales/calcul/polygonale.h"

class CDlgPolygonaleOuverte : public CDlgPolygonale {
 public:
  enum { IDD = 106 };
  explicit CDlgPolygonaleOuverte(CWnd* parent = nullptr) : CDlgPolygonale(IDD, kIdListe, parent) {}
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  double fermeture = 0.0;  // the angle measured at the arrival
  pointStation depart;
  pointStation arrivee;
  int unite = 0;
  double gisementDepart = 0.0, gisementArrivee = 0.0;
  double angle = 0.0, distance = 0.0, denivelee = 0.0;  // the observation being entered
  CString station;
  int nivellement = 0;

 protected:
  void OnCalDepart();
  void OnCalArrivee();
  void OnAjouter();
  void OnEnlever();
  void OnCalculer();
  void OnSauvegarder();
  void OnCharger();
  void OnPlacer();

 private:
  static constexpr int kIdListe = 1065;
  // Dialog 107 with a copy of the station; its bearing into `gisement` on OK. The start's
  // bearing is the one from its reference to the start (the station as the direction point);
  // the arrival's the one from the arrival to its reference (the station as the calculator's
  // station), which is the bearing the computation closes on.
  // The reference's name and the bearing computed with it, kept in `reference`.
  struct referenceCalculee {
    CString nom;
    double gisement = 0.0;
  };
  void calculerGisement(const pointStation& point, bool versReference, double& gisement, referenceCalculee& reference);
  // The known station of the report and the file; its reference named while its bearing is still
  // the one computed with it.
  stationConnue connue(const pointStation& point, double gisement, const referenceCalculee& reference) const;
  referenceCalculee referenceDepart_, referenceArrivee_;
  // The traverse of the dialog's fields and rows computed; a refusal said in a message box.
  bool calculer(polygonaleOuverte& polygonale);
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modelePolygonaleOuverte();
