// French texts of the system's error numbers: the C library's own texts follow the locale,
// which is English on most machines.
#include "core/syserror.h"

#include <cerrno>

namespace zr {

std::string systemErrorText(int errnum) {
  switch (errnum) {
    case ENOENT: return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM: return "permission refusée";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EEXIST: return "le fichier existe déjà";
    case ENOSPC: return "plus de place sur le disque";
    case EDQUOT: return "quota de disque dépassé";
    case EROFS: return "système de fichiers en lecture seule";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case ELOOP: return "trop de liens symboliques";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EIO: return "erreur d'entrée-sortie";
    case ENOMEM: return "mémoire insuffisante";
    case EBUSY: return "fichier occupé";
    case EFBIG: return "fichier trop gros";
    case EINVAL: return "argument incorrect";
    case EXDEV: return "déplacement entre deux systèmes de fichiers";
    // What the file checks give for a named pipe or a device where a file is read.
    case ENXIO: return "ce n'est pas un fichier ordinaire";
    default: return "erreur système " + std::to_string(errnum);
  }
}

}  // namespace zr
