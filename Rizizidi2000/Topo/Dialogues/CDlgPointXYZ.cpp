// Dialog 117 "Point en XYZ" and its template.
#include "CDlgPointXYZ.h"

#include "Topo/Codes/tableCodification.h"
#include "modeleDialogue.h"

namespace {

// The control identifiers of dialog 117; DoDataExchange binds the members to these same numbers,
// which the header lists beside each member.
enum : int {
  kCode = 1023, kObservations = 1025, kX = 1014, kY = 1011, kZ = 1021, kNumero = 1028,
  // "...": no action.
  kChoisir = 1033,
};

}  // namespace

zr::ui::DialogTemplate modelePointXYZ() {
  using namespace modeleDialogue;
  zr::ui::DialogTemplate t;
  t.id = CDlgPointXYZ::IDD;
  t.caption = "Point en XYZ";
  t.rect = CRect(0, 0, 250, 140);
  t.controls = {
      libelle("Numéro", 7, 7, 55),
      champ(kNumero, 65, 7, 90),
      libelle("X", 7, 23, 55),
      champ(kX, 65, 23, 90),
      libelle("Y", 7, 39, 55),
      champ(kY, 65, 39, 90),
      libelle("Z", 7, 55, 55),
      champ(kZ, 65, 55, 90),
      libelle("Code", 7, 71, 55),
      controle(kCode, WndKind::ComboBox, "", CBS_DROPDOWN | CBS_SORT, 65, 71, 150, kHauteurLigne),
      bouton(kChoisir, "...", 220, 70, 20),
      libelle("Observations", 7, 87, 55),
      champ(kObservations, 65, 87, 178),
      bouton(IDOK, "OK", 135, 118, 50, BS_DEFPUSHBUTTON),
      bouton(IDCANCEL, "Annuler", 193, 118, 50),
  };
  return t;
}

BOOL CDlgPointXYZ::OnInitDialog() {
  const BOOL r = CDialog::OnInitDialog();
  // Both a library and a combo already bound to its window are needed; otherwise the combo is left
  // empty and the dialog still opens.
  if (codes != nullptr && comboCode.IsWindow()) {
    for (const definitionCode& d : codes->codes) comboCode.AddString(d.libelle);
  }
  // The base result is returned unchanged, so the default focus handling applies.
  return r;
}

void CDlgPointXYZ::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kCode, comboCode);
  // The number, coordinates and observations are exchanged as plain strings; this dialog does not
  // check that X, Y or Z are numeric.
  DDX_Text(dx, kObservations, observations);
  DDX_Text(dx, kX, x);
  DDX_Text(dx, kY, y);
  DDX_Text(dx, kZ, z);
  DDX_Text(dx, kNumero, numero);
}
