// The size and fall checks of the road set and ditch dialogs.
#include "champsPtravDialogue.h"

#include <cmath>
#include <cstdio>

#include "bornesStockage.h"
#include "ed/userio.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"

namespace {

// The steepest fall taken: 1 m/m (100 %).
constexpr double kPenteMax = 1.0;

// Up to ten significant digits, so a refused value shows as typed: 0.025 prints "0.025", not a
// rounded or padded form.
std::string texteNombre(double v) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.10g", v);
  return texte;
}

// The command line gets the message first, then the message box; Fail marks the exchange failed so
// the dialog stays open.
void refuser(CDataExchange* dx, const std::string& message) {
  zrRefuseInput("%s", message.c_str());
  AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
  dx->Fail();
}

}  // namespace

void saisirLongueur(CDataExchange* dx, int id, double& v, const std::string& champ) {
  DDX_Text(dx, id, v);
  // Checked only when reading the dialog back, and skipped after an earlier refusal in the same
  // exchange, so one attempt says one refusal.
  if (!dx->m_bSaveAndValidate || dx->failed()) return;
  // A value that is not a number fails both comparisons, so it is refused too.
  if (v >= 0.0 && v <= kValeurMaxSaisie) return;
  refuser(dx, "Valeur " + texteNombre(v) + " refusée pour " + champ +
                  " : une largeur, une hauteur ou un diamètre se donne en mètres, de 0 à " +
                  texteNombre(kValeurMaxSaisie) + ".");
}

void saisirPente(CDataExchange* dx, int id, double& v, const std::string& champ) {
  DDX_Text(dx, id, v);
  if (!dx->m_bSaveAndValidate || dx->failed()) return;
  if (std::fabs(v) <= kPenteMax) return;
  char pourcent[64];
  // The percentage the typed value would mean, e.g. 2.5 gives "250", shown after the refused
  // value.
  std::snprintf(pourcent, sizeof pourcent, "%g", v * 100.0);
  refuser(dx, "Pente " + texteNombre(v) + " refusée pour " + champ + " : une pente se donne en m/m (0.025 pour 2,5 %), de -" +
                  texteNombre(kPenteMax) + " à " + texteNombre(kPenteMax) + " ; " + texteNombre(v) + " ferait " +
                  pourcent + " %.");
}

void saisirBornee(CDataExchange* dx, int id, double& v, double min, double max, const std::string& champ) {
  DDX_Text(dx, id, v);
  if (!dx->m_bSaveAndValidate || dx->failed()) return;
  // Both bounds are inclusive; a value that is not a number is refused here as well.
  if (v >= min && v <= max) return;
  refuser(dx, "Valeur " + texteNombre(v) + " refusée pour " + champ + " : de " + texteNombre(min) + " à " +
                  texteNombre(max) + ".");
}
