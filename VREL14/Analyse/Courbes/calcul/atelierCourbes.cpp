// The contour engine's levels traced on several threads, a few levels ahead of the receiver, and
// handed to it on the calling thread in the levels' order.
//
// The levels come in batches whose crossings fit the buckets (the edges of each level, in index
// order). A batch's buckets are filled by one thread, the next batch's while the current one is
// traced: never more than two batches at once. Each thread traces whole levels with its own marks
// on the edges, into a slot of a ring; the calling thread hands each slot's lines over in the
// levels' order, keeps them when the tracer keeps levels, and frees the slot for a level further
// on. A level's lines are the same whichever thread traces it (every level starts from the same
// marks), so the receiver gets the same lines in the same order whatever the number of threads.
// The ring (kAvanceParFil levels a thread) and kPointsEnAvance bound the lines waiting; the level
// the receiver waits for is always taken, by the calling thread itself when no other thread has
// taken it, so that one thread alone traces everything in turn.
#include "Analyse/Courbes/calcul/courbesNiveau.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// Bucket entries gathered at once (a batch of levels): 4 MB.
constexpr size_t kTailleLot = 1u << 20;
// Levels a thread may have traced or be tracing ahead of the receiver.
constexpr size_t kAvanceParFil = 2;
// Crossings (points, 16 bytes each) of the levels taken ahead of the one the receiver waits for.
constexpr int64_t kPointsEnAvance = 4'000'000;
// A slot keeps its memory for the next level up to this many points.
constexpr size_t kPointsParFente = size_t{1} << 17;
// Points of a line each thread has room for at once.
constexpr size_t kPointsLigne = 4096;
// Crossings worth a thread of their own: below, starting it costs about what it saves.
constexpr int64_t kCroisementsParFil = 100'000;

}  // namespace

class traceurCourbesNiveau::atelier {
 public:
  atelier(traceurCourbesNiveau& t, const std::vector<niveauCourbe>& niveaux, const std::vector<int32_t>& index)
      : t_(t), niveaux_(niveaux), index_(index) {}
  ~atelier() { arreter(); }
  atelier(const atelier&) = delete;
  atelier& operator=(const atelier&) = delete;

  // The batches, the slots and each thread's marks, then the threads started. Throws bad_alloc.
  void preparer();
  // Every level handed over in order: 1 when done, 0 when the receiver stopped, -1 when memory
  // is short.
  int remettre(recepteurCourbes& recepteur);

 private:
  struct lot {
    size_t ja = 0, jb = 0;             // its levels [ja, jb)
    int32_t premier = 0, dernier = 0;  // the span of their prepared indexes
    std::vector<size_t> debuts;        // per level of the batch, where its edges start (and the end)
    std::vector<int32_t> seaux;
    bool pris = false, pret = false;  // its filling taken; its buckets filled
    size_t restants = 0;              // its levels to trace not traced yet
  };
  enum class etatFente { libre, pris, trace };
  struct fente {
    niveauGarde lignes;
    etatFente etat = etatFente::libre;
  };
  enum class genreTache { remplir, tracer };
  struct tache {
    genreTache genre;
    size_t numero;  // the batch, or the position of the level among those to trace
  };

  // Whether the level was kept before this tracing (read before the threads start).
  bool garde(size_t j) const { return bit(t_.estGarde_, index_[j]); }
  int64_t compte(size_t j) const { return t_.compteNiveaux_[static_cast<size_t>(index_[j])]; }
  // The next task (the lock held): for a worker (attendu null), the next batch to fill or the
  // next level to trace as the window allows; for the calling thread, only what the level at
  // position *attendu needs. False when none.
  bool prendre(tache& t, const size_t* attendu);
  // Does the task without the lock, then records it (the lock held again).
  void executer(const tache& t, etatTrace& e, std::unique_lock<std::mutex>& verrou);
  void remplir(lot& l);
  // The memory of the slot of the level at position p, taken on the calling thread while the
  // slot is free: the threads' own heaps then hold little, and what the slots free serves the
  // drawing that follows.
  void reserver(size_t p) {
    const size_t c = static_cast<size_t>(compte(aTracer_[p]));
    fentes_[p % fentes_.size()].lignes.points.reserve(c + c / 32 + 16);
  }
  void travailler(size_t fil);
  void arreter();

  traceurCourbesNiveau& t_;
  const std::vector<niveauCourbe>& niveaux_;
  const std::vector<int32_t>& index_;
  std::vector<lot> lots_;
  std::vector<size_t> aTracer_;  // the levels to trace (not kept), increasing
  std::vector<size_t> lotDe_;    // per level to trace, its batch
  std::vector<fente> fentes_;
  std::vector<etatTrace> etats_;  // per thread, the calling one first
  std::vector<std::vector<int32_t>> seauxLibres_;
  std::vector<std::thread> ouvriers_;
  size_t nbFils_ = 1;

  std::mutex verrou_;
  std::condition_variable travail_, remise_;
  std::atomic<bool> arret_{false};
  bool echec_ = false;    // memory was short
  size_t prochain_ = 0;   // the first level to trace not taken
  size_t remis_ = 0;      // levels to trace handed over
  size_t aRemplir_ = 0;   // the first batch with levels to trace whose filling is not taken
  size_t lotsVivants_ = 0;  // batches taken to fill with levels not traced yet
  int64_t pointsEnVol_ = 0;  // crossings of the levels taken, not handed over
};

void traceurCourbesNiveau::atelier::preparer() {
  const size_t nK = niveaux_.size();
  // Batches of levels whose crossings fit the buckets (at least one level to trace); the kept
  // levels take no room.
  int64_t total = 0;
  for (size_t ja = 0; ja < nK;) {
    size_t jb = ja, taille = 0;
    bool unATracer = false;
    while (jb < nK) {
      const size_t c = garde(jb) ? 0 : static_cast<size_t>(compte(jb));
      if (unATracer && taille + c > kTailleLot) break;
      unATracer = unATracer || !garde(jb);
      taille += c;
      ++jb;
    }
    lot l;
    l.ja = ja;
    l.jb = jb;
    l.premier = index_[ja];
    l.dernier = index_[jb - 1];
    l.debuts.assign(jb - ja + 1, 0);
    for (size_t j = ja; j < jb; ++j) {
      l.debuts[j - ja + 1] = l.debuts[j - ja] + (garde(j) ? 0 : static_cast<size_t>(compte(j)));
      if (garde(j)) continue;
      aTracer_.push_back(j);
      lotDe_.push_back(lots_.size());
      ++l.restants;
      total += compte(j);
    }
    lots_.push_back(std::move(l));
    ja = jb;
  }
  while (aRemplir_ < lots_.size() && lots_[aRemplir_].restants == 0) ++aRemplir_;

  const size_t n = std::max<size_t>(std::min<size_t>(t_.filsPour(total, kCroisementsParFil), aTracer_.size()), 1);
  nbFils_ = n;
  fentes_.resize(kAvanceParFil * n);
  for (size_t p = 0; p < std::min(fentes_.size(), aTracer_.size()); ++p) reserver(p);
  etats_.resize(n);
  for (etatTrace& e : etats_) {
    e.bloquees = t_.exclues_;
    e.points.reserve(kPointsLigne);
    e.aretes.reserve(kPointsLigne);
  }
  try {
    ouvriers_.reserve(n - 1);
    for (size_t f = 1; f < n; ++f) ouvriers_.emplace_back([this, f] { travailler(f); });
  } catch (const std::exception&) {
    // The threads started share the work, the calling one at least.
  }
}

void traceurCourbesNiveau::atelier::arreter() {
  {
    std::lock_guard<std::mutex> l(verrou_);
    arret_ = true;
  }
  travail_.notify_all();
  for (std::thread& o : ouvriers_) o.join();
  ouvriers_.clear();
}

bool traceurCourbesNiveau::atelier::prendre(tache& t, const size_t* attendu) {
  if (arret_.load(std::memory_order_relaxed)) return false;
  const size_t n = aTracer_.size();
  const bool remplissable = aRemplir_ < lots_.size() && lotsVivants_ < 2;
  auto prendreRemplir = [&] {
    t = {genreTache::remplir, aRemplir_};
    lots_[aRemplir_].pris = true;
    ++lotsVivants_;
    do ++aRemplir_;
    while (aRemplir_ < lots_.size() && lots_[aRemplir_].restants == 0);
    return true;
  };
  auto prendreTracer = [&] {
    t = {genreTache::tracer, prochain_};
    fentes_[prochain_ % fentes_.size()].etat = etatFente::pris;
    pointsEnVol_ += compte(aTracer_[prochain_]);
    ++prochain_;
    return true;
  };
  if (prochain_ >= n) return false;
  const lot& courant = lots_[lotDe_[prochain_]];
  if (attendu != nullptr) {
    // The level the receiver waits for, when no other thread took it, or its batch's filling.
    if (prochain_ != *attendu) return false;
    if (courant.pret) return prendreTracer();
    return !courant.pris && remplissable ? prendreRemplir() : false;
  }
  if (!courant.pret) return !courant.pris && remplissable ? prendreRemplir() : false;
  // The next batch filled ahead once the current one's levels are nearly all taken.
  const size_t finCourant = static_cast<size_t>(std::upper_bound(lotDe_.begin(), lotDe_.end(), lotDe_[prochain_]) - lotDe_.begin());
  if (remplissable && finCourant - prochain_ <= nbFils_) return prendreRemplir();
  const bool dansFenetre = prochain_ < remis_ + fentes_.size() &&
                           (prochain_ == remis_ || pointsEnVol_ + compte(aTracer_[prochain_]) <= kPointsEnAvance);
  if (dansFenetre) return prendreTracer();
  return remplissable ? prendreRemplir() : false;
}

void traceurCourbesNiveau::atelier::remplir(lot& l) {
  std::vector<int32_t> seaux;
  {
    std::lock_guard<std::mutex> v(verrou_);
    if (!seauxLibres_.empty()) {
      seaux = std::move(seauxLibres_.back());
      seauxLibres_.pop_back();
    }
  }
  const size_t nombre = l.jb - l.ja;
  seaux.resize(l.debuts[nombre]);
  // The bucket of each prepared level of the batch's span (-1: none; a kept level has no room).
  std::vector<int32_t> seauDe(static_cast<size_t>(l.dernier - l.premier) + 1, -1);
  for (size_t r = 0; r < nombre; ++r)
    if (l.debuts[r + 1] > l.debuts[r]) seauDe[static_cast<size_t>(index_[l.ja + r] - l.premier)] = static_cast<int32_t>(r);
  std::vector<size_t> position(l.debuts.begin(), l.debuts.end() - 1);
  const size_t nE = t_.plages_.size();
  for (size_t bloc = 0; bloc < t_.blocPremier_.size(); ++bloc) {
    if (t_.blocDernier_[bloc] < l.premier || t_.blocPremier_[bloc] > l.dernier) continue;
    const size_t borne = std::min(nE, (bloc + 1) << kBitsBloc);
    for (size_t e = bloc << kBitsBloc; e < borne; ++e) {
      const plageArete& r = t_.plages_[e];
      const int32_t a = std::max(r.premier, l.premier), b = std::min(r.dernier, l.dernier);
      if (a > b || bit(t_.exclues_, static_cast<int>(e))) continue;
      for (int32_t k = a; k <= b; ++k) {
        const int32_t s = seauDe[static_cast<size_t>(k - l.premier)];
        if (s >= 0) seaux[position[static_cast<size_t>(s)]++] = static_cast<int32_t>(e);
      }
    }
  }
  l.seaux = std::move(seaux);
}

void traceurCourbesNiveau::atelier::executer(const tache& t, etatTrace& e, std::unique_lock<std::mutex>& verrou) {
  verrou.unlock();
  bool fait = false, memoire = false;
  try {
    if (t.genre == genreTache::remplir) {
      remplir(lots_[t.numero]);
      fait = true;
    } else {
      const size_t j = aTracer_[t.numero];
      const lot& l = lots_[lotDe_[t.numero]];
      const size_t r = j - l.ja;
      fait = t_.tracerNiveau(e, niveaux_[j].z, index_[j], l.seaux.data() + l.debuts[r], l.debuts[r + 1] - l.debuts[r],
                             fentes_[t.numero % fentes_.size()].lignes, arret_);
    }
  } catch (const std::bad_alloc&) {
    memoire = true;
  }
  verrou.lock();
  if (memoire) {
    echec_ = true;
    arret_ = true;
  } else if (fait && t.genre == genreTache::remplir) {
    lots_[t.numero].pret = true;
  } else if (fait) {
    fentes_[t.numero % fentes_.size()].etat = etatFente::trace;
    lot& l = lots_[lotDe_[t.numero]];
    if (--l.restants == 0) {
      // Its buckets serve a later batch: two batches' buckets at most at any time.
      --lotsVivants_;
      if (seauxLibres_.size() + lotsVivants_ < 2) seauxLibres_.push_back(std::move(l.seaux));
      l.seaux = {};
    }
  }
  travail_.notify_all();
  remise_.notify_all();
}

void traceurCourbesNiveau::atelier::travailler(size_t fil) {
  std::unique_lock<std::mutex> verrou(verrou_);
  while (!arret_.load(std::memory_order_relaxed) && prochain_ < aTracer_.size()) {
    tache t;
    if (prendre(t, nullptr)) executer(t, etats_[fil], verrou);
    else travail_.wait(verrou);
  }
}

int traceurCourbesNiveau::atelier::remettre(recepteurCourbes& recepteur) {
  size_t p = 0;  // the position of the next level to trace
  for (size_t j = 0; j < niveaux_.size(); ++j) {
    const int32_t k = index_[j];
    if (p >= aTracer_.size() || aTracer_[p] != j) {
      // A kept level handed over again, and let go unless keeping.
      niveauGarde& g = t_.gardes_[static_cast<size_t>(k)];
      if (!t_.donnerNiveau(niveaux_[j], g, recepteur)) return 0;
      if (!t_.garder_) {
        t_.pointsGardes_ -= static_cast<int64_t>(g.points.size());
        g = niveauGarde{};
        t_.estGarde_[static_cast<size_t>(k) >> 6] &= ~(uint64_t{1} << (k & 63));
      }
      continue;
    }
    fente& f = fentes_[p % fentes_.size()];
    {
      std::unique_lock<std::mutex> verrou(verrou_);
      while (f.etat != etatFente::trace) {
        if (echec_) return -1;
        tache t;
        if (prendre(t, &p)) executer(t, etats_[0], verrou);
        else remise_.wait(verrou);
      }
    }
    if (!t_.donnerNiveau(niveaux_[j], f.lignes, recepteur)) return 0;
    // Kept when there is room for it (its crossings bound its points).
    if (t_.garder_ && t_.pointsGardes_ + compte(j) <= kMaxPointsGardes) {
      niveauGarde& g = t_.gardes_[static_cast<size_t>(k)];
      g = std::move(f.lignes);
      f.lignes = niveauGarde{};
      poser(t_.estGarde_, static_cast<size_t>(k));
      t_.pointsGardes_ += static_cast<int64_t>(g.points.size());
    } else if (f.lignes.points.capacity() > kPointsParFente) {
      f.lignes = niveauGarde{};
    }
    if (p + fentes_.size() < aTracer_.size()) reserver(p + fentes_.size());
    {
      std::lock_guard<std::mutex> verrou(verrou_);
      f.etat = etatFente::libre;
      pointsEnVol_ -= compte(j);
      remis_ = ++p;
    }
    travail_.notify_all();
  }
  return 1;
}

int traceurCourbesNiveau::tracerIndexes(const std::vector<niveauCourbe>& niveaux, const std::vector<int32_t>& index,
                                         recepteurCourbes& recepteur) {
  atelier a(*this, niveaux, index);
  a.preparer();
  return a.remettre(recepteur);
}
