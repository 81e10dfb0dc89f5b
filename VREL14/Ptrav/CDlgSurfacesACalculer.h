// Dialog 152 "Surfaces à calculer": the surfaces a work profile asks of its cross sections, each
// the area where one line of the section (a ground line, or a layer of the profile's type model)
// lies above another. The dialog works on copies; the profile's array is replaced on OK only.
#pragma once

#include <vector>

#include "compat/afxtempl.h"
#include "compat/cstring.h"
#include "Ptrav/calcul/elementsCalculCotation.h"
#include "identifiant.h"
#include "ui/dialog.h"

class modelePtravType;
class profilTravail;

// A line of the section the surfaces can name.
struct ligneCandidate {
  CString nom;
  identifiant id{-1};
  int32_t index = 0;
  uint8_t type = 0;  // 1 ground line, 2 layer of the type model
};

// The lines a profile offers: each ground line in order (kind 1, its identifier and name, its
// position), then, with a model, each of its layers (kind 2, the model's identifier, the layer's
// name and number).
std::vector<ligneCandidate> lignesCandidates(const profilTravail& profil, const modelePtravType* modele);

class CDlgSurfacesACalculer : public CDialog {
 public:
  enum { IDD = 152 };
  enum : int { kDessus = 1280, kDessous = 1281, kSurfaces = 1282, kNom = 1283, kAjouter = 1185, kEnlever = 1193 };

  // On the profile and its type model (null when it has none).
  CDlgSurfacesACalculer(profilTravail* profil, const modelePtravType* modele, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // The profile's surfaces become the dialog's copies, in order.
  void OnOK() override;

 protected:
  void OnAjouter();
  void OnEnlever();
  void OnSelectionSurface();
  void OnSelectionLigne();
  void OnQuitteNom();

 private:
  CListBox* liste(int id) const { return static_cast<CListBox*>(GetDlgItem(id)); }
  // The trimmed text of the name edit.
  CString nomSaisi() const;
  void viderNom();
  // Selects in list box `id` the first candidate naming that line; none when no candidate does.
  void selectionnerCandidate(int id, const identifiant& source, int32_t index, uint8_t type);

  profilTravail* profil_;
  std::vector<ligneCandidate> candidates_;
  std::vector<elementACalculer> copies_;
  DECLARE_MESSAGE_MAP()
};
