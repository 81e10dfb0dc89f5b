// Builders of the controls of dialog templates made in code.
#include "modeleDialogue.h"

namespace modeleDialogue {

zr::ui::ControlTemplate controle(int id, WndKind genre, const char* texte, DWORD style, int x, int y, int largeur,
                                 int hauteur) {
  // The rectangle runs from the corner by the size: x 10, y 20, largeur 50, hauteur 12 give (10,
  // 20, 60, 32).
  return {id, genre, texte, style, CRect(x, y, x + largeur, y + hauteur), false};
}

zr::ui::ControlTemplate libelle(const char* texte, int x, int y, int largeur, int hauteur, int id) {
  // A static text gets no style bits.
  return controle(id, WndKind::Static, texte, 0, x, y, largeur, hauteur);
}

zr::ui::ControlTemplate champ(int id, int x, int y, int largeur, DWORD style, int hauteur) {
  return controle(id, WndKind::Edit, "", style, x, y, largeur, hauteur);
}

zr::ui::ControlTemplate bouton(int id, const char* texte, int x, int y, int largeur, DWORD style, int hauteur) {
  return controle(id, WndKind::Button, texte, style, x, y, largeur, hauteur);
}

zr::ui::ControlTemplate caseACocher(int id, const char* texte, int x, int y, int largeur, int hauteur) {
  // BS_AUTOCHECKBOX is the whole style, so a caller cannot add other bits here.
  return controle(id, WndKind::CheckBox, texte, BS_AUTOCHECKBOX, x, y, largeur, hauteur);
}

}  // namespace modeleDialogue
