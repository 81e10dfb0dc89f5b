// The network file and the network: sections, units, separators, measurements left out, known
// points named first by observations, duplicate removal, the summary, and damaged files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MoindresCarres/calcul/fichierMc.h"
#include "MoindresCarres/calcul/reseauMoindresCarres.h"
#include "dossier_temporaire.h"

namespace {

bool lire(const std::string& texte, reseauMoindresCarres& reseau, messagesCalculRecueillis& messages) {
  return lireTexteMc(texte, reseau, messages);
}

const observationMoindresCarres& obs(const reseauMoindresCarres& r, size_t i) { return r.observations.at(i); }

}  // namespace

TEST(FichierMc, SectionsUnitsSeparatorsAndMissingMeasurements) {
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  ASSERT_TRUE(lire("* réseau d'essai\r\n"
                   "xyz\r\n"
                   "P1=1000.00:2000.00\r\n"
                   "  \tS1 0 0 12.5\r\n"
                   "obs\r\n"
                   "S1 NORD P1 100.0000 25.50\r\n"
                   "angles degres\r\n"
                   "s1 p1 \"q 2\" 90 - - 4\r\n"
                   "S1 R1 P1 - 25.50 1.20 - 2\r\n"
                   "ANGLES\r\n"
                   "ANGLES radians\r\n"
                   "S1 P1 P3 1.5\r\n",
                   r, m));
  EXPECT_TRUE(m.textes.empty());
  // Points: P1 known without height, S1 with one, then the points to compute in order of meeting.
  ASSERT_EQ(r.points.size(), 4u);
  EXPECT_STREQ(r.points[0].nom, "P1");
  EXPECT_EQ(r.points[0].x, 1000.0);
  EXPECT_EQ(r.points[0].y, 2000.0);
  EXPECT_EQ(r.points[0].z, VALEUR_INCONNUE);
  EXPECT_EQ(r.points[0].zConnu, 0);
  EXPECT_EQ(r.points[1].zConnu, 1);
  EXPECT_STREQ(r.points[2].nom, "Q 2");
  EXPECT_EQ(r.points[2].fixe, 0);
  EXPECT_STREQ(r.points[3].nom, "P3");  // the dash line named R1 for no angle: no point R1
  ASSERT_EQ(r.observations.size(), 6u);
  // The bearing S1 -> P1 of 100 grades and its distance.
  EXPECT_EQ(obs(r, 0).type, OBS_ANGLE);
  EXPECT_EQ(obs(r, 0).reference, -1);
  EXPECT_DOUBLE_EQ(obs(r, 0).valeur, M_PI / 2);
  EXPECT_EQ(obs(r, 0).poids, VALEUR_INCONNUE);
  EXPECT_EQ(obs(r, 1).type, OBS_DISTANCE);
  EXPECT_EQ(obs(r, 1).valeur, 25.5);
  // 90 degrees with its weight 4.
  EXPECT_DOUBLE_EQ(obs(r, 2).valeur, M_PI / 2);
  EXPECT_EQ(obs(r, 2).poids, 4.0);
  EXPECT_EQ(obs(r, 2).reference, 0);
  // The dash line: a distance weighing 2 and a height difference computed from the formulas.
  EXPECT_EQ(obs(r, 3).type, OBS_DISTANCE);
  EXPECT_EQ(obs(r, 3).poids, 2.0);
  EXPECT_EQ(obs(r, 4).type, OBS_DENIVELEE);
  EXPECT_EQ(obs(r, 4).valeur, 1.2);
  EXPECT_EQ(obs(r, 4).poids, VALEUR_INCONNUE);
  EXPECT_EQ(obs(r, 5).valeur, 1.5);

  // An angle needs the point it is measured from: one whose reference is "-" is left out, named
  // with its line, and makes no point "-"; the distance of its line counts.
  ASSERT_TRUE(lire("A 0 0\nB 100 0\nOBS\nA - C 50.0 70.7107\nA B C 50.0\n", r, m));
  ASSERT_EQ(m.textes.size(), 1u);
  EXPECT_NE(m.textes[0].find("1 angle(s) sans référence (« - ») laissé(s) de côté"), std::string::npos) << m.textes[0];
  EXPECT_NE(m.textes[0].find("ligne 4 : A - C 50.0 70.7107"), std::string::npos) << m.textes[0];
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_STREQ(r.points[2].nom, "C");
  ASSERT_EQ(r.observations.size(), 2u);
  EXPECT_EQ(obs(r, 0).type, OBS_DISTANCE);
  EXPECT_EQ(obs(r, 1).type, OBS_ANGLE);
  EXPECT_EQ(obs(r, 1).reference, 1);
  m.textes.clear();

  // Each read starts again in grades and in the point section.
  ASSERT_TRUE(lire("A 0 0\nOBS\nA NORD B 100\n", r, m));
  EXPECT_DOUBLE_EQ(obs(r, 0).valeur, M_PI / 2);
}

TEST(FichierMc, AKnownPointNamedFirstByAnObservationBecomesFixed) {
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  ASSERT_TRUE(lire("OBS\nA NORD B 50 100\nXYZ\nb 10 20 30\nA 0 0\nA 5 5\n", r, m));
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[1].fixe, 1);
  EXPECT_EQ(r.points[1].x, 10.0);
  EXPECT_EQ(r.points[1].zConnu, 1);
  EXPECT_EQ(r.observations[0].pointVise, 1);
  // The second line of A is refused, the first kept.
  EXPECT_EQ(r.points[0].x, 0.0);
  ASSERT_EQ(m.textes.size(), 1u);
  EXPECT_NE(m.textes[0].find("Ligne 6 : le point A est déjà connu"), std::string::npos) << m.textes[0];
}

TEST(FichierMc, DuplicatesAreRemovedInAStableOrder) {
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  ASSERT_TRUE(lire("OBS\n"
                   "A - B - 10 1\n"    // 0 distance A-B, 1 dz
                   "A R B 50 - 2\n"     // 2 angle A (R) B, 3 dz
                   "B - A - 10.2\n"     // 4 distance B-A: the same pair
                   "A NORD B 60\n"      // 5 bearing: another reference, kept
                   "A R B 51\n",        // 6 the same angle again
                   r, m));
  std::string rapport;
  r.supprimerDoublons(rapport);
  ASSERT_EQ(r.observations.size(), 5u);
  EXPECT_EQ(r.observations[0].type, OBS_ANGLE);
  EXPECT_EQ(r.observations[1].type, OBS_ANGLE);
  EXPECT_EQ(r.observations[1].reference, -1);
  EXPECT_EQ(r.observations[2].valeur, 10.0);  // the first distance stays, with its value
  EXPECT_EQ(r.observations[3].type, OBS_DENIVELEE);
  EXPECT_EQ(r.observations[4].type, OBS_DENIVELEE);
  // Observations are numbered as read (as the weights' list shows them before the sort): the
  // angle 6 repeats the angle 2, the distance 4 the distance 0.
  EXPECT_EQ(rapport,
            "\r\nSuppression de l'observation 6 (équivalente à l'observation 2)"
            "\r\nobs Angle de A à B (ref=R) angle=       50.0000"
            "\r\nobs Angle de A à B (ref=R) angle=       51.0000"
            "\r\n---"
            "\r\nSuppression de l'observation 4 (équivalente à l'observation 0)"
            "\r\nobs Distance de A à B d=       10.0000"
            "\r\nobs Distance de B à A d=       10.2000"
            "\r\n---");
}

TEST(FichierMc, SummaryOfTheDataRead) {
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  ASSERT_TRUE(lire("A 1 2 3\nB 4 5\nOBS\nA B C 100 7 0.5\nC NORD A 200\n", r, m));
  EXPECT_EQ(texteDonnees(r),
            "XYZ"
            "\r\n0 Point          A  X=        1.0000 Y=        2.0000 Z=        3.0000"
            "\r\n1 Point          B  X=        4.0000 Y=        5.0000 Z: Inconnu"
            "\r\nPoints à calculer:"
            "\r\nPoint 2          C  "
            "\r\nObservations"
            "\r\nAngle B A C =       100.0000 (grades)"
            "\r\nDistance A-C =         7.0000 "
            "\r\nDénivelée A vers C =        0.5000"
            "\r\nAngle NORD C A =       200.0000 (grades)");
}

TEST(FichierMc, DamagedFilesLeaveTheNetworkAsItWas) {
  const zr::test::DossierTemporaire temporaire("zrmc");
  const std::string& dossier = temporaire.chemin();
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  ASSERT_TRUE(lire("A 1 2\nOBS\nA NORD B 10\n", r, m));
  r.determinesPlani.assign(2, 1);
  const struct {
    const char* nom;
    std::string contenu;
    const char* message;
  } cas[] = {
      {"longue.mc", "A 1 2\n" + std::string(5000, 'x') + "\n", "Ligne 2 trop longue"},
      {"binaire.mc", std::string("A 1 2\nOBS\nA\0B", 13), "Ligne 3 : octet nul"},
      {"absent.mc", "", "Erreur ouverture de fichier : fichier ou dossier introuvable"},
      {"dossier.mc", "", "Erreur ouverture de fichier : c'est un dossier"},
      {"tube.mc", "", "Erreur ouverture de fichier : ce n'est pas un fichier ordinaire"},
      {"enorme.mc", "A 1 2\n", "Fichier de plus de 64 Mo"},
      {"vide.mc", "", "Aucun point ni observation dans le fichier (0 ligne(s), 0 ignorée(s))"},
      {"commentaires.mc", "* rien\r\n\r\nOBS\r\nun mot\r\n", "Aucun point ni observation dans le fichier (4 ligne(s), 1 ignorée(s))"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = dossier + "/" + c.nom;
    // A folder and a named pipe (which no reading waits on) in the file's place.
    if (std::string(c.nom) == "dossier.mc") std::filesystem::create_directory(chemin);
    else if (std::string(c.nom) == "tube.mc") ASSERT_EQ(::mkfifo(chemin.c_str(), 0644), 0);
    else if (std::string(c.nom) != "absent.mc") std::ofstream(chemin, std::ios::binary) << c.contenu;
    // Past the size limit, without writing it (a sparse file).
    if (std::string(c.nom) == "enorme.mc") std::filesystem::resize_file(chemin, kTailleMaxFichierMc + 1);
    m.textes.clear();
    EXPECT_FALSE(lireFichierMc(chemin.c_str(), r, m));
    ASSERT_EQ(m.textes.size(), 1u);
    EXPECT_NE(m.textes[0].find(c.message), std::string::npos) << m.textes[0];
    EXPECT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.observations.size(), 1u);
    EXPECT_EQ(r.determinesPlani.size(), 2u);
  }
  // A readable file replaces the network and clears the marks; lines that are nothing are told.
  const std::string chemin = dossier + "/bon.mc";
  std::ofstream(chemin, std::ios::binary) << "A 1 2\nB x 2\nOBS\nA NORD B 10\nA B\nA B C - - -\n";
  m.textes.clear();
  EXPECT_TRUE(lireFichierMc(chemin.c_str(), r, m));
  EXPECT_TRUE(r.determinesPlani.empty());
  ASSERT_EQ(m.textes.size(), 1u);
  EXPECT_NE(m.textes[0].find("3 ligne(s) ignorée(s)"), std::string::npos) << m.textes[0];
  EXPECT_NE(m.textes[0].find("ligne 2 : B X 2"), std::string::npos) << m.textes[0];
}

// North orients angles only: a line whose station or target is "NORD" is skipped, so that no
// observation stands on or aims at a point that does not exist.
TEST(FichierMc, NorthIsNeitherStationNorTarget) {
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  ASSERT_TRUE(lire("A 1 2\nobs\nNORD P 1 1\nA P nord 10 5\n\" Nord \" A P 1 2 3\nA NORD P 50 10\n", r, m));
  ASSERT_EQ(r.observations.size(), 2u);
  for (const observationMoindresCarres& o : r.observations) {
    EXPECT_EQ(r.points.at(static_cast<size_t>(o.station)).nom, "A");
    EXPECT_EQ(r.points.at(static_cast<size_t>(o.pointVise)).nom, "P");
  }
  EXPECT_EQ(obs(r, 0).reference, -1);
  ASSERT_EQ(m.textes.size(), 1u);
  EXPECT_NE(m.textes[0].find("3 ligne(s) ignorée(s)"), std::string::npos) << m.textes[0];
}

TEST(FichierMc, NumbersThatAreNoCoordinates) {
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  // 1.0E999 is infinite and 1.0E38 is the mark of a value missing: neither is a coordinate.
  ASSERT_TRUE(lire("A 1.0E999 2\nB 1.0E38 2\nC 1 2 1.0E999\nOBS\nC NORD D 1.0E999 5.0\n", r, m));
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_STREQ(r.points[0].nom, "C");
  EXPECT_EQ(r.points[0].z, VALEUR_INCONNUE);
  ASSERT_EQ(r.observations.size(), 1u);
  EXPECT_EQ(r.observations[0].type, OBS_DISTANCE);
}

// Values and weights written but not read as numbers are left out as "-" is, and told in one
// message naming the first: a weight "4E9" (no decimal point) would otherwise weigh 1 unseen.
TEST(FichierMc, ValuesThatAreNoNumbersAreTold) {
  reseauMoindresCarres r;
  messagesCalculRecueillis m;
  ASSERT_TRUE(lire("A 0 0 1,5\nOBS\nA NORD P 50 100.0 - 4E9 1.0E4\nA NORD Q .5 100.0 - - 1e4\nA - P - - 1.2 - - 2\n",
                   r, m));
  ASSERT_EQ(r.observations.size(), 4u);
  EXPECT_EQ(obs(r, 0).poids, VALEUR_INCONNUE);  // "4E9"
  EXPECT_EQ(obs(r, 1).poids, 1.0E4);
  EXPECT_EQ(obs(r, 2).type, OBS_DISTANCE);  // ".5" left out: Q has its distance only
  EXPECT_EQ(obs(r, 2).poids, VALEUR_INCONNUE);  // "1e4", read in capitals as "1E4"
  EXPECT_EQ(r.points[0].z, VALEUR_INCONNUE);
  ASSERT_EQ(m.textes.size(), 1u);
  EXPECT_NE(m.textes[0].find("4 valeur(s) illisible(s)"), std::string::npos) << m.textes[0];
  EXPECT_NE(m.textes[0].find("ligne 1 : « 1,5 »"), std::string::npos) << m.textes[0];
}

// A point named "église" in a file of every encoding a text editor writes: UTF-8 after its
// byte-order mark (which is no line of the file), UTF-8 without it (é is C3 A9, never valid as
// Windows-1252 accents alone), Windows-1252 (é is E9), and a mark before Windows-1252 bytes. Each
// gives ÉGLISE (names are read in capitals), says how it was read, and ignores no line.
TEST(FichierMc, UTF8AndItsByteOrderMarkAreRecognised) {
  const struct {
    const char* quoi;
    std::string octets;
    encodageMc encodage;
    const char* dit;
  } table[] = {
      {"marque UTF-8", "\xEF\xBB\xBFXYZ\n\xC3\xA9glise 10 20\nOBS\n\xC3\xA9glise NORD P 50 100\n", encodageMc::utf8Marque,
       "UTF-8 (marque d'ordre des octets en tête)"},
      {"UTF-8", "XYZ\n\xC3\xA9glise 10 20\nOBS\n\xC3\xA9glise NORD P 50 100\n", encodageMc::utf8,
       "UTF-8 (tous ses octets en sont)"},
      {"Windows-1252", "XYZ\n\xE9glise 10 20\nOBS\n\xE9glise NORD P 50 100\n", encodageMc::windows1252, ""},
      {"marque et Windows-1252", "\xEF\xBB\xBFXYZ\n\xE9glise 10 20\nOBS\n\xE9glise NORD P 50 100\n",
       encodageMc::marqueSansUtf8,
       "Windows-1252 (une marque UTF-8 en tête, mais des octets qui ne sont pas de l'UTF-8)"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.quoi);
    reseauMoindresCarres r;
    messagesCalculRecueillis m;
    encodageMc encodage = encodageMc::windows1252;
    ASSERT_TRUE(lireTexteMc(c.octets, r, m, &encodage));
    EXPECT_TRUE(m.textes.empty()) << m.textes[0];
    EXPECT_EQ(encodage, c.encodage);
    EXPECT_EQ(texteEncodageMc(encodage), c.dit);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_STREQ(r.points[0].nom, "\xC3\x89GLISE");
    EXPECT_NE(r.points[0].fixe, 0);
    ASSERT_EQ(r.observations.size(), 2u);  // its bearing and distance
    EXPECT_EQ(obs(r, 0).station, 0);
  }
  // Bytes that are no UTF-8 beside a valid é: an overlong "/", a surrogate, a sequence cut short,
  // a byte past U+10FFFF; the file is Windows-1252.
  for (const char* faux : {"\xC0\xAF", "\xED\xA0\x80", "\xE9\xA9", "\xF4\x90\x80\x80"}) {
    reseauMoindresCarres r;
    messagesCalculRecueillis m;
    encodageMc encodage = encodageMc::utf8;
    ASSERT_TRUE(lireTexteMc(std::string("* \xC3\xA9 ") + faux + "\nA 1 2\n", r, m, &encodage));
    EXPECT_EQ(encodage, encodageMc::windows1252) << faux;
  }
}
