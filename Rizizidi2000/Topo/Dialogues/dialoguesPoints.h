// The small dialogs of the survey points: the kinds of entities a point import reads (126), the
// columns and frame of the coordinate table (127), the prefix, start number and suffix of a
// renumbering (131), and the module's progress window template (123).
#pragma once

#include "compat/cstring.h"
#include "dialogueMasque.h"  // the dialogs of the module hide while the person picks
#include "ui/dialog.h"

// The progress window of the point loops: template 123, bar 111, percentage 112.
constexpr int kModeleProgressionTopo = 123;
constexpr int kBarreProgressionTopo = 111;
constexpr int kPourcentageProgressionTopo = 112;

// Registers the module's dialog templates (113, 114, 115, 117, 123, 125, 126, 127, 128, 131, 137,
// 138, 140) under its resource handle; forgets them.
void enregistrerModelesTopo();
void oublierModelesTopo();

// Dialog 126 "Importation": nine check boxes, all ticked at first; "&Tous" ticks them all,
// "&Aucun" none.
class CDlgImportation : public CDialog {
 public:
  enum { IDD = 126 };
  explicit CDlgImportation(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  void DoDataExchange(CDataExchange* dx) override;

  int polylignes2d = 1;
  int maillages3d = 1;
  int polylignes3d = 1;
  int blocs = 1;
  int facettes3d = 1;
  int lignes = 1;
  int polylignes = 1;
  int points = 1;
  int maillagesFacettes = 1;

 protected:
  void OnTous();
  void OnAucun();

 private:
  void toutes(int valeur);
  DECLARE_MESSAGE_MAP()
};

// Dialog 127 "Paramètres de la table XYZ": the columns, text size, frame lines and decimals of the
// coordinate table. "&Tout" and "&Std" of each group set its boxes to all or to the standard.
class CDlgParamsTableXYZ : public CDialog {
 public:
  enum { IDD = 127 };
  explicit CDlgParamsTableXYZ(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  int colonneCode = 0;
  int colonneY = 1;
  int colonneX = 1;
  int colonneZ = 1;
  int colonneLibelle = 0;
  int colonneNumero = 1;
  double tailleTextes = 2.5;
  int separerColonnes = 1;
  int separerEntete = 1;
  int separerLignes = 0;
  int encadrer = 1;
  int decimalesXY = 4;
  int decimalesZ = 2;

 protected:
  void OnToutesInfos();
  void OnInfosStandard();
  void OnToutEncadrement();
  void OnEncadrementStandard();

 private:
  DECLARE_MESSAGE_MAP()
};

// Dialog 131 "Numérotation": prefix, start number and suffix, with an example of the first name
// that follows each change of the prefix or the suffix. OK with a start number that is not an
// integer says so and keeps the dialog open.
class CDlgNumerotation : public CDialog {
 public:
  enum { IDD = 131 };
  explicit CDlgNumerotation(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  void DoDataExchange(CDataExchange* dx) override;

  int numeroDepart = 1;
  CString prefixe;
  CString suffixe;
  CString exemple;

 protected:
  void OnChangeTexte();

 private:
  DECLARE_MESSAGE_MAP()
};

// Dialog 126. True on OK, each output then telling whether its kind is ticked; false on Cancel,
// the outputs unchanged. The outputs in the order of listePointsDuDessin::importFromDrawing.
bool dialogueImportation(bool& polylignes3d, bool& polylignes2d, bool& points, bool& maillages,
                         bool& maillagesFacettes, bool& facettes, bool& lignes, bool& polylignes, bool& blocs);
// Dialog 127. True on OK with the text size, the frame flags (1 column separators, 2 header
// separator, 4 row separators, 8 frame), the columns and the decimals; false on Cancel.
bool dialogueParamsTableXYZ(double& tailleTextes, int& cadre, bool& numero, bool& x, bool& y, bool& z, bool& code,
                            bool& libelle, int& decimalesXY, int& decimalesZ);
// Dialog 131 opened on the caller's values. 1 on OK with the three fields copied back; 0 and
// the values unchanged otherwise.
int editerNumerotation(CString& prefixe, int& numeroDepart, CString& suffixe);
