// Builders of the controls of dialog templates made in code: one control from its kind, its
// place and its size in dialog units, with the heights the dialogs share.
#pragma once

#include "ui/dialog.h"

namespace modeleDialogue {

// A line of text, an edit field, a check box: 12 units high; a push button: 14.
constexpr int kHauteurLigne = 12;
constexpr int kHauteurBouton = 14;

// The control with its top left corner at (x, y), `largeur` wide and `hauteur` high, visible.
zr::ui::ControlTemplate controle(int id, WndKind genre, const char* texte, DWORD style, int x, int y, int largeur,
                                 int hauteur);
// A static text (IDC_STATIC unless an id is given).
zr::ui::ControlTemplate libelle(const char* texte, int x, int y, int largeur, int hauteur = kHauteurLigne,
                                int id = IDC_STATIC);
// An empty edit field.
zr::ui::ControlTemplate champ(int id, int x, int y, int largeur, DWORD style = 0, int hauteur = kHauteurLigne);
// A push button (BS_DEFPUSHBUTTON in `style` for the default one).
zr::ui::ControlTemplate bouton(int id, const char* texte, int x, int y, int largeur, DWORD style = 0,
                               int hauteur = kHauteurBouton);
// A check box that toggles itself (BS_AUTOCHECKBOX).
zr::ui::ControlTemplate caseACocher(int id, const char* texte, int x, int y, int largeur,
                                    int hauteur = kHauteurLigne);

}  // namespace modeleDialogue
