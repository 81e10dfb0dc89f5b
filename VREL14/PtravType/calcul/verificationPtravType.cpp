// Checks of the records read back: layer records, road sets and the type table.
#include "PtravType/calcul/verificationPtravType.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bornesStockage.h"
#include "PtravType/calcul/paramsPtravType.h"
#include "suiviCalcul.h"
#include "PtravType/calcul/tableModelesPtravType.h"

namespace {

// The bound of sizes and falls, the one the dialogs check: sections built from them stay far
// within what the computed sections' records hold.
constexpr double kInfini = kValeurMaxSaisie;

// One value of a record: where it lies in the record's bytes, its name for the person, and the
// range of valid values (read and written as bytes: the records are packed, their doubles not
// always aligned).
struct champReel {
  // Byte offset from the start of the object being checked, so for a road set the layer record's
  // fields also include the offset of `type`.
  size_t position;
  std::string libelle;
  double min;
  double max;
};

// Same as champReel, for int32 fields.
struct champEntier {
  size_t position;
  std::string libelle;
  int min;
  int max;
};

// "%g" gives up to six significant digits; an infinite or not-a-number value prints as its C text.
std::string texteValeur(double v) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%g", v);
  return tampon;
}

// Each message starts on a new line and gives the location, the field, the value read and the
// value put in its place.
void signaler(messagesCalcul& messages, const std::string& ou, const std::string& libelle, const std::string& lu,
              const std::string& remplacant) {
  messages.message("\n" + ou + ", " + libelle + " : valeur " + lu + " invalide, remplacée par " + remplacant + ".");
}

std::string texteValeur(int32_t v) { return std::to_string(v); }

// Each value of the fields (doubles or int32) outside its range, or not a finite number, takes
// the default record's value and is said.
template <class Valeur, class Champ>
int verifierValeurs(unsigned char* octets, const unsigned char* defaut, const std::vector<Champ>& champs,
                    const std::string& ou, messagesCalcul& messages) {
  // The memcpy calls read and write through bytes because packed fields may be misaligned.
  int remplaces = 0;
  for (const Champ& c : champs) {
    Valeur v{};
    std::memcpy(&v, octets + c.position, sizeof v);
    // Both bounds are inclusive. A not-a-number value fails every comparison, so it is always
    // replaced. For example, a slope dx of 0 is below 1e-6 and takes the default dx.
    if (std::isfinite(static_cast<double>(v)) && v >= c.min && v <= c.max) continue;
    Valeur d{};
    std::memcpy(&d, defaut + c.position, sizeof d);
    // The default value is written back into the record's own bytes.
    std::memcpy(octets + c.position, &d, sizeof d);
    signaler(messages, ou, c.libelle, texteValeur(v), texteValeur(d));
    ++remplaces;
  }
  return remplaces;
}

// The checked values of a layer record, positions from the record's start.
void champsType(size_t debut, std::vector<champReel>& reels, std::vector<champEntier>& entiers) {
  // The four modes listed in the header, 0 to 3.
  entiers.push_back({debut + offsetof(paramsPtravType, modeExtremites), "Mode des extrémités", 0, 3});
  const struct {
    size_t position;
    const char* nom;
  } fosses[] = {{offsetof(paramsPtravType, fosseExtremites), "Fossés aux extrémités"},
                {offsetof(paramsPtravType, fossePiedTalus), "Fossés en pieds de talus"},
                {offsetof(paramsPtravType, fosseCrete), "Fossés de crête"}};
  for (const auto& f : fosses) {
    const size_t p = debut + f.position;
    const std::string nom = std::string(f.nom) + " ";
    // `cotes` holds two bits, so 0 to 3 are the valid values.
    entiers.push_back({p + offsetof(paramsFosse, cotes), nom + "Côtés", 0, 3});
    // The ditch reals only need to be finite and within the input bound, with either sign.
    reels.push_back({p + offsetof(paramsFosse, h1), nom + "Hauteur H1", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, a), nom + "A", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, largeur), nom + "Largeur", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, b), nom + "B", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, h2), nom + "Hauteur H2", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, largeurMax), nom + "Largeur Maximale", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, largeurBerme), nom + "Largeur Berme", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, penteBerme), nom + "Pente Berme", -kInfini, kInfini});
    reels.push_back({p + offsetof(paramsFosse, decalage), nom + "Décalage", -kInfini, kInfini});
  }
  const struct {
    size_t position;
    const char* nom;
  } talus[] = {{offsetof(paramsPtravType, talusDeblaiGauche), "Talus en déblais à gauche"},
               {offsetof(paramsPtravType, talusDeblaiDroite), "Talus en déblais à droite"},
               {offsetof(paramsPtravType, talusRemblaiGauche), "Talus en remblais à gauche"},
               {offsetof(paramsPtravType, talusRemblaiDroite), "Talus en remblais à droite"}};
  for (const auto& t : talus) {
    // Both parts of a side slope must be strictly positive, at least 1e-6.
    reels.push_back({debut + t.position + offsetof(penteTalus, dx), std::string(t.nom) + " dx", 1e-6, kInfini});
    reels.push_back({debut + t.position + offsetof(penteTalus, dy), std::string(t.nom) + " dy", 1e-6, kInfini});
  }
  // The lambda captures `debut`, so these positions are also relative to the checked object.
  const auto berme = [&](size_t position, const char* nom, double min) {
    reels.push_back({debut + position, nom, min, kInfini});
  };
  berme(offsetof(paramsPtravType, banqDeblaiHauteurMin), "Banquettes en déblais Hauteur Minimale", 0.0);
  // The berm heights must be above zero, the minimum heights and widths may be 0, dx and dy must
  // be at least 0.001, and the base slope may take either sign.
  berme(offsetof(paramsPtravType, banqDeblaiHauteur), "Banquettes en déblais Hauteur", 1e-6);
  berme(offsetof(paramsPtravType, banqDeblaiLargeur), "Banquettes en déblais Largeur", 0.0);
  berme(offsetof(paramsPtravType, banqDeblaiPenteBase), "Banquettes en déblais Pente de la base", -kInfini);
  berme(offsetof(paramsPtravType, banqDeblaiDx), "Banquettes en déblais dx", 0.001);
  berme(offsetof(paramsPtravType, banqDeblaiDy), "Banquettes en déblais dy", 0.001);
  berme(offsetof(paramsPtravType, banqRemblaiHauteurMin), "Banquettes en remblais Hauteur Minimale", 0.0);
  berme(offsetof(paramsPtravType, banqRemblaiHauteur), "Banquettes en remblais Hauteur", 1e-6);
  berme(offsetof(paramsPtravType, banqRemblaiLargeur), "Banquettes en remblais Largeur", 0.0);
  berme(offsetof(paramsPtravType, banqRemblaiPenteBase), "Banquettes en remblais Pente de la base", -kInfini);
  berme(offsetof(paramsPtravType, banqRemblaiDx), "Banquettes en remblais dx", 0.001);
  berme(offsetof(paramsPtravType, banqRemblaiDy), "Banquettes en remblais dy", 0.001);
}

void champsRoute(std::vector<champReel>& reels) {
  const auto ajouter = [&reels](size_t position, const std::string& nom, double min, double max) {
    reels.push_back({position, nom, min, max});
  };
  // The stripping depth must lie between 0 and kValeurMaxSaisie.
  ajouter(offsetof(paramsPtravRoute, decapage), "Décapage", kDecapageMin, kDecapageMax);
  const struct {
    size_t position;
    const char* nom;
  } voies[] = {{offsetof(paramsPtravRoute, voieGauche), "Voie gauche "},
               {offsetof(paramsPtravRoute, voieDroite), "Voie droite "}};
  for (const auto& v : voies) {
    const std::string nom = v.nom;
    // Widths, pivot offset, extra width and shoulder cannot be negative; the falls may take either
    // sign.
    ajouter(v.position + offsetof(voieRoute, largeur), nom + "Largeur", 0.0, kInfini);
    ajouter(v.position + offsetof(voieRoute, origine), nom + "Origine", 0.0, kInfini);
    ajouter(v.position + offsetof(voieRoute, pente), nom + "Pente", -kInfini, kInfini);
    ajouter(v.position + offsetof(voieRoute, surlargeur), nom + "Surlargeur", 0.0, kInfini);
    ajouter(v.position + offsetof(voieRoute, penteSurlargeurDeblai), nom + "Pente surlargeur en déblais", -kInfini,
            kInfini);
    ajouter(v.position + offsetof(voieRoute, penteSurlargeurRemblai), nom + "Pente surlargeur en remblais", -kInfini,
            kInfini);
    ajouter(v.position + offsetof(voieRoute, accotement), nom + "Accotement", 0.0, kInfini);
    ajouter(v.position + offsetof(voieRoute, penteAccotement), nom + "Pente Accotement", -kInfini, kInfini);
  }
  ajouter(offsetof(paramsPtravRoute, corpsChaussee), "Hauteur corps de chaussée", 0.0, kInfini);
  ajouter(offsetof(paramsPtravRoute, tpcLargeurGauche), "Terre plein central Largeur gauche", 0.0, kInfini);
  ajouter(offsetof(paramsPtravRoute, tpcLargeurDroite), "Terre plein central Largeur droite", 0.0, kInfini);
  ajouter(offsetof(paramsPtravRoute, tpcPenteGauche), "Terre plein central Pente gauche", -kInfini, kInfini);
  ajouter(offsetof(paramsPtravRoute, tpcPenteDroite), "Terre plein central Pente droite", -kInfini, kInfini);
  ajouter(offsetof(paramsPtravRoute, diametreBuse), "Diam Buse", 0.0, kInfini);
  // The five thicknesses sit 8 bytes apart and are named 1 to 5.
  for (int i = 0; i < 5; ++i)
    ajouter(offsetof(paramsPtravRoute, epaisseurs) + static_cast<size_t>(i) * sizeof(double),
            "Epaisseur " + std::to_string(i + 1), -kInfini, kInfini);
}

int verifierChamps(unsigned char* octets, const unsigned char* defaut, const std::vector<champReel>& reels,
                   const std::vector<champEntier>& entiers, const std::string& ou, messagesCalcul& messages) {
  // The integer fields are checked before the reals, and the two replacement counts are added.
  return verifierValeurs<int32_t>(octets, defaut, entiers, ou, messages) +
         verifierValeurs<double>(octets, defaut, reels, ou, messages);
}

bool formesFinies(const ptravType& type) {
  for (int f = 0; f < type.pts.GetSize(); ++f) {
    const formePtrav& forme = *type.pts.GetAt(f);
    for (int s = 0; s < forme.GetSize(); ++s) {
      const segment2d& g = forme.GetAt(s).segment;
      // Any non-finite end coordinate in any shape makes the whole type fail.
      if (!std::isfinite(g.x1) || !std::isfinite(g.y1) || !std::isfinite(g.x2) || !std::isfinite(g.y2)) return false;
    }
  }
  return true;
}

}  // namespace

// Built by appending: g++ 12 warns wrongly on a literal plus a string in optimised builds.
std::string entreGuillemets(const CString& texte) {
  // For example, a model named Profils Routes comes out as "Profils Routes", quotes included.
  std::string s(1, '"');
  s += texte.GetString();
  s += '"';
  return s;
}


int verifierParamsPtravType(paramsPtravType& record, const std::string& ou, messagesCalcul& messages) {
  // The field lists are built once, on the first call, with positions counted from offset 0 of a
  // bare record.
  static const auto kChamps = [] {
    std::pair<std::vector<champReel>, std::vector<champEntier>> c;
    champsType(0, c.first, c.second);
    return c;
  }();
  // A default-constructed record supplies every replacement value.
  const paramsPtravType defaut;
  return verifierChamps(reinterpret_cast<unsigned char*>(&record), reinterpret_cast<const unsigned char*>(&defaut),
                        kChamps.first, kChamps.second, ou, messages);
}

int verifierParamsPtravRoute(paramsPtravRoute& route, const std::string& ou, messagesCalcul& messages) {
  static const auto kChamps = [] {
    std::pair<std::vector<champReel>, std::vector<champEntier>> c;
    // Shifting by the offset of `type` lets the same layer fields serve inside a road set,
    // followed by the road's own fields.
    champsType(offsetof(paramsPtravRoute, type), c.first, c.second);
    champsRoute(c.first);
    return c;
  }();
  // The default set's identifier is never copied, because `id` is not one of the fields listed.
  const paramsPtravRoute defaut;
  return verifierChamps(reinterpret_cast<unsigned char*>(&route), reinterpret_cast<const unsigned char*>(&defaut),
                        kChamps.first, kChamps.second, ou, messages);
}

int tableModelesPtravType::verifierApresLecture(messagesCalcul& messages) {
  int reparations = 0;
  // Inserting at index 0 puts the default model where reset() keeps it.
  if (getModele(identifiant(kIdModeleRoutes)) == nullptr) {
    modeles.InsertAt(0, nouveauModeleRoutes());
    messages.message("\nLe modèle \"Profils Routes\" manquait aux profils en travers type lus : il est remis.");
    ++reparations;
  }
  for (int m = 0; m < modeles.GetSize(); ++m) {
    modelePtravType& modele = *modeles.GetAt(m);
    const int n = modele.getNbCouches();
    const std::string nomModele = "Modèle " + entreGuillemets(modele.nom);
    // Bounded by the records actually held, which can differ from nbCouches.
    for (int c = 0; c < modele.paramsDefaut.GetSize(); ++c)
      reparations += verifierParamsPtravType(modele.paramsDefaut[c],
                                             nomModele + ", couche " + modele.getNomCouche(c) + " (valeurs par défaut)",
                                             messages);
    listePtravTypes& types = *modele.getTypes();
    // Going backwards means removing a type never skips the one after it.
    for (int t = types.GetSize() - 1; t >= 0; --t) {
      ptravType& type = *types.GetAt(t);
      const std::string nomType = nomModele + ", profil en travers type " + entreGuillemets(type.nom);
      // The computations take a record and a shape per layer, and finite points.
      std::string raison;
      // Only too few entries are rejected; extra ones are kept. A type with 3 records and 4 shapes
      // in a 4-layer model is removed as "3 paramètres et 4 formes pour 4 couches".
      if (type.params.GetSize() < n || type.pts.GetSize() < n)
        raison = std::to_string(type.params.GetSize()) + " paramètres et " + std::to_string(type.pts.GetSize()) +
                 " formes pour " + std::to_string(n) + " couches";
      else if (!formesFinies(type))
        raison = "une forme a des points qui ne sont pas des nombres";
      if (!raison.empty()) {
        messages.message("\n" + nomType + " écarté : " + raison + ".");
        // supprimerA() deletes the type, so `type` must not be used after this point, hence the
        // continue.
        types.supprimerA(t);
        ++reparations;
        continue;
      }
      // Records beyond the model's layers are checked too; for those, getNomCouche() names the
      // layer " *** erreur ***".
      for (int c = 0; c < type.params.GetSize(); ++c)
        reparations +=
            verifierParamsPtravType(type.params[c], nomType + ", couche " + modele.getNomCouche(c), messages);
    }
  }
  // Counts the restored default model, each removed type and each replaced value.
  return reparations;
}
