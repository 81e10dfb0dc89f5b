// The templates of the title-block dialogs.
#include "CUndoMark.h"
#include "dialoguesCotations.h"
#include "ui/dialog.h"

using zr::ui::DialogTemplate;
using namespace idCotations;

namespace {

// Template 153 holds the chosen title-block lines in a report list view on the left and the
// available ones in a list box on the right. Ajouter, Enlever and Modifier sit between them, and
// their arrows point the way a line moves.
DialogTemplate modele153() {
  DialogTemplate t;
  t.id = kIddCotations;
  t.caption = "Cotations sur les profils en travers";
  t.rect = CRect(0, 0, 420, 200);
  // LBS_EXTENDEDSEL lets several available lines be selected at once, and LBS_NOTIFY makes the
  // list box notify the dialog of clicks. LVS_SHOWSELALWAYS keeps the chosen line highlighted
  // while focus is on a button.
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Lignes du cartouche", 0, CRect(7, 7, 200, 17), false},
      {kChoisies, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS, CRect(7, 19, 240, 175), false},
      {kAjouter, WndKind::Button, "<< Ajouter", 0, CRect(246, 40, 300, 54), false},
      {kEnlever, WndKind::Button, "Enlever >>", 0, CRect(246, 60, 300, 74), false},
      {kModifier, WndKind::Button, "Modifier", 0, CRect(246, 90, 300, 104), false},
      {IDC_STATIC, WndKind::Static, "Lignes disponibles", 0, CRect(306, 7, 413, 17), false},
      {kDisponibles, WndKind::ListBox, "", LBS_NOTIFY | LBS_EXTENDEDSEL, CRect(306, 19, 413, 175), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(306, 180, 356, 194), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(362, 180, 413, 194), false},
  };
  return t;
}

// Template 160 holds one line's settings: its label, with a ".." button beside it, the decimals
// from a drop-down list, the text factor, the two check boxes and the slope variation.
DialogTemplate modele160() {
  DialogTemplate t;
  t.id = kIddLigne;
  t.caption = "Ligne cartouche profil en travers";
  t.rect = CRect(0, 0, 260, 150);
  // The combo box spans 27 to 100 while the edits beside it are 14 high, because a drop-down
  // list's rectangle includes its opened list.
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Libellé", 0, CRect(7, 9, 80, 21), false},
      {kLibelle, WndKind::Edit, "", 0, CRect(84, 7, 224, 21), false},
      {kReprendreInfo, WndKind::Button, "..", 0, CRect(228, 7, 253, 21), false},
      {IDC_STATIC, WndKind::Static, "Décimales", 0, CRect(7, 29, 80, 41), false},
      {kDecimales, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(84, 27, 160, 100), false},
      {IDC_STATIC, WndKind::Static, "Facteur texte", 0, CRect(7, 49, 80, 61), false},
      {kFacteurTexte, WndKind::Edit, "", 0, CRect(84, 47, 160, 61), false},
      {kLignesRappel, WndKind::CheckBox, "Lignes de rappel", BS_AUTOCHECKBOX, CRect(7, 69, 160, 81), false},
      {kPasToutCoter, WndKind::CheckBox, "Ne pas coter tous les points", BS_AUTOCHECKBOX, CRect(7, 87, 160, 99),
       false},
      {IDC_STATIC, WndKind::Static, "Variation de pente", 0, CRect(7, 107, 80, 119), false},
      {kVariationPente, WndKind::Edit, "", 0, CRect(84, 105, 160, 119), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(147, 129, 197, 143), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(203, 129, 253, 143), false},
  };
  return t;
}

}  // namespace

// Each call builds both templates anew and registers them under the handle that
// getModuleResourceHandle returns.
void enregistrerModelesCotations() {
  const HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modele153());
  zr::ui::registerTemplate(module, modele160());
}
