// Dialog 133 "Formules poids des observations" (the angle, bearing and distance formulas, the user
// constants, an example computation, the formula files) and dialog 135 "Définir une variable";
// the formula files asked for through the file dialogs.
#pragma once

#include "compat/cstring.h"
#include "MoindresCarres/calcul/formulesPoids.h"
#include "ui/controls.h"
#include "ui/dialog.h"

zr::ui::DialogTemplate modeleFormulesPoids();
zr::ui::DialogTemplate modeleVariable();

// Asks for a ".fmc" file and writes the set into it; says so in a message box when it cannot.
void enregistrerFormules(const formulesPoids& formules);
// Asks for a ".fmc" file and reads it into the set; a file that cannot be read is told and the
// set left as it was.
void chargerFormules(formulesPoids& formules);
// Runs dialog 133 on the set.
void editerFormules(formulesPoids& formules);

class CDlgVariable : public CDialog {
 public:
  enum { IDD = 135 };
  // Creation: a new name that no variable of `variables` bears. Modification: the name is shown
  // read-only.
  CDlgVariable(const tableVariables& variables, bool creation, CWnd* parent = nullptr)
      : CDialog(IDD, parent), variables_(variables), creation_(creation) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // The name trimmed of blanks, ".", ";" and ","; in creation mode an empty name, or one a
  // variable bears already, keeps the dialog open.
  void OnOK() override;

  CString nom;
  CString valeur;
  CString commentaire;

 private:
  const tableVariables& variables_;
  bool creation_;
};

class CDlgFormulesPoids : public CDialog {
 public:
  enum { IDD = 133 };
  explicit CDlgFormulesPoids(formulesPoids& formules, CWnd* parent = nullptr)
      : CDialog(IDD, parent), formules_(formules) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // "Fermer": formulas typed but not saved by "Enregistrer" are named, and the person may go back.
  void OnOK() override;

  // The three formulas as typed; they reach the set only through "Enregistrer".
  CString formuleAngle;
  CString formuleGisement;
  CString formuleDistance;
  // The example: distances and the angle in grades (0 to 400).
  double d1 = 0.0;
  double d2 = 0.0;
  double d3 = 0.0;
  double angle = 0.0;

 protected:
  void OnVerifierAngle();
  void OnVerifierGisement();
  void OnVerifierDistance();
  void OnAjouter();
  void OnSupprimer();
  void OnModifier();
  // Defines with the value 1 every name the three formulas use that no variable bears.
  void OnImporter();
  void OnCalculer();
  void OnEnregistrer();
  void OnCharger();

 private:
  void verifier(int edit);
  void remplirListe();
  CString texteEdit(int id);

  formulesPoids& formules_;
  CListCtrl liste_;
  DECLARE_MESSAGE_MAP()
};
