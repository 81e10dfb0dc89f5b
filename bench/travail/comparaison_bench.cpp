// The whole jobs beside the tool a user would pick for the same work, each a process of its own,
// run in pairs one after the other (the machine's load moves both alike); the ratio printed is
// the median of the pairs' ratios, the load average beside it.
//  - TravailContreCgal: the whole terrain job (TriangulFXYZ, 3DTRITN, POSTVREL every 10 m,
//    SAVEAS) against CGAL's Delaunay triangulation of the same point file (cgal_trianguler,
//    built where CGAL is installed).
//  - CourbesGrilleContreGdal: grids of a million heights (the relief every 250 m, a smooth
//    surface, the Jacksboro fault's elevation model, the smooth one with holes and its nodes
//    shuffled) triangulated and their contour lines every 10 m drawn (TriangulFXYZ, POSTVREL)
//    against gdal_contour on the same grids.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/dxfvalue.h"
#include "dxf/groupcode.h"
#include "dxf/tagwriter.h"
#include "execution.h"
#include "grilleReelle.h"
#include "terrainReel.h"

namespace {

const std::string kReliefs = std::string(ZR_SOURCE_DIR) + "/tests/data/terrain/tb_grid_11k.xyz";

void ecrire(const std::string& chemin, const std::string& texte) { std::ofstream(chemin) << texte; }

// Pairs run for each ratio.
constexpr int kPaires = 3;

// The job's phases, one line each of its time journal.
const char* const kPhasesTravail[] = {"triangulfxyz", "3dtritn", "postvrel", "save"};

// The processor time of this process so far (user and system).
double cpuProcessus() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The processor time the kernel takes to give `mo` MB of new memory and have it written once, as
// a phase that keeps what it makes in new memory must: in huge pages, as the program's heap is.
double memoireNeuve(double mo) {
  const size_t octets = static_cast<size_t>(std::max(mo, 0.0) * 1024 * 1024);
  if (octets == 0) return 0.0;
  const double debut = cpuProcessus();
  void* p = mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return 0.0;
  madvise(p, octets, MADV_HUGEPAGE);
  std::memset(p, 1, octets);
  benchmark::DoNotOptimize(p);
  const double secondes = cpuProcessus() - debut;
  munmap(p, octets);
  return secondes;
}

// The processor time of `lectures` reads at places drawn at random in `mo` MB (memory already
// there): what reading a model's values in an order that is not theirs costs at least.
double lecturesAuHasard(double mo, size_t lectures) {
  const size_t n = std::max<size_t>(static_cast<size_t>(std::max(mo, 0.0) * 1024 * 1024 / 8), 1);
  std::vector<uint64_t> valeurs(n, 1);
  const double debut = cpuProcessus();
  uint64_t x = 88172645463325252ull, somme = 0;
  for (size_t i = 0; i < lectures; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    somme += valeurs[x % n];
  }
  benchmark::DoNotOptimize(somme);
  return cpuProcessus() - debut;
}

// The time to write the bytes of the saved drawing to a new file of the folder and make them
// durable as SAVE does before putting the drawing in place (past the page cache where the file
// system allows it, pieces of 8 MB, then fsync): the disk's floor under SAVE, elapsed; `cpu`
// receives the processor time it took. Reading the drawing's bytes is not counted.
double ecritureDurable(const std::string& dossier, const std::string& source, double& cpu) {
  cpu = 0.0;
  constexpr size_t kBloc = 4096, kMorceau = size_t(8) << 20;
  const int in = open(source.c_str(), O_RDONLY);
  const std::string copie = dossier + "/plancher.dxf";
  const int out = open(copie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_DIRECT, 0644);
  void* memoire = nullptr;
  if (in < 0 || out < 0 || posix_memalign(&memoire, kBloc, kMorceau) != 0) {
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    return 0.0;
  }
  char* tampon = static_cast<char*>(memoire);
  double secondes = 0.0;
  bool direct = true;
  for (;;) {
    size_t lus = 0;
    for (ssize_t k; lus < kMorceau && (k = read(in, tampon + lus, kMorceau - lus)) > 0;) lus += static_cast<size_t>(k);
    if (lus == 0) break;
    const auto debut = std::chrono::steady_clock::now();
    const double debutCpu = cpuProcessus();
    // The last bytes, not a whole block, through the page cache.
    if (lus % kBloc != 0 && direct) {
      fcntl(out, F_SETFL, fcntl(out, F_GETFL) & ~O_DIRECT);
      direct = false;
    }
    for (size_t ecrits = 0; ecrits < lus;) {
      const ssize_t k = write(out, tampon + ecrits, lus - ecrits);
      if (k <= 0) break;
      ecrits += static_cast<size_t>(k);
    }
    cpu += cpuProcessus() - debutCpu;
    secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  }
  const auto debut = std::chrono::steady_clock::now();
  const double debutCpu = cpuProcessus();
  fsync(out);
  cpu += cpuProcessus() - debutCpu;
  secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  close(out);
  // The drawing's pages read here are not left to the next runs to reclaim.
  posix_fadvise(in, 0, 0, POSIX_FADV_DONTNEED);
  close(in);
  std::free(memoire);
  std::filesystem::remove(copie);
  return secondes;
}

// A sink that gives the same megabyte again and again: formatting alone, no memory made.
class TamponRecycle : public zr::dxf::TagSink {
 public:
  bool refill(char*, size_t, char*& begin, char*& limit) override {
    begin = tampon_.data();
    limit = begin + tampon_.size();
    return true;
  }

 private:
  std::vector<char> tampon_ = std::vector<char>(size_t(1) << 20);
};

// One tag of the file, its value read back as the writer had it.
struct TagLu {
  int code = 0;
  zr::dxf::TagKind genre = zr::dxf::TagKind::String;
  double reel = 0.0;
  int64_t entier = 0;
  uint64_t handle = 0;
  std::string_view texte;        // a string, or a handle that is not one
  size_t octets = 0, debut = 0;  // a binary chunk: its bytes in the batch's own
};

// The processor time of formatting every tag of the saved drawing `source` again, into memory,
// by the writer's own means (`zr::dxf::TagWriter`: group codes from its table, reals by
// `formatDouble`, whole numbers by `std::to_chars`, binary chunks from its table of hexadecimal
// pairs, texts and handles as it writes them), one thread, without the database: what no text
// writer of that file escapes, however it gets its values. Reading the file and reading its
// values back are not counted. -1 when the file cannot be read.
double formatageFichier(const std::string& source) {
  using zr::dxf::TagKind;
  const int in = open(source.c_str(), O_RDONLY);
  if (in < 0) return -1.0;
  constexpr size_t kMorceau = size_t(8) << 20;
  std::vector<char> texte;
  std::vector<TagLu> lot;
  std::vector<uint8_t> binaire;
  TamponRecycle tampon;
  zr::dxf::TagWriter tags(tampon);
  double cpu = 0.0;
  size_t garde = 0;  // bytes of an unfinished pair carried to the next piece
  for (bool fin = false; !fin;) {
    texte.resize(garde + kMorceau);
    const ssize_t lus = read(in, texte.data() + garde, kMorceau);
    fin = lus <= 0;
    const size_t taille = garde + static_cast<size_t>(std::max<ssize_t>(lus, 0));
    lot.clear();
    binaire.clear();
    // Whole pairs of lines: the code, then the value.
    const char* p = texte.data();
    const char* const bout = texte.data() + taille;
    auto ligne = [&](const char*& q, std::string_view& l) {
      const char* nl = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(bout - q)));
      if (nl == nullptr) return false;
      l = std::string_view(q, static_cast<size_t>(nl - q));
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      q = nl + 1;
      return true;
    };
    for (;;) {
      const char* q = p;
      std::string_view codeTexte, valeur;
      if (!ligne(q, codeTexte) || !ligne(q, valeur)) break;
      p = q;
      TagLu t;
      int64_t code = 0;
      if (!zr::dxf::parseInteger(codeTexte, -32768, 32767, code)) continue;
      t.code = static_cast<int>(code);
      t.genre = zr::dxf::tagKindOf(t.code);
      switch (t.genre) {
        case TagKind::Double:
          if (!zr::dxf::parseDouble(valeur, t.reel)) t.genre = TagKind::String;
          break;
        case TagKind::Int16:
        case TagKind::Int32:
        case TagKind::Int64:
        case TagKind::Bool:
          if (!zr::dxf::parseInteger(valeur, INT64_MIN, INT64_MAX, t.entier)) t.genre = TagKind::String;
          break;
        case TagKind::Handle:
          if (!zr::dxf::parseHandle(valeur, t.handle)) t.genre = TagKind::String;
          break;
        case TagKind::Binary:
          t.debut = binaire.size();
          if (!zr::dxf::parseBinary(valeur, binaire)) t.genre = TagKind::String;
          t.octets = binaire.size() - t.debut;
          break;
        default:
          t.genre = TagKind::String;
          break;
      }
      if (t.genre == TagKind::String) t.texte = valeur;
      lot.push_back(t);
    }
    const double debut = cpuProcessus();
    for (const TagLu& t : lot) {
      switch (t.genre) {
        case TagKind::Double: tags.real(t.code, t.reel); break;
        case TagKind::Int16:
        case TagKind::Int32:
        case TagKind::Int64:
        case TagKind::Bool: tags.integer(t.code, t.entier); break;
        case TagKind::Handle: tags.handle(t.code, t.handle); break;
        case TagKind::Binary: tags.binary(t.code, binaire.data() + t.debut, t.octets); break;
        default: tags.string(t.code, t.texte); break;
      }
    }
    cpu += cpuProcessus() - debut;
    garde = static_cast<size_t>(bout - p);
    std::memmove(texte.data(), p, garde);
  }
  posix_fadvise(in, 0, 0, POSIX_FADV_DONTNEED);
  close(in);
  return cpu;
}

// The goal is the job's whole process over CGAL's whole process on the same points, run in pairs
// one after the other: `rapport` (elapsed) and `rapport_cpu` (processor time), medians of the
// pairs' ratios, with `charge` and `charge_max`, the load average when each pair started. The
// job's phases from its time journal (`*_cpu`, medians) and each over CGAL's whole process
// (`part_*`), each with its floor beside it (`plancher_*`, see below), and the ratio the job's
// floor sets (`rapport_plancher`, `rapport_plancher_cpu`). The job run once more in each pair on
// one processor (`travail_un_fil_cpu`, `rapport_un_fil_cpu` over CGAL's process): the processor
// time it cannot go below with threads, which only add to it. Kept as a note:
// `rapport_triangulation`, the job's elapsed time over CGAL's triangulation alone (its own clock).
void TravailContreCgal(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string dossier = "/tmp/zrbench_paires_" + std::to_string(n);
  std::filesystem::create_directories(dossier);
  if (!std::filesystem::exists(dossier + "/points.xyz"))
    zrbench::ecrireFichierXyz(dossier + "/points.xyz", zrbench::pointsTerrainReel(n, 101, kReliefs));
  const std::string cgal = std::string(ZR_BINARY_DIR) + "/bin/cgal_trianguler";
  if (!std::filesystem::exists(cgal)) {
    state.SkipWithError("cgal_trianguler absent: CGAL (libcgal-dev) was not found when configuring");
    return;
  }
  // The job of bench_travail's Travail, in one script.
  ecrire(dossier + "/travail.scr",
         "TriangulFXYZ\npoints.xyz\n3DTRITN\nMNT\n\n\nPOSTVREL\ndlg set 1122 10\ndlg ok\nSAVEAS travail.dxf\n");
  std::vector<double> rapports, rapportsTriangulation, rapportsCpu, travail, travailCpu, peer, peerCpu, triangulation,
      pics, picsCgal, charges, plancherSave, plancherEcritureCpu, plancherFormatageCpu, plancherTravail, plancherTravailCpu, rapportsPlancher,
      rapportsPlancherCpu, unFilCpu, unFilS, rapportsUnFilCpu;
  std::vector<double> phases[4], planchers[4];
  bool reussi = true;
  for (auto _ : state) {
    for (int k = 0; k < kPaires && reussi; ++k) {
      std::filesystem::remove(dossier + "/travail.dxf");
      std::filesystem::remove(dossier + "/travail_temps.txt");
      charges.push_back(chargeMachine());
      const Execution job =
          lancer(dossier, {"--script", "travail.scr", "--journal-temps", "travail_temps.txt"}, "travail.txt");
      const Execution c = lancerProgramme(cgal, dossier, {"points.xyz"}, "cgal.txt");
      std::filesystem::remove(dossier + "/travail.dxf");
      const Execution seul = lancer(dossier, {"--script", "travail.scr"}, "travail_un_fil.txt", false, {},
                                    processeurPourUnFil());
      size_t lus = 0, faces = 0;
      double lecture = 0, tri = 0;
      std::ifstream sortie(dossier + "/cgal.txt");
      const std::vector<Mesure> lignes = lignesDuJournal(dossier + "/travail_temps.txt");
      reussi = job.reussie && c.reussie && seul.reussie && (sortie >> lus >> faces >> lecture >> tri) && lus == static_cast<size_t>(n) &&
               lignes.size() == 4;
      if (!reussi) break;
      rapports.push_back(job.secondes / c.secondes);
      rapportsTriangulation.push_back(job.secondes / tri);
      rapportsCpu.push_back(job.cpu / c.cpu);
      unFilCpu.push_back(seul.cpu);
      unFilS.push_back(seul.secondes);
      rapportsUnFilCpu.push_back(seul.cpu / c.cpu);
      travail.push_back(job.secondes);
      travailCpu.push_back(job.cpu);
      peer.push_back(c.secondes);
      peerCpu.push_back(c.cpu);
      triangulation.push_back(tri);
      pics.push_back(job.picMo);
      picsCgal.push_back(c.picMo);
      for (size_t p = 0; p < 4; ++p) phases[p].push_back(lignes[p].cpu);
      // Each phase's floor, processor time: TriangulFXYZ, CGAL's whole process (reading the same
      // file and triangulating), or the phase itself where it is already below; 3DTRITN, the new
      // memory it holds (its peak's growth) given and written once; POSTVREL, the same for the
      // lines, and each edge's two heights read once in the model's memory (TriangulFXYZ's peak)
      // at places that follow the survey, not the memory; SAVE, the same for the memory it adds
      // (the terrain record), the file's bytes written again and made durable, and its tags
      // formatted again by the writer's own means (processor time only: threads share it). The
      // memory first: after the file's copy the kernel would have its pages to reclaim.
      const double memoire3dtritn = memoireNeuve(lignes[1].picMo - lignes[0].picMo);
      const double memoirePostvrel = memoireNeuve(lignes[2].picMo - lignes[1].picMo);
      const double memoireSave = memoireNeuve(lignes[3].picMo - lignes[2].picMo);
      const double lectures = lecturesAuHasard(lignes[0].picMo, 6 * static_cast<size_t>(n));
      double ecritureCpu = 0.0;
      const double ecriture = ecritureDurable(dossier, dossier + "/travail.dxf", ecritureCpu);
      const double formatage = std::max(formatageFichier(dossier + "/travail.dxf"), 0.0);
      const double plancher[4] = {std::min(c.cpu, lignes[0].cpu), memoire3dtritn, memoirePostvrel + lectures,
                                  memoireSave + ecritureCpu + formatage};
      for (size_t p = 0; p < 4; ++p) planchers[p].push_back(plancher[p]);
      plancherSave.push_back(ecriture);
      plancherEcritureCpu.push_back(ecritureCpu);
      plancherFormatageCpu.push_back(formatage);
      const double totalCpu = plancher[0] + plancher[1] + plancher[2] + plancher[3];
      // Elapsed: the phases but SAVE run on one thread; SAVE's own floor is the disk's.
      const double total =
          std::min(c.secondes, lignes[0].secondes) + plancher[1] + plancher[2] + memoireSave + ecriture;
      plancherTravailCpu.push_back(totalCpu);
      plancherTravail.push_back(total);
      rapportsPlancherCpu.push_back(totalCpu / c.cpu);
      rapportsPlancher.push_back(total / c.secondes);
    }
    state.SetIterationTime(mediane(travail));
  }
  if (!reussi) {
    state.SkipWithError("a run failed: see the logs in /tmp/zrbench_paires_*");
    return;
  }
  // The goal: the job's whole process against CGAL's whole process (reading the file and
  // triangulating), elapsed and processor time (user and system), with the load beside them.
  state.counters["rapport"] = mediane(rapports);
  state.counters["rapport_cpu"] = mediane(rapportsCpu);
  state.counters["charge"] = mediane(charges);
  state.counters["charge_max"] = *std::max_element(charges.begin(), charges.end());
  state.counters["travail_s"] = mediane(travail);
  state.counters["travail_cpu"] = mediane(travailCpu);
  state.counters["cgal_s"] = mediane(peer);
  state.counters["cgal_cpu"] = mediane(peerCpu);
  // The job on one processor: the processor time threads cannot bring it below.
  state.counters["travail_un_fil_cpu"] = mediane(unFilCpu);
  state.counters["travail_un_fil_s"] = mediane(unFilS);
  state.counters["rapport_un_fil_cpu"] = mediane(rapportsUnFilCpu);
  // Where the job's time goes, against CGAL's whole process.
  for (size_t p = 0; p < 4; ++p) {
    state.counters[std::string(kPhasesTravail[p]) + "_cpu"] = mediane(phases[p]);
    state.counters[std::string("part_") + kPhasesTravail[p]] = mediane(phases[p]) / mediane(peerCpu);
  }
  // The floors: what each phase cannot go below on this machine (processor time, `plancher_*`),
  // SAVE's elapsed floor (`plancher_save_s`), the whole job's, and the job's floor over CGAL's
  // process (`rapport_plancher`, `rapport_plancher_cpu`): the ratio the job cannot go below.
  for (size_t p = 0; p < 4; ++p) state.counters[std::string("plancher_") + kPhasesTravail[p]] = mediane(planchers[p]);
  state.counters["plancher_save_s"] = mediane(plancherSave);
  state.counters["plancher_save_ecriture_cpu"] = mediane(plancherEcritureCpu);
  state.counters["plancher_save_formatage_cpu"] = mediane(plancherFormatageCpu);
  state.counters["plancher_travail_s"] = mediane(plancherTravail);
  state.counters["plancher_travail_cpu"] = mediane(plancherTravailCpu);
  state.counters["rapport_plancher"] = mediane(rapportsPlancher);
  state.counters["rapport_plancher_cpu"] = mediane(rapportsPlancherCpu);
  // A note: against CGAL's triangulation alone (its own clock, the file already read).
  state.counters["rapport_triangulation"] = mediane(rapportsTriangulation);
  state.counters["cgal_triangulation_s"] = mediane(triangulation);
  state.counters["pic_Mo"] = *std::max_element(pics.begin(), pics.end());
  state.counters["cgal_pic_Mo"] = *std::max_element(picsCgal.begin(), picsCgal.end());
}

// The grids set beside gdal_contour (state.range(0)).
struct GrilleComparee {
  const char* nom;
  const char* description;
};
constexpr GrilleComparee kGrilles[] = {
    {"dense", "the relief every 250 m: 1,158 x 876 = 1,014,408 nodes"},
    {"lisse", "a smooth surface every 30 m: 996 x 1,000 = 996,000 nodes"},
    {"jacksboro", "the Jacksboro fault's elevation model every 30 m: 1,000 x 1,058 = 1,058,000 nodes"},
    {"lisse_trouee", "the smooth surface with lakes and a notch, its nodes in an order drawn at random"},
};

// Writes the grid's two files in `dossier` (once); false when they could not be.
bool ecrireGrilleComparee(int quelle, const std::string& dossier) {
  if (std::filesystem::exists(dossier + "/grille.asc") && std::filesystem::exists(dossier + "/grille.xyz")) return true;
  if (quelle == 2) {
    // Read from matplotlib's sample data by numpy.
    const std::string commande = "/usr/bin/python3 " + std::string(ZR_SOURCE_DIR) +
                                 "/bench/travail/grille_jacksboro.py " + dossier + " > " + dossier + "/ecriture.txt 2>&1";
    return std::system(commande.c_str()) == 0;
  }
  zrbench::grilleHauteurs g;
  unsigned melange = 0;
  if (quelle == 0) {
    g = zrbench::grilleTerrainReel(250.0, kReliefs);
  } else {
    g = zrbench::grilleLisse(996, 1000, 30.0);
    if (quelle == 3) {
      zrbench::trouerGrille(g);
      melange = 106;
    }
  }
  return g.nx > 0 && zrbench::ecrireGrilleXyz(dossier + "/grille.xyz", g, melange) &&
         zrbench::ecrireGrilleAsc(dossier + "/grille.asc", g);
}

// A grid's heights triangulated and contoured every 10 m by the program (TriangulFXYZ, POSTVREL,
// the lines drawn, not saved) beside gdal_contour -i 10 on the same nodes (to a shapefile), in
// pairs (ZRBENCH_PAIRES, 5 by default): the medians of the pairs' ratios of elapsed time
// (`rapport`), processor time (`rapport_cpu`) and peak memory (`rapport_memoire`), the load
// beside them.
void CourbesGrilleContreGdal(benchmark::State& state) {
  const int quelle = static_cast<int>(state.range(0));
  state.SetLabel(kGrilles[quelle].nom);
  const std::string dossier = std::string("/tmp/zrbench_paires_grille_") + kGrilles[quelle].nom;
  std::filesystem::create_directories(dossier);
  if (!ecrireGrilleComparee(quelle, dossier)) {
    state.SkipWithError("grid files not written");
    return;
  }
  const std::string gdal = "/usr/bin/gdal_contour";
  if (!std::filesystem::exists(gdal)) {
    state.SkipWithError("gdal_contour absent: install gdal-bin");
    return;
  }
  ecrire(dossier + "/courbes.scr", "TriangulFXYZ\ngrille.xyz\nPOSTVREL\ndlg set 1122 10\ndlg ok\n");
  const char* paires = std::getenv("ZRBENCH_PAIRES");
  const int nPaires = paires != nullptr && std::atoi(paires) > 0 ? std::atoi(paires) : 5;
  std::vector<double> rapports, rapportsMemoire, rapportsCpu, nous, nousCpu, eux, euxCpu, pics, picsGdal, charges;
  bool reussi = true;
  for (auto _ : state) {
    for (int k = 0; k < nPaires && reussi; ++k) {
      charges.push_back(chargeMachine());
      const Execution z = lancer(dossier, {"--script", "courbes.scr"}, "courbes.txt");
      for (const char* ext : {".shp", ".shx", ".dbf", ".prj"}) std::filesystem::remove(dossier + "/courbes" + ext);
      const Execution g =
          lancerProgramme(gdal, dossier, {"-q", "-i", "10", "-a", "elev", "grille.asc", "courbes.shp"}, "gdal.txt");
      reussi = z.reussie && g.reussie;
      if (!reussi) break;
      rapports.push_back(z.secondes / g.secondes);
      rapportsMemoire.push_back(z.picMo / g.picMo);
      rapportsCpu.push_back(z.cpu / g.cpu);
      nous.push_back(z.secondes);
      nousCpu.push_back(z.cpu);
      eux.push_back(g.secondes);
      euxCpu.push_back(g.cpu);
      pics.push_back(z.picMo);
      picsGdal.push_back(g.picMo);
    }
    state.SetIterationTime(mediane(nous));
  }
  if (!reussi) {
    state.SkipWithError(("a run failed: see the logs in " + dossier).c_str());
    return;
  }
  state.counters["rapport"] = mediane(rapports);
  state.counters["rapport_cpu"] = mediane(rapportsCpu);
  state.counters["rapport_memoire"] = mediane(rapportsMemoire);
  state.counters["charge"] = mediane(charges);
  state.counters["charge_max"] = *std::max_element(charges.begin(), charges.end());
  state.counters["zurerev_s"] = mediane(nous);
  state.counters["zurerev_cpu"] = mediane(nousCpu);
  state.counters["gdal_s"] = mediane(eux);
  state.counters["gdal_cpu"] = mediane(euxCpu);
  state.counters["pic_Mo"] = *std::max_element(pics.begin(), pics.end());
  state.counters["gdal_pic_Mo"] = *std::max_element(picsGdal.begin(), picsGdal.end());
}

BENCHMARK(TravailContreCgal)->Arg(1000000)->ArgName("points")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
BENCHMARK(CourbesGrilleContreGdal)->DenseRange(0, 3)->ArgName("grille")->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace
