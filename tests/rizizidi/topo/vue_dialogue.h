// Reading a running dialog's controls from a test: the rows of a list view, the visible buttons.
#pragma once

#include <string>
#include <vector>

#include "ui/window.h"
#include "ui/windowinternal.h"

// Each row of list view `id` of the dialog, its texts joined by "|".
inline std::vector<std::string> lignesListe(const CWnd& dialogue, int id) {
  std::vector<std::string> lignes;
  HWND liste = zr::ui::findChild(dialogue.GetSafeHwnd(), id);
  if (liste == nullptr) return lignes;
  for (const ListItem& item : liste->items) {
    std::string ligne;
    for (size_t k = 0; k < item.texts.size(); ++k) ligne += (k > 0 ? "|" : "") + std::string(item.texts[k]);
    lignes.push_back(ligne);
  }
  return lignes;
}

// The entries of combo box `id`.
inline std::vector<std::string> entreesCombo(const CWnd& dialogue, int id) {
  std::vector<std::string> entrees;
  HWND combo = zr::ui::findChild(dialogue.GetSafeHwnd(), id);
  if (combo == nullptr) return entrees;
  for (const ListItem& item : combo->items) entrees.push_back(std::string(item.texts[0]));
  return entrees;
}

inline bool visible(const CWnd& dialogue, int id) {
  HWND w = zr::ui::findChild(dialogue.GetSafeHwnd(), id);
  return w != nullptr && w->visible;
}
