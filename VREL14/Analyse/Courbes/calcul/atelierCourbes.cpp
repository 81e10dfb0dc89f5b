// The workshop of the contour engine: see atelierCourbes.h.
#include "Analyse/Courbes/calcul/atelierCourbes.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// Bucket entries of the batches filled at once (8 MB), batches filled ahead per thread, and
// entries of a batch at least: several threads fill small batches side by side, one thread alone
// large ones (a batch reads every block of edges its levels cross).
constexpr size_t kEntreesLots = size_t{1} << 21;
constexpr size_t kLotsParFil = 2;
constexpr size_t kMinEntreesLot = size_t{1} << 17;
// Crossings a thread traces at once at least (whole levels of one batch).
constexpr int64_t kCroisementsParTache = 16'000;
// Runs of levels a thread may have traced or be tracing ahead of the receiver, and crossings
// (points, 16 bytes each) of the levels taken ahead of the one the receiver waits for.
constexpr size_t kTachesParFil = 2;
constexpr int64_t kPointsEnAvance = 2'000'000;
constexpr size_t kMaxFentes = 4096;
// A slot keeps its memory for the next level up to this many points.
constexpr size_t kPointsParFente = size_t{1} << 16;
// Points of a line whose sides each thread has room for at once.
constexpr size_t kPointsLigne = 4096;
// Crossings worth a thread of their own: below, starting it costs about what it saves.
constexpr int64_t kCroisementsParFil = 250'000;

}  // namespace

void atelierCourbes::preparer() {
  const size_t nK = niveaux_.size();
  int64_t total = 0;
  std::vector<size_t> aTracer;
  for (size_t j = 0; j < nK; ++j)
    if (!garde(j)) {
      total += compte(j);
      aTracer.push_back(j);
    }
  const size_t n = std::max<size_t>(std::min<size_t>(t_.filsPour(total, kCroisementsParFil), aTracer.size()), 1);
  nbFils_ = n;
  maxVivants_ = kLotsParFil * n;
  const size_t tailleLot = std::max(kMinEntreesLot, kEntreesLots / maxVivants_);
  // Batches of levels whose crossings fit the buckets (at least one level to trace); the kept
  // levels take no room.
  for (size_t ja = 0; ja < nK;) {
    size_t jb = ja, taille = 0;
    bool unATracer = false;
    while (jb < nK) {
      const size_t c = garde(jb) ? 0 : static_cast<size_t>(compte(jb));
      if (unATracer && taille + c > tailleLot) break;
      unATracer = unATracer || !garde(jb);
      taille += c;
      ++jb;
    }
    lot l;
    l.ja = ja;
    l.jb = jb;
    l.p0 = lotDe_.size();
    l.premier = index_[ja];
    l.dernier = index_[jb - 1];
    l.debuts.assign(jb - ja + 1, 0);
    for (size_t j = ja; j < jb; ++j) {
      l.debuts[j - ja + 1] = l.debuts[j - ja] + (garde(j) ? 0 : static_cast<size_t>(compte(j)));
      if (garde(j)) continue;
      lotDe_.push_back(lots_.size());
      ++l.restants;
    }
    lots_.push_back(std::move(l));
    ja = jb;
  }
  aTracer_ = std::move(aTracer);
  while (aRemplir_ < lots_.size() && lots_[aRemplir_].restants == 0) ++aRemplir_;

  // The ring holds kTachesParFil runs of levels a thread, as many levels as that takes (no more
  // than there are).
  const int64_t parNiveau = aTracer_.empty() ? 1 : std::max<int64_t>(total / static_cast<int64_t>(aTracer_.size()), 1);
  niveauxParTache_ = static_cast<size_t>(std::max<int64_t>(kCroisementsParTache / parNiveau, 1));
  fentes_.resize(std::max<size_t>(std::min({kMaxFentes, kTachesParFil * n * niveauxParTache_, aTracer_.size()}), 1));
  etats_.resize(n);
  for (etatTrace& e : etats_) {
    e.bloquees = t_.exclues_;
    e.aretes.reserve(kPointsLigne);
  }
  try {
    ouvriers_.reserve(n - 1);
    for (size_t f = 1; f < n; ++f) ouvriers_.emplace_back([this, f] { travailler(f); });
  } catch (const std::exception&) {
    // The threads started share the work, the calling one at least.
  }
}

void atelierCourbes::arreter() {
  {
    std::lock_guard<std::mutex> l(verrou_);
    arret_ = true;
  }
  travail_.notify_all();
  for (std::thread& o : ouvriers_) o.join();
  ouvriers_.clear();
}

bool atelierCourbes::prendreRemplir(tache& t) {
  if (aRemplir_ >= lots_.size() || lotsVivants_ >= maxVivants_) return false;
  t = {genreTache::remplir, aRemplir_, aRemplir_ + 1};
  lots_[aRemplir_].pris = true;
  ++lotsVivants_;
  do ++aRemplir_;
  while (aRemplir_ < lots_.size() && lots_[aRemplir_].restants == 0);
  return true;
}

bool atelierCourbes::prendreTracer(tache& t) {
  const size_t n = aTracer_.size();
  if (prochain_ >= n || !lots_[lotDe_[prochain_]].pret) return false;
  const size_t lotCourant = lotDe_[prochain_];
  size_t fin = prochain_;
  int64_t croisements = 0;
  while (fin < n && lotDe_[fin] == lotCourant && fin < remis_ + fentes_.size() && croisements < kCroisementsParTache) {
    const int64_t c = compte(aTracer_[fin]);
    // The level the receiver waits for is always taken; others as the points ahead allow.
    if (fin != remis_ && pointsEnVol_ + c > kPointsEnAvance) break;
    pointsEnVol_ += c;
    croisements += c;
    fentes_[fin % fentes_.size()].etat = etatFente::pris;
    ++fin;
  }
  if (fin == prochain_) return false;
  t = {genreTache::tracer, prochain_, fin};
  prochain_ = fin;
  return true;
}

bool atelierCourbes::prendre(tache& t, const size_t* attendu) {
  if (arret_.load(std::memory_order_relaxed) || prochain_ >= aTracer_.size()) return false;
  const lot& courant = lots_[lotDe_[prochain_]];
  if (attendu != nullptr && prochain_ == *attendu) {
    // The level the receiver waits for, when nobody has it, or its batch's filling.
    if (courant.pret) return prendreTracer(t);
    return !courant.pris && prendreRemplir(t);
  }
  // Batches filled ahead while fewer levels are ready than the threads take in one round.
  const size_t prets = (aRemplir_ < lots_.size() ? lots_[aRemplir_].p0 : aTracer_.size()) - prochain_;
  if (prets < nbFils_ * niveauxParTache_ && prendreRemplir(t)) return true;
  return prendreTracer(t) || prendreRemplir(t);
}

void atelierCourbes::remplir(lot& l) {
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
    if (l.debuts[r + 1] > l.debuts[r])
      seauDe[static_cast<size_t>(index_[l.ja + r] - l.premier)] = static_cast<int32_t>(r);
  std::vector<size_t> position(l.debuts.begin(), l.debuts.end() - 1);
  const size_t nE = t_.plages_.size();
  for (size_t bloc = 0; bloc < t_.blocPremier_.size(); ++bloc) {
    if (t_.blocDernier_[bloc] < l.premier || t_.blocPremier_[bloc] > l.dernier) continue;
    const size_t borne = std::min(nE, (bloc + 1) << traceurCourbesNiveau::kBitsBloc);
    for (size_t e = bloc << traceurCourbesNiveau::kBitsBloc; e < borne; ++e) {
      const traceurCourbesNiveau::plageArete& r = t_.plages_[e];
      const int32_t a = std::max(r.premier, l.premier), b = std::min(r.dernier, l.dernier);
      if (a > b || traceurCourbesNiveau::bit(t_.exclues_, static_cast<int>(e))) continue;
      for (int32_t k = a; k <= b; ++k) {
        const int32_t s = seauDe[static_cast<size_t>(k - l.premier)];
        if (s >= 0) seaux[position[static_cast<size_t>(s)]++] = static_cast<int32_t>(e);
      }
    }
  }
  l.seaux = std::move(seaux);
}

void atelierCourbes::executer(const tache& t, etatTrace& e, std::unique_lock<std::mutex>& verrou) {
  verrou.unlock();
  size_t faits = 0;  // levels traced
  bool memoire = false;
  try {
    if (t.genre == genreTache::remplir) {
      remplir(lots_[t.debut]);
    } else {
      const lot& l = lots_[lotDe_[t.debut]];
      for (size_t p = t.debut; p < t.fin; ++p, ++faits) {
        const size_t j = aTracer_[p], r = j - l.ja;
        if (!t_.tracerNiveau(e, niveaux_[j].z, index_[j], l.seaux.data() + l.debuts[r], l.debuts[r + 1] - l.debuts[r],
                             fentes_[p % fentes_.size()].lignes, arret_))
          break;
      }
    }
  } catch (const std::bad_alloc&) {
    memoire = true;
  }
  verrou.lock();
  bool pourAppelant = false;  // what the calling thread may wait for
  // The threads woken: all when a batch's levels become ready or the work stops, one when a
  // batch's buckets come free for the next, none otherwise (a thread done with its levels takes
  // the next ones itself).
  int aReveiller = 0;
  if (memoire) {
    echec_ = true;
    arret_ = true;
    pourAppelant = true;
    aReveiller = 2;
  } else if (t.genre == genreTache::remplir) {
    lots_[t.debut].pret = true;
    pourAppelant = true;
    aReveiller = 2;
  } else {
    for (size_t p = t.debut; p < t.debut + faits; ++p) fentes_[p % fentes_.size()].etat = etatFente::trace;
    pourAppelant = faits > 0 && t.debut == remis_;
    lot& l = lots_[lotDe_[t.debut]];
    l.restants -= faits;
    if (l.restants == 0) {
      // Its buckets serve a later batch.
      --lotsVivants_;
      if (seauxLibres_.size() + lotsVivants_ < maxVivants_) seauxLibres_.push_back(std::move(l.seaux));
      l.seaux = {};
      aReveiller = 1;
    }
  }
  if (aReveiller == 2)
    travail_.notify_all();
  else if (aReveiller == 1)
    travail_.notify_one();
  if (pourAppelant && attente_) remise_.notify_one();
}

void atelierCourbes::travailler(size_t fil) {
  std::unique_lock<std::mutex> verrou(verrou_);
  while (!arret_.load(std::memory_order_relaxed) && prochain_ < aTracer_.size()) {
    tache t;
    if (prendre(t, nullptr))
      executer(t, etats_[fil], verrou);
    else
      travail_.wait(verrou);
  }
}

int atelierCourbes::remettre(recepteurCourbes& recepteur) {
  size_t p = 0;  // the position of the next level to trace
  for (size_t j = 0; j < niveaux_.size(); ++j) {
    const int32_t k = index_[j];
    if (p >= aTracer_.size() || aTracer_[p] != j) {
      // A kept level handed over again, and let go unless keeping.
      niveauGarde& g = gardees_->lignes_[static_cast<size_t>(k)];
      if (!t_.donnerNiveau(niveaux_[j], g, recepteur)) return 0;
      if (!garder_) {
        gardees_->points_ -= static_cast<int64_t>(g.points.size());
        g = niveauGarde{};
        gardees_->estGarde_[static_cast<size_t>(k) >> 6] &= ~(uint64_t{1} << (k & 63));
      }
      continue;
    }
    fente& f = fentes_[p % fentes_.size()];
    {
      std::unique_lock<std::mutex> verrou(verrou_);
      while (f.etat != etatFente::trace) {
        if (echec_) return -1;
        tache t;
        if (prendre(t, &p)) {
          executer(t, etats_[0], verrou);
          continue;
        }
        attente_ = true;
        remise_.wait(verrou);
        attente_ = false;
      }
    }
    if (!t_.donnerNiveau(niveaux_[j], f.lignes, recepteur)) return 0;
    // Kept when there is room for it (its crossings bound its points).
    if (garder_ && gardees_->points_ + compte(j) <= traceurCourbesNiveau::kMaxPointsGardes) {
      niveauGarde& g = gardees_->lignes_[static_cast<size_t>(k)];
      g = std::move(f.lignes);
      f.lignes = niveauGarde{};
      traceurCourbesNiveau::poser(gardees_->estGarde_, static_cast<size_t>(k));
      gardees_->points_ += static_cast<int64_t>(g.points.size());
    } else if (const size_t c = f.lignes.points.capacity();
               c > kPointsParFente || c > 4 * f.lignes.points.size() + 256) {
      // Let go when large, or much larger than the level it held: what the slots keep stays near
      // the lines of the levels in the ring.
      f.lignes = niveauGarde{};
    }
    {
      std::lock_guard<std::mutex> verrou(verrou_);
      f.etat = etatFente::libre;
      pointsEnVol_ -= compte(j);
      remis_ = ++p;
    }
    // Its slot and its points free: room for one more run of levels.
    travail_.notify_one();
  }
  return 1;
}
