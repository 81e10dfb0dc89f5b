// "Informations de la clothoide" (dialog 107): which annotations drawn clothoids get, the
// height of their texts and the chord error of their polylines.
#pragma once

#include "ui/dialog.h"

class CDlgInfosClothoide : public CDialog {
 public:
  explicit CDlgInfosClothoide(CWnd* parent = nullptr);

  int debut = 0;       // annotate the start
  int fin = 0;         // annotate the end
  int tangentes = 0;   // draw the tangent polygon
  double erreurCorde = 0.0;
  double tailleTexte = 0.0;

 protected:
  // The chord error from 1e-6 to 10 and the text size from 1e-8 to 1000000 are checked on OK;
  // a value out of range keeps the dialog open.
  void DoDataExchange(CDataExchange* dx) override;
};

// Registers the template of dialog 107 for the module's resources (the dialog does it when it
// is built).
void enregistrerModeleInfosClothoide();
