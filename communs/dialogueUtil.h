// Small dialog helpers: the yes/no confirmation dialog, the question before a file is replaced,
// the text styles in a combo box, a text on the clipboard.
#pragma once

#include <string>

#include "compat/cstring.h"

class CComboBox;

// Dialog "confirmation" of the support file "ouinon.dcl" with the message in tile "txt"; true
// when the user pressed "oui". A missing file or dialog alerts and gives false.
bool confirmerOuiNon(const char* message);
// A value typed in a dialog that only a unit mistake explains (`avertissement`, uniteProbable.h):
// said and asked in a message box "Garder cette valeur quand même ?", "Non" the default.
// True when the person keeps it; a script answers "dlg oui" or "dlg non" on its next line, and any
// other line stops it there. An empty warning keeps the value without asking.
bool garderValeurImprobable(const std::string& avertissement);
// Before a file the person named is written: true when `chemin` (as typed: a "C:\\" path is
// the one the host writes to) names no file yet, or when the person answers "Oui" to the box
// `titre` « NOM existe déjà. Voulez-vous le remplacer ? », as the file dialogs ask. "Non" is said
// ("rien n'est écrit") and gives false: the command gives up (zrGiveUp), a script stopping there.
// A script answers "oui" or "non" on its next line, and a script ending at the question fails its
// run there.
bool remplacementAccepte(const std::string& chemin, const char* titre);
// Whether `chemin` (as typed) names a file where the host writes it (a link to one included).
bool fichierExiste(const std::string& chemin);
// Whether nothing at all bears that local path (no file, folder or link, even a dangling one):
// a removal of it has nothing to remove.
bool fichierAbsent(const std::string& local);

// Empties the combo, dropped width 100, every text style of the working database in table
// order, the current one selected. 0 for a null combo, else 1.
int fillTextStyleCombo(CComboBox* combo);
// Puts the text on the clipboard as CF_TEXT; nothing when the clipboard cannot be opened.
void copyTextToClipboard(const CString& text);
