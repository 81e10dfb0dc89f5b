// The two stores of stored objects' records: the tagged binary file of project files and the resbuf
// chain of drawing records. Both are written and read through one interface, so that each record
// lists its fields once, in their order, for both:
//
//   template <class Ecrivain> int ecrire(Ecrivain& e) const { return e.entier(n) && e.reel(x); }
//   int SaveToFile(int fd) const { ecrivainFichier e(fd); return ecrire(e); }
//
//   value      file                 chain
//   entier     'i' int32            90
//   reel       'd' double           40
//   court      's' int16            70
//   octet      one raw byte         280 (a signed byte: 255 reads back as -1, the same low byte)
//   bloc       'b' n raw bytes      92 n then 310 chunks
//   chaine     'c' text             300
//   ident      'e' identifier       91
//   objet      o.SaveToFile(fd)     o.SaveToXrecord(rb)
//
// Every call returns true when the value was written or read. A text (chaine) keeps its first
// kLongueurMaxNomStocke characters in both stores, all the project file holds: longer names are
// refused where they are typed, and names made from others are cut when written or read. Readers also check that n items
// of a least size can still follow before a count drives an allocation or a loop.
#pragma once

#include "CResbuf.h"
#include "bornesStockage.h"
#include "comptesStockes.h"
#include "fichierTague.h"

class ecrivainFichier {
 public:
  explicit ecrivainFichier(int fd) : fd_(fd) {}
  bool entier(int v) { return ecrireEntier(fd_, &v) != 0; }
  bool reel(double v) { return ecrireReel(fd_, &v) != 0; }
  bool court(short v) { return ecrireCourt(fd_, &v) != 0; }
  bool octet(unsigned char v) { return ecrireOctet(fd_, &v) != 0; }
  bool bloc(const void* donnees, int n) { return ecrireBloc(fd_, donnees, static_cast<unsigned>(n)) != 0; }
  bool chaine(const CString& texte) { return ecrireChaine(fd_, texte) != 0; }
  bool ident(const identifiant& id) { return ecrireIdent(fd_, id) != 0; }
  template <class T>
  bool objet(const T& o) {
    return o.SaveToFile(fd_) != 0;
  }

 private:
  int fd_;
};

class lecteurFichier {
 public:
  explicit lecteurFichier(int fd) : fd_(fd) {}
  bool entier(int* v) { return lireEntier(fd_, v) != 0; }
  bool reel(double* v) { return lireReel(fd_, v) != 0; }
  bool court(short* v) { return lireCourt(fd_, v) != 0; }
  bool octet(unsigned char* v) { return lireOctet(fd_, v) != 0; }
  bool bloc(void* donnees, int n) { return lireBloc(fd_, donnees, n) != 0; }
  bool chaine(CString& texte) { return lireChaine(fd_, texte) != 0; }
  bool ident(identifiant& id) { return lireIdent(fd_, id) != 0; }
  template <class T>
  bool objet(T& o) {
    return o.LoadFromFile(fd_) != 0;
  }
  // Whether n items of at least `octets` bytes each can still follow.
  bool plausible(int n, long octets, int /*noeuds*/) const { return comptePlausibleFichier(fd_, n, octets); }

 private:
  int fd_;
};

class ecrivainChaine {
 public:
  explicit ecrivainChaine(CResbuf& rb) : rb_(rb) {}
  bool entier(int v) { return rb_.addInt(v) != 0; }
  bool reel(double v) { return rb_.addDouble(v) != 0; }
  bool court(short v) { return rb_.addShort(v) != 0; }
  bool octet(unsigned char v) { return rb_.addChar(static_cast<char>(v)) != 0; }
  bool bloc(const void* donnees, int n) { return rb_.addBinary(donnees, n) != 0; }
  bool chaine(const CString& texte) { return rb_.addString(nomStockableCoupe(texte)) != 0; }
  bool ident(const identifiant& id) { return rb_.addIdent(id) != 0; }
  template <class T>
  bool objet(const T& o) {
    return o.SaveToXrecord(rb_) != 0;
  }

 private:
  CResbuf& rb_;
};

class lecteurChaine {
 public:
  explicit lecteurChaine(CResbuf& rb) : rb_(rb) {}
  bool entier(int* v) { return rb_.getInt(v) != 0; }
  bool reel(double* v) { return rb_.getDouble(v) != 0; }
  bool court(short* v) { return rb_.getShort(v) != 0; }
  bool octet(unsigned char* v) {
    char c = 0;
    if (!rb_.getChar(&c)) return false;
    *v = static_cast<unsigned char>(c);
    return true;
  }
  bool bloc(void* donnees, int n) { return rb_.getBinary(donnees, n) != 0; }
  bool chaine(CString& texte) {
    if (!rb_.getString(texte)) return false;
    texte = nomStockableCoupe(texte);
    return true;
  }
  bool ident(identifiant& id) { return rb_.getIdent(id) != 0; }
  template <class T>
  bool objet(T& o) {
    return o.LoadFromXrecord(rb_) != 0;
  }
  // Whether n items of at least `noeuds` nodes each can still follow.
  bool plausible(int n, long /*octets*/, int noeuds) const { return comptePlausible(rb_, n, noeuds); }

 private:
  CResbuf& rb_;
};

// The two loaders of a class whose fields are read once, in the member template
// `lire(Lecteur&)`; for a class whose writers take more than the store (a receiver of messages).
#define ZR_LECTURES_STOCKAGE(CLASSE)         \
  int CLASSE::LoadFromFile(int fd) {         \
    lecteurFichier l(fd);                    \
    return lire(l);                          \
  }                                          \
  int CLASSE::LoadFromXrecord(CResbuf& rb) { \
    lecteurChaine l(rb);                     \
    return lire(l);                          \
  }

// The four record functions of a class whose fields are listed once, in the member templates
// `ecrire(Ecrivain&) const` and `lire(Lecteur&)`.
#define ZR_SECTIONS_STOCKAGE(CLASSE)             \
  int CLASSE::SaveToFile(int fd) const {         \
    ecrivainFichier e(fd);                       \
    return ecrire(e);                            \
  }                                              \
  int CLASSE::SaveToXrecord(CResbuf& rb) const { \
    ecrivainChaine e(rb);                        \
    return ecrire(e);                            \
  }                                              \
  ZR_LECTURES_STOCKAGE(CLASSE)
