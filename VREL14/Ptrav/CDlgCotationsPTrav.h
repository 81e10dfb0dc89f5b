// Dialog 153 "Cotations sur les profils en travers": the lines of a work profile's title blocks,
// chosen among the lines the profile offers (its terrain lines and the layers of its type model)
// and each one's settings edited in dialog 160.
#pragma once

#include <vector>

#include "Ptrav/calcul/lignesCotation.h"
#include "ui/dialog.h"

class profilTravail;
class tableModelesPtravType;

class CDlgCotationsPTrav : public CDialog {
 public:
  // The profile (none: the dialog opens empty) and the table where its type model is found
  // (none: only the terrain lines are offered). The profile's title-block lines change on OK
  // only.
  CDlgCotationsPTrav(profilTravail* profil, const tableModelesPtravType* table, CWnd* parent = nullptr);

  // The offered lines and the chosen ones (in the order of the list control), as the dialog
  // holds them.
  const std::vector<ligneCotation>& disponibles() const { return lignesDisponibles_; }
  const std::vector<ligneCotation>& choisies() const { return lignesChoisies_; }

  // Both lists built again from the profile: each title-block line takes the first offered line
  // it names (its label and settings with it); a line whose source the profile no longer offers
  // stays among the chosen ones, shown as missing, so that OK keeps it.
  BOOL OnInitDialog() override;
  // The profile's title-block lines become the chosen lines, in order.
  void OnOK() override;

 protected:
  // "Ajouter": the selected available lines go to the end of the chosen ones, in list order.
  void OnAjouter();
  // "Enlever": the selected chosen lines go back among the available ones at their offered
  // position.
  void OnEnlever();
  // "Modifier" and a double click: the one selected chosen line edited in dialog 160; without
  // exactly one selected, "Sélectionnez un et un seul élément".
  void OnModifier();
  void OnDblClickChoisies(NMHDR* hdr, LRESULT* result);

 private:
  // Appends a row for the line, or shows it again in row `ligne`.
  void ajouterLigne(const ligneCotation& l);
  void afficherLigne(int rang, const ligneCotation& l);
  // The offered line of that key; null when none (a line shown as missing).
  ligneCotation* candidat(const identifiant& id);
  // The place in the available list of an offered line: the available lines before it.
  int rangDisponible(const identifiant& id) const;

  profilTravail* profil_;
  const tableModelesPtravType* table_;
  std::vector<ligneCotation> lignesDisponibles_;
  std::vector<ligneCotation> lignesChoisies_;
  DECLARE_MESSAGE_MAP()
};
