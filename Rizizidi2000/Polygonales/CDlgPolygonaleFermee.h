// Dialog 101 "Correction de polygonale fermée": a closed traverse entered row by row, saved and
// loaded as an ".obs" file, computed with its report, and its stations placed as survey points.
#pragma once

#include "CDlgPolygonale.h"
#include "Polygonales/calcul/pointStation.h"
#include "Polygonales/calcul/polygonale.h"

class CDlgPolygonaleFermee : public CDlgPolygonale {
 public:
  enum { IDD = 101 };
  explicit CDlgPolygonaleFermee(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  int unite = 0;           // 0 grades, 1 degrees, 2 radians
  int nivellement = 0;     // levelling mode
  CString numero = "ST1";  // the start station
  double denivelee = 0.0, angle = 0.0, distance = 0.0;  // the observation being entered
  double gisement = 0.0;   // bearing of the first leg
  pointStation station;    // X, Y, Z of the start station; nom: the station being entered

 protected:
  void OnChampQuitte();
  void OnAjouter();
  void OnEnlever();
  void OnCalculer();
  void OnSauvegarder();
  void OnCharger();
  void OnPlacer();

 private:
  // The traverse of the dialog's fields and rows computed; a refusal said in a message box.
  bool calculer(polygonaleFermee& polygonale);
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modelePolygonaleFermee();
