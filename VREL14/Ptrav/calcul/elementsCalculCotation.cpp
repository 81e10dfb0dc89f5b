// Records of the surfaces to compute and of the title-block lines.
#include "elementsCalculCotation.h"

#include "supportStockage.h"

namespace {

// Marks the current layout of a title-block line.
constexpr int kMarqueCotation = -9999;

}  // namespace

// Each item is written in turn, and the chain of && stops at the first one that fails. The result
// is 1 only when all seven items were written.
template <class Ecrivain>
int elementACalculer::ecrire(Ecrivain& e) const {
  return e.chaine(nom) && e.ident(idDessus) && e.ident(idDessous) && e.entier(indexDessus) &&
                 e.entier(indexDessous) && e.octet(typeDessus) && e.octet(typeDessous)
             ? 1
             : 0;
}

template <class Lecteur>
int elementACalculer::lire(Lecteur& l) {
  // The two indexes are read into locals and are copied to the members only after every item has
  // been read.
  int dessus = 0, dessous = 0;
  if (!l.chaine(nom) || !l.ident(idDessus) || !l.ident(idDessous) || !l.entier(&dessus) || !l.entier(&dessous) ||
      !l.octet(&typeDessus) || !l.octet(&typeDessous))
    return 0;
  indexDessus = dessus;
  indexDessous = dessous;
  return 1;
}

ZR_SECTIONS_STOCKAGE(elementACalculer)

// Title-block lines: one writer for both stores, two readers (the layout is told apart by the
// first item, read differently from a file and from a chain).

namespace {

// This writes the current layout, marker first. Its only difference between the two stores is how
// marque writes that marker.
template <class Ecrivain>
int ecrireCotation(Ecrivain& e, const elementACoter& c) {
  return e.marque(kMarqueCotation) && e.ident(c.idSource) && e.court(c.decimales) && e.reel(c.facteurTexte) &&
                 e.court(c.pasToutCoter) && e.reel(c.variationPente) && e.chaine(c.libelle) &&
                 e.court(c.lignesRappel) && e.court(c.code) && e.court(c.index)
             ? 1
             : 0;
}

// The marker is an identifier in files and a 90 in chains.
struct ecrivainCotationFichier : ecrivainFichier {
  using ecrivainFichier::ecrivainFichier;
  bool marque(int v) { return ident(identifiant(v)); }
};
struct ecrivainCotationChaine : ecrivainChaine {
  using ecrivainChaine::ecrivainChaine;
  bool marque(int v) { return entier(v); }
};

}  // namespace

template <class Lecteur>
int elementACoter::lireFin(Lecteur& l) {
  // The four items are read into locals, so the members change only when all of them were read.
  CString texte;
  short rappel = 0, c = 0, i = 0;
  if (!l.chaine(texte) || !l.court(&rappel) || !l.court(&c) || !l.court(&i)) return 0;
  libelle = texte;
  lignesRappel = rappel;
  code = c;
  index = i;
  return 1;
}

template <class Lecteur>
int elementACoter::lireCourant(Lecteur& l) {
  // The five fields after the marker are read into locals. They are assigned only once all five
  // are read, and then the older tail follows.
  identifiant id(-1);
  short dec = 0, pas = 0;
  double facteur = 0.0, variation = 0.0;
  if (!l.ident(id) || !l.court(&dec) || !l.reel(&facteur) || !l.court(&pas) || !l.reel(&variation)) return 0;
  idSource = id;
  decimales = dec;
  facteurTexte = facteur;
  pasToutCoter = pas;
  variationPente = variation;
  return lireFin(l);
}

int elementACoter::SaveToFile(int fd) const {
  ecrivainCotationFichier e(fd);
  return ecrireCotation(e, *this);
}

int elementACoter::SaveToXrecord(CResbuf& rb) const {
  ecrivainCotationChaine e(rb);
  return ecrireCotation(e, *this);
}

int elementACoter::LoadFromFile(int fd) {
  lecteurFichier l(fd);
  identifiant premier(-1);
  // In a file, both layouts start with an identifier. A value equal to the marker selects the
  // current layout. Any other value is the older layout's source identifier.
  if (!l.ident(premier)) return 0;
  if (premier.getValue() == kMarqueCotation) return lireCourant(l);
  idSource = premier;
  return lireFin(l);
}

int elementACoter::LoadFromXrecord(CResbuf& rb) {
  lecteurChaine l(rb);
  // This only peeks at the next node, without consuming it, to choose the layout. An empty cursor
  // yields 0.
  const resbuf* noeud = rb.getCursor();
  if (noeud == nullptr) return 0;
  if (noeud->restype == 91) {
    identifiant id(-1);
    if (!l.ident(id)) return 0;
    idSource = id;
    return lireFin(l);
  }
  int premier = 0;
  if (!l.entier(&premier)) return 0;
  // A 90 that is not the marker is dropped, and the label is read next.
  return premier == kMarqueCotation ? lireCourant(l) : lireFin(l);
}
