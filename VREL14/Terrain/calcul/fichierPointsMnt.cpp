// Reading point text files into a TIN's vertices: what was read and what was passed over is
// counted and said, and a file that is no point file of the expected layout adds nothing.
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fichierPointsTexte.h"
#include "Terrain/calcul/fichierPointsMnt.h"
#include "mntRapport.h"
#include "travauxParalleles.h"

// The survey points' XYZ list reads its files by another rule (`listePointsXYZ::charger`):
// "name X Y [Z [code [observation]]]" cut at blanks and tabs only, numbers in the module's own
// form (an exponent only after decimals, no distance units). Here a line is "X Y Z" after the
// columns passed over, Z required, its values parted by commas, semicolons and double quotes as
// by blanks, any plain decimal or a distance in architectural units taken. The same line may
// thus give two readers different points: "7 100.5 200.25" is the vertex (7, 100.5, 200.25)
// here and point 7 without altitude there.
namespace {

constexpr std::string_view kSeparateurs = " \t,;\"";

// A distance: a plain decimal number is read directly (locale-independent, the whole token
// must convert); any other form goes to the distance reader when there is one (the host's parser
// in architectural units).
bool lireNombre(std::string_view jeton, double* valeur, const lecteurDistance& lireDistance) {
  std::string_view chiffres = jeton;
  if (!chiffres.empty() && chiffres.front() == '+') chiffres.remove_prefix(1);
  if (!chiffres.empty()) {
    auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), *valeur);
    if (erreur == std::errc() && fin == chiffres.data() + chiffres.size()) return true;
  }
  if (!lireDistance) return false;
  const std::string texte(jeton);
  return lireDistance(texte.c_str(), valeur);
}

// What a line gave.
enum class lecture { point, ignoree, nonFinie };

// What one line holds: x, y, z after `ignorees` tokens, and whether it begins with a whole
// number followed by a number with decimals (the form of a point number before X).
struct ligneLue {
  lecture resultat = lecture::ignoree;
  double xyz[3] = {0, 0, 0};
  bool numeroPuisReel = false;
  int jetons = 0;
};

// The separators of a line's values, by byte.
constexpr std::array<bool, 256> kEstSeparateur = [] {
  std::array<bool, 256> table{};
  for (char c : kSeparateurs) table[static_cast<unsigned char>(c)] = true;
  return table;
}();
inline bool separateur(char c) { return kEstSeparateur[static_cast<unsigned char>(c)]; }

bool blanche(std::string_view ligne) {
  for (char c : ligne)
    if (!separateur(c)) return false;
  return true;
}

ligneLue analyserLigne(std::string_view ligne, int ignorees, const lecteurDistance& lireDistance) {
  ligneLue lu;
  std::string_view premiers[2];
  int rang = 0, valeurs = 0;
  bool nombres = true;
  const size_t n = ligne.size();
  for (size_t i = 0; i < n;) {
    while (i < n && separateur(ligne[i])) ++i;
    if (i == n) break;
    size_t j = i + 1;
    while (j < n && !separateur(ligne[j])) ++j;
    const std::string_view jeton = ligne.substr(i, j - i);
    if (rang < 2) premiers[rang] = jeton;
    if (rang >= ignorees && valeurs < 3) {
      if (nombres && !lireNombre(jeton, &lu.xyz[valeurs], lireDistance)) nombres = false;
      ++valeurs;
    }
    ++rang;
    i = j;
  }
  lu.jetons = rang;
  double second = 0.0;
  lu.numeroPuisReel = rang >= 4 && estEntierEcrit(premiers[0]) && !estEntierEcrit(premiers[1]) &&
                      lireNombre(premiers[1], &second, lireDistance);
  if (!nombres || valeurs < 3) return lu;
  for (double v : lu.xyz)
    if (!std::isfinite(v)) {
      lu.resultat = lecture::nonFinie;
      return lu;
    }
  lu.resultat = lecture::point;
  return lu;
}

// The commonest point line, three plain decimals ("[-]digits[.digits]", 15 digits at most) and
// separators only, read from p in one pass: each value is its digits as a whole number (below
// 2^53, exact) divided by a power of ten (exact up to 10^22): one rounding, so the nearest
// double, the value from_chars gives. The line's end (its '\n' or '\r', or `fin`), or null for
// any other line, which the general reading takes; `point`: a decimal point was seen (the line
// then has no decimal comma).
const char* troisDecimaux(const char* p, const char* fin, double xyz[3], bool& point) {
  static constexpr double kPuissances[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  point = false;
  for (int k = 0; k < 3; ++k) {
    while (p < fin && separateur(*p)) ++p;
    if (p == fin) return nullptr;
    const bool negatif = *p == '-';
    p += negatif ? 1 : 0;
    uint64_t entier = 0;
    int chiffres = 0, apres = 0;
    const char* virgule = nullptr;  // the decimal point
    for (; p < fin; ++p) {
      const unsigned c = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (c < 10) {
        entier = entier * 10 + c;
        ++chiffres;
      } else if (*p == '.' && virgule == nullptr) {
        virgule = p;
      } else {
        break;
      }
    }
    if (chiffres == 0 || chiffres > 15 || (p < fin && !separateur(*p) && *p != '\n' && *p != '\r')) return nullptr;
    if (virgule != nullptr) {
      apres = static_cast<int>(p - virgule) - 1;
      point = true;
    }
    const double v = static_cast<double>(entier) / kPuissances[apres];
    xyz[k] = negatif ? -v : v;
  }
  while (p < fin && separateur(*p)) ++p;
  return p == fin || *p == '\n' || *p == '\r' ? p : nullptr;
}

const char* formatAttendu(int colonnesIgnorees) {
  return colonnesIgnorees == 0 ? "X Y Z" : colonnesIgnorees == 1 ? "N X Y Z (un numéro de point, puis X Y Z)"
                                                                  : "des colonnes à passer, puis X Y Z";
}

// What a line of a piece gave besides a point, numbered within the piece (its first line 1).
struct evenementLigne {
  enum class genre : uint8_t { ignoree, nul, nonFinie, differee };
  int ligne;
  int rang;  // the piece's points before it
  genre quoi;
  // A line read again on the calling thread (its numbers need the distance reader): where its
  // text lies in the block.
  uint32_t debut = 0, longueur = 0;
};

// A piece of a block, whole lines, and what its lines gave.
struct morceauLu {
  size_t debut = 0, fin = 0;  // its bytes in the block
  bool ligneUn = false;       // it begins the file: its first line may open with a UTF-8 mark
  int lignes = 0;
  std::vector<double> xyz;  // the points, three values each
  std::vector<int> lignesPoints;
  std::vector<evenementLigne> evenements;
  int ligneVirgule = 0;  // the first point's line written with decimal commas
  bool toutesNumerotees = true;
  int ligneMemoire = 0;  // the line at which memory ran short (nothing read from it on)
};

// Reads the lines of m's bytes. A line whose numbers the distance reader must read (`differer`:
// there is one) is left to the calling thread: the reader is the host's.
void analyserMorceau(morceauLu& m, const char* bloc, int ignorees, bool differer) {
  bool consulte = false;
  lecteurDistance temoin;
  if (differer) temoin = [&consulte](const char*, double*) { return !(consulte = true); };
  const char* p = bloc + m.debut;
  const char* const fin = bloc + m.fin;
  try {
    const size_t lignesMax = (m.fin - m.debut) / 6 + 1;
    m.xyz.reserve(3 * lignesMax);
    m.lignesPoints.reserve(lignesMax);
    while (p < fin) {
      double xyz[3];
      bool point = false;
      if (ignorees == 0 && !(m.lignes == 0 && m.ligneUn)) {
        // Three plain decimals: the point straight away, as analyserLigne reads it (three values,
        // not numbered).
        const char* q = troisDecimaux(p, fin, xyz, point);
        if (q != nullptr && static_cast<size_t>(q - p) <= kLongueurMaxLignePoints) {
          const int numero = ++m.lignes;
          if (m.ligneVirgule == 0 && !point && virguleDecimale(std::string_view(p, static_cast<size_t>(q - p))))
            m.ligneVirgule = numero;
          m.toutesNumerotees = false;
          m.lignesPoints.push_back(numero);
          m.xyz.push_back(xyz[0]);
          m.xyz.push_back(xyz[1]);
          m.xyz.push_back(xyz[2]);
          p = q < fin ? (*q == '\r' && q + 1 < fin && q[1] == '\n' ? q + 2 : q + 1) : fin;
          continue;
        }
      }
      // One scan finds the line's end and any NUL byte in it.
      const char* q = p;
      bool nul = false;
      for (; q < fin; ++q) {
        const unsigned char c = static_cast<unsigned char>(*q);
        if (c > '\r') continue;
        if (c == '\n' || c == '\r') break;
        if (c == 0) nul = true;
      }
      std::string_view ligne(p, static_cast<size_t>(q - p));
      p = q < fin ? (*q == '\r' && q + 1 < fin && q[1] == '\n' ? q + 2 : q + 1) : fin;
      const int numero = ++m.lignes;
      const int rang = static_cast<int>(m.lignesPoints.size());
      if (nul || ligne.size() > kLongueurMaxLignePoints) {
        m.evenements.push_back({numero, rang, nul ? evenementLigne::genre::nul : evenementLigne::genre::ignoree});
        continue;
      }
      if (numero == 1 && m.ligneUn && ligne.starts_with("\xEF\xBB\xBF")) ligne.remove_prefix(3);
      if (blanche(ligne)) continue;
      consulte = false;
      const ligneLue lu = analyserLigne(ligne, ignorees, temoin);
      if (consulte) {
        m.evenements.push_back({numero, rang, evenementLigne::genre::differee,
                                static_cast<uint32_t>(ligne.data() - bloc), static_cast<uint32_t>(ligne.size())});
      } else if (lu.resultat != lecture::point) {
        m.evenements.push_back({numero, rang,
                                lu.resultat == lecture::nonFinie ? evenementLigne::genre::nonFinie
                                                                 : evenementLigne::genre::ignoree});
      } else {
        if (m.ligneVirgule == 0 && virguleDecimale(ligne)) m.ligneVirgule = numero;
        if (!lu.numeroPuisReel) m.toutesNumerotees = false;
        m.lignesPoints.push_back(numero);
        m.xyz.insert(m.xyz.end(), lu.xyz, lu.xyz + 3);
      }
    }
  } catch (const std::bad_alloc&) {
    // What was read before the line stays whole; the calling thread stops at that line.
    m.lignesPoints.resize(std::min(m.lignesPoints.size(), m.xyz.size() / 3));
    m.xyz.resize(3 * m.lignesPoints.size());
    m.ligneMemoire = std::max(m.lignes, 1);
  }
}

// The pieces' outcomes taken in the file's order on the calling thread: points appended,
// lines counted, messages said in the order of their lines.
class lectureEnOrdre {
 public:
  lectureEnOrdre(mntTriangles& tin, bilanFichierPoints& bilan, int ignorees, const lecteurDistance& lire)
      : tin_(tin), bilan_(bilan), ignorees_(ignorees), lire_(lire) {}

  // The progress line every 10,000 lines, up to the line `numero` (said before the messages of
  // the lines after it; a log keeps a few, not one per hundred points).
  void progresser(int numero) {
    for (; prochaine_ <= numero; prochaine_ += 10000)
      afficherMnt(tin_.environnement(), "\rLecture ligne \t%d", prochaine_);
  }
  // A line that gave no point.
  void ignorer(int numero, bool nul, bool nonFinie) {
    if (++bilan_.ignorees == 1) bilan_.premiereIgnoree = numero;
    if (nul && ++bilan_.lignesNul == 1) bilan_.premiereNul = numero;
    if (nonFinie) {
      ++bilan_.nonFinies;
      progresser(numero - 1);
      afficherMnt(tin_.environnement(), "\nLigne %d : coordonnée non finie, point ignoré.", numero);
    }
  }
  // A piece whose first line is line `avant` + 1; false when memory ran short (nothing more is
  // taken).
  bool prendre(const morceauLu& m, const char* bloc, int avant) {
    size_t pris = 0;
    for (const evenementLigne& e : m.evenements) {
      if (!ajouterPoints(m, pris, static_cast<size_t>(e.rang), avant)) return false;
      pris = static_cast<size_t>(e.rang);
      const int numero = avant + e.ligne;
      switch (e.quoi) {
        case evenementLigne::genre::ignoree: ignorer(numero, false, false); break;
        case evenementLigne::genre::nul: ignorer(numero, true, false); break;
        case evenementLigne::genre::nonFinie: ignorer(numero, false, true); break;
        case evenementLigne::genre::differee: {
          const std::string_view ligne(bloc + e.debut, e.longueur);
          const ligneLue lu = analyserLigne(ligne, ignorees_, lire_);
          if (lu.resultat != lecture::point) {
            ignorer(numero, false, lu.resultat == lecture::nonFinie);
            break;
          }
          if (virguleDecimale(ligne)) noterVirgule(numero);
          if (!lu.numeroPuisReel) toutesNumerotees_ = false;
          if (!ajouterPoint(lu.xyz, numero)) return false;
          break;
        }
      }
    }
    if (!ajouterPoints(m, pris, m.lignesPoints.size(), avant)) return false;
    if (m.ligneVirgule > 0) noterVirgule(avant + m.ligneVirgule);
    if (!m.toutesNumerotees) toutesNumerotees_ = false;
    if (m.ligneMemoire > 0) {
      progresser(avant + m.ligneMemoire - 1);
      bilan_.memoire = true;
      bilan_.ligneMemoire = avant + m.ligneMemoire;
      return false;
    }
    return true;
  }
  bool toutesNumerotees() const { return toutesNumerotees_; }

  // A block's pieces are about to be taken. With `enLot` (the array has room for every point of
  // the block and for its `differees` lines), their points are appended together at the block's
  // end (`finirBloc`), copied on several threads; otherwise one range at a time.
  void commencerBloc(bool enLot, size_t differees, size_t plages) {
    enLot_ = enLot;
    lot_.clear();
    differees_.clear();
    if (!enLot_) return;
    try {
      lot_.reserve(plages + differees);
      differees_.reserve(3 * differees);
    } catch (const std::bad_alloc&) {
      enLot_ = false;
    }
  }
  // False when memory ran short (the points are then dropped with the others, as the reading
  // stops).
  bool finirBloc() {
    if (!enLot_ || lot_.empty() || tin_.ajouterSommets(lot_)) return true;
    bilan_.memoire = true;
    if (bilan_.ligneMemoire == 0) bilan_.ligneMemoire = 1;
    return false;
  }

 private:
  void noterVirgule(int numero) {
    if (bilan_.ligneVirgule == 0 || numero < bilan_.ligneVirgule) bilan_.ligneVirgule = numero;
  }
  bool ajouterPoint(const double* xyz, int numero) {
    if (enLot_) {
      differees_.insert(differees_.end(), xyz, xyz + 3);  // within its room: never moves
      lot_.emplace_back(differees_.data() + differees_.size() - 3, 3);
      ++bilan_.points;
      return true;
    }
    progresser(numero - 1);
    if (tin_.ajouterSommet(xyz[0], xyz[1], xyz[2]) < 0) {
      bilan_.memoire = true;
      bilan_.ligneMemoire = numero;
      return false;
    }
    ++bilan_.points;
    return true;
  }
  // The piece's points [de, a) appended at once; when memory is short, one at a time, so that
  // the failure is met and said at its line.
  bool ajouterPoints(const morceauLu& m, size_t de, size_t a, int avant) {
    if (a <= de) return true;
    if (enLot_) {
      lot_.emplace_back(m.xyz.data() + 3 * de, 3 * (a - de));
      bilan_.points += static_cast<int>(a - de);
      return true;
    }
    if (tin_.ajouterSommets(m.xyz.data() + 3 * de, static_cast<int>(a - de))) {
      bilan_.points += static_cast<int>(a - de);
      return true;
    }
    for (size_t i = de; i < a; ++i)
      if (!ajouterPoint(m.xyz.data() + 3 * i, avant + m.lignesPoints[i])) return false;
    return true;
  }

  mntTriangles& tin_;
  bilanFichierPoints& bilan_;
  const int ignorees_;
  const lecteurDistance& lire_;
  int prochaine_ = 0;
  bool toutesNumerotees_ = true;
  bool enLot_ = false;
  std::vector<std::span<const double>> lot_;
  std::vector<double> differees_;
};

// One more piece; false when memory is short.
bool ajouterMorceau(std::vector<morceauLu>& morceaux) {
  try {
    morceaux.emplace_back();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Where the line holding byte `i` of the block ends: the start of the next line (the block's
// end when it has none).
size_t debutLigneSuivante(const char* bloc, size_t i, size_t n) {
  for (; i < n; ++i) {
    if (bloc[i] == '\n') return i + 1;
    if (bloc[i] == '\r') return i + 1 < n && bloc[i + 1] == '\n' ? i + 2 : i + 1;
  }
  return n;
}

// Where the block's last whole line ends, 0 when it holds none: after its last LF, or after a
// CR that some byte follows (a CR at the end may be the first half of a CR LF).
size_t finDernierBloc(const char* bloc, size_t n) {
  for (size_t i = n; i-- > 0;) {
    if (bloc[i] == '\n') return i + 1;
    if (bloc[i] == '\r' && i + 1 < n) return i + 1;
  }
  return 0;
}

}  // namespace

bilanFichierPoints lireFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees,
                                     const lecteurDistance& lireDistance) {
  return lireFichierPoints(tin, chemin, colonnesIgnorees, lireDistance, optionsLecturePoints{});
}

bilanFichierPoints lireFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees,
                                     const lecteurDistance& lireDistance, const optionsLecturePoints& options) {
  bilanFichierPoints bilan;
  std::FILE* f = ouvrirFichierLecture(chemin);
  if (f == nullptr) return bilan;
  bilan.ouvert = true;
  bilan.nature = examinerTexte(f);
  if (bilan.nature != natureTexte::texte) {
    std::fclose(f);
    return bilan;
  }
  const int avant = tin.nbSommets();
  const unsigned fils = options.fils > 0 ? options.fils : filsCalculDisponibles();
  // A block always holds a line of the longest length taken with its end: a full block without
  // a line end is a line too long.
  // (Within 1 GB, so that a place in it holds in 32 bits.)
  constexpr size_t kCapaciteMin = kLongueurMaxLignePoints + 4;
  size_t capacite = std::clamp(options.octetsBloc, kCapaciteMin, size_t(1) << 30);
  const size_t octetsMorceau = std::max<size_t>(options.octetsMorceau, 1);
  std::unique_ptr<char[]> bloc(new (std::nothrow) char[capacite]);
  if (bloc == nullptr) bloc.reset(new (std::nothrow) char[capacite = kCapaciteMin]);
  lectureEnOrdre enOrdre(tin, bilan, colonnesIgnorees, lireDistance);
  if (bloc == nullptr) {
    bilan.memoire = true;
    bilan.ligneMemoire = 1;
  }
  size_t n = 0;          // bytes in the block
  off_t decalage = 0;    // the block's place in the file
  int lignesAvant = 0;   // the lines before the block
  bool finFichier = bloc == nullptr;
  std::vector<morceauLu> morceaux;
  // The file's size, to foresee the room its points need (its place at the end; 0 unknown).
  off_t taille = 0;
  if (fseeko(f, 0, SEEK_END) == 0) taille = std::max<off_t>(0, ftello(f));
  if (fseeko(f, 0, SEEK_SET) != 0) finFichier = true;
  while (!bilan.memoire) {
    if (!finFichier) {
      n += std::fread(bloc.get() + n, 1, capacite - n, f);
      finFichier = n < capacite;
    }
    if (n == 0) break;
    const size_t coupe = finFichier ? n : finDernierBloc(bloc.get(), n);
    if (coupe == 0) {
      // A full block and no line end: a line too long, read past by the line reader.
      lecteurLignesPoints longue(f);
      std::string ligne;
      if (fseeko(f, decalage, SEEK_SET) != 0 || !longue.ligne(ligne)) break;
      enOrdre.ignorer(++lignesAvant, longue.octetNul(), false);
      decalage = ftello(f);
      n = 0;
      continue;
    }
    // The block's pieces, each beginning at a line's start (their arrays kept from a block to
    // the next; a piece's are made large enough for lines all of the shortest a point can have,
    // "1 2 3", so that they never grow while it is read).
    size_t nb = 0;
    for (size_t debut = 0; debut < coupe; ++nb) {
      if (nb == morceaux.size() && !ajouterMorceau(morceaux)) break;
      morceauLu& m = morceaux[nb];
      m.debut = debut;
      m.fin = debutLigneSuivante(bloc.get(), std::min(coupe, debut + octetsMorceau), coupe);
      m.ligneUn = decalage == 0 && debut == 0;
      m.lignes = m.ligneVirgule = m.ligneMemoire = 0;
      m.toutesNumerotees = true;
      m.xyz.clear();
      m.lignesPoints.clear();
      m.evenements.clear();
      debut = m.fin;
    }
    morceaux.resize(nb);
    if (nb == 0 || morceaux.back().fin < coupe) {
      bilan.memoire = true;
      bilan.ligneMemoire = lignesAvant + 1;
      break;
    }
    const bool differer = static_cast<bool>(lireDistance);
    executerEnParallele(static_cast<int>(morceaux.size()), fils, [&](int i) {
      analyserMorceau(morceaux[static_cast<size_t>(i)], bloc.get(), colonnesIgnorees, differer);
    });
    // Room for the block's points and, when the array must grow, for as many more as the rest of
    // the file holds at the block's rate: the array grows about once, not once a block.
    long long duBloc = 0;
    for (const morceauLu& m : morceaux) duBloc += static_cast<long long>(m.lignesPoints.size());
    const long long points = tin.nbSommets() + duBloc;
    if (points <= INT_MAX && points > tin.capaciteSommets()) {
      const double reste = std::max(0.0, static_cast<double>(taille - decalage) - static_cast<double>(coupe));
      const double prevus = static_cast<double>(points) + static_cast<double>(duBloc) * reste / static_cast<double>(coupe);
      const bool prevu = prevus > static_cast<double>(points) && prevus < static_cast<double>(INT_MAX) &&
                         tin.reserverSommets(static_cast<int>(prevus) + 1);
      if (!prevu) tin.reserverSommets(static_cast<int>(points));
    }
    size_t differees = 0, plages = 0;
    for (const morceauLu& m : morceaux) {
      plages += m.evenements.size() + 1;
      for (const evenementLigne& e : m.evenements) differees += e.quoi == evenementLigne::genre::differee;
    }
    enOrdre.commencerBloc(points + static_cast<long long>(differees) <= tin.capaciteSommets(), differees, plages);
    for (const morceauLu& m : morceaux) {
      if (!enOrdre.prendre(m, bloc.get(), lignesAvant)) break;
      lignesAvant += m.lignes;
    }
    if (!enOrdre.finirBloc()) break;
    std::memmove(bloc.get(), bloc.get() + coupe, n - coupe);
    n -= coupe;
    decalage += static_cast<off_t>(coupe);
    if (finFichier && n == 0) break;
  }
  std::fclose(f);
  if (!bilan.memoire) enOrdre.progresser(lignesAvant);
  bilan.numerotees = colonnesIgnorees == 0 && bilan.points > 0 && enOrdre.toutesNumerotees();
  // A file that is not of the expected layout gives nothing: its values would sit in the
  // wrong coordinates.
  if (bilan.ligneVirgule > 0 || bilan.numerotees || bilan.memoire) tin.tronquerSommets(avant);
  return bilan;
}

bool bilanFichierPoints::accepte() const {
  return ouvert && nature == natureTexte::texte && points > 0 && ligneVirgule == 0 && !numerotees && !memoire;
}

void direBilan(environnementMnt& environnement, const bilanFichierPoints& bilan, int colonnesIgnorees) {
  if (!bilan.ouvert) {
    afficherMnt(environnement, "\nFichier de points introuvable ou illisible : aucun point lu.");
    return;
  }
  if (bilan.nature != natureTexte::texte) {
    afficherMnt(environnement, "\nAucun point lu : %s.", raisonNature(bilan.nature));
    return;
  }
  // The points read before the memory ran out are not kept: no count of them is given.
  if (bilan.memoire) {
    afficherMnt(environnement, "\nFichier non chargé : la mémoire a manqué à la ligne %d, aucun point n'est gardé.", bilan.ligneMemoire);
    return;
  }
  afficherMnt(environnement, "\n%s", bilanLecturePoints(bilan.points, bilan.ignorees).c_str());
  if (bilan.ignorees > 0) afficherMnt(environnement, " (première ligne ignorée : %d)", bilan.premiereIgnoree);
  if (bilan.lignesNul > 0)
    afficherMnt(environnement,
                "\n%d ligne(s) ignorée(s) pour un octet nul (première : ligne %d) : le fichier est "
                "peut-être endommagé.",
                bilan.lignesNul, bilan.premiereNul);
  if (bilan.ligneVirgule > 0) {
    afficherMnt(environnement, "\nFichier refusé : la ligne %d écrit ses nombres avec une virgule décimale ; "
                "le séparateur décimal attendu est le point (format %s).",
                bilan.ligneVirgule, formatAttendu(colonnesIgnorees));
  } else if (bilan.numerotees) {
    afficherMnt(environnement, "\nFichier refusé : chaque ligne commence par un numéro de point ; format attendu : %s.",
                formatAttendu(colonnesIgnorees));
  } else if (bilan.points == 0) {
    afficherMnt(environnement, "\nFichier refusé : aucune ligne au format %s.", formatAttendu(colonnesIgnorees));
  }
}

int chargerFichierPoints(mntTriangles& tin, const char* chemin, int colonnesIgnorees, bilanFichierPoints* dit,
                         const lecteurDistance& lireDistance) {
  afficherMnt(tin.environnement(), "\nChargement du fichier :\n");
  const bilanFichierPoints bilan = lireFichierPoints(tin, chemin, colonnesIgnorees, lireDistance);
  direBilan(tin.environnement(), bilan, colonnesIgnorees);
  if (dit != nullptr) *dit = bilan;
  return tin.nbSommets();
}
