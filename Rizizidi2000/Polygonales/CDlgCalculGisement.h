// Dialog 107 "Calcul de gisement": the bearing from a station to a direction point, recomputed
// whenever a coordinate field is left.
#pragma once

#include "Polygonales/calcul/pointStation.h"
#include "ui/dialog.h"

class CDlgCalculGisement : public CDialog {
 public:
  enum { IDD = 107 };
  explicit CDlgCalculGisement(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  // The bearing from the station to the direction, in the dialog's unit, from the values held
  // when the dialog closed. 1.
  int gisementCalcule(double& gisement) const;

  int unite = 0;  // 0 grades, 1 degrees, 2 radians
  pointStation station;
  pointStation direction;
  CString libelleUnite;
  CString gisementTexte;

 protected:
  void OnCoordonneeQuittee();

 private:
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modeleCalculGisement();
