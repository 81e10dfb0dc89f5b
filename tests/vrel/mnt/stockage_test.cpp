// Storage sections of the TIN layers: byte-for-byte round trips through the tagged file and
// the resbuf chain, and damaged sections refused without reading out of bounds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "outils_mnt.h"

namespace {

// A triangulated model with one hidden triangle, one mark and characteristic lines.
void modeleExemple(ModeleTest& m) {
  chargerPoints(m, pointsAleatoires(60, 21));
  m.trianguler();
  m.definirVisibilite(3, false);
  m.definirMarque(5, 2);
  m.definirLignesCaracteristiques(4);
}

// Groups handed one at a time, as a drawing's record hands them: the nodes of a chain copied into
// an array, without their links.
class SourceTableau : public sourceResbuf {
 public:
  explicit SourceTableau(const resbuf* chaine) : noeuds_(std::make_shared<std::vector<resbuf>>()) {
    for (const resbuf* r = chaine; r != nullptr; r = r->rbnext) noeuds_->push_back(*r);
    for (resbuf& r : *noeuds_) r.rbnext = nullptr;
  }
  std::unique_ptr<sourceResbuf> clone() const override { return std::make_unique<SourceTableau>(*this); }
  void start() override { i_ = 0; }
  bool current(resbuf& item) const override {
    if (i_ >= noeuds_->size()) return false;
    item = (*noeuds_)[i_];
    return true;
  }
  void next() override { ++i_; }
  long long size() const override { return static_cast<long long>(noeuds_->size()); }

 private:
  std::shared_ptr<std::vector<resbuf>> noeuds_;
  size_t i_ = 0;
};

// The chain read as it stands, or group by group from a source.
void lireDepuis(CResbuf& rb, const resbuf* chaine, bool parSource) {
  if (parSource)
    rb.attachSource(std::make_unique<SourceTableau>(chaine));
  else
    rb.attach(acutCopyChain(chaine));
  rb.rewind();
}

void ecrireSections(const ModeleTest& m, int fd) {
  ASSERT_EQ(m.SaveToFile(fd), 1);
}

int lireSections(ModeleTest& m, int fd) {
  return m.LoadFromFile(fd);
}

void memesOctets(const ModeleTest& a, const ModeleTest& b) {
  ASSERT_EQ(a.nbSommets(), b.nbSommets());
  ASSERT_EQ(a.nbSegments(), b.nbSegments());
  ASSERT_EQ(a.nbTriangles(), b.nbTriangles());
  EXPECT_EQ(std::memcmp(a.sommets().data(), b.sommets().data(), sizeof(sommetMnt) * a.nbSommets()), 0);
  EXPECT_EQ(std::memcmp(a.segments().data(), b.segments().data(), sizeof(segmentMnt) * a.nbSegments()), 0);
  EXPECT_EQ(std::memcmp(a.triangles().data(), b.triangles().data(), sizeof(triangleMnt) * a.nbTriangles()), 0);
  EXPECT_EQ(a.nbLignesCaracteristiques(), b.nbLignesCaracteristiques());
}

// A temporary file holding `octets`, opened for reading.
int fichierLecture(const std::vector<char>& octets) {
  char nom[] = "/tmp/mnt_sectionXXXXXX";
  int fd = mkstemp(nom);
  unlink(nom);
  if (!octets.empty()) {
    EXPECT_EQ(write(fd, octets.data(), octets.size()), (ssize_t)octets.size());
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::vector<char> octetsDuFichier(const ModeleTest& m) {
  char nom[] = "/tmp/mnt_sectionXXXXXX";
  int fd = mkstemp(nom);
  unlink(nom);
  ecrireSections(m, fd);
  std::vector<char> r(static_cast<size_t>(lseek(fd, 0, SEEK_END)));
  lseek(fd, 0, SEEK_SET);
  EXPECT_EQ(read(fd, r.data(), r.size()), (ssize_t)r.size());
  close(fd);
  return r;
}

TEST(Storage, FileRoundTripKeepsEveryByte) {
  ModeleTest m;
  modeleExemple(m);
  std::vector<char> octets = octetsDuFichier(m);
  // 6 reals, the count, then one tagged 26-byte block per vertex; the other sections after.
  EXPECT_EQ(octets.size(), 6 * 9 + 5 + 27u * m.nbSommets() + 10 + 19u * m.nbSegments() + 5 +
                               14u * m.nbTriangles());
  ModeleTest lu;
  int fd = fichierLecture(octets);
  ASSERT_EQ(lireSections(lu, fd), 1);
  close(fd);
  memesOctets(m, lu);
  EXPECT_EQ(lu.capaciteSommets(), 2 * m.nbSommets());
  EXPECT_EQ(lu.pasSommets(), m.nbSommets() / 10 + 5);
  EXPECT_EQ(lu.pasSegments(), m.nbSegments() / 10);
  EXPECT_DOUBLE_EQ(lu.xmax(), m.xmax());
  EXPECT_EQ(octetsDuFichier(lu), octets);
}

TEST(Storage, ChainRoundTripKeepsEveryByte) {
  ModeleTest m;
  modeleExemple(m);
  CResbuf rb;
  ASSERT_EQ(m.SaveToXrecord(rb), 1);
  for (bool parSource : {false, true}) {
    CResbuf lecture;
    lireDepuis(lecture, rb.getHead(), parSource);
    EXPECT_EQ(lecture.remaining(), rb.count());
    ModeleTest lu;
    ASSERT_EQ(lu.LoadFromXrecord(lecture), 1);
    EXPECT_EQ(lecture.getCursor(), nullptr);
    EXPECT_EQ(lecture.remaining(), 0);
    memesOctets(m, lu);
    EXPECT_EQ(lu.capaciteSommets(), m.nbSommets() + 100);
    EXPECT_EQ(lu.verifier(), 1);
  }
}

TEST(Storage, SmallEdgeLoadStillGrows) {
  ModeleTest m;
  chargerPoints(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m.trianguler();
  ModeleTest lu;
  int fd = fichierLecture(octetsDuFichier(m));
  ASSERT_EQ(lireSections(lu, fd), 1);
  close(fd);
  EXPECT_GT(lu.pasSegments(), 0);
  for (int i = 0; i < 20; ++i) ASSERT_GE(lu.ajouterSegment(0, 1, -1, -1), 0);
}

// Offsets into the file of a model with n vertices, e edges.
struct Decalages {
  size_t nbSommets, premierSommet, nbSegments, premierSegment, nbTriangles, premierTriangle;
};
Decalages decalages(const ModeleTest& m) {
  Decalages d;
  d.nbSommets = 6 * 9 + 1;
  d.premierSommet = 6 * 9 + 5 + 1;
  d.nbSegments = 6 * 9 + 5 + 27 * m.nbSommets() + 1;
  d.premierSegment = d.nbSegments + 4 + 5 + 1;
  d.nbTriangles = d.nbSegments - 1 + 10 + 19 * m.nbSegments() + 1;
  d.premierTriangle = d.nbTriangles + 4 + 1;
  return d;
}

void ecrireInt(std::vector<char>& o, size_t at, int32_t v) { std::memcpy(&o[at], &v, 4); }

TEST(Storage, DamagedFileSectionsAreRefused) {
  ModeleTest m;
  modeleExemple(m);
  const std::vector<char> bon = octetsDuFichier(m);
  const Decalages d = decalages(m);
  struct Cas {
    const char* nom;
    size_t at;  // where to write, or the size to truncate to when valeur is unused
    int32_t valeur;
    bool tronquer;
  } cas[] = {
      {"nombre de sommets negatif", d.nbSommets, -5, false},
      {"nombre de sommets enorme", d.nbSommets, 0x7fffffff, false},
      {"plus de sommets que de donnees", d.nbSommets, 1000, false},
      {"nombre de segments negatif", d.nbSegments, -1, false},
      {"nombre de segments enorme", d.nbSegments, 40000000, false},
      {"sommet de segment hors limites", d.premierSegment, 100000, false},
      {"sommet de segment negatif", d.premierSegment + 4, -7, false},
      {"triangle de segment hors limites", d.premierSegment + 8, 99999, false},
      {"cote de triangle hors limites", d.premierTriangle, 88888, false},
      {"cote de triangle negatif", d.premierTriangle + 8, -1, false},
      {"nombre de triangles enorme", d.nbTriangles, 1 << 30, false},
      {"tronque dans les sommets", d.premierSommet + 100, 0, true},
      {"tronque dans les triangles", bon.size() - 3, 0, true},
  };
  for (const auto& c : cas) {
    std::vector<char> o = bon;
    if (c.tronquer)
      o.resize(c.at);
    else
      ecrireInt(o, c.at, c.valeur);
    ModeleTest lu;
    int fd = fichierLecture(o);
    EXPECT_EQ(lireSections(lu, fd), 0) << c.nom;
    close(fd);
    EXPECT_LE(lu.nbTriangles(), 0) << c.nom;
    // What was loaded before the refusal is still safe to check (no out-of-range access).
    lu.verifier();
    sortieConsole();
  }
}

TEST(Storage, DamagedChainSectionsAreRefused) {
  ModeleTest m;
  modeleExemple(m);
  CResbuf modele;
  ASSERT_EQ(m.SaveToXrecord(modele), 1);
  const int noeudNbSommets = 6, noeudBlob = 7;
  const int noeudNbSegments = noeudBlob + 1 + (26 * m.nbSommets() + 126) / 127;
  struct Cas {
    const char* nom;
    int noeud;
    int valeur;
    bool couper;  // end the chain after this node
  } cas[] = {
      {"nombre de sommets negatif", noeudNbSommets, -3, false},
      {"nombre de sommets plus grand que le blob", noeudNbSommets, m.nbSommets() + 1, false},
      {"nombre de sommets enorme", noeudNbSommets, 2000000000, false},
      {"blob plus court", noeudBlob, 26 * m.nbSommets() - 26, false},
      {"nombre de segments enorme", noeudNbSegments, 1 << 28, false},
      {"nombre de segments negatif", noeudNbSegments, -9, false},
      {"chaine coupee dans les sommets", noeudBlob + 2, 0, true},
      {"chaine coupee dans les segments", noeudNbSegments + 10, 0, true},
  };
  for (const auto& c : cas) {
    CResbuf endommage;
    endommage.attach(acutCopyChain(modele.getHead()));
    resbuf* r = endommage.getAt(c.noeud);
    ASSERT_NE(r, nullptr) << c.nom;
    if (c.couper) {
      acutRelRb(r->rbnext);
      r->rbnext = nullptr;
    } else {
      r->resval.rlong = c.valeur;
    }
    // The counts are checked against what follows whether the groups come linked or one by one.
    for (bool parSource : {false, true}) {
      CResbuf rb;
      lireDepuis(rb, endommage.getHead(), parSource);
      ModeleTest lu;
      int ok = lu.LoadFromXrecord(rb);
      EXPECT_EQ(ok, 0) << c.nom << (parSource ? " (source)" : "");
      EXPECT_EQ(lu.nbTriangles(), 0) << c.nom;
    }
  }
}

}  // namespace
